#pragma once
// The calculator's numbers: IEEE 754 decimal128 (34 significant digits), so that
// amounts in cents add up to the cent and 0.1 + 0.2 - 0.3 is 0. The arithmetic is
// the Debian decimal library's (the Intel library's binary encoding); what is
// ours is reading a plain number into one and rounding one to the 15 significant
// digits the program shows.

#include <cstdint>
#include <string_view>

class Decimal
{
public:
    __extension__ using Coefficient = unsigned __int128;

    // +0
    constexpr Decimal() = default;
    // A plain number "[-+]digits[.digits][e[-+]digits]" in ASCII, as the lenient
    // and strict readings leave it; anything past the library's range gives an
    // infinity (a magnitude too large) or 0 (too small).
    static Decimal fromAscii(std::string_view text);
    // The shortest digits that give the double back (a value kept by an older
    // journal; tests).
    static Decimal fromDouble(double value);
    // ±coefficient × 10^exponent; past 34 digits or the exponents' range it is
    // rounded as the library rounds.
    static Decimal fromParts(bool negative, Coefficient coefficient, int exponent)
    {
        if (exponent >= -Bias && exponent <= MaxExponent && coefficient < MaxCoefficient) {
            Decimal d;
            d.lo_ = std::uint64_t(coefficient);
            d.hi_ = std::uint64_t(coefficient >> 64) | std::uint64_t(exponent + Bias) << 49 | (negative ? SignBit : 0);
            return d;
        }
        return fromOutsizedParts(negative, coefficient, exponent);
    }

    double toDouble() const;
    bool isZero() const
    {
        // The coefficient of the usual form; the second form (past 10^34) is not
        // canonical and reads as 0; specials are not 0.
        if ((hi_ & SecondForm) == SecondForm)
            return isFinite();
        return lo_ == 0 && (hi_ & CoefficientHigh) == 0;
    }
    bool isNegative() const { return (hi_ >> 63) != 0; }
    bool isFinite() const { return (hi_ & SpecialMask) != SpecialMask; }
    bool isNaN() const { return (hi_ & NaNMask) == NaNMask; }
    // Within the range of a double, the range the calculator has always had:
    // a step past it leaves the running value as it was.
    bool inRange() const
    {
        // Below 10^308 by its exponent alone: the usual case, at once.
        if ((hi_ & SecondForm) != SecondForm && int((hi_ >> 49) & 0x3FFF) - Bias + 34 <= 308)
            return true;
        return inRangeSlow();
    }

    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const;
    // The caller tests the divisor for zero.
    Decimal operator/(const Decimal &o) const;
    Decimal operator-() const;

    // Finite values as sign, coefficient and exponent.
    struct Parts {
        bool negative = false;
        Coefficient coefficient = 0;
        int exponent = 0;
    };
    Parts parts() const;

    // The value rounded to `digits` significant digits, halves away from zero,
    // trailing zeros dropped. Specials come back as they are.
    Parts roundedParts(int digits) const;
    Decimal rounded(int digits) const
    {
        // Short enough already (the usual sum): as it is, trailing zeros and all.
        if (small() && lo_ < tenTo(digits))
            return *this;
        return roundedSlow(digits);
    }

    // The same encoding, bit for bit (the journal's and Undo's comparisons: 1.0
    // and 1.00 are told apart, as their texts are).
    bool operator==(const Decimal &o) const { return hi_ == o.hi_ && lo_ == o.lo_; }
    bool operator!=(const Decimal &o) const { return !(*this == o); }
    // Numeric comparison.
    bool equals(const Decimal &o) const;

    // The 128 bits, for the journal.
    std::uint64_t high() const { return hi_; }
    std::uint64_t low() const { return lo_; }
    static Decimal fromBits(std::uint64_t high, std::uint64_t low);

private:
    static constexpr int MaxExponent = 6111;
    static constexpr std::uint64_t SignBit = 0x8000000000000000ULL;
    static constexpr Coefficient MaxCoefficient =
        Coefficient(0x1ED09BEAD87C0ULL) << 64 | 0x378D8E6400000000ULL; // 10^34
    static constexpr std::uint64_t tenTo(int n) { return n == 0 ? 1 : 10 * tenTo(n - 1); }
    static Decimal fromOutsizedParts(bool negative, Coefficient coefficient, int exponent);
    Decimal roundedSlow(int digits) const;
    bool inRangeSlow() const;
    // The usual form with a coefficient below 2^64.
    bool small() const { return (hi_ & SecondForm) != SecondForm && (hi_ & CoefficientHigh) == 0; }
    Decimal add(const Decimal &o, bool subtract) const;
    static constexpr std::uint64_t SecondForm = 0x6000000000000000ULL;
    static constexpr std::uint64_t CoefficientHigh = 0x1FFFFFFFFFFFFULL;
    static constexpr std::uint64_t SpecialMask = 0x7800000000000000ULL; // infinity or NaN
    static constexpr std::uint64_t NaNMask = 0x7C00000000000000ULL;
    static constexpr int Bias = 6176;
    std::uint64_t lo_ = 0;
    std::uint64_t hi_ = std::uint64_t(Bias) << 49; // 0E0
};
