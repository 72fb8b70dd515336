#include "ui/widgets/GridView.h"

#include "engine/CalcTable.h"
#include "engine/CalcTableModel.h"
#include "engine/Conversions.h"
#include "engine/NumberView.h"
#include "ui/widgets/FocusStyle.h"
#include "ui/widgets/GridAccessible.h"
#include "ui/widgets/KeyAscii.h"
#include "ui/widgets/Twips.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace {
const NumberView AsIs; // until the calculator's view is given
} // namespace

GridView::GridView(CalcTable &table, QWidget *parent)
    : QAbstractItemView(parent), numberView_(&AsIs), table_(table), model_(new CalcTableModel(table, this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    rowHeight_ = fontMetrics().height() + 6;

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!syncing_ && current.isValid())
            table_.setCurrentCell(current.row(), current.column());
    });
    connect(&table_, &CalcTable::currentCellChanged, this, &GridView::followTable);
    connect(&table_, &CalcTable::resetDone, this, [this] { followTable(table_.Row(), table_.Col()); });
    connect(&table_, &CalcTable::cellChanged, this,
            [this](int row, int col) { announceCell(row, col, QAccessible::NameChanged); });
    connect(&table_, &CalcTable::columnWidthChanged, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    followTable(table_.Row(), table_.Col());
}

int GridView::columnWidth(int col) const { return twipsToPixels(table_.ColWidth(col), this); }

int GridView::columnLeft(int col) const
{
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += columnWidth(c);
    return x;
}

int GridView::totalWidth() const { return columnLeft(CalcTable::Columns); }

int GridView::topRow() const { return verticalScrollBar()->value(); }

int GridView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight_); }

int GridView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int GridView::verticalOffset() const { return topRow() * rowHeight_; }

QRect GridView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid())
        return QRect();
    return QRect(columnLeft(index.column()) - horizontalOffset(), (index.row() - topRow()) * rowHeight_,
                 columnWidth(index.column()), rowHeight_);
}

QModelIndex GridView::indexAt(const QPoint &point) const
{
    if (point.y() < 0)
        return QModelIndex();
    const int row = topRow() + point.y() / rowHeight_;
    const int x = point.x() + horizontalOffset();
    if (row >= table_.Rows() || x < 0)
        return QModelIndex();
    int left = 0;
    for (int c = 0; c < CalcTable::Columns; ++c) {
        left += columnWidth(c);
        if (x < left)
            return model_->index(row, c);
    }
    return QModelIndex();
}

void GridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    QScrollBar *v = verticalScrollBar();
    const int rows = visibleRows();
    const int row = index.row();
    if (hint == PositionAtTop || (hint == EnsureVisible && row < v->value()))
        v->setValue(row);
    else if (hint == PositionAtBottom || (hint == EnsureVisible && row >= v->value() + rows))
        v->setValue(row - rows + 1);
    else if (hint == PositionAtCenter)
        v->setValue(row - rows / 2);

    QScrollBar *h = horizontalScrollBar();
    const int left = columnLeft(index.column());
    const int right = left + columnWidth(index.column());
    if (left < h->value())
        h->setValue(left);
    else if (right > h->value() + viewport()->width())
        h->setValue(std::min(left, right - viewport()->width()));
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const QModelIndex cur = currentIndex();
    const int last = table_.entryRow();
    int row = cur.isValid() ? cur.row() : 0;
    int col = cur.isValid() ? cur.column() : 0;
    switch (action) {
    case MoveUp: row = std::max(0, row - 1); break;
    case MoveDown: row = std::min(last, row + 1); break;
    case MoveLeft:
    case MovePrevious: col = std::max(0, col - 1); break;
    case MoveRight:
    case MoveNext: col = std::min(CalcTable::Columns - 1, col + 1); break;
    case MovePageUp: row = std::max(0, row - visibleRows()); break;
    case MovePageDown: row = std::min(last, row + visibleRows()); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = last; break;
    }
    return model_->index(row, col);
}

void GridView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex i = indexAt(rect.topLeft());
    if (i.isValid())
        selectionModel()->select(i, command);
}

QRegion GridView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        const QRect first = visualRect(range.topLeft());
        const QRect lastRect = visualRect(range.bottomRight());
        region += first.united(lastRect).intersected(viewport()->rect());
    }
    return region;
}

void GridView::updateGeometries()
{
    QScrollBar *v = verticalScrollBar();
    v->setRange(0, std::max(0, table_.Rows() - visibleRows()));
    v->setPageStep(visibleRows());
    v->setSingleStep(1);
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, std::max(0, totalWidth() - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(std::max(1, rowHeight_));
    QAbstractItemView::updateGeometries();
}

void GridView::tellRowsChanged(int type, int first, int last)
{
    if (!accessibilityToolListening())
        return;
    static_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(this))
        ->rowsChanged(QAccessibleTableModelChangeEvent::ModelChangeType(type), first, last);
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelChangeType(type));
    event.setFirstRow(first);
    event.setLastRow(last);
    tellTools(&event);
}

void GridView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    tellRowsChanged(QAccessibleTableModelChangeEvent::RowsInserted, start, end);
    updateGeometries();
    if (start <= topRow() + visibleRows())
        viewport()->update();
}

void GridView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    tellRowsChanged(QAccessibleTableModelChangeEvent::RowsRemoved, start, end);
    viewport()->update();
}

void GridView::reset()
{
    QAbstractItemView::reset();
    tellRowsChanged(QAccessibleTableModelChangeEvent::ModelReset, -1, -1);
    updateGeometries();
    viewport()->update();
}

void GridView::announceCell(int row, int col, QAccessible::Event what)
{
    // Qt resolves an event's interface even when nobody listens, and the cell's
    // interface would be made for nothing: tell only a tool that is there.
    if (!accessibilityToolListening())
        return;
    // Only the cells on the screen are the table's children; the current one is
    // focused only while the table has the focus.
    const auto *table = static_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(this));
    const int shownRow = row - table->firstShownRow();
    if (shownRow < 0 || shownRow >= table->shownRows() || (what == QAccessible::Focus && !hasFocus()))
        return;
    QAccessibleEvent event(this, what);
    event.setChild(shownRow * CalcTable::Columns + col);
    tellTools(&event);
}

void GridView::focusInEvent(QFocusEvent *event)
{
    QAbstractItemView::focusInEvent(event);
    if (!accessibilityToolListening())
        return;
    // After the table's own focus event, which Qt sends once this returns; where
    // the focus landed is said, an empty cell too.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            announceLanding();
    });
}

void GridView::announceLanding()
{
    if (!accessibilityToolListening())
        return;
    announceCell(table_.Row(), table_.Col(), QAccessible::Focus);
    sayWhere(true);
}

void GridView::setNumberView(const NumberView *view)
{
    numberView_ = view ? view : &AsIs;
    viewport()->update();
}

QString GridView::shownCell(int row, int col) const { return numberView_->cell(table_, row, col); }

void GridView::sayWhere(bool landed)
{
    if (!accessibilityToolListening())
        return;
    const int row = table_.Row(), col = table_.Col();
    const QString text = spokenCell(table_, *numberView_, row, col);
    const auto *table = static_cast<GridAccessible *>(QAccessible::queryAccessibleInterface(this));
    // A screen reader reads the cell its focus moved to: the row's cells when
    // the focus came from another row or from outside the table, the column's
    // name and the cell when only the column changed. What it does not read is
    // said here, so that nothing is heard twice; without a focus event, all of it.
    const bool focusRead = hasFocus() && (landed || row != saidRow_ || col != saidCol_);
    const bool columnRead = focusRead && !landed && row == saidRow_ && col != saidCol_;
    QString where = tr("row %1 of %2").arg(row + 1).arg(table_.Rows());
    if (!columnRead)
        where = tr("%1, %2", "column, row").arg(table->columnDescription(col), where);
    if (!focusRead || text.isEmpty())
        where = tr("%1: %2", "where, the cell's text").arg(where, text.isEmpty() ? tr("empty") : text);
    saidRow_ = row;
    saidCol_ = col;
    announce(this, where);
}

void GridView::followTable(int row, int col)
{
    const QModelIndex target = model_->index(row, col);
    if (!target.isValid())
        return;
    if (currentIndex() != target) {
        syncing_ = true;
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        syncing_ = false;
    }
    scrollTo(target);
    announceCell(row, col, QAccessible::Focus);
}

namespace {

// A number's part before its decimal separator (or its exponent), and the rest.
std::pair<QString, QString> splitAtPoint(const QString &number)
{
    const QChar point = DecimalSeparator().at(0);
    qsizetype at = number.indexOf(point);
    if (at < 0)
        at = number.indexOf(u'E');
    return at < 0 ? std::pair{number, QString()} : std::pair{number.left(at), number.mid(at)};
}

} // namespace

bool GridView::isAlignedNumber(int row, int col) const
{
    if (col == 2 ? !table_.isResultRow(row) : col != 1)
        return false;
    const QString text = shownCell(row, col).trimmed();
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    return first.isDigit() || first == u'-' || first == u'+' || first == DecimalSeparator().at(0);
}

int GridView::decimalTab(int col) const
{
    const QFontMetrics fm = fontMetrics();
    int whole = 0, fraction = 0;
    bool any = false;
    const int last = std::min(table_.Rows() - 1, topRow() + viewport()->height() / rowHeight_);
    for (int row = topRow(); row <= last; ++row) {
        if (!isAlignedNumber(row, col))
            continue;
        const auto [before, after] = splitAtPoint(shownCell(row, col).trimmed());
        whole = std::max(whole, fm.horizontalAdvance(before));
        fraction = std::max(fraction, fm.horizontalAdvance(after));
        any = true;
    }
    const int room = columnWidth(col) - 2 * CellPadding;
    return any && whole + fraction <= room ? room - fraction : -1;
}

QColor GridView::currentCellFill(const QPalette &palette)
{
    // As much of the highlight over the table's colour as leaves the focus frame
    // standing out against it (3 to 1 at least).
    const QColor base = palette.color(QPalette::Base), mark = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor frame = focusColor(palette);
    for (float share = 0.25f;; share -= 0.05f) {
        const QColor fill = QColor::fromRgbF(base.redF() + (mark.redF() - base.redF()) * share,
                                             base.greenF() + (mark.greenF() - base.greenF()) * share,
                                             base.blueF() + (mark.blueF() - base.blueF()) * share);
        if (share <= 0.05f || contrastRatio(frame, fill) >= 3.0)
            return fill;
    }
}

void GridView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QRect area = event->rect();
    const int first = topRow() + std::max(0, area.top()) / rowHeight_;
    const int lastVisible = topRow() + area.bottom() / rowHeight_;
    const int last = std::min(table_.Rows() - 1, lastVisible);
    const QPalette &pal = palette();
    const QModelIndex current = currentIndex();
    const QColor gridLine = pal.color(QPalette::Mid);
    // Found over every row on the screen, whatever part of it is painted now.
    const std::array<int, CalcTable::Columns> tabs{-1, decimalTab(1), decimalTab(2)};
    if (tabs != paintedTabs_) { // a number came or went that moves the tab: every row moves with it
        paintedTabs_ = tabs;
        if (area != viewport()->rect())
            viewport()->update();
    }
    for (int row = first; row <= last; ++row) {
        for (int col = 0; col < CalcTable::Columns; ++col) {
            const QRect cell = visualRect(model_->index(row, col));
            if (!cell.intersects(area))
                continue;
            const bool isCurrent = current.row() == row && current.column() == col;
            if (isCurrent) {
                // Marked with a tint of the highlight (framed too while the table
                // has the focus: the frame stands out against the tint as against the table).
                p.fillRect(cell, currentCellFill(pal));
                p.setPen(pal.color(QPalette::Text));
            } else {
                p.setPen(pal.color(QPalette::Text));
            }
            QRect textRect = cell.adjusted(CellPadding, 0, -CellPadding, 0);
            QString text = shownCell(row, col);
            const bool number = isAlignedNumber(row, col);
            if (tabs[col] >= 0 && number) { // its separator at the column's tab
                text = text.trimmed();
                textRect.setLeft(textRect.left() + tabs[col] -
                                 fontMetrics().horizontalAdvance(splitAtPoint(text).first));
            }
            const FittedText fitted = fitText(text, textRect.width(), number);
            p.setFont(fitted.font);
            // Numbers read left to right in any layout; a description goes its own text's way.
            p.setLayoutDirection(col == 0 && text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fitted.text);
            p.setPen(gridLine);
            p.drawLine(cell.topRight(), cell.bottomRight());
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
            // Inside the cell, over its lines: a move repaints all of it. Without
            // the focus (the usual state while keying) a line of the frame's
            // colour still marks it, as plain to see against its neighbours.
            if (isCurrent && hasFocus()) {
                drawFocusFrame(p, cell, pal);
            } else if (isCurrent) {
                p.setPen(QPen(focusColor(pal), 1));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

GridView::FittedText GridView::fitText(const QString &text, int width, bool number) const
{
    FittedText fitted{font(), text, true};
    if (fontMetrics().horizontalAdvance(text) <= width)
        return fitted;
    fitted.whole = false;
    // A smaller font first, down to three quarters of the table's; then the end
    // gives way to a visible ellipsis (the whole text is the cell's tooltip).
    const qreal smallest = font().pointSizeF() * 0.75;
    for (qreal points = font().pointSizeF() - 0.5; points >= smallest; points -= 0.5) {
        fitted.font.setPointSizeF(points);
        if (QFontMetrics(fitted.font).horizontalAdvance(text) <= width)
            return fitted;
    }
    fitted.font.setPointSizeF(smallest);
    fitted.text = QFontMetrics(fitted.font)
                      .elidedText(number ? text.trimmed() : text, number ? Qt::ElideLeft : Qt::ElideRight, width);
    return fitted;
}

bool GridView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? shownCell(index.row(), index.column()) : QString();
        const QRect rect = visualRect(index);
        if (index.isValid() &&
            !fitText(text, rect.width() - 2 * CellPadding, isAlignedNumber(index.row(), index.column())).whole)
            QToolTip::showText(help->globalPos(), text, viewport(), rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractItemView::viewportEvent(event);
}

void GridView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        // A modifier going down alone is the start of a shortcut, not a key for the table.
        event->ignore();
        return;
    default: break;
    }
    // Whatever other key went down, the table moves as for Page Down.
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    const QModelIndex was = currentIndex();
    QAbstractItemView::keyPressEvent(&pageDown);
    if (const int ascii = keyAsciiOf(event))
        emit characterTyped(ascii);
    // Where the key left the current cell is said, while the table keeps the focus
    // (a key the keypad takes moves it to that key, which says its own).
    if (hasFocus() && currentIndex() != was)
        sayWhere();
    event->accept();
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    // The right button opens the context menu and never moves the current cell.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QAbstractItemView::mousePressEvent(event);
}

std::unique_ptr<QMenu> GridView::contextMenu(const QModelIndex &index)
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("GridMenu"));
    menuCell_ = index;
    emit menuOpening(index);
    if (fillMenu_)
        fillMenu_(menu.get());
    return menu;
}

void GridView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu key opens it for the current cell; a click arrives through the
    // viewport, in the viewport's own coordinates.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = currentIndex();
        const QPoint at = viewport()->mapToGlobal(visualRect(current).center());
        contextMenu(current)->exec(current.isValid() ? at : event->globalPos());
        return;
    }
    contextMenu(indexAt(event->pos()))->exec(event->globalPos());
}

void GridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QAbstractItemView::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}

void GridView::changeEvent(QEvent *event)
{
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        rowHeight_ = fontMetrics().height() + 6;
        updateGeometries();
    }
}
