#include "engine/Keypad.h"

#include <QLocale>
#include <QRegularExpression>

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "engine/Operator.h"

#include <algorithm>
#include <optional>

namespace {
// Each key's command is named for the key (Undo's text names the step).
const char *const DigitNames[] = {QT_TRANSLATE_NOOP("Undo", "Digit 0"), QT_TRANSLATE_NOOP("Undo", "Digit 1"),
                                  QT_TRANSLATE_NOOP("Undo", "Digit 2"), QT_TRANSLATE_NOOP("Undo", "Digit 3"),
                                  QT_TRANSLATE_NOOP("Undo", "Digit 4"), QT_TRANSLATE_NOOP("Undo", "Digit 5"),
                                  QT_TRANSLATE_NOOP("Undo", "Digit 6"), QT_TRANSLATE_NOOP("Undo", "Digit 7"),
                                  QT_TRANSLATE_NOOP("Undo", "Digit 8"), QT_TRANSLATE_NOOP("Undo", "Digit 9")};
const char *const OperatorNames[] = {QT_TRANSLATE_NOOP("Undo", "Divide"), QT_TRANSLATE_NOOP("Undo", "Add"),
                                     QT_TRANSLATE_NOOP("Undo", "Multiply"), QT_TRANSLATE_NOOP("Undo", "Subtract"),
                                     QT_TRANSLATE_NOOP("Undo", "Equals")};
const char *const PointName = QT_TRANSLATE_NOOP("Undo", "Decimal Point");
const char *const ClearName = QT_TRANSLATE_NOOP("Undo", "Clear");
const char *const ClearEntryName = QT_TRANSLATE_NOOP("Undo", "Clear Entry");
const char *const PasteName = QT_TRANSLATE_NOOP("Undo", "Paste");
const QString &Minus() { return Operators::text(Operator::Subtract); }
// The digits of an add mode entry as keyed: without its point, sign and leading zeros.
QString keyedDigits(const QString &readOut)
{
    QString digits;
    for (const QChar ch : readOut)
        if (ch >= u'0' && ch <= u'9' && !(digits.isEmpty() && ch == u'0'))
            digits += ch;
    return digits;
}
} // namespace

bool Keypad::isKeyCommand(const Calculator &calc)
{
    const char *name = calc.inCommand() ? calc.commandName() : nullptr;
    if (!name)
        return false;
    for (const char *key : DigitNames)
        if (name == key)
            return true;
    for (const char *key : OperatorNames)
        if (name == key)
            return true;
    return name == PointName || name == ClearName || name == ClearEntryName || name == PasteName;
}

KeypadState &Keypad::state() { return c_.keys; }

// The number being keyed lives in the entry row, whichever row is current: a
// recorded row changes only through the Calculation dialog.
void Keypad::writeReadOut()
{
    CalcTable &grid = c_.Grid;
    grid.setRow(grid.entryRow());
    grid.setCol(1);
    grid.setText(c_.ReadOut());
}

void Keypad::appendRow()
{
    c_.Grid.setRows(c_.Grid.Rows() + 1);
    c_.Grid.setRow(c_.Grid.Row() + 1);
}

void Keypad::warn(const QString &text)
{
    c_.desktop().messageBox(text, tr("Calculator"), Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
}

void Keypad::Number_Click(int index)
{
    Calculator::Command command(c_, DigitNames[std::clamp(index, 0, 9)]);
    CalcTable &grid = c_.Grid;
    KeypadState &k = state();
    grid.setRow(grid.entryRow());
    if (grid.Text() == Operators::equals())
        return; // a result row left as the last row takes no digits

    const QString sep = DecimalSeparator();
    const QChar digit(u'0' + index);
    if (c_.view().addMode && !k.DecimalEntered) {
        keyHundredths(digit);
        return;
    }
    QString next;
    if (k.State == EntryState::Nums && k.DecimalEntered) {
        next = c_.ReadOut() + digit;
    } else {
        QString current = c_.ReadOut();
        if (k.State != EntryState::Nums)
            current = sep;
        // Rebuild the integer part so that leading zeros drop out: "05." and 7 give "57.".
        const QString t = NumberToText(LeadingNumber(current));
        qsizetype point = current.indexOf(sep);
        if (point < 0)
            point = current.size();
        // Significant integer digits keyed so far, plus this one.
        int digits = 1;
        const QString integer = current.left(point);
        for (const QChar ch : integer)
            if (ch.isDigit() && (digits > 1 || ch != u'0'))
                ++digits;
        if (digits > MaxIntegerDigits)
            return; // past the whole digits the entry takes: refused silently
        const QString integerPart = t.left(point);
        if (k.State != EntryState::Nums) {
            c_.setReadOut(sep);
            writeReadOut();
            k.DecimalEntered = false;
        }
        next = integerPart + digit + sep;
    }
    c_.setReadOut(next);
    writeReadOut();
    if (k.State == EntryState::Neg) {
        c_.setReadOut(Minus() + c_.ReadOut());
        writeReadOut();
    }
    k.State = EntryState::Nums;
    c_.setTableChanged(true);
}

// Add mode: the digits keyed so far, and this one, are hundredths ("1234"
// shows 12.34); the sign keyed before them stays.
void Keypad::keyHundredths(QChar digit)
{
    KeypadState &k = state();
    const QString current = k.State == EntryState::Nums ? c_.ReadOut() : QString();
    const bool negative = k.State == EntryState::Neg || current.trimmed().startsWith(u'-');
    QString digits = keyedDigits(current);
    if (digits.isEmpty() && digit == u'0' && k.State == EntryState::Nums && !current.isEmpty())
        return; // a zero before any other digit adds nothing
    digits += digit;
    if (digits.size() > MaxIntegerDigits + 2)
        return; // past the digits the entry takes: refused silently
    digits = digits.rightJustified(3, u'0');
    const QString number = digits.left(digits.size() - 2) + DecimalSeparator() + digits.right(2);
    c_.setReadOut(negative ? QLatin1Char('-') + number : number); // as digits keyed after a sign join it
    writeReadOut();
    k.State = EntryState::Nums;
    c_.setTableChanged(true);
}

void Keypad::DecimalPoint()
{
    Calculator::Command command(c_, PointName);
    KeypadState &k = state();
    const QString sep = DecimalSeparator();
    if (c_.view().addMode && !k.DecimalEntered && k.State == EntryState::Nums) {
        // A point keyed after digits in add mode: they were whole after all.
        const QString current = c_.ReadOut();
        const QString digits = keyedDigits(current);
        const QString number = (digits.isEmpty() ? QStringLiteral("0") : digits) + sep;
        c_.setReadOut(current.trimmed().startsWith(u'-') ? QLatin1Char('-') + number : number);
    } else if (k.State == EntryState::Neg)
        c_.setReadOut(QStringLiteral("-0") + sep);
    else if (k.State != EntryState::Nums)
        c_.setReadOut(QStringLiteral("0") + sep);
    k.DecimalEntered = true;
    k.State = EntryState::Nums;
    writeReadOut();
    c_.desktop().setFocus({Desktop::Control::DecimalKey});
}

void Keypad::CancelEntry_Click()
{
    Calculator::Command command(c_, ClearEntryName);
    KeypadState &k = state();
    c_.setReadOut(ZeroReadOut());
    writeReadOut();
    k.DecimalEntered = false;
    k.State = EntryState::CE;
    c_.setTableChanged(true);
}

void Keypad::Cancel_Click()
{
    Calculator::Command command(c_, ClearName);
    c_.endCalculation();
    c_.setTableChanged(true);
}

void Keypad::takeAsSign()
{
    c_.setReadOut(Minus() + c_.ReadOut());
    state().State = EntryState::Neg;
    writeReadOut();
}

void Keypad::Operator_Click(int index)
{
    Calculator::Command command(c_, OperatorNames[std::clamp(index, 0, Operators::Count - 1)]);
    CalcTable &grid = c_.Grid;
    KeypadState &k = state();
    const auto keyed = static_cast<Operator>(index);
    const QString &caption = Operators::text(keyed);

    // Complete the entry row with the description and the number.
    grid.setRow(grid.entryRow());
    grid.setCol(0);
    grid.setText(c_.Description());
    grid.setCol(1);
    grid.setText(c_.ReadOut());

    k.EnteredNumber = CalcValue(c_.ReadOut());
    if (k.State == EntryState::Nums)
        ++k.OperandCount;

    const bool isMinus = keyed == Operator::Subtract;
    if (k.OperandCount == 0) {
        if (isMinus && k.State != EntryState::Neg)
            takeAsSign();
    } else if (k.OperandCount == 1) {
        k.RunningResult = CalcValue(c_.ReadOut());
        if (isMinus && k.State != EntryState::Nums && k.PendingOperator.toText() != Operators::equals())
            takeAsSign();
    } else {
        k.SecondOperand = k.EnteredNumber;
        // The pending operator is a text: " " after C, empty before the first one.
        if (const auto pending = Operators::parse(k.PendingOperator.toText())) {
            const auto result = Operators::apply(*pending, k.RunningResult.toNumber(), k.SecondOperand.toNumber());
            if (!result)
                warn(tr("Can't divide by zero"));
            else if (result->inRange())
                k.RunningResult = CalcValue(*result);
            else
                warn(tr("The result is too large for the calculator."));
        }
        c_.setReadOut(k.RunningResult.toText());
        k.OperandCount = 1;
    }

    c_.setDescription(QString());
    if (keyed != Operator::Equals) {
        grid.setCol(2);
        grid.setText(caption);
        appendRow();
    } else {
        appendRow();
        grid.setCol(1);
        grid.setText(Operators::equals());
        grid.setCol(2);
        grid.setText(QLatin1Char(' ') + c_.ReadOut() + QLatin1Char(' '));
        appendRow();
    }

    if (k.State != EntryState::Neg) {
        k.State = EntryState::Ops;
        k.PendingOperator = CalcValue(caption);
    }
    c_.setTableChanged(true);
}

void Keypad::NumberPress(int /*index*/, int keyAscii)
{
    Calculator::Command command(c_); // named by the key it presses
    switch (keyAscii) {
    case KeyBackspace:
    case KeyEscape: CancelEntry_Click(); return;
    case '.': DecimalPoint(); return;
    default: break;
    }
    // The locale's own decimal separator (the numeric keypad sends it) is the point
    // key too, also where the program writes "." instead (see DecimalSeparator).
    const QString sep = DecimalSeparator();
    const QString localeSep = QLocale().decimalPoint();
    if ((sep.size() == 1 && keyAscii == sep.at(0).unicode()) ||
        (localeSep.size() == 1 && keyAscii == localeSep.at(0).unicode() && !localeSep.at(0).isDigit())) {
        DecimalPoint();
        return;
    }
    if (keyAscii >= '0' && keyAscii <= '9') {
        const int digit = keyAscii - '0';
        Number_Click(digit);
        c_.desktop().setFocus({Desktop::Control::DigitKey, digit});
        return;
    }
    Operator op;
    switch (keyAscii) {
    case '/': op = Operator::Divide; break;
    case '+': op = Operator::Add; break;
    case '*': op = Operator::Multiply; break;
    case '-': op = Operator::Subtract; break;
    case '=': op = Operator::Equals; break;
    default: return;
    }
    const int index = static_cast<int>(op);
    Operator_Click(index);
    c_.desktop().setFocus({Desktop::Control::OperatorKey, index});
}

namespace {

// The digits and point ("." whatever the locale) of a pasted number, its sign apart.
std::optional<QString> pastedDigits(QString t, bool &negative)
{
    const auto currency = [](QChar c) { return c.category() == QChar::Symbol_Currency; };
    t = t.trimmed();
    negative = t.startsWith(u'-');
    if (negative)
        t = t.mid(1).trimmed();
    if (!t.isEmpty() && currency(t.front()))
        t = t.mid(1).trimmed();
    if (!negative && t.startsWith(u'-')) { // "$-5"
        negative = true;
        t = t.mid(1).trimmed();
    }
    if (!t.isEmpty() && currency(t.back()))
        t = t.chopped(1).trimmed();
    const QLocale locale;
    const QString point = locale.decimalPoint(), group = locale.groupSeparator();
    const QChar other = point == QStringLiteral(",") ? u'.' : u',';
    bool ok = false;
    locale.toDouble(t, &ok);
    if (ok) {
        t.remove(group);
        t.replace(point, QStringLiteral("."));
    } else if (t.count(other) == 1 && !t.contains(point)) {
        // The other of "." and ",": a number written in another locale (the point
        // key takes "." in every locale).
        t.replace(other, u'.');
    }
    static const QRegularExpression plain(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (t.size() > 40 || !plain.match(t).hasMatch())
        return std::nullopt;
    return t;
}

} // namespace

bool Keypad::PasteNumber(const QString &text)
{
    bool negative = false;
    const std::optional<QString> digits = pastedDigits(text, negative);
    if (!digits)
        return false;
    // A number with more whole digits than the entry holds exactly is refused,
    // never cut: the keys would drop the digits past the limit.
    int whole = 0;
    for (const QChar c : *digits) {
        if (c == u'.')
            break;
        whole += whole > 0 || c != u'0';
    }
    if (whole > MaxIntegerDigits)
        return false;
    Calculator::Command command(c_, PasteName);
    KeypadState &k = state();
    if (k.State == EntryState::Nums || k.State == EntryState::Neg)
        CancelEntry_Click();
    if (negative)
        k.State = EntryState::Neg; // as "-" first would, without an operator's row
    for (const QChar c : *digits) {
        if (c == u'.')
            DecimalPoint();
        else
            Number_Click(c.digitValue());
    }
    return true;
}

void Keypad::pasteNumber()
{
    Desktop &desk = c_.desktop();
    if (!PasteNumber(desk.clipboardText()))
        desk.beep();
}

void Keypad::copyReadOut() { c_.desktop().setClipboardText(c_.shownReadOut().trimmed()); }
