#pragma once
// The view of the Calculation Table: an item view over CalcTableModel with rows of
// one height, so that finding, painting and appending a row costs the same on a
// tape of ten rows as on a tape of millions (QTableView's header recomputes the
// position of every row after each insertion). Its current cell and the table's
// are one and the same; every key that goes down in it moves it as Page Down does,
// and typed characters are handed on to the keypad.

#include <QAbstractItemView>
#include <QAccessible>
#include <array>
#include <functional>
#include <memory>

class CalcTable;
struct NumberView;
class CalcTableModel;
class QMenu;

class GridView : public QAbstractItemView
{
    Q_OBJECT
public:
    GridView(CalcTable &table, QWidget *parent = nullptr);

    CalcTable &table() const { return table_; }
    // How numbers are shown (the calculator's view, which outlives the table's
    // view): the cells are drawn, told and tipped through it.
    void setNumberView(const NumberView *view);
    const NumberView &numberView() const { return *numberView_; }
    // A cell's text as the user reads it.
    QString shownCell(int row, int col) const;
    int columnWidth(int col) const;
    int rowHeight() const { return rowHeight_; }
    int topRow() const;
    int visibleRows() const;

    QRect visualRect(const QModelIndex &index) const override;

    // How a text is drawn in a cell `width` pixels wide: whole in the table's font
    // if it fits, else in a smaller font, else cut with a visible ellipsis (at
    // its start for a number, whose last places count most; at its end else).
    struct FittedText {
        QFont font;
        QString text;
        bool whole; // drawn whole in the table's own font
    };
    FittedText fitText(const QString &text, int width, bool number = false) const;
    static constexpr int CellPadding = 3;
    // Where the rows on the screen place a number of column `col`'s decimal
    // separator, from the left of the cell's text: the numbers of the Number
    // column, and the results of the Operator-or-result column, line up on it
    // (integers as if a separator followed them). -1 where they cannot all fit
    // so, and are placed at the left as any text.
    int decimalTab(int col) const;
    // Whether a cell is one of those numbers.
    bool isAlignedNumber(int row, int col) const;
    // The current cell's fill: a tint of the highlight the focus frame stands out against.
    static QColor currentCellFill(const QPalette &palette);
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

    // The context menu for the cell at `index`, owned by the caller: the window's
    // commands that setMenuCommands puts in it, told first which cell it is for
    // (menuOpening, and menuCell() while it shows).
    std::unique_ptr<QMenu> contextMenu(const QModelIndex &index);
    void setMenuCommands(std::function<void(QMenu *)> fill) { fillMenu_ = std::move(fill); }
    QModelIndex menuCell() const { return menuCell_; }
    // Tells a listening screen reader where the current cell is, as when the
    // table takes the focus: the cell's focus, then "Number, row 1 of 4".
    void announceLanding();
    // Says where the current cell is (column, row of rows, text), after the
    // cell's focus event if one went out (`landed`: the table took the focus).
    void sayWhere(bool landed = false);

signals:
    void characterTyped(int keyAscii);
    void gridDoubleClicked();
    void menuOpening(const QModelIndex &index);

private:
    std::function<void(QMenu *)> fillMenu_;
    const NumberView *numberView_;
    QPersistentModelIndex menuCell_;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void reset() override;

    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int columnLeft(int col) const;
    int totalWidth() const;
    void followTable(int row, int col);
    // Tells assistive tools which cell is current, or that a cell's text changed.
    void announceCell(int row, int col, QAccessible::Event what);
    // Tells assistive tools that rows came, went or were all replaced.
    void tellRowsChanged(int type, int first, int last);

    CalcTable &table_;
    CalcTableModel *model_;
    int rowHeight_ = 20;
    std::array<int, 3> paintedTabs_{-1, -1, -1}; // the decimal tabs the screen was painted with
    bool syncing_ = false;
    int saidRow_ = -1, saidCol_ = -1; // the cell sayWhere last told of
};
