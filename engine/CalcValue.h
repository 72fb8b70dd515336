#pragma once
// The keypad's small tagged value: empty, a text or a number.

#include "engine/Decimal.h"

#include <QString>
#include <variant>

class CalcValue
{
public:
    CalcValue() = default;
    CalcValue(const QString &text) : v_(text) {}
    CalcValue(const Decimal &number) : v_(number) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }

    // Empty reads as 0; a text through the locale's strict reading, and where that
    // finds no number, through the lenient one (such a text never comes from the keys).
    Decimal toNumber() const;
    // A number in the general number form; empty as the empty text.
    QString toText() const;

    bool operator==(const CalcValue &o) const { return v_ == o.v_; }

    using Variant = std::variant<std::monostate, QString, Decimal>;
    const Variant &variant() const { return v_; }

private:
    std::variant<std::monostate, QString, Decimal> v_;
};
