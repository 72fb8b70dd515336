/*
 * Holds the text, arithmetic and dialog order of each operator. The text tables are indexed by the
 * enum's value, so their entries must stay in the enum's order: Divide, Add, Multiply, Subtract,
 * Equals. `parse` matches a whole text against the QString table, while `parseUtf8` checks the
 * three-byte shape and then the sign. The `Choices` table and the captions map the dialog's own
 * order onto the enum.
 */
#include "engine/Operator.h"

#include <array>

namespace {

// A function-local static, built on the first call and then shared by `text` and `parse`.
const std::array<QString, Operators::Count> &texts()
{
    static const std::array<QString, Operators::Count> t{QStringLiteral(" / "), QStringLiteral(" + "),
                                                         QStringLiteral(" X "), QStringLiteral(" - "),
                                                         QStringLiteral(" = ")};
    return t;
}

// Must list the same texts in the same order as `texts()`. The assert checks that each is three
// bytes long, which the shape test in `parseUtf8` relies on.
constexpr std::array<std::string_view, Operators::Count> Utf8Texts{" / ", " + ", " X ", " - ", " = "};
static_assert([] {
    for (const std::string_view t : Utf8Texts)
        if (t.size() != 3)
            return false;
    return true;
}());

constexpr std::array<Operator, Operators::ChoiceCount> Choices{Operator::Add, Operator::Subtract, Operator::Multiply,
                                                               Operator::Divide};

} // namespace

namespace Operators {

const QString &text(Operator op) { return texts()[static_cast<size_t>(op)]; }

std::string_view utf8(Operator op) { return Utf8Texts[static_cast<size_t>(op)]; }

// A linear search over the five texts with an exact match, so "+" without its blanks gives no
// operator.
std::optional<Operator> parse(QStringView s)
{
    for (int i = 0; i < Count; ++i)
        if (s == texts()[static_cast<size_t>(i)])
            return static_cast<Operator>(i);
    return std::nullopt;
}

std::optional<Operator> parseUtf8(std::string_view s)
{
    // Every operator's text is a blank, its sign and a blank: most cells are not one.
    if (s.size() != 3 || s[0] != ' ' || s[2] != ' ')
        return std::nullopt;
    switch (s[1]) {
    case '/': return Operator::Divide;
    case '+': return Operator::Add;
    case 'X': return Operator::Multiply;
    case '-': return Operator::Subtract;
    case '=': return Operator::Equals;
    default: return std::nullopt;
    }
}

// The last return covers a value outside the enum, which the switch does not handle.
std::optional<Decimal> apply(Operator op, const Decimal &a, const Decimal &b)
{
    switch (op) {
    case Operator::Add: return a + b;
    case Operator::Subtract: return a - b;
    case Operator::Multiply: return a * b;
    case Operator::Divide:
        if (b.isZero())
            return std::nullopt;
        return a / b;
    case Operator::Equals: return b;
    }
    return std::nullopt;
}

// `index` is not checked: it must be 0 to 3.
Operator choice(int index) { return Choices[static_cast<size_t>(index)]; }

const QString &choiceCaption(int index)
{
    static const std::array<QString, ChoiceCount> captions{QStringLiteral("+"), QStringLiteral("-"),
                                                           QStringLiteral("x"), QStringLiteral("/")};
    return captions[static_cast<size_t>(index)];
}

int choiceOf(Operator op)
{
    for (int i = 0; i < ChoiceCount; ++i)
        if (Choices[static_cast<size_t>(i)] == op)
            return i;
    return -1;
}

} // namespace Operators
