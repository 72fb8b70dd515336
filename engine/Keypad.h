#pragma once
// The keypad's operations: digits, decimal point, CE, C, the five operators and
// the dispatcher that maps typed characters onto them.

#include <QString>

class Calculator;

class Keypad
{
public:
    static constexpr int MaxIntegerDigits = 16;
    // Captions of the operator keys by index: they are also the texts stored in the table.
    static const QString &OperatorCaption(int index);
    static QString NumberName(int digit) { return QStringLiteral("Number_%1").arg(digit); }
    static QString OperatorName(int index) { return QStringLiteral("Operator_%1").arg(index); }

    explicit Keypad(Calculator &calc) : c_(calc) {}

    void Number_Click(int index);
    void cmdDecimal_Click() { DecimalPoint(); }
    void DecimalPoint();
    void CancelEntry_Click();
    void Cancel_Click();
    void Operator_Click(int index);

    // A typed character: the same action as a click on its key, then the focus to that key.
    void NumberPress(int index, int keyAscii);

private:
    void writeReadOut();
    void takeAsSign();
    void appendRow();

    Calculator &c_;
};
