#pragma once
// The Calculation Table as assistive tools see it: a table of rows and three named
// columns, whose children are the cells inside the viewport (a tool walking the
// children reads what is on the screen, not a tape of millions), while every cell
// can be reached by its row and column. Cells are made when a tool asks for them
// and forgotten when the rows they stand for change.

#include "ui/widgets/Accessibility.h"

#include <QAccessibleWidget>
#include <QHash>

class GridView;

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridAccessible(GridView *view);
    ~GridAccessible() override;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 1; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The view calls rowsChanged() itself, tool or no tool; Qt calls this only
    // where a tool is connected.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}
    // Rows came, went or were all replaced: the cells that stand for other rows
    // now are forgotten, and the tool told of children that came or went.
    void rowsChanged(QAccessibleTableModelChangeEvent::ModelChangeType type, int firstRow, int lastRow);

    GridView *view() const;
    // The header of a column: named, never shown, not a child.
    QAccessibleInterface *columnHeader(int column) const;
    // The first row inside the viewport and how many rows it shows.
    int firstShownRow() const;
    int shownRows() const;
    // Forgets the cell interfaces of rows from `firstRow` on (their rows changed);
    // with `tell`, a tool hears that those among the children are gone.
    void forgetCells(int firstRow = 0, bool tell = false) const;
    static constexpr int MaxCells = 1024;

private:
    mutable QHash<qint64, QAccessible::Id> cells_;
    mutable QList<QAccessible::Id> headers_;
};
