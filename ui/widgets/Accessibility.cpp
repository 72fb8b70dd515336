/*
 * Supplies Qt accessibility interfaces for the program's widgets through one factory, installed
 * once, and sends screen-reader announcements. The factory chooses an interface from the widget's
 * type and from the value that showAs stored on it: grid views, read-outs, one-line boxes with
 * normal echo, spin boxes, keypad keys, pictures, key groups and the client area that lists only
 * its shown controls. LineText answers text-interface questions by character, word and line from a
 * subclass's wholeText() and characterRect(). ReadOutAccessible and LineEditAccessible build on it
 * for labels and line edits. Each event goes through tellTools, which hands it to the test hook
 * set by setTestTool and then to Qt.
 */
#include "ui/widgets/Accessibility.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"
#include "engine/NumberView.h"
#include "ui/widgets/GridAccessible.h"
#include "ui/widgets/GridView.h"
#include "ui/widgets/PictureBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <array>

namespace {

// An invisible, offscreen Notification with no rectangle, whose name is the last text given to
// say().
class NotificationAccessible : public Leaf<QWidget>
{
public:
    using Leaf::Leaf;
    void say(const QString &text) { text_ = text; }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
    QRect rect() const override { return QRect(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        s.offscreen = true;
        return s;
    }

private:
    QString text_;
};

// A keypad key: a push button whose only key is its own caption's. (A button
// inside a titled frame would otherwise be given the frame's access key, which
// moves the focus to the description box.)
class KeyAccessible : public QAccessibleWidget
{
public:
    explicit KeyAccessible(QAbstractButton *button) : QAccessibleWidget(button, QAccessible::Button) {}
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Accelerator: {
            const QKeySequence key = button()->shortcut();
            // The accelerator is the button's own shortcut in native text, or empty when it has
            // none.
            return key.isEmpty() ? QString() : key.toString(QKeySequence::NativeText);
        }
        case QAccessible::Name:
            // Without an accessible name, the caption is read with its '&' removed: "&7" gives
            // "7".
            return widget()->accessibleName().isEmpty() ? button()->text().remove(u'&') : widget()->accessibleName();
        default: return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // pressed follows isDown(), so a key held down reads as pressed.
        s.pressed = button()->isDown();
        return s;
    }
    // The press action comes first, ahead of the base class's actions.
    QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(name);
    }
    // Every action reports the same binding, the button's shortcut, whatever its name.
    QStringList keyBindingsForAction(const QString &) const override
    {
        const QString key = text(QAccessible::Accelerator);
        return key.isEmpty() ? QStringList() : QStringList{key};
    }
};

// A picture: an image with a name.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(QWidget *picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}
};

// A spin box (Qt's print dialog has them): its number as a value, and its text
// read through its editor's interface (Qt's own for a spin box answers some
// questions at the end of the text never).
class SpinBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SpinBoxAccessible(QAbstractSpinBox *box) : QAccessibleWidget(box, QAccessible::SpinBox) {}
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface) {
            // Text questions go to the interface of the line edit inside the spin box. When no
            // editor interface comes back, nullptr is returned and the spin box offers no text
            // interface.
            QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(widget()->findChild<QLineEdit *>());
            return editor ? editor->interface_cast(type) : nullptr;
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        // Value is the text as shown, prefix and suffix included. currentValue() reads the number.
        if (t == QAccessible::Value)
            return static_cast<QAbstractSpinBox *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    // These are read by property name, so any subclass with value, maximum, minimum and singleStep
    // properties answers. One without them gives an invalid QVariant.
    QVariant currentValue() const override { return widget()->property("value"); }
    void setCurrentValue(const QVariant &value) override { widget()->setProperty("value", value); }
    QVariant maximumValue() const override { return widget()->property("maximum"); }
    QVariant minimumValue() const override { return widget()->property("minimum"); }
    QVariant minimumStepSize() const override { return widget()->property("singleStep"); }
};

// The main window's client area as a screen reader walks it: the controls that
// show, without the pressed images the raised ones cover, and without the
// controls that are never shown.
class ShownChildren : public QAccessibleWidget
{
public:
    explicit ShownChildren(QWidget *w) : QAccessibleWidget(w, QAccessible::Client) {}
    // childCount, child and indexOfChild each rebuild the list, so indexes follow widgets shown or
    // hidden since the last question.
    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> s = shown();
        return index >= 0 && index < s.size() ? QAccessible::queryAccessibleInterface(s[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // -1 for a null child or one not among the shown controls.
        return child ? int(shown().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget *> shown() const
    {
        QList<QWidget *> list;
        for (QObject *o : widget()->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            // Skipped: windows parented here, hidden widgets, and PictureBoxes that report
            // pressed().
            if (w && !w->isWindow() && !w->isHidden() &&
                !(qobject_cast<PictureBox *>(w) && static_cast<PictureBox *>(w)->pressed()))
                list.append(w);
        }
        return list;
    }
};

// The property under which showAs stores the ShownAs value as an int.
constexpr const char *ShownAsProperty = "shownAs";

// The order of the tests matters. A GridView wins first; then the shownAs property picks a
// read-out; then a line edit with normal echo, a spin box, a button shown as a key, a PictureBox,
// a key group and a client area. Returning nullptr leaves the widget to Qt's own interfaces.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<GridView *>(object))
        return new GridAccessible(view);
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const auto as = ShownAs(widget->property(ShownAsProperty).toInt());
    if (as == ShownAs::ReadOut)
        return new ReadOutAccessible(widget);
    // Every one-line box the program shows, Qt's own dialogs' and spin boxes'
    // included: Qt's interface for them never answers some questions at the
    // end of the text, and a screen reader asking one waits for good.
    if (auto *edit = qobject_cast<QLineEdit *>(object); edit && edit->echoMode() == QLineEdit::Normal)
        return new LineEditAccessible(edit);
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(object))
        return new SpinBoxAccessible(spin);
    if (auto *button = qobject_cast<QAbstractButton *>(object); button && as == ShownAs::Key)
        return new KeyAccessible(button);
    if (qobject_cast<PictureBox *>(object))
        return new PictureAccessible(widget);
    if (as == ShownAs::KeyGroup)
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (as == ShownAs::ShownChildren)
        return new ShownChildren(widget);
    return nullptr;
}

// When set, accessibilityToolListening() is true even with no screen reader active, and tellTools
// hands it every event first.
std::function<void(QAccessibleEvent *)> testTool;

} // namespace

void showAs(QWidget *widget, ShownAs as) { widget->setProperty(ShownAsProperty, int(as)); }

bool accessibilityToolListening() { return testTool || QAccessible::isActive(); }

// Maps the five signs to translated words, "X" to "times". Any other text, the empty one included,
// comes back unchanged.
QString spokenOperator(const QString &sign)
{
    static const struct {
        const char *sign, *word;
    } words[] = {{"+", QT_TRANSLATE_NOOP("Spoken", "plus")},
                 {"-", QT_TRANSLATE_NOOP("Spoken", "minus")},
                 {"X", QT_TRANSLATE_NOOP("Spoken", "times")},
                 {"/", QT_TRANSLATE_NOOP("Spoken", "divided by")},
                 {"=", QT_TRANSLATE_NOOP("Spoken", "equals")}};
    for (const auto &w : words)
        if (sign == QLatin1String(w.sign))
            return QCoreApplication::translate("Spoken", w.word);
    return sign;
}

QString spokenCell(const CalcTable &table, const NumberView &view, int row, int col)
{
    // Trimmed first, so a padded sign such as " = " matches "=".
    const QString text = view.cell(table, row, col).trimmed();
    // Column 2 of a calculation row holds its operator; column 1 of a result row its " = ".
    const bool sign = col == 2 ? !table.isResultRow(row) : col == 1 && table.isResultRow(row);
    return sign ? spokenOperator(text) : text;
}

void tellTools(QAccessibleEvent *event)
{
    if (testTool)
        testTool(event);
    // Qt gets the event whether or not a test hook is set.
    QAccessible::updateAccessibility(event);
}

void setTestTool(std::function<void(QAccessibleEvent *)> tool) { testTool = std::move(tool); }

void installAccessibility()
{
    // A static local is initialised once, so the factory is installed once however often this is
    // called.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announce(QWidget *from, const QString &text)
{
    // Nothing is sent when no tool listens or the text is empty.
    if (!accessibilityToolListening() || text.isEmpty())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(from, text);
    tellTools(&event);
#else
    // Notifications a widget, taken in turn: a screen reader reads each one's
    // text when it comes to its event, and keys that come fast would otherwise
    // have it read the last text for every one of them. Orca keeps at most 50
    // events waiting (it drops the rest), so 64 are never reused while their
    // event waits: with 8, a reader 8 announcements behind read a later total
    // in the place of an earlier one.
    constexpr int Turns = 64;
    struct Notes {
        // A ring of 64 interface ids for each widget. next advances modulo 64, so the 65th
        // announcement reuses the first one's interface.
        std::array<QAccessible::Id, Turns> ids{};
        int next = 0;
    };
    static QHash<QObject *, Notes> notifications;
    Notes &notes = notifications[from];
    // id is a reference into the ring, so registering below fills the slot itself.
    QAccessible::Id &id = notes.ids[size_t(notes.next)];
    notes.next = (notes.next + 1) % Turns;
    // A zero id marks a slot that has no interface yet; each slot gets its interface the first
    // time it is used.
    if (!id) {
        // Hung under the window's status bar (its read-out), where a screen
        // reader reads a notification as the bar's news, without first saying
        // "notification".
        QWidget *bar = nullptr;
        // The last ReadOut widget found in the window is the parent. With none, the notification
        // hangs from `from`.
        for (QWidget *w : from->window()->findChildren<QWidget *>())
            if (ShownAs(w->property(ShownAsProperty).toInt()) == ShownAs::ReadOut)
                bar = w;
        id = QAccessible::registerAccessibleInterface(new NotificationAccessible(bar ? bar : from));
        // next is 1 with an empty slot only on the widget's first announcement. Later rounds find
        // slot 0 filled, so the destroyed connection is made once per widget.
        if (notes.next == 1) // the first: the widget's going takes them all
            QObject::connect(from, &QObject::destroyed, [from] {
                // take() removes the widget's entry, and each interface registered in it is
                // deleted.
                for (const QAccessible::Id made : notifications.take(from).ids)
                    if (made)
                        QAccessible::deleteAccessibleInterface(made);
            });
    }
    // The cast holds because each id in the ring was registered from a NotificationAccessible.
    auto *note = static_cast<NotificationAccessible *>(QAccessible::accessibleInterface(id));
    note->say(text);
    // The new text reaches a reader as an ObjectShow of the note.
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    tellTools(&shown);
#endif
}

// start is clamped into [0, n] and end into [start, n]; a negative end means the end of the text.
// With "12.5", text(1, -1) is "2.5", and text(3, 1) is "" because end is raised to 3.
QString LineText::text(int startOffset, int endOffset) const
{
    const QString whole = wholeText();
    startOffset = std::clamp(startOffset, 0, int(whole.size()));
    endOffset = endOffset < 0 ? int(whole.size()) : std::clamp(endOffset, startOffset, int(whole.size()));
    return whole.mid(startOffset, endOffset - startOffset);
}

// One run without attributes that covers the whole text.
QString LineText::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

namespace {
using Piece = std::pair<int, int>; // [first, end)

// The piece of `text` of the kind `type` that holds `offset`: a character (none
// at the end), a word with the blanks after it (at the end, the last word), or
// for a line, sentence or paragraph the whole line.
Piece pieceAt(const QString &text, int offset, QAccessible::TextBoundaryType type)
{
    const int n = int(text.size());
    offset = std::clamp(offset, 0, n);
    switch (type) {
    case QAccessible::CharBoundary: return offset < n ? Piece{offset, offset + 1} : Piece{n, n};
    case QAccessible::WordBoundary: {
        if (n == 0)
            return {0, 0};
        // With "12 plus 3" and offset 4: first backs up to 3 and end runs to 7, then past the
        // blank to 8, giving "plus ". At offset 2, a blank, first backs over it to 0 and end skips
        // it to 3, giving "12 ".
        const int at = std::min(offset, n - 1);
        int first = at;
        while (first > 0 && text.at(first).isSpace())
            --first;
        while (first > 0 && !text.at(first - 1).isSpace())
            --first;
        int end = at;
        while (end < n && !text.at(end).isSpace())
            ++end;
        while (end < n && text.at(end).isSpace())
            ++end;
        return {first, end};
    }
    default: return {0, n};
    }
}

// Sets both offsets to the piece's bounds and returns its text.
QString answer(const QString &text, Piece piece, int *startOffset, int *endOffset)
{
    *startOffset = piece.first;
    *endOffset = piece.second;
    return text.mid(piece.first, piece.second - piece.first);
}
} // namespace

QString LineText::textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const
{
    const QString whole = wholeText();
    return answer(whole, pieceAt(whole, offset, type), startOffset, endOffset);
}

QString LineText::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                   int *endOffset) const
{
    const QString whole = wholeText();
    const int first = pieceAt(whole, offset, type).first;
    // The piece before is the one holding the character just before this piece's first. For "12
    // plus 3" at offset 4, the piece is {3,8} and the one before is {0,3}. At the start, the
    // answer is the empty {0,0}.
    return answer(whole, first > 0 ? pieceAt(whole, first - 1, type) : Piece{0, 0}, startOffset, endOffset);
}

QString LineText::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                  int *endOffset) const
{
    const QString whole = wholeText();
    const int n = int(whole.size());
    const int end = pieceAt(whole, offset, type).second;
    // The piece after is the one that begins where this piece ends. At offset 0 that is {3,8},
    // "plus ". At the end, the answer is the empty {n,n}.
    return answer(whole, end < n ? pieceAt(whole, end, type) : Piece{n, n}, startOffset, endOffset);
}

// A linear search over characterRect(); -1 when the point is on no character.
int LineText::offsetAtPoint(const QPoint &point) const
{
    for (int i = 0, n = characterCount(); i < n; ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

QRect LineText::characterRectIn(const QWidget *widget, const QString &shown, const QRect &area, Qt::Alignment alignment,
                                int offset)
{
    // An empty text or a negative offset has no rectangle.
    if (shown.isEmpty() || offset < 0)
        return QRect();
    offset = std::min(offset, int(shown.size()) - 1); // past what shows: its last character
    const QFontMetrics fm(widget->font());
    const int width = fm.horizontalAdvance(shown);
    // visualAlignment turns leading and trailing into left and right for the widget's layout
    // direction.
    const Qt::Alignment h = QStyle::visualAlignment(widget->layoutDirection(), alignment) & Qt::AlignHorizontal_Mask;
    // With an area whose left is 10 and width 100, and a text 40 wide: right alignment starts at
    // 70, centered at 40, and any other at 10.
    const int left = h & Qt::AlignRight     ? area.right() + 1 - width
                     : h & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                            : area.left();
    // The character is centered vertically in the area and is as wide as its own advance. The
    // rectangle is then mapped to screen coordinates.
    const QRect r(left + fm.horizontalAdvance(shown.left(offset)), area.top() + (area.height() - fm.height()) / 2,
                  fm.horizontalAdvance(shown.at(offset)), fm.height());
    return QRect(widget->mapToGlobal(r.topLeft()), r.size());
}

// ReadOutAccessible itself serves the value and text interfaces; other types go to the base class.
void *ReadOutAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ReadOutAccessible::wholeText() const
{
    const QVariant whole = widget()->property(WholeText);
    // The WholeText property, when set, is read instead of the label's shown text; either is
    // trimmed.
    return (whole.isValid() ? whole.toString() : static_cast<QLabel *>(widget())->text()).trimmed();
}

QString ReadOutAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return wholeText();
    if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
        return widget()->accessibleName();
    if (t == QAccessible::Accelerator)
        return QString(); // not the frame's, which belongs to the description box
    return QAccessibleWidget::text(t);
}

QVariant ReadOutAccessible::currentValue() const
{
    // The number that LeadingNumber reads at the front of the text, using the first character of
    // DecimalSeparator(), as a double.
    return LeadingNumber(wholeText(), DecimalSeparator().at(0)).toDouble();
}

QRect ReadOutAccessible::characterRect(int offset) const
{
    const auto *label = static_cast<QLabel *>(widget());
    // A negative indent, QLabel's default, is counted as 0.
    const int indent = std::max(0, label->indent());
    return characterRectIn(label, label->text(), label->contentsRect().adjusted(indent, 0, -indent, 0),
                           label->alignment(), offset);
}

namespace {
// Text put in by a tool goes through the box's filter, as typed text does.
void putText(QLineEdit *edit, QString text, int cursor)
{
    if (edit->isReadOnly())
        return;
    // validate() may change text and cursor, and the changed values are what is set. Only an
    // Invalid verdict rejects the text; Intermediate passes.
    if (const QValidator *filter = edit->validator(); filter && filter->validate(text, cursor) == QValidator::Invalid)
        return;
    // Text longer than the box allows is refused whole, not cut.
    if (edit->maxLength() < text.size())
        return;
    edit->setText(text);
    edit->setCursorPosition(cursor);
}
} // namespace

LineEditAccessible::LineEditAccessible(QWidget *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit *LineEditAccessible::edit() const { return static_cast<QLineEdit *>(widget()); }

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return wholeText();
    return QAccessibleWidget::text(t);
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Setting the Value replaces the whole text and puts the cursor at its end, through the same
    // filter as typing.
    if (t == QAccessible::Value)
        putText(edit(), text, int(text.size()));
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = edit()->isReadOnly();
    // editable is the inverse of readOnly, and the text is always selectable.
    s.editable = !s.readOnly;
    s.selectableText = true;
    return s;
}

QString LineEditAccessible::wholeText() const { return edit()->text(); }

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    // Only selection 0 exists. With no selection, both offsets are 0.
    const bool has = selectionIndex == 0 && edit()->hasSelectedText();
    *startOffset = has ? edit()->selectionStart() : 0;
    *endOffset = has ? edit()->selectionEnd() : 0;
}

int LineEditAccessible::selectionCount() const { return edit()->hasSelectedText() ? 1 : 0; }

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int n = characterCount();
    startOffset = std::clamp(startOffset, 0, n);
    // end is clamped to [0, n] but not to start, so the length passed can be negative.
    endOffset = endOffset < 0 ? n : std::clamp(endOffset, 0, n);
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const { return edit()->cursorPosition(); }

void LineEditAccessible::setCursorPosition(int position) { edit()->setCursorPosition(position); }

QRect LineEditAccessible::characterRect(int offset) const
{
    const QLineEdit *box = edit();
    QStyleOptionFrame frame;
    frame.initFrom(box);
    // Rebuilds the area the style gives a line edit's text, with a frame width only when the box
    // has a frame.
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QMargins margins = box->textMargins();
    const int inner = 2; // the box's own margin beside its text
    const QRect area =
        box->style()
            ->subElementRect(QStyle::SE_LineEditContents, &frame, box)
            .adjusted(margins.left() + inner, margins.top(), -margins.right() - inner, -margins.bottom());
    // Uses displayText(), the text as shown, so offsets follow what is on screen.
    return characterRectIn(box, box->displayText(), area, box->alignment(), offset);
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, QString()); }

void LineEditAccessible::insertText(int offset, const QString &text) { replaceText(offset, offset, text); }

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    const QString whole = wholeText();
    const int n = int(whole.size());
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = endOffset < 0 ? n : std::clamp(endOffset, startOffset, n);
    // With "12345", replaceText(1, 3, "x") gives "1x45" with the cursor at 2. deleteText and
    // insertText are this call with an empty text or an empty range.
    putText(edit(), whole.left(startOffset) + text + whole.mid(endOffset), startOffset + int(text.size()));
}
