#pragma once
// The five operators of the calculator, defined once: the text each one stands
// as in the table and on its key, reading such a text back, and its arithmetic.
// The enum's order is the keypad's index order (Operator_0 .. Operator_4).

#include "engine/Decimal.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

enum class Operator { Divide = 0, Add = 1, Multiply = 2, Subtract = 3, Equals = 4 };

namespace Operators {

constexpr int Count = 5;

// " / ", " + ", " X ", " - ", " = ": the key captions and the texts of column 2
// (" = " also marks a result row in column 1).
const QString &text(Operator op);
inline const QString &text(int keypadIndex) { return text(static_cast<Operator>(keypadIndex)); }
// " = ", what a result row holds in column 1.
inline const QString &equals() { return text(Operator::Equals); }

// The same text as UTF-8 (ASCII), for bulk work on packed rows.
std::string_view utf8(Operator op);

// The operator whose text this is exactly; none for anything else.
std::optional<Operator> parse(QStringView text);
std::optional<Operator> parseUtf8(std::string_view text);

// `a op b` left to right; Equals gives `b`. No value for a division by zero.
std::optional<Decimal> apply(Operator op, const Decimal &a, const Decimal &b);

// The four choices of the Calculation dialog, in its own order "+", "-", "x", "/".
constexpr int ChoiceCount = 4;
Operator choice(int index);
// The choice's caption on its option button.
const QString &choiceCaption(int index);
// The choice holding `op`, or -1 (Equals is no choice).
int choiceOf(Operator op);

} // namespace Operators
