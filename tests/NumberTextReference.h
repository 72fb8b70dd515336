/*
 * Formats a double as text at 15 significant digits without trailing zeros. It uses plain
 * notation, or an "E" form with a signed two-digit or longer exponent when the exponent is below
 * -4 or at least 15. NaN, the infinities and zero have fixed texts.
 */
#pragma once
// The number formatter as it was first written by hand, digit by digit, kept as
// the oracle that the standard library's formatting is compared against.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

// Writes into `out` without a terminator and returns the byte count; the buffer must hold the
// longest result.
inline size_t referenceNumberToUtf8(double value, std::string_view separator, char *out)
{
    char *p = out;
    const auto put = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    if (std::isnan(value)) {
        put("NaN");
        return static_cast<size_t>(p - out);
    }
    if (std::isinf(value)) {
        put(value > 0 ? "Infinity" : "-Infinity");
        return static_cast<size_t>(p - out);
    }
    if (value == 0.0) {
        *p++ = '0'; // a computed zero never shows as "-0"
        return 1;
    }

    // Round to 15 significant digits: "d.dddddddddddddde+XX".
    char sci[40];
    // Precision 14 after the point, plus the leading digit, gives 15 significant digits.
    const auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    const char *ePos = std::find(sci, r.ptr, 'e');
    int exponent = 0;
    // from_chars does not accept a leading '+', so it is skipped.
    std::from_chars(ePos + 1 + (ePos[1] == '+'), r.ptr, exponent);

    const bool negative = sci[0] == '-';
    char digits[20];
    size_t nd = 0;
    for (const char *q = sci + (negative ? 1 : 0); q < ePos; ++q)
        if (*q != '.')
            digits[nd++] = *q;
    while (nd > 1 && digits[nd - 1] == '0')
        --nd;
    const std::string_view d(digits, nd);

    if (negative)
        *p++ = '-';
    // Example: 1.5e20 gives "1.5E+20".
    if (exponent < -4 || exponent >= 15) {
        put(d.substr(0, 1));
        if (nd > 1) {
            put(separator);
            put(d.substr(1));
        }
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        const int mag = std::abs(exponent);
        if (mag < 10)
            *p++ = '0';
        p = std::to_chars(p, p + 4, mag).ptr;
    } else if (exponent < 0) {
        *p++ = '0';
        put(separator);
        for (int i = -1; i > exponent; --i)
            *p++ = '0';
        put(d);
    } else {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        // Example: 120 has digits "12" and exponent 2, so a zero is padded to give "120"; 1234.5
        // splits after four digits.
        if (nd <= intLen) {
            put(d);
            for (size_t i = nd; i < intLen; ++i)
                *p++ = '0';
        } else {
            put(d.substr(0, intLen));
            put(separator);
            put(d.substr(intLen));
        }
    }
    return static_cast<size_t>(p - out);
}
