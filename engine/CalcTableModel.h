#pragma once
// A CalcTable as an item model for views: one model row per table row, text cells,
// not editable. QtCore only, so headless tests can check it with QAbstractItemModelTester.

#include <QAbstractTableModel>

class CalcTable;

class CalcTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CalcTableModel(CalcTable &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    CalcTable &table_;
};
