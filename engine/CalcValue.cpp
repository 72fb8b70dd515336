#include "engine/CalcValue.h"

#include "engine/Conversions.h"

double CalcValue::toNumber() const
{
    if (const auto *d = std::get_if<double>(&v_))
        return *d;
    if (const auto *t = std::get_if<QString>(&v_)) {
        if (const auto n = TextToNumber(*t))
            return *n;
        return TableNumber(*t, DecimalSeparator().at(0));
    }
    return 0.0;
}

QString CalcValue::toText() const
{
    if (const auto *d = std::get_if<double>(&v_))
        return NumberToText(*d);
    if (const auto *t = std::get_if<QString>(&v_))
        return *t;
    return QString();
}
