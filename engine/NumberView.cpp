#include "engine/NumberView.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"

#include <algorithm>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of a run of digits; true when it carried
// out of the first (the run was all nines, now all zeros).
bool increment(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

} // namespace

NumberView::Separators NumberView::separators()
{
    return {DecimalSeparator().toStdString(), GroupSeparator().toStdString()};
}

std::string_view NumberView::showUtf8(std::string_view text, std::string &scratch, const Separators &seps) const
{
    if (showsAsIs())
        return text;
    // [blanks] [-] int [point frac] [E [+-] exp] [blanks]
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    const size_t begin = i;
    const bool negative = i < n && text[i] == '-';
    if (negative)
        ++i;
    const size_t intBegin = i;
    while (i < n && isDigit(text[i]))
        ++i;
    std::string_view whole = text.substr(intBegin, i - intBegin), fraction;
    bool point = false;
    if (text.substr(i, seps.point.size()) == seps.point && !seps.point.empty()) {
        point = true;
        i += seps.point.size();
        const size_t fracBegin = i;
        while (i < n && isDigit(text[i]))
            ++i;
        fraction = text.substr(fracBegin, i - fracBegin);
    }
    if (whole.empty() && fraction.empty())
        return text;
    int exponent = 0;
    bool hasExponent = false;
    if (i < n && text[i] == 'E') {
        size_t j = i + 1;
        const bool expNegative = j < n && text[j] == '-';
        if (j < n && (text[j] == '-' || text[j] == '+'))
            ++j;
        const size_t expBegin = j;
        while (j < n && isDigit(text[j]) && j - expBegin < 4)
            exponent = exponent * 10 + (text[j++] - '0');
        if (j == expBegin)
            return text;
        exponent = expNegative ? -exponent : exponent;
        hasExponent = true;
        i = j;
    }
    const size_t end = i;
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return text; // not wholly a number
    if (hasExponent && (exponent >= 0 || places == Float))
        return text; // its exponent form stays

    std::string intDigits(whole), fracDigits(fraction);
    if (hasExponent) { // a small number: its digits moved behind the point
        fracDigits = std::string(size_t(-exponent - 1), '0') + intDigits + fracDigits;
        intDigits = "0";
    }
    bool zero = false;
    if (places != Float) {
        const size_t keep = size_t(places);
        std::string_view dropped;
        if (fracDigits.size() > keep)
            dropped = std::string_view(fracDigits).substr(keep);
        bool up = false;
        switch (rounding) {
        case HalfAway: up = !dropped.empty() && dropped[0] >= '5'; break;
        case Up: up = dropped.find_first_not_of('0') != std::string_view::npos; break;
        case Cut: break;
        }
        fracDigits.resize(keep, '0');
        if (intDigits.empty())
            intDigits = "0";
        if (up && increment(fracDigits) && increment(intDigits))
            intDigits.insert(intDigits.begin(), '1');
        zero = intDigits.find_first_not_of('0') == std::string::npos &&
               fracDigits.find_first_not_of('0') == std::string::npos;
    }

    scratch.assign(text.substr(0, begin));
    if (negative && !zero) // what shows as zero shows without a sign
        scratch += '-';
    const size_t groups = grouping ? intDigits.size() : 0;
    for (size_t d = 0; d < intDigits.size(); ++d) {
        if (groups && d > 0 && (groups - d) % 3 == 0)
            scratch += seps.group;
        scratch += intDigits[d];
    }
    if (places == Float) {
        if (point)
            scratch.append(seps.point).append(fracDigits);
    } else if (places > 0) {
        scratch.append(seps.point).append(fracDigits);
    }
    scratch.append(text.substr(end));
    return scratch;
}

QString NumberView::show(const QString &text) const
{
    if (showsAsIs())
        return text;
    const QByteArray utf8 = text.toUtf8();
    std::string scratch;
    const std::string_view shown =
        showUtf8(std::string_view(utf8.constData(), size_t(utf8.size())), scratch, separators());
    if (shown.data() == utf8.constData())
        return text;
    return QString::fromUtf8(shown.data(), qsizetype(shown.size()));
}

QString NumberView::cell(const CalcTable &table, int row, int col) const
{
    const QString text = table.cell(row, col);
    return col == 0 || row >= table.entryRow() ? text : show(text);
}
