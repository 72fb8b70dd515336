/*
 * Turns plain ASCII numbers and doubles into decimal128 values and does their arithmetic, mostly
 * through the Intel BID library. Values cross to and from the library through bid and dec, which
 * only move the two 64-bit words. Sums and products of coefficients below 2^64 are built directly
 * with fromParts when the exact result fits; everything else goes to the library. parts and
 * roundedParts take the encoding apart for rounding to shown digits, and roundedSlow builds it
 * back.
 */
#include "engine/Decimal.h"

#include <bid_conf.h>
#include <bid_functions.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

using Coefficient = Decimal::Coefficient;

constexpr int MaxDigits = 34;

// Tens[n] is 10^n for n from 0 to 35; the loop's last step makes 10^36, which still fits 128 bits.
constexpr std::array<Coefficient, MaxDigits + 2> powersOfTen()
{
    std::array<Coefficient, MaxDigits + 2> p{};
    Coefficient v = 1;
    for (auto &e : p) {
        e = v;
        v *= 10;
    }
    return p;
}
constexpr auto Tens = powersOfTen();

int digitCount(Coefficient c)
{
    // From the bit length: log10(2) is about 1233/4096, then one look at the table.
    const auto high = std::uint64_t(c >> 64);
    const int bits = high ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(std::uint64_t(c) | 1);
    // bits × 1233 / 4096 is at most the digit count and at most one short of it, so a single
    // comparison settles it: c = 1000 has 10 bits, giving n = 3, and 1000 >= Tens[3] gives 4; c =
    // 0 gives 0.
    const int n = bits * 1233 >> 12;
    return c >= Tens[size_t(n)] ? n + 1 : n;
}

// Drops the trailing zeros of a coefficient, counting them into `exponent`.
template <typename T> T dropTrailingZeros(T c, int &exponent)
{
    // A zero coefficient would never leave this loop; roundedParts returns before calling it on
    // zero.
    while (c % 10 == 0) {
        c /= 10;
        ++exponent;
    }
    return c;
}

// The library keeps the low word in w[0] and the high one in w[1].
BID_UINT128 bid(const Decimal &d)
{
    BID_UINT128 b;
    b.w[0] = d.low();
    b.w[1] = d.high();
    return b;
}

Decimal dec(const BID_UINT128 &b) { return Decimal::fromBits(b.w[1], b.w[0]); }

} // namespace

Decimal Decimal::fromBits(std::uint64_t high, std::uint64_t low)
{
    Decimal d;
    d.hi_ = high;
    d.lo_ = low;
    return d;
}

// Ties the header's MaxCoefficient to the table computed here.
static_assert(Tens[MaxDigits] == (Decimal::Coefficient(0x1ED09BEAD87C0ULL) << 64 | 0x378D8E6400000000ULL));

Decimal Decimal::fromOutsizedParts(bool negative, Coefficient coefficient, int exponent)
{
    // Out of the plain encoding's reach: the library rounds and scales it.
    char text[80];
    char *p = text;
    if (negative)
        *p++ = '-';
    char digits[40];
    char *d = digits + sizeof digits;
    // The do-while writes "0" for a zero coefficient.
    do {
        *--d = char('0' + int(coefficient % 10));
        coefficient /= 10;
    } while (coefficient > 0);
    p = std::copy(d, digits + sizeof digits, p);
    *p++ = 'E';
    // One byte is kept back for the terminating NUL.
    p = std::to_chars(p, text + sizeof text - 1, exponent).ptr;
    *p = '\0';
    _IDEC_flags flags = 0;
    return dec(bid128_from_string(text, BID_ROUNDING_TO_NEAREST, &flags));
}

Decimal Decimal::fromAscii(std::string_view text)
{
    const char *p = text.data(), *end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    Coefficient c = 0;
    int digits = 0, exponent = 0, dropped = 0;
    bool point = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (digits < MaxDigits) {
                c = c * 10 + Coefficient(*p - '0');
                // Leading zeros leave c at 0 and take none of the 34 places, but zeros after the
                // point still lower the exponent: "0.05" gives 5 with exponent -2.
                digits += c != 0; // leading zeros take no place
                exponent -= point;
            } else {
                // Digits past 34 are not stored; each one before the point raises the exponent so
                // that the magnitude stays right, and any dropped digit sends the whole text to
                // the library.
                ++dropped; // past 34 digits: the library rounds the whole text
                exponent += !point;
            }
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    long exp = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool expNegative = p < end && *p == '-';
        p += p < end && (*p == '-' || *p == '+');
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            exp = std::min(exp * 10 + (*p - '0'), 100000L);
        if (expNegative)
            exp = -exp;
    }
    // Example "12.50e3": c = 1250, exponent -2, exp 3, giving fromParts(false, 1250, 1).
    if (dropped == 0 && exp + exponent > -Bias - 100 && exp + exponent < 7000)
        return fromParts(negative, c, int(exp) + exponent);
    // The copy ends where reading stopped and gives the library a NUL-terminated text.
    const std::string copy(text.substr(0, size_t(p - text.data())));
    _IDEC_flags flags = 0;
    return dec(bid128_from_string(const_cast<char *>(copy.c_str()), BID_ROUNDING_TO_NEAREST, &flags));
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value)) {
        Decimal d;
        // Infinities keep the double's sign; NaN is built without a sign.
        d.hi_ = std::isnan(value) ? NaNMask : (SpecialMask | (value < 0 ? 0x8000000000000000ULL : 0));
        return d;
    }
    char text[40];
    // With no precision given, to_chars writes the shortest text that reads back to the same
    // double, so 0.1 becomes the decimal 0.1 rather than its binary expansion.
    const auto r = std::to_chars(text, text + sizeof text, value);
    return fromAscii(std::string_view(text, size_t(r.ptr - text)));
}

double Decimal::toDouble() const
{
    _IDEC_flags flags = 0;
    return bid128_to_binary64(bid(*this), BID_ROUNDING_TO_NEAREST, &flags);
}

bool Decimal::inRangeSlow() const
{
    if (!isFinite())
        return false;
    // Parsed once, on the first call that gets past the fast test in inRange.
    static const Decimal DoubleMax = fromAscii("1.7976931348623157e308");
    _IDEC_flags flags = 0;
    return bid128_quiet_less_equal(bid128_abs(bid(*this)), bid(DoubleMax), &flags) != 0;
}

bool Decimal::equals(const Decimal &o) const
{
    _IDEC_flags flags = 0;
    return bid128_quiet_equal(bid(*this), bid(o), &flags) != 0;
}

// Sums and products whose exact result fits 34 digits are exact in decimal128,
// with the exponent the standard prefers (the smaller of the two for a sum, their
// total for a product): the library gives these bit for bit, and a money tape is
// made of them. They are worked out here from 64-bit coefficients, which saves
// the library's general path its time; anything else goes to the library.

Decimal Decimal::add(const Decimal &o, bool subtract) const
{
    if (small() && o.small()) {
        const int ea = int((hi_ >> 49) & 0x3FFF) - Bias, eb = int((o.hi_ >> 49) & 0x3FFF) - Bias;
        const bool na = isNegative(), nb = o.isNegative() != subtract;
        Coefficient ca = lo_, cb = o.lo_;
        // Example 1.5 + 2: ea = -1, eb = 0, so cb is scaled by 10 to 20, and the sum 35 with
        // exponent -1 gives 3.5.
        const int shift = ea > eb ? ea - eb : eb - ea;
        Coefficient &scaled = ea > eb ? ca : cb;
        if (shift <= MaxDigits && scaled < Tens[size_t(MaxDigits - shift)]) {
            scaled *= Tens[size_t(shift)];
            // Unlike signs take the sign of the larger magnitude; equal magnitudes give +0.
            const bool negative = na == nb ? na : (ca >= cb ? na && ca != cb : nb);
            const Coefficient sum = na == nb ? ca + cb : (ca >= cb ? ca - cb : cb - ca);
            if (sum < Tens[MaxDigits])
                return fromParts(negative, sum, std::min(ea, eb));
        }
    }
    _IDEC_flags flags = 0;
    return dec(subtract ? bid128_sub(bid(*this), bid(o), BID_ROUNDING_TO_NEAREST, &flags)
                        : bid128_add(bid(*this), bid(o), BID_ROUNDING_TO_NEAREST, &flags));
}

Decimal Decimal::operator+(const Decimal &o) const { return add(o, false); }

Decimal Decimal::operator-(const Decimal &o) const { return add(o, true); }

Decimal Decimal::operator*(const Decimal &o) const
{
    if (small() && o.small()) {
        const int e = int((hi_ >> 49) & 0x3FFF) + int((o.hi_ >> 49) & 0x3FFF) - 2 * Bias;
        // Two coefficients below 2^64 multiply without overflowing 128 bits.
        const Coefficient product = Coefficient(lo_) * o.lo_;
        if (product < Tens[MaxDigits] && e >= -Bias && e <= 6111)
            return fromParts(isNegative() != o.isNegative(), product, e);
    }
    _IDEC_flags flags = 0;
    return dec(bid128_mul(bid(*this), bid(o), BID_ROUNDING_TO_NEAREST, &flags));
}

Decimal Decimal::operator/(const Decimal &o) const
{
    _IDEC_flags flags = 0;
    return dec(bid128_div(bid(*this), bid(o), BID_ROUNDING_TO_NEAREST, &flags));
}

// Only the sign bit flips, so zero, infinity and NaN are negated too.
Decimal Decimal::operator-() const { return fromBits(hi_ ^ 0x8000000000000000ULL, lo_); }

Decimal::Parts Decimal::parts() const
{
    Parts p;
    p.negative = isNegative();
    // In this form the exponent sits two bits lower.
    if ((hi_ & 0x6000000000000000ULL) == 0x6000000000000000ULL) {
        // The second form holds coefficients past 10^34 only: not canonical, read as 0.
        p.exponent = int((hi_ >> 47) & 0x3FFF) - Bias;
        return p;
    }
    p.exponent = int((hi_ >> 49) & 0x3FFF) - Bias;
    p.coefficient = Coefficient(hi_ & 0x1FFFFFFFFFFFFULL) << 64 | lo_;
    // Coefficients of 10^34 or more are not canonical and read as 0.
    if (p.coefficient >= Tens[MaxDigits])
        p.coefficient = 0;
    return p;
}

Decimal::Parts Decimal::roundedParts(int digits) const
{
    Parts p = parts();
    // Zero and specials come back with exponent 0.
    if (!isFinite() || p.coefficient == 0) {
        p.exponent = 0;
        return p;
    }
    const int n = digitCount(p.coefficient);
    if (n > digits) {
        const Coefficient unit = Tens[size_t(n - digits)];
        Coefficient q = p.coefficient / unit;
        const Coefficient rest = p.coefficient - q * unit;
        // Example with 15 digits: 1234567890123456789 has 19 digits, so unit = 10^4, q =
        // 123456789012345 and rest = 6789; since 6789 >= 3211, q becomes 123456789012346 and the
        // exponent rises by 4.
        if (rest >= unit - rest) // halves away from zero
            ++q;
        p.exponent += n - digits;
        p.coefficient = q;
    }
    // 64-bit arithmetic where the coefficient fits (every rounded one does).
    if (p.coefficient >> 64 == 0)
        p.coefficient = dropTrailingZeros(std::uint64_t(p.coefficient), p.exponent);
    else
        p.coefficient = dropTrailingZeros(p.coefficient, p.exponent);
    return p;
}

Decimal Decimal::roundedSlow(int digits) const
{
    if (!isFinite())
        return *this;
    // Rebuilt from the rounded parts, so trailing zeros are gone from the encoding too.
    const Parts p = roundedParts(digits);
    return fromParts(p.negative, p.coefficient, p.exponent);
}
