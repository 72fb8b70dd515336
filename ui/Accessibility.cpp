/*
 * Gives assistive tools a view of the calculator's grid and its read-out label. A factory,
 * installed once, hands Qt a GridAccessible for any GridView and a ReadOutAccessible for the label
 * named ReadOut. The grid answers for its cells with CellAccessible objects that it creates on
 * demand, registers with Qt and caches by row and column. That cache is emptied on a model change,
 * on reaching MaxCells, and when the grid interface is destroyed; each cell is detached before Qt
 * deletes it, so it no longer reads the view. A separate flag lets the application report a
 * listening tool that Qt itself does not see.
 */
#include "ui/Accessibility.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"
#include "ui/GridView.h"

#include <QLabel>
#include <QPointer>

namespace {

// Indexed by column number, so the order must match CalcTable's columns; columnDescription
// translates these in the "GridAccessible" context, so the marks must stay in that context.
const char *const ColumnNames[] = {QT_TRANSLATE_NOOP("GridAccessible", "Description"),
                                   QT_TRANSLATE_NOOP("GridAccessible", "Number"),
                                   QT_TRANSLATE_NOOP("GridAccessible", "Operator or result")};

class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // alive counts the cell interfaces that currently exist; cellInterfacesAlive reports it, so a
    // check can see whether forgetCells left any behind.
    CellAccessible(GridView *view, int row, int col) : view_(view), row_(row), col_(col) { ++alive; }
    ~CellAccessible() override { --alive; }
    // The table is going away (or its rows changed): the cell answers nothing more.
    void detach() { view_ = nullptr; }
    static inline int alive = 0;

    // A cell is valid only while its view exists and its row is still inside the table; after the
    // table shrinks, text, rect and state for higher rows answer empty.
    bool isValid() const override { return view_ && row_ < view_->table().Rows(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        // Name and Value both give the trimmed cell contents; every other text kind is empty.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return QString();
        return view_->table().cell(row_, col_).trimmed();
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect is in viewport coordinates; mapping its top-left through the viewport gives
        // the screen rectangle that tools expect.
        const QRect r = view_->visualRect(view_->model()->index(row_, col_));
        return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        // Only the table's current cell is selected, and it counts as focused only while the view
        // itself has focus.
        const bool current = isValid() && view_->table().Row() == row_ && view_->table().Col() == col_;
        s.focused = current && view_->hasFocus();
        s.selected = current;
        s.readOnly = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    bool isSelected() const override { return state().selected; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // A QPointer, so view_ reads null once the GridView is destroyed, even if the cell outlives
    // it.
    QPointer<GridView> view_;
    int row_, col_;
};

// Returning nullptr leaves every other object to Qt's own interfaces.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<GridView *>(object))
        return new GridAccessible(view);
    if (auto *label = qobject_cast<QLabel *>(object); label && label->objectName() == QLatin1String("ReadOut"))
        return new ReadOutAccessible(label);
    return nullptr;
}

} // namespace

namespace {
bool toolSaidListening = false;
}

// QAccessible::isActive covers tools Qt detects; the flag covers a tool reported through
// setAccessibilityToolListening.
bool accessibilityToolListening() { return toolSaidListening || QAccessible::isActive(); }

void setAccessibilityToolListening(bool listening) { toolSaidListening = listening; }

GridAccessible::GridAccessible(GridView *view) : QAccessibleWidget(view, QAccessible::Table) {}

GridAccessible::~GridAccessible() { forgetCells(); }

void installAccessibility()
{
    // A function-local static runs the lambda once, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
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

int GridAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface *GridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Children are numbered row by row: with 3 columns, index 7 is row 2, column 1.
    return cellAt(index / CalcTable::Columns, index % CalcTable::Columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || child->role() != QAccessible::Cell)
        return -1;
    auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * CalcTable::Columns + cell->columnIndex() : -1;
}

QAccessibleInterface *GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // The same row-major number as child indices, computed in 64 bits so a long tape cannot
    // overflow the key.
    const qint64 key = qint64(row) * CalcTable::Columns + column;
    // A cached id returns the interface Qt already holds, so repeated queries for a cell give the
    // same object.
    if (const auto it = cells_.constFind(key); it != cells_.constEnd())
        return QAccessible::accessibleInterface(it.value());
    // A tool reading a long tape cell by cell keeps only the cells it read last.
    if (cells_.size() >= MaxCells)
        forgetCells();
    auto *cell = new CellAccessible(view(), row, column);
    // Qt's registry takes over the interface; its id is kept so forgetCells can delete it later.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface *GridAccessible::focusChild() const
{
    return cellAt(view()->table().Row(), view()->table().Col());
}

QAccessibleInterface *GridAccessible::childAt(int x, int y) const
{
    // x and y are screen coordinates, mapped into the viewport before the lookup; a point outside
    // every cell gives nullptr.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

int GridAccessible::selectedCellCount() const { return 1; }

// The grid reports exactly one selected cell, the current one, matching selectedCellCount.
QList<QAccessibleInterface *> GridAccessible::selectedCells() const { return {focusChild()}; }

QString GridAccessible::columnDescription(int column) const
{
    return column >= 0 && column < CalcTable::Columns
               ? QCoreApplication::translate("GridAccessible", ColumnNames[column])
               : QString();
}

QString GridAccessible::rowDescription(int row) const
{
    // Rows are numbered from 1 for the listener: row 0 is described as "Row 1".
    return QCoreApplication::translate("GridAccessible", "Row %1").arg(row + 1);
}

// Any model change drops every cached cell, since rows may have moved or gone.
void GridAccessible::modelChange(QAccessibleTableModelChangeEvent *) { forgetCells(); }

void GridAccessible::forgetCells() const
{
    // Detached first: deleting an interface may describe it (the cache's log), and
    // the view may be half destroyed by then.
    for (const QAccessible::Id id : std::as_const(cells_)) {
        // An id whose interface is already gone yields null and is only deleted.
        if (auto *cell = QAccessible::accessibleInterface(id))
            static_cast<CellAccessible *>(cell)->detach();
        QAccessible::deleteAccessibleInterface(id);
    }
    // Cleared after the loop, so the next cellAt creates fresh cells.
    cells_.clear();
}

int GridAccessible::cellInterfacesAlive() { return CellAccessible::alive; }

void *ReadOutAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ReadOutAccessible::text(QAccessible::Text t) const
{
    // When the label carries the WholeText property, its value is read in place of the label's own
    // text.
    const QVariant whole = widget()->property(WholeText);
    const QString shown = (whole.isValid() ? whole.toString() : static_cast<QLabel *>(widget())->text()).trimmed();
    if (t == QAccessible::Value)
        return shown;
    // An accessible name set on the label wins; otherwise the widget's default name is used.
    if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    return QAccessibleWidget::text(t);
}

QVariant ReadOutAccessible::currentValue() const
{
    // The numeric value is the leading number of the spoken value, parsed with the first character
    // of the current decimal separator.
    return LeadingNumber(text(QAccessible::Value), DecimalSeparator().at(0));
}
