#include "engine/Keypad.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"

#include <cmath>

namespace {
const QString Equals = QStringLiteral(" = ");
const QString Minus = QStringLiteral(" - ");
} // namespace

const QString &Keypad::OperatorCaption(int index)
{
    static const QString captions[] = {QStringLiteral(" / "), QStringLiteral(" + "),
                                       QStringLiteral(" X "), QStringLiteral(" - "),
                                       QStringLiteral(" = ")};
    return captions[index];
}

void Keypad::writeReadOut()
{
    c_.Grid.setCol(1);
    c_.Grid.setText(c_.ReadOut());
}

void Keypad::appendRow()
{
    c_.Grid.setRows(c_.Grid.Rows() + 1);
    c_.Grid.setRow(c_.Grid.Row() + 1);
}

void Keypad::Number_Click(int index)
{
    CalcTable &grid = c_.Grid;
    grid.setRow(grid.Rows() - 1);
    if (grid.Text() == Equals)
        return; // a result row left as the last row takes no digits

    const QString sep = DecimalSeparator();
    const QChar digit(u'0' + index);
    QString next;
    if (c_.State == EntryState::Nums && c_.DecimalEntered) {
        next = c_.ReadOut() + digit;
    } else {
        QString current = c_.ReadOut();
        if (c_.State != EntryState::Nums)
            current = sep;
        // Rebuild the integer part so that leading zeros drop out: "05." and 7 give "57.".
        const QString t = NumberToText(LeadingNumber(current));
        qsizetype k = current.indexOf(sep);
        if (k < 0)
            k = current.size();
        // Significant integer digits keyed so far, plus this one.
        int digits = 1;
        for (QChar ch : current.left(k))
            if (ch.isDigit() && (digits > 1 || ch != u'0'))
                ++digits;
        if (digits > MaxIntegerDigits)
            return; // past what a double holds exactly: refused silently
        const QString integerPart = t.left(k);
        if (c_.State != EntryState::Nums) {
            c_.setReadOut(sep);
            writeReadOut();
            c_.DecimalEntered = false;
        }
        next = integerPart + digit + sep;
    }
    c_.setReadOut(next);
    writeReadOut();
    if (c_.State == EntryState::Neg) {
        c_.setReadOut(Minus + c_.ReadOut());
        writeReadOut();
    }
    c_.State = EntryState::Nums;
    c_.TableChanged = true;
}

void Keypad::DecimalPoint()
{
    const QString sep = DecimalSeparator();
    if (c_.State == EntryState::Neg)
        c_.setReadOut(QStringLiteral("-0") + sep);
    else if (c_.State != EntryState::Nums)
        c_.setReadOut(QStringLiteral("0") + sep);
    c_.DecimalEntered = true;
    c_.State = EntryState::Nums;
    writeReadOut();
    c_.desktop().setFocus(QStringLiteral("cmdDecimal"));
}

void Keypad::CancelEntry_Click()
{
    c_.setReadOut(QStringLiteral("0") + DecimalSeparator());
    writeReadOut();
    c_.DecimalEntered = false;
    c_.State = EntryState::CE;
    c_.TableChanged = true;
}

void Keypad::Cancel_Click()
{
    c_.setReadOut(QStringLiteral("0") + DecimalSeparator());
    c_.RunningResult = CalcValue(0.0);
    c_.SecondOperand = CalcValue(0.0);
    c_.DecimalEntered = false;
    c_.OperandCount = 0;
    c_.State = EntryState::None;
    c_.PendingOperator = CalcValue(QStringLiteral(" "));
    c_.TableChanged = true;
}

void Keypad::takeAsSign()
{
    c_.setReadOut(Minus + c_.ReadOut());
    c_.State = EntryState::Neg;
    writeReadOut();
}

void Keypad::Operator_Click(int index)
{
    CalcTable &grid = c_.Grid;
    const QString &caption = OperatorCaption(index);

    // Complete the entry row with the description and the number.
    grid.setRow(grid.Rows() - 1);
    grid.setCol(0);
    grid.setText(c_.Description());
    grid.setCol(1);
    grid.setText(c_.ReadOut());

    c_.EnteredNumber = CalcValue(c_.ReadOut());
    if (c_.State == EntryState::Nums)
        ++c_.OperandCount;

    const bool isMinus = caption == Minus;
    if (c_.OperandCount == 0) {
        if (isMinus && c_.State != EntryState::Neg)
            takeAsSign();
    } else if (c_.OperandCount == 1) {
        c_.RunningResult = CalcValue(c_.ReadOut());
        if (isMinus && c_.State != EntryState::Nums && c_.PendingOperator.toText() != Equals)
            takeAsSign();
    } else {
        c_.SecondOperand = c_.EnteredNumber;
        const double a = c_.RunningResult.toNumber();
        const double b = c_.SecondOperand.toNumber();
        const QString op = c_.PendingOperator.toText();
        std::optional<double> result;
        if (op == QLatin1String(" + "))
            result = a + b;
        else if (op == QLatin1String(" - "))
            result = a - b;
        else if (op == QLatin1String(" X "))
            result = a * b;
        else if (op == QLatin1String(" / ")) {
            if (b == 0.0)
                c_.desktop().messageBox(QStringLiteral("Can't divide by zero"),
                                        QStringLiteral("Calculator"), Desktop::Icon::Exclamation,
                                        Desktop::Buttons::Ok);
            else
                result = a / b;
        } else if (op == Equals) {
            result = b;
        }
        if (result) {
            if (std::isfinite(*result))
                c_.RunningResult = CalcValue(*result);
            else
                c_.desktop().messageBox(QStringLiteral("The result is too large for the calculator."),
                                        QStringLiteral("Calculator"), Desktop::Icon::Exclamation,
                                        Desktop::Buttons::Ok);
        }
        c_.setReadOut(c_.RunningResult.toText());
        c_.OperandCount = 1;
    }

    c_.setDescription(QString());
    if (index != 4) {
        grid.setCol(2);
        grid.setText(caption);
        appendRow();
    } else {
        appendRow();
        grid.setCol(1);
        grid.setText(Equals);
        grid.setCol(2);
        grid.setText(QLatin1Char(' ') + c_.ReadOut() + QLatin1Char(' '));
        appendRow();
    }

    if (c_.State != EntryState::Neg) {
        c_.State = EntryState::Ops;
        c_.PendingOperator = CalcValue(caption);
    }
    c_.TableChanged = true;
}

void Keypad::NumberPress(int /*index*/, int keyAscii)
{
    switch (keyAscii) {
    case 8:
    case 27:
        CancelEntry_Click();
        return;
    case 46:
        DecimalPoint();
        return;
    default:
        break;
    }
    if (keyAscii >= 48 && keyAscii <= 57) {
        const int digit = keyAscii - 48;
        Number_Click(digit);
        c_.desktop().setFocus(NumberName(digit));
        return;
    }
    int op = -1;
    switch (keyAscii) {
    case 47: op = 0; break;
    case 43: op = 1; break;
    case 42: op = 2; break;
    case 45: op = 3; break;
    case 61: op = 4; break;
    default: return;
    }
    Operator_Click(op);
    c_.desktop().setFocus(OperatorName(op));
}
