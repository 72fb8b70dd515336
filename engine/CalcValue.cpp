/*
 * Converts the keypad's tagged value to a number or to text; an empty value reads as zero or as
 * the empty text.
 */
#include "engine/CalcValue.h"

#include "engine/Conversions.h"

Decimal CalcValue::toNumber() const
{
    if (const auto *d = std::get_if<Decimal>(&v_))
        return *d;
    if (const auto *t = std::get_if<QString>(&v_)) {
        if (const auto n = TextToNumber(*t))
            return *n;
        // A text the strict reading rejects still gives its leading number.
        return TableNumber(*t, DecimalSeparator().at(0));
    }
    return Decimal();
}

QString CalcValue::toText() const
{
    if (const auto *d = std::get_if<Decimal>(&v_))
        return NumberToText(*d);
    if (const auto *t = std::get_if<QString>(&v_))
        return *t;
    return QString();
}
