#pragma once
// The Calculation dialog without its widgets: the state of its controls, the
// number box's key filter and the Calculate command. The window shows it and
// mirrors the user's changes into it; tests drive it directly.

#include "engine/Calculator.h"
#include "engine/Operator.h"

#include <QCoreApplication>
#include <QString>
#include <array>

class CalcDetails
{
    Q_DECLARE_TR_FUNCTIONS(CalcDetails)
public:
    static constexpr int DescriptionMaxLength = Calculator::DescriptionMaxLength;
    static constexpr int NumberMaxLength = 20;
    // The number box takes numbers from 1 to this.
    static constexpr double NumberMaximum = 9999999999.99;
    static constexpr int Choices = Operators::ChoiceCount;

    explicit CalcDetails(Calculator &calc) : c_(calc) {}

    // Controls as loaded: everything enabled, nothing chosen. The operator
    // options are in the dialog's order "+", "-", "x", "/" (Operators::choice).
    QString txtDescription;
    QString txtNumber;
    bool txtNumberEnabled = true;
    // Insert Entry: Calculate puts a new row in above the current one and writes
    // it there (then this turns false); Cancel leaves the table untouched.
    bool insertAbove = false;
    bool lblNumberEnabled = true;
    bool FrameEnabled = true;
    std::array<bool, Choices> OptValue{{false, false, false, false}};
    std::array<bool, Choices> OptEnabled{{true, true, true, true}};

    // Choosing one operator clears the others of the group.
    void selectOperator(int index);

    // The number box's filter: may `keyAscii` be typed into `text` whose selection
    // starts at `selStart` (0-based) and is `selLength` long? Digits only when the
    // result reads as 1 to NumberMaximum; the decimal point (either "." or the
    // locale's, and `keyAscii` becomes the locale's) and Backspace always; nothing else.
    // A character that would make the text longer than NumberMaxLength is refused.
    static bool numberKeyAccepted(const QString &text, int selStart, int selLength, int &keyAscii);
    // Text pasted or dropped over the selection: each character as if typed in
    // turn (a point becomes the locale's); refused whole when any one would be.
    static bool numberInsertAccepted(const QString &text, int selStart, int selLength, QString &inserted);

    // Writes the row back and recalculates. False when the dialog must stay open
    // (an empty number in an enabled number box).
    bool cmdCalculate_Click();

private:
    Calculator &c_;
};
