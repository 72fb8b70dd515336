/*
 * Presents the GridView's CalcTable to assistive tools as a table. childCount and child cover only
 * the rows in the viewport, starting at topRow, while cellAt reaches any row. Cells and column
 * headers are Leaf interfaces registered with QAccessible and kept by id: cells in cells_, keyed
 * row × Columns + column, and headers in headers_. The table detaches and deletes them itself.
 * rowsChanged must be called when rows change, so that cells now standing for other rows are
 * dropped and the tools are told. The current cell of the table is the focus child and the
 * selection.
 */
#include "ui/widgets/GridAccessible.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"
#include "ui/widgets/GridView.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The cast holds only where the view's registered interface is a GridAccessible.
GridAccessible *tableOf(GridView *view)
{
    return view ? static_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(view)) : nullptr;
}

using TablePart = Leaf<GridView>;

class HeaderAccessible : public TablePart
{
public:
    HeaderAccessible(GridView *view, int col) : TablePart(view), col_(col) {}
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text t) const override
    {
        // A detached header answers an empty name.
        return isValid() && t == QAccessible::Name ? CalcTable::columnName(col_) : QString();
    }
    QRect rect() const override { return QRect(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true; // the table shows no header row
        s.offscreen = true;
        return s;
    }

private:
    int col_;
};

class CellAccessible : public TablePart, public QAccessibleTableCellInterface, public ReadOnlyText
{
public:
    CellAccessible(GridView *view, int row, int col) : TablePart(view), row_(row), col_(col) {}

    // A cell also turns invalid once its row passes the end of the tape, for example row 5 after
    // the tape shrinks to 5 rows.
    bool isValid() const override { return owner_ && row_ < owner_->table().Rows(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString wholeText() const override
    {
        return isValid() ? spokenCell(owner_->table(), owner_->numberView(), row_, col_) : QString();
    }
    using ReadOnlyText::text; // the text interface's, beside the object's below
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name || t == QAccessible::Value ? wholeText() : QString();
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect is in viewport coordinates, and accessible rectangles are on the screen, so
        // the corner is mapped to global coordinates.
        const QRect r = owner_->visualRect(owner_->model()->index(row_, col_));
        return QRect(owner_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    // On the screen: inside the viewport of a table that shows.
    bool shown() const
    {
        // A cell that shows only in part still counts as shown, as in shownRows.
        return isValid() && owner_->isVisible() &&
               owner_->visualRect(owner_->model()->index(row_, col_)).intersects(owner_->viewport()->rect());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        const bool current = isValid() && owner_->table().Row() == row_ && owner_->table().Col() == col_;
        // Focused needs the view to have the focus as well, while selected follows the current
        // cell alone.
        s.focused = current && owner_->hasFocus();
        s.selected = current;
        s.readOnly = true;
        s.invisible = s.offscreen = !shown();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // The headers come from the table's interface, so every cell of a column shares one
        // header.
        GridAccessible *table = isValid() ? tableOf(owner_) : nullptr;
        return table ? QList<QAccessibleInterface *>{table->columnHeader(col_)} : QList<QAccessibleInterface *>{};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    int row_, col_;
};

// What a screen reader says before Qt had announcements: a notification that
// shows itself. It stays out of sight (no tool reviewing the screen finds it).
} // namespace

GridAccessible::GridAccessible(GridView *view) : QAccessibleWidget(view, QAccessible::Table) {}

GridAccessible::~GridAccessible()
{
    // The cells go first. Then each header is detached before it is deleted, so it answers nothing
    // while it is being destroyed.
    forgetCells();
    for (const QAccessible::Id id : std::as_const(headers_)) {
        static_cast<TablePart *>(QAccessible::accessibleInterface(id))->detach();
        QAccessible::deleteAccessibleInterface(id);
    }
}

GridView *GridAccessible::view() const { return static_cast<GridView *>(widget()); }

void *GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString GridAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return widget()->accessibleName();
    return QAccessibleWidget::text(t);
}

int GridAccessible::rowCount() const { return view()->table().Rows(); }

int GridAccessible::columnCount() const { return CalcTable::Columns; }

int GridAccessible::firstShownRow() const { return view()->topRow(); }

int GridAccessible::shownRows() const
{
    const int height = view()->viewport()->height();
    // This is a rounded-up division. A viewport 100 high with rows 18 high gives (100 + 17) / 18 =
    // 6 rows, the sixth shown in part.
    const int rows = (height + view()->rowHeight() - 1) / view()->rowHeight(); // the last one may show in part
    // Near the end of the tape fewer rows remain, for example 4 rows left below the top gives 4.
    // Past the end, the count clamps to 0.
    return std::clamp(rowCount() - firstShownRow(), 0, rows);
}

int GridAccessible::childCount() const { return shownRows() * columnCount(); }

QAccessibleInterface *GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Children run row by row. With the top row 40, index 7 is row 40 + 7 / 3 = 42, column 7 % 3 =
    // 1.
    return cellAt(firstShownRow() + index / CalcTable::Columns, index % CalcTable::Columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // The role is checked before asking for a table cell interface. A cell outside the viewport
    // gives -1, since it is not a child.
    if (!child || child->role() != QAccessible::Cell)
        return -1;
    auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    if (!cell)
        return -1;
    const int shownRow = cell->rowIndex() - firstShownRow();
    return shownRow >= 0 && shownRow < shownRows() ? shownRow * CalcTable::Columns + cell->columnIndex() : -1;
}

QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Example: row 2, column 1 gives key 2 × 3 + 1 = 7. The 64-bit key holds any row count times
    // the columns.
    const qint64 key = qint64(row) * CalcTable::Columns + column;
    if (const auto it = cells_.constFind(key); it != cells_.constEnd())
        return QAccessible::accessibleInterface(it.value());
    // A tool reading a long tape cell by cell keeps the cells on the screen and
    // the current one; those it read elsewhere make room.
    if (cells_.size() >= MaxCells) {
        const int first = firstShownRow(), last = first + shownRows();
        const int current = view()->table().Row();
        // Only cells outside the shown rows and off the current row are detached and deleted. The
        // new cell is added afterwards either way.
        cells_.removeIf([&](const QHash<qint64, QAccessible::Id>::iterator &it) {
            const qint64 r = it.key() / CalcTable::Columns;
            if ((r >= first && r < last) || r == current)
                return false;
            static_cast<TablePart *>(QAccessible::accessibleInterface(it.value()))->detach();
            QAccessible::deleteAccessibleInterface(it.value());
            return true;
        });
    }
    auto *cell = new CellAccessible(view(), row, column);
    // Registering gives the id kept in the cache, so a tool asking again for the same cell gets
    // the same interface.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface *GridAccessible::columnHeader(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    // All headers, one per column, are made together on the first request and kept until the
    // table's interface goes.
    if (headers_.isEmpty())
        for (int c = 0; c < columnCount(); ++c)
            headers_ << QAccessible::registerAccessibleInterface(new HeaderAccessible(view(), c));
    return QAccessible::accessibleInterface(headers_.at(column));
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    // This gives the current cell whether or not the view has the focus; the cell's state tells
    // whether it is focused.
    return cellAt(view()->table().Row(), view()->table().Col());
}

QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    // Tools give screen coordinates, which are mapped into the viewport to find the index. A point
    // outside every cell gives nullptr.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

// The selection is the one current cell, as focusChild finds it, and its row is the only selected
// row.
QList<QAccessibleInterface *> GridAccessible::selectedCells() const { return {focusChild()}; }

QList<int> GridAccessible::selectedRows() const { return {view()->table().Row()}; }

bool GridAccessible::isRowSelected(int row) const { return row == view()->table().Row(); }

QString GridAccessible::columnDescription(int column) const
{
    return column >= 0 && column < CalcTable::Columns ? CalcTable::columnName(column) : QString();
}

QString GridAccessible::rowDescription(int row) const
{
    // Rows are told from 1, so row 0 is "Row 1".
    return QCoreApplication::translate("GridAccessible", "Row %1").arg(row + 1);
}

void GridAccessible::rowsChanged(QAccessibleTableModelChangeEvent::ModelChangeType type, int firstRow, int lastRow)
{
    switch (type) {
    case QAccessibleTableModelChangeEvent::RowsInserted: {
        // Cells after the new rows stand for other rows now; the new ones that
        // show are new children.
        forgetCells(firstRow, true);
        // The inserted rows are cut to the shown rows. Inserting rows 10–20 while rows 15–30 show
        // announces the cells of rows 15–20.
        const int first = std::max(firstRow, firstShownRow());
        const int last = std::min(lastRow, firstShownRow() + shownRows() - 1);
        for (int row = first; row <= last; ++row)
            for (int col = 0; col < columnCount(); ++col) {
                QAccessibleEvent created(cellAt(row, col), QAccessible::ObjectCreated);
                tellTools(&created);
            }
        break;
    }
    // After a removal, the cells from the first removed row on stand for other rows. Any other
    // change forgets every cell.
    case QAccessibleTableModelChangeEvent::RowsRemoved: forgetCells(firstRow, true); break;
    default: forgetCells(0, true); break;
    }
}

void GridAccessible::forgetCells(int firstRow, bool tell) const
{
    // Detached first: deleting an interface may describe it (the cache's log), and
    // the view may be half destroyed by then.
    cells_.removeIf([&](const QHash<qint64, QAccessible::Id>::iterator &it) {
        // The key divided by the column count recovers the cell's row.
        if (it.key() / CalcTable::Columns < firstRow)
            return false;
        auto *cell = static_cast<CellAccessible *>(QAccessible::accessibleInterface(it.value()));
        // Only cells that are children now, inside the viewport, are announced as gone, before
        // they are detached.
        if (tell && indexOfChild(cell) >= 0) {
            QAccessibleEvent gone(cell, QAccessible::ObjectDestroyed);
            tellTools(&gone);
        }
        cell->detach();
        QAccessible::deleteAccessibleInterface(it.value());
        return true;
    });
}
