#include "codec/NumberField.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number text taken apart: sign, its significant digits and the decimal
// exponent of the first of them, and the spelling of the exponent it had.
struct Number {
    std::string sign;   // "", "-" or "+"
    std::string digits; // no leading zeros; empty for zero
    long exponent = 0;  // of digits[0]
    char point = '.';
};

std::optional<Number> parse(std::string_view s, char point)
{
    Number n;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        n.sign = s[i++];
    std::string mantissa;
    long pointAt = -1;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            mantissa.push_back(s[i]);
        } else if (pointAt < 0 && (s[i] == '.' || s[i] == point)) {
            pointAt = static_cast<long>(mantissa.size());
            n.point = s[i];
        } else {
            break;
        }
    }
    if (mantissa.empty())
        return std::nullopt;
    long exp = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            negative = s[i++] == '-';
        if (i == s.size())
            return std::nullopt;
        for (; i < s.size() && isDigit(s[i]); ++i)
            exp = std::min(exp * 10 + (s[i] - '0'), 100000L);
        if (negative)
            exp = -exp;
    }
    if (i != s.size())
        return std::nullopt;
    if (pointAt < 0)
        pointAt = static_cast<long>(mantissa.size());
    const size_t lead = mantissa.find_first_not_of('0');
    if (lead != std::string::npos) {
        n.digits = mantissa.substr(lead);
        n.digits.erase(n.digits.find_last_not_of('0') + 1);
        n.exponent = exp + pointAt - static_cast<long>(lead) - 1;
    }
    return n;
}

std::string exponentForm(const Number &n)
{
    if (n.digits.empty())
        return n.sign + "0";
    std::string s = n.sign + n.digits.substr(0, 1);
    if (n.digits.size() > 1)
        s += n.point + n.digits.substr(1);
    return s + "E" + std::to_string(n.exponent);
}

std::string plainForm(const Number &n)
{
    if (n.digits.empty())
        return n.sign + "0";
    std::string s = n.sign;
    const long intDigits = n.exponent + 1;
    if (intDigits <= 0) {
        s += "0";
        s += n.point;
        s.append(static_cast<size_t>(-intDigits), '0');
        return s + n.digits;
    }
    const auto k = static_cast<size_t>(intDigits);
    if (n.digits.size() <= k)
        return s + n.digits + std::string(k - n.digits.size(), '0');
    return s + n.digits.substr(0, k) + n.point + n.digits.substr(k);
}

// Rounds to `keep` significant digits, half away from zero.
Number rounded(Number n, size_t keep)
{
    if (n.digits.size() <= keep)
        return n;
    const bool up = n.digits[keep] >= '5';
    n.digits.resize(keep);
    if (up) {
        size_t i = keep;
        while (i > 0 && n.digits[i - 1] == '9')
            n.digits[--i] = '0';
        if (i == 0) {
            n.digits.insert(n.digits.begin(), '1');
            ++n.exponent;
        } else {
            ++n.digits[i - 1];
        }
    }
    n.digits.erase(n.digits.find_last_not_of('0') + 1);
    return n;
}

} // namespace

std::optional<std::string> fitNumber(std::string_view text, size_t width, char point)
{
    if (text.size() <= width)
        return std::nullopt;
    // Blanks may stand around the number and between its sign and its digits
    // (" - 5."), nowhere else: "1 2" is a text, and stays one after a cut.
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    std::string bare;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        bare.push_back(t.front());
        t.remove_prefix(1);
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
    }
    if (t.find(' ') != std::string_view::npos)
        return std::nullopt;
    bare.append(t);
    const auto n = parse(bare, point);
    if (!n)
        return std::nullopt;
    // Where the plain cut drops nothing but blanks, the cut is the number.
    if (text.find_first_not_of(' ', width) == std::string_view::npos)
        return std::string(text.substr(0, width));
    if (bare.size() <= width)
        return bare;
    // The exponent as written, without its plus sign and leading zeros.
    const size_t e = bare.find_first_of("Ee");
    if (e != std::string::npos) {
        std::string shorter = bare.substr(0, e + 1);
        size_t i = e + 1;
        if (bare[i] == '-')
            shorter.push_back(bare[i]);
        if (bare[i] == '-' || bare[i] == '+')
            ++i;
        while (i + 1 < bare.size() && bare[i] == '0')
            ++i;
        shorter += bare.substr(i);
        if (shorter.size() <= width)
            return shorter;
    }
    const std::string same = exponentForm(*n);
    if (same.size() <= width)
        return same;
    for (size_t keep = n->digits.size(); keep-- > 1;) {
        const Number r = rounded(*n, keep);
        if (static_cast<size_t>(std::abs(r.exponent)) < width) { // else the plain form is longer still
            const std::string plain = plainForm(r);
            if (plain.size() <= width)
                return plain;
        }
        const std::string exp = exponentForm(r);
        if (exp.size() <= width)
            return exp;
    }
    // Not even one digit fits the exponent form (a field this narrow holds no number).
    return exponentForm(rounded(*n, 1)).substr(0, width);
}
