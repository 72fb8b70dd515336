/*
 * Shows the calculation table in a headerless, read-only table view whose current cell matches the
 * table's in both directions. A move by the user sets the table's cell, and the table's
 * currentCellChanged or resetDone moves the view. syncing_ marks the view's own moves so they are
 * not sent back to the table. Column widths come from the table in twips and are applied again on
 * every width change.
 */
#include "ui/GridView.h"

#include "engine/CalcTable.h"
#include "ui/CalcTableModel.h"
#include "ui/KeyAscii.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>

GridView::GridView(CalcTable &table, QWidget *parent)
    : QTableView(parent), table_(table), model_(new CalcTableModel(table, this))
{
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // Skipped while followTable moves the view; otherwise the view would hand the
                // table back the cell the table just reported.
                if (!syncing_ && current.isValid())
                    table_.setCurrentCell(current.row(), current.column());
            });
    connect(&table_, &CalcTable::currentCellChanged, this, &GridView::followTable);
    connect(&table_, &CalcTable::resetDone, this,
            [this] { followTable(table_.Row(), table_.Col()); });
    connect(&table_, &CalcTable::columnWidthChanged, this, [this] { applyColumnWidths(); });
    applyColumnWidths();
    // Run once at construction so the view starts on the table's cell rather than on no cell.
    followTable(table_.Row(), table_.Col());
}

void GridView::applyColumnWidths()
{
    for (int c = 0; c < CalcTable::Columns; ++c)
        setColumnWidth(c, twipsToPixels(table_.ColWidth(c), this));
    // Row height is the font's line height plus six pixels, used as the default for every row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void GridView::followTable(int row, int col)
{
    const QModelIndex target = model_->index(row, col);
    // An index outside the model, or one that is already current, does nothing, so no scroll
    // happens either.
    if (!target.isValid() || currentIndex() == target)
        return;
    syncing_ = true;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
    scrollTo(target);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Whatever key went down, the table moves as for Page Down.
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QTableView::keyPressEvent(&pageDown);
    // A zero result emits nothing; the Page Down move has already happened either way.
    if (const int ascii = keyAsciiOf(event))
        emit characterTyped(ascii);
    event->accept();
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}
