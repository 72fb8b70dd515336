/*
 * Adapts a CalcTable to Qt's item model without keeping rows of its own: the constructor relays
 * the table's insert, remove and reset signal pairs to the matching begin/end calls, and a cell
 * change to dataChanged. Counts and cell text are read from the table on each query.
 */
#include "engine/CalcTableModel.h"

#include "engine/CalcTable.h"

CalcTableModel::CalcTableModel(CalcTable &table, QObject *parent) : QAbstractTableModel(parent), table_(table)
{
    connect(&table_, &CalcTable::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&table_, &CalcTable::rowsInserted, this, [this] { endInsertRows(); });
    connect(&table_, &CalcTable::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&table_, &CalcTable::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(&table_, &CalcTable::aboutToReset, this, [this] { beginResetModel(); });
    connect(&table_, &CalcTable::resetDone, this, [this] { endResetModel(); });
    // Only the display role is named as changed, since that is the only role that carries a cell's
    // text.
    connect(&table_, &CalcTable::cellChanged, this, [this](int row, int col) {
        const QModelIndex i = index(row, col);
        emit dataChanged(i, i, {Qt::DisplayRole});
    });
}

int CalcTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : table_.Rows(); }

int CalcTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : CalcTable::Columns; }

QVariant CalcTableModel::data(const QModelIndex &index, int role) const
{
    // A row at or past the table's current count gives no data instead of reading beyond the
    // table's rows.
    if (!index.isValid() || index.row() >= table_.Rows())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return table_.cell(index.row(), index.column());
    return QVariant();
}

Qt::ItemFlags CalcTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
