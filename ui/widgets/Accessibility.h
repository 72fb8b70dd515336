#pragma once
// What assistive tools (screen readers) are given beyond Qt's own:
// - the Calculation Table as a table of rows and three named columns, whose
//   children are the cells inside the viewport (a tool walking the children
//   reads what is on the screen, not a tape of millions), while every cell can be
//   reached by its row and column; the current cell is the focused child while
//   the table has the focus, and the selected one always;
// - the read-out as a status bar whose text and value are the number, and whose
//   change is announced after the command that changed it, whatever has the focus;
// - keypad keys without an access key they do not have, pictures as images.
// Interfaces are made when a tool asks for them; cells are forgotten when the
// rows they stand for change.

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <functional>

class CalcTable;
struct NumberView;
class GridView;
class QLineEdit;

// Registers the interfaces below for the widgets they serve; once is enough.
void installAccessibility();

// What a widget is to a screen reader where its class does not say it: a key
// (a button without an access key of its own), a group of keys, the read-out,
// or a holder whose children are told only while shown. Set before anything
// is told of the widget (its interface is made once, when first asked for).
enum class ShownAs { Key = 1, KeyGroup, ReadOut, ShownChildren };
void showAs(QWidget *widget, ShownAs as);

// Whether an assistive tool listens, so that events are worth building.
bool accessibilityToolListening();
// Tells the tools listening of `event`. Tests can stand for a tool, which the
// offscreen platform never has (and Qt passes nothing on then): `tool` is told
// every event, and the program believes a tool listens while one is set.
void tellTools(QAccessibleEvent *event);
void setTestTool(std::function<void(QAccessibleEvent *)> tool);

// Says `text` to the user of a screen reader, whatever has the focus: an
// announcement where Qt has them; before that, a notification that shows
// itself, which screen readers speak at once (under the read-out of `from`'s
// window, if it has one).
void announce(QWidget *from, const QString &text);

// A cell as a listener hears it: an operator as its word ("plus", "minus",
// "times", "divided by", "equals", in the user's language), anything else as
// the cell shows it without its blanks.
QString spokenCell(const CalcTable &table, const NumberView &view, int row, int col);
// The word for an operator's sign ("+", "-", "X", "/", "="), or the sign itself.
QString spokenOperator(const QString &sign);

// The text interface of one line of text, as screen readers read it: the
// attributes of any offset run over the whole text (a reader joins the runs to
// find the text's language, and an empty run loses it the last character), and
// words, lines and characters are answered at every offset, the end included.
class LineText : public QAccessibleTextInterface
{
public:
    virtual QString wholeText() const = 0;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(wholeText().size()); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override;
    // The character whose rectangle holds `point` (a point on the screen), or -1.
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}

protected:
    // The rectangle on the screen of the character at `offset` of `shown`, drawn
    // by `widget` in its font inside `area` (the widget's own coordinates).
    static QRect characterRectIn(const QWidget *widget, const QString &shown, const QRect &area,
                                 Qt::Alignment alignment, int offset);
};

// The read-only text interface of an object whose text is one line without a caret.
class ReadOnlyText : public LineText
{
public:
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
};

// An interface without a widget of its own or children, belonging to a widget:
// a cell or a column header of the table, a notification.
template <typename Owner> class Leaf : public QAccessibleInterface
{
public:
    explicit Leaf(Owner *owner) : owner_(owner) {}
    // The owner is going away (or the table's rows changed): it answers nothing more.
    void detach() { owner_ = nullptr; }

    bool isValid() const override { return owner_; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<Owner> owner_;
};
// The read-out (a label shown as ShownAs::ReadOut): a status bar whose text is the number.
class ReadOutAccessible : public QAccessibleWidget, public QAccessibleValueInterface, public ReadOnlyText
{
public:
    // The label's property holding the whole number where the label shows it shortened.
    static constexpr const char *WholeText = "wholeText";
    explicit ReadOutAccessible(QWidget *label) : QAccessibleWidget(label, QAccessible::StatusBar) {}
    void *interface_cast(QAccessible::InterfaceType type) override;
    using LineText::text; // the text interface's, beside the object's below
    QString text(QAccessible::Text t) const override;
    QString wholeText() const override;
    // Where each character shows, for a tool reviewing the screen (which reads
    // the number there rather than the name).
    QRect characterRect(int offset) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }
};

// Every one-line box (QLineEdit, Qt's dialogs' and spin boxes' too): what Qt
// gives them, but read whole (see LineText) and with characters placed on the screen.
class LineEditAccessible : public QAccessibleWidget, public LineText, public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QWidget *edit);
    void *interface_cast(QAccessible::InterfaceType type) override;
    using LineText::text; // the text interface's, beside the object's below
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    QString wholeText() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QLineEdit *edit() const;
};
