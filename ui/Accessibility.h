#pragma once
// What assistive tools (screen readers) are given beyond Qt's own: the
// Calculation Table as a table of rows and three columns whose every cell can be
// read, with the current cell as the focused child (cell interfaces are made when
// a tool asks for them and forgotten when rows come or go); and the read-out,
// whose number is its value.

#include <QAccessibleWidget>
#include <QHash>

class GridView;

// Registers the interfaces below for the widgets they serve; once is enough.
void installAccessibility();

// Whether an assistive tool listens, so that events are worth building. Tests can
// say that one does (the offscreen platform never has one).
bool accessibilityToolListening();
void setAccessibilityToolListening(bool listening);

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
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

    GridView *view() const;
    // Forgets every cell interface made so far (rows came or went).
    void forgetCells() const;
    // Cell interfaces in existence, over every table.
    static int cellInterfacesAlive();
    static constexpr int MaxCells = 1024;

private:
    mutable QHash<qint64, QAccessible::Id> cells_;
};

// The read-out (a label named "ReadOut"): its text is its value, and a change is told.
class ReadOutAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    // The label's property holding the whole number where the label shows it shortened.
    static constexpr const char *WholeText = "wholeText";

    explicit ReadOutAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }
};
