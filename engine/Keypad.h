#pragma once
// The keypad's operations: digits, decimal point, CE, C, the five operators and
// the dispatcher that maps typed characters onto them.

#include <QCoreApplication>
#include <QString>

class Calculator;
struct KeypadState;

class Keypad
{
    Q_DECLARE_TR_FUNCTIONS(Keypad)
public:
    static constexpr int MaxIntegerDigits = 16;
    // Character codes of the keys that are not printable characters.
    static constexpr int KeyBackspace = 8;
    static constexpr int KeyEscape = 27;

    explicit Keypad(Calculator &calc) : c_(calc) {}

    // Whether the command running is a key's (typed or clicked).
    static bool isKeyCommand(const Calculator &calc);

    void Number_Click(int index);
    void cmdDecimal_Click() { DecimalPoint(); }
    void DecimalPoint();
    void CancelEntry_Click();
    void Cancel_Click();
    void Operator_Click(int index);

    // A typed character: the same action as a click on its key, then the focus to that key.
    void NumberPress(int index, int keyAscii);

    // A number pasted: it replaces the number being keyed (as CE, then typing it,
    // would). This locale's group separators, a currency sign before or after and
    // blanks are passed over. False (nothing done) for a text that is no number.
    bool PasteNumber(const QString &text);
    // The clipboard's text, pasted so; the desktop beeps at a text that is no number.
    void pasteNumber();
    // The read-out's number, without its blanks, to the clipboard.
    void copyReadOut();

private:
    void keyHundredths(QChar digit);
    KeypadState &state();
    void writeReadOut();
    void takeAsSign();
    void appendRow();
    void warn(const QString &text);

    Calculator &c_;
};
