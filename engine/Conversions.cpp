#include "engine/Conversions.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

namespace {

// Whether the locale's decimal separator can stand in the program's texts: one
// character that a Calculator File's code page holds (Latin-1's printable range;
// the decimal separators of real locales are either there, or, like U+066B,
// outside the code page altogether) and that no number uses otherwise.
bool usableSeparator(const QString &sep)
{
    if (sep.size() != 1)
        return false;
    const char16_t c = sep.at(0).unicode();
    const bool printable = (c > 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF);
    return printable && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'+' && c != u'E' && c != u'e';
}

} // namespace

QString DecimalSeparator()
{
    const QString sep = QLocale().decimalPoint();
    return usableSeparator(sep) ? sep : QStringLiteral(".");
}

QString GroupSeparator()
{
    const QLocale locale;
    // With the locale's decimal separator given up, its group separator goes too.
    if (!usableSeparator(locale.decimalPoint()))
        return QStringLiteral(",");
    return locale.groupSeparator();
}

namespace {
// Made at its first use, not before main().
std::optional<QLocale> &textLocale()
{
    static std::optional<QLocale> locale;
    return locale;
}
} // namespace

QLocale TextLocale() { return textLocale() ? *textLocale() : QLocale(); }

void SetTextLocale(const QLocale &locale) { textLocale() = locale; }

QString ZeroReadOut() { return QStringLiteral("0") + DecimalSeparator(); }

namespace {

// What the lenient reading skips wherever it stands; a carriage return is not among it.
bool isSkipped(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
// What may stand between a sign and its digits in the strict reading.
bool isBlank(QChar c) { return isSkipped(c) || c == u'\r'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Parses a plain ASCII number "[-]digits[.digits][e[+-]digits]" known to be well formed.
double parseAscii(const char *begin, const char *end)
{
    if (begin == end)
        return 0.0;
    bool negative = false;
    if (*begin == '-' || *begin == '+') {
        negative = *begin == '-';
        ++begin;
    }
    // Up to 15 digits with a point and no exponent, the usual cell: the digits as
    // a whole number over a power of ten. Both are exact doubles, so the quotient
    // is the correctly rounded value, the one from_chars finds the long way.
    static constexpr double Tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (end - begin <= 16) {
        std::uint64_t digits = 0;
        int count = 0, decimals = -1;
        const char *q = begin;
        for (; q < end; ++q) {
            if (*q >= '0' && *q <= '9') {
                digits = digits * 10 + std::uint64_t(*q - '0');
                ++count;
                decimals += decimals >= 0;
            } else if (*q == '.' && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        if (q == end && count > 0 && count <= 15) {
            const double value = double(digits) / Tens[std::max(decimals, 0)];
            return negative ? -value : value;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here: overflow or underflow follows from
        // the decimal exponent of the first significant digit.
        const char *e = std::find(begin, end, 'e');
        long exp = 0;
        if (e != end)
            std::from_chars(e + 1 + (e + 1 < end && e[1] == '+'), end, exp);
        const char *point = std::find(begin, e, '.');
        const char *lead = std::find_if(begin, e, [](char c) { return c >= '1' && c <= '9'; });
        const long leadExp = lead < point ? static_cast<long>(point - lead - 1) : -static_cast<long>(lead - point);
        value = exp + leadExp > 0 ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

double parseAscii(const std::string &s) { return parseAscii(s.data(), s.data() + s.size()); }

} // namespace

namespace {

// The lenient reading over any sequence of UTF-16 code units.
template <typename Chars> double leadingNumber(const Chars &text, QChar altPoint)
{
    std::string s; // short numbers stay in its inline buffer
    enum Stage { Sign, Int, Frac, ExpSign, Exp } stage = Sign;
    bool haveDigits = false;
    size_t beforeExp = 0; // length of s when an exponent letter was taken
    for (const auto unit : text) {
        const QChar c(static_cast<char16_t>(unit));
        if (isSkipped(c))
            continue;
        if (stage == Sign) {
            stage = Int;
            if (c == u'-' || c == u'+') {
                s.push_back(static_cast<char>(c.unicode()));
                continue;
            }
        }
        if (isDigit(c)) {
            s.push_back(static_cast<char>(c.unicode()));
            if (stage == ExpSign)
                stage = Exp;
            if (stage == Int || stage == Frac)
                haveDigits = true;
            continue;
        }
        if (stage == Int && (c == u'.' || (!altPoint.isNull() && c == altPoint))) {
            s.push_back('.');
            stage = Frac;
            continue;
        }
        if ((stage == Int || stage == Frac) && haveDigits && (c == u'e' || c == u'E' || c == u'd' || c == u'D')) {
            beforeExp = s.size();
            s.push_back('e');
            stage = ExpSign;
            continue;
        }
        if (stage == ExpSign && s.back() == 'e' && (c == u'-' || c == u'+')) {
            s.push_back(static_cast<char>(c.unicode()));
            continue;
        }
        break;
    }
    if (!haveDigits)
        return 0.0;
    if (stage == ExpSign) // an exponent letter with no digits after it
        s.resize(beforeExp);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return parseAscii(s);
}

// UTF-8 bytes seen as code units: anything outside ASCII matches no part of a number.
struct AsciiUnits {
    std::string_view bytes;
    struct iterator {
        const char *p;
        char16_t operator*() const
        {
            const auto b = static_cast<unsigned char>(*p);
            return b < 0x80 ? char16_t(b) : char16_t(0xFFFD);
        }
        iterator &operator++()
        {
            ++p;
            return *this;
        }
        bool operator!=(const iterator &o) const { return p != o.p; }
    };
    iterator begin() const { return {bytes.data()}; }
    iterator end() const { return {bytes.data() + bytes.size()}; }
};

} // namespace

double LeadingNumber(QStringView text, QChar altPoint)
{
    std::u16string_view units(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    return leadingNumber(units, altPoint);
}

double TableNumberUtf8(std::string_view text, QChar separator)
{
    const QChar alt = separator == u'.' ? QChar() : separator;
    if (alt.unicode() >= 0x80) // a separator outside ASCII needs the full reading
        return LeadingNumber(QString::fromUtf8(text.data(), qsizetype(text.size())), alt);
    // A number as the table writes it (blanks, [-]digits[point digits], blanks) is
    // read as it stands; anything else the lenient way, which reads these the same.
    const auto skipped = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    const char *begin = text.data(), *end = begin + text.size();
    while (begin < end && skipped(*begin))
        ++begin;
    while (end > begin && skipped(end[-1]))
        --end;
    char plain[64];
    if (end - begin < qsizetype(sizeof plain)) {
        const char point = alt.isNull() ? '.' : char(alt.unicode());
        const char *p = begin + (begin < end && *begin == '-');
        bool digits = false, pointSeen = false;
        char *out = std::copy(begin, p, plain);
        for (; p < end; ++p) {
            if (*p >= '0' && *p <= '9') {
                digits = true;
                *out++ = *p;
            } else if (!pointSeen && (*p == '.' || *p == point)) {
                pointSeen = true;
                *out++ = '.';
            } else {
                break;
            }
        }
        if (p == end && digits) {
            if (out[-1] == '.')
                --out;
            return parseAscii(plain, out);
        }
    }
    return leadingNumber(AsciiUnits{text}, alt);
}

std::optional<double> TextToNumber(QStringView text)
{
    return TextToNumber(text, DecimalSeparator(), GroupSeparator());
}

std::optional<double> TextToNumber(QStringView text, QStringView point, QStringView group)
{
    text = text.trimmed();
    qsizetype i = 0;
    std::string s;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            s.push_back('-');
        ++i;
        while (i < text.size() && isBlank(text[i]))
            ++i;
    }
    bool intDigits = false, fracDigits = false, havePoint = false;
    while (i < text.size()) {
        const QChar c = text[i];
        if (isDigit(c)) {
            s.push_back(static_cast<char>(c.unicode()));
            (havePoint ? fracDigits : intDigits) = true;
            ++i;
        } else if (!havePoint && text.mid(i).startsWith(point)) {
            s.push_back('.');
            havePoint = true;
            i += point.size();
        } else if (!havePoint && !group.isEmpty() && intDigits && text.mid(i).startsWith(group) &&
                   i + group.size() < text.size() && isDigit(text[i + group.size()])) {
            i += group.size(); // a group separator between digits
        } else {
            break;
        }
    }
    if (!intDigits && !fracDigits)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        s.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            s.push_back(static_cast<char>(text[i++].unicode()));
        bool expDigits = false;
        while (i < text.size() && isDigit(text[i])) {
            s.push_back(static_cast<char>(text[i++].unicode()));
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    if (s.back() == '.')
        s.pop_back();
    const double v = parseAscii(s);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

QString NumberToText(double value) { return NumberToText(value, DecimalSeparator().at(0)); }

QString NumberToText(double value, QChar separator)
{
    char buf[NumberTextCapacity];
    const QByteArray sep = QString(separator).toUtf8();
    const size_t n = NumberToUtf8(value, std::string_view(sep.constData(), size_t(sep.size())), buf);
    return QString::fromUtf8(buf, static_cast<qsizetype>(n));
}

size_t NumberToUtf8(double value, std::string_view separator, char *out, bool *exact)
{
    if (exact)
        *exact = false;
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
        if (exact)
            *exact = !std::signbit(value);
        return 1;
    }
    // printf's %.15g is the general form already: 15 significant digits, no
    // trailing zeros, exponent form below 1e-4 or from 1e15 up with at least two
    // exponent digits. Only the point and the exponent letter are ours.
    // A value that is a whole number of hundredths or the like (money, the usual
    // case): the digits of that whole number, when reading them gives the value
    // back. They are then its 15 significant digits, for the reason below.
    static constexpr double Tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (std::fabs(value) >= 1e-4 && std::fabs(value) < 1e15) {
        for (int k = 0; k < int(std::size(Tens)); ++k) {
            const double scaled = std::nearbyint(value * Tens[k]);
            if (std::fabs(scaled) >= 1e15)
                break;
            if (scaled / Tens[k] != value)
                continue;
            char digits[24];
            char *d = digits + sizeof digits;
            for (auto m = static_cast<std::uint64_t>(std::fabs(scaled)); m > 0 || d == digits + sizeof digits; m /= 10)
                *--d = char('0' + m % 10);
            // The fewest decimals come first: the last digit is never a trailing zero.
            const int n = int(digits + sizeof digits - d), decimals = k;
            if (value < 0)
                *p++ = '-';
            if (n <= decimals) {
                *p++ = '0';
                put(separator);
                p = std::fill_n(p, decimals - n, '0');
                p = std::copy(d, d + n, p);
            } else {
                p = std::copy(d, d + n - decimals, p);
                if (decimals > 0) {
                    put(separator);
                    p = std::copy(d + n - decimals, d + n, p);
                }
            }
            if (exact)
                *exact = true;
            return static_cast<size_t>(p - out);
        }
    }
    char g[40];
    const char *gEnd = nullptr;
    // The shortest digits that give a normal value back, when they are 15 or
    // fewer, are its 15 significant digits (a normal double is finer than that
    // grid, so the value lies within half a step of them): laid out as %.15g lays
    // them, without the slow path's exact rounding. Denormals are coarser.
    char sci[40];
    const auto shortest = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char *mantissaEnd = std::find(sci, shortest.ptr, 'e');
    const char *first = sci + (sci[0] == '-');
    const int digitCount = int(mantissaEnd - first) - (mantissaEnd - first > 1 ? 1 : 0); // less the point
    if (digitCount <= 15 && std::fabs(value) >= std::numeric_limits<double>::min()) {
        int exponent = 0;
        std::from_chars(mantissaEnd + 1 + (mantissaEnd[1] == '+'), shortest.ptr, exponent);
        char digits[16];
        int n = 0;
        for (const char *q = first; q < mantissaEnd; ++q)
            if (*q != '.')
                digits[n++] = *q;
        while (n > 1 && digits[n - 1] == '0')
            --n;
        char *o = g;
        if (value < 0)
            *o++ = '-';
        if (exponent < -4 || exponent >= 15) {
            *o++ = digits[0];
            if (n > 1) {
                *o++ = '.';
                o = std::copy(digits + 1, digits + n, o);
            }
            *o++ = 'e';
            *o++ = exponent < 0 ? '-' : '+';
            const int e = std::abs(exponent);
            if (e >= 100)
                *o++ = char('0' + e / 100);
            *o++ = char('0' + e / 10 % 10);
            *o++ = char('0' + e % 10);
        } else if (exponent < 0) {
            *o++ = '0';
            *o++ = '.';
            o = std::fill_n(o, -exponent - 1, '0');
            o = std::copy(digits, digits + n, o);
        } else {
            const int whole = exponent + 1;
            for (int i = 0; i < whole; ++i)
                *o++ = i < n ? digits[i] : '0';
            if (n > whole) {
                *o++ = '.';
                o = std::copy(digits + whole, digits + n, o);
            }
        }
        gEnd = o;
        if (exact)
            *exact = true; // the shortest digits that give the value back
    } else {
        gEnd = std::to_chars(g, g + sizeof g, value, std::chars_format::general, 15).ptr;
    }
    for (const char *q = g; q < gEnd; ++q) {
        if (*q == '.')
            put(separator);
        else
            *p++ = *q == 'e' ? 'E' : *q;
    }
    return static_cast<size_t>(p - out);
}

double TableNumber(QStringView text, QChar separator)
{
    return LeadingNumber(text, separator == u'.' ? QChar() : separator);
}
