#include "engine/Conversions.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

QString DecimalSeparator()
{
    const QString sep = QLocale().decimalPoint();
    return sep.isEmpty() ? QStringLiteral(".") : sep;
}

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Parses a plain ASCII number "[-]digits[.digits][e[+-]digits]" known to be well formed.
double parseAscii(const std::string &s)
{
    if (s.empty())
        return 0.0;
    const char *begin = s.data();
    const char *end = s.data() + s.size();
    bool negative = false;
    if (*begin == '-' || *begin == '+') {
        negative = *begin == '-';
        ++begin;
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
        const long leadExp = lead < point ? static_cast<long>(point - lead - 1)
                                          : -static_cast<long>(lead - point);
        value = exp + leadExp > 0 ? HUGE_VAL : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

} // namespace

double LeadingNumber(QStringView text, QChar altPoint)
{
    std::string s;
    s.reserve(static_cast<size_t>(std::min<qsizetype>(text.size(), 64)));
    enum Stage { Sign, Int, Frac, ExpSign, Exp } stage = Sign;
    bool haveDigits = false;
    size_t beforeExp = 0; // length of s when an exponent letter was taken
    for (QChar c : text) {
        if (isBlank(c))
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
        if ((stage == Int || stage == Frac) && haveDigits &&
            (c == u'e' || c == u'E' || c == u'd' || c == u'D')) {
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

std::optional<double> TextToNumber(QStringView text)
{
    const QLocale locale;
    const QString point = DecimalSeparator();
    const QString group = locale.groupSeparator();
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
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return QStringLiteral("0"); // a computed zero never shows as "-0"

    // Round to 15 significant digits: "d.dddddddddddddde+XX".
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    const size_t ePos = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+'), sci.data() + sci.size(), exponent);

    const bool negative = sci[0] == '-';
    std::string digits; // the significant digits without trailing zeros
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits.push_back(sci[i]);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString out;
    out.reserve(24);
    if (negative)
        out += u'-';
    const auto appendDigits = [&out](std::string_view d) {
        for (char c : d)
            out += QLatin1Char(c);
    };
    if (exponent < -4 || exponent >= 15) {
        appendDigits(std::string_view(digits).substr(0, 1));
        if (digits.size() > 1) {
            out += separator;
            appendDigits(std::string_view(digits).substr(1));
        }
        out += u'E';
        out += exponent < 0 ? u'-' : u'+';
        const int mag = std::abs(exponent);
        if (mag < 10)
            out += u'0';
        out += QString::number(mag);
    } else if (exponent < 0) {
        out += u'0';
        out += separator;
        for (int i = -1; i > exponent; --i)
            out += u'0';
        appendDigits(digits);
    } else {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            appendDigits(digits);
            for (size_t i = digits.size(); i < intLen; ++i)
                out += u'0';
        } else {
            appendDigits(std::string_view(digits).substr(0, intLen));
            out += separator;
            appendDigits(std::string_view(digits).substr(intLen));
        }
    }
    return out;
}

double TableNumber(QStringView text, QChar separator)
{
    return LeadingNumber(text, separator == u'.' ? QChar() : separator);
}
