#pragma once
// The Calculation dialog without its widgets: the state of its controls, the
// number box's key filter and the Calculate command. The window shows it and
// mirrors the user's changes into it; tests drive it directly.

#include <QString>
#include <array>

class Calculator;

class CalcDetails
{
public:
    static constexpr int DescriptionMaxLength = 35;
    static constexpr int NumberMaxLength = 20;
    // Column-2 texts of the operator choices "+", "-", "x", "/".
    static const QString &OperatorText(int index);
    static const QString &OperatorCaption(int index);

    explicit CalcDetails(Calculator &calc) : c_(calc) {}

    // Controls as loaded: everything enabled, nothing chosen.
    QString txtDescription;
    QString txtNumber;
    bool txtNumberEnabled = true;
    bool lblNumberEnabled = true;
    bool FrameEnabled = true;
    std::array<bool, 4> OptValue{{false, false, false, false}};
    std::array<bool, 4> OptEnabled{{true, true, true, true}};

    // Choosing one operator clears the others of the group.
    void selectOperator(int index);

    // The number box's filter: may `keyAscii` be typed into `text` whose selection
    // starts at `selStart` (0-based) and is `selLength` long? Digits only when the
    // result reads as 1 to 9999999999.99; the decimal point (either "." or the
    // locale's) and Backspace always; nothing else.
    static bool numberKeyAccepted(const QString &text, int selStart, int selLength, int keyAscii);

    // Writes the row back and recalculates. False when the dialog must stay open
    // (an empty number in an enabled number box).
    bool cmdCalculate_Click();

private:
    Calculator &c_;
};
