#include "engine/Conversions.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Reads a plain ASCII number "[-]digits[.digits][e[+-]digits]" known to be well formed.
Decimal parseAscii(const std::string &s) { return Decimal::fromAscii(s); }

} // namespace

namespace {

// The lenient reading over any sequence of UTF-16 code units.
template <typename Chars> Decimal leadingNumber(const Chars &text, QChar altPoint)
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
        return Decimal();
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

Decimal LeadingNumber(QStringView text, QChar altPoint)
{
    std::u16string_view units(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    return leadingNumber(units, altPoint);
}

Decimal TableNumberUtf8(std::string_view text, QChar separator)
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
    // Up to 19 digits, the usual cell, straight into a coefficient and exponent.
    {
        const char point = alt.isNull() ? '.' : char(alt.unicode());
        const bool negative = begin < end && *begin == '-';
        const char *p = begin + negative;
        const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
        std::uint64_t coefficient = 0;
        const char *digitsStart = p;
        for (; p < end && isDigit(*p); ++p)
            coefficient = coefficient * 10 + std::uint64_t(*p - '0');
        const char *wholeEnd = p;
        if (p < end && (*p == '.' || *p == point))
            ++p;
        const char *fractionStart = p;
        for (; p < end && isDigit(*p); ++p)
            coefficient = coefficient * 10 + std::uint64_t(*p - '0');
        const auto digits = (wholeEnd - digitsStart) + (p - fractionStart);
        if (p == end && digits > 0 && digits <= 19)
            return Decimal::fromParts(negative, coefficient, -int(p - fractionStart));
    }
    return leadingNumber(AsciiUnits{text}, alt);
}

std::optional<Decimal> TextToNumber(QStringView text)
{
    return TextToNumber(text, DecimalSeparator(), GroupSeparator());
}

std::optional<Decimal> TextToNumber(QStringView text, QStringView point, QStringView group)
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
    const Decimal v = parseAscii(s);
    if (!v.inRange())
        return std::nullopt;
    return v;
}

QString NumberToText(const Decimal &value) { return NumberToText(value, DecimalSeparator().at(0)); }

QString NumberToText(const Decimal &value, QChar separator)
{
    char buf[NumberTextCapacity];
    const QByteArray sep = QString(separator).toUtf8();
    const size_t n = NumberToUtf8(value, std::string_view(sep.constData(), size_t(sep.size())), buf);
    return QString::fromUtf8(buf, static_cast<qsizetype>(n));
}

size_t NumberToUtf8(const Decimal &value, std::string_view separator, char *out)
{
    char *p = out;
    const auto put = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    if (value.isNaN()) {
        put("NaN");
        return static_cast<size_t>(p - out);
    }
    if (!value.isFinite()) {
        put(value.isNegative() ? "-Infinity" : "Infinity");
        return static_cast<size_t>(p - out);
    }
    const Decimal::Parts r = value.roundedParts(NumberDigits);
    if (r.coefficient == 0) {
        *p++ = '0'; // a computed zero never shows as "-0"
        return 1;
    }
    // At most 15 digits, the last not a zero: they fit 64 bits.
    char digits[24];
    char *d = digits + sizeof digits;
    for (auto m = static_cast<std::uint64_t>(r.coefficient); m > 0; m /= 10)
        *--d = char('0' + m % 10);
    const int n = int(digits + sizeof digits - d);
    const int exponent = r.exponent + n - 1; // of the first digit
    if (r.negative)
        *p++ = '-';
    if (exponent < -4 || exponent >= 15) {
        *p++ = *d;
        if (n > 1) {
            put(separator);
            p = std::copy(d + 1, d + n, p);
        }
        *p++ = 'E';
        *p++ = exponent < 0 ? '-' : '+';
        char e[8];
        const auto end = std::to_chars(e, e + sizeof e, std::abs(exponent)).ptr;
        if (end - e < 2)
            *p++ = '0';
        p = std::copy(e, end, p);
    } else if (exponent < 0) {
        *p++ = '0';
        put(separator);
        p = std::fill_n(p, -exponent - 1, '0');
        p = std::copy(d, d + n, p);
    } else {
        const int wholeDigits = exponent + 1;
        for (int i = 0; i < wholeDigits; ++i)
            *p++ = i < n ? d[i] : '0';
        if (n > wholeDigits) {
            put(separator);
            p = std::copy(d + wholeDigits, d + n, p);
        }
    }
    return static_cast<size_t>(p - out);
}

Decimal TableNumber(QStringView text, QChar separator)
{
    return LeadingNumber(text, separator == u'.' ? QChar() : separator);
}
