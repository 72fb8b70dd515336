#include "engine/NumberView.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"

#include <algorithm>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of a run of digits; true when it carried
// out of the first (the run was all nines, now all zeros).
bool increment(char *digits, size_t n)
{
    for (size_t i = n; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

bool allZeros(const char *digits, size_t n)
{
    return std::all_of(digits, digits + n, [](char c) { return c == '0'; });
}

} // namespace

NumberView::Separators NumberView::separators()
{
    return {DecimalSeparator().toStdString(), GroupSeparator().toStdString()};
}

// Works in buffers of its own and writes straight to `out`: a copy of ten
// million rows goes through here twice a row.
size_t NumberView::shownUtf8(std::string_view text, char *out, const Separators &seps, bool bare) const
{
    if (showsAsIs())
        return 0;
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
    const std::string_view whole = text.substr(intBegin, i - intBegin);
    std::string_view fraction;
    bool point = false;
    const auto atPoint = [&] {
        const size_t size = seps.point.size();
        if (size == 0 || n - i < size)
            return false;
        for (size_t k = 0; k < size; ++k)
            if (text[i + k] != seps.point[k])
                return false;
        return true;
    };
    if (atPoint()) {
        point = true;
        i += seps.point.size();
        const size_t fracBegin = i;
        while (i < n && isDigit(text[i]))
            ++i;
        fraction = text.substr(fracBegin, i - fracBegin);
    }
    if (whole.empty() && fraction.empty())
        return 0;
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
            return 0;
        exponent = expNegative ? -exponent : exponent;
        hasExponent = true;
        i = j;
    }
    const size_t end = i;
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return 0; // not wholly a number
    if (hasExponent && (exponent >= 0 || places == Float))
        return 0; // its exponent form stays
    constexpr size_t Room = 64;
    if (whole.size() > Room || fraction.size() > Room || n - end > Room || begin > Room || seps.point.size() > 4 ||
        seps.group.size() > 4)
        return 0; // no number the calculator writes

    // The digits before and after the point; of a small number in exponent
    // form, those the places need and whether any beyond them is not a zero.
    char intDigits[Room + 1], fracDigits[Room * 2 + 8];
    size_t intLen = whole.size(), fracLen = fraction.size();
    bool beyond = false; // a digit past those kept in fracDigits is not a zero
    for (size_t k = 0; k < whole.size(); ++k)
        intDigits[k] = whole[k];
    for (size_t k = 0; k < fraction.size(); ++k)
        fracDigits[k] = fraction[k];
    if (hasExponent) {
        const size_t zeros = size_t(-exponent - 1);
        const size_t need = size_t(std::max(places, 0)) + 1;
        fracLen = std::min(zeros, need);
        std::fill(fracDigits, fracDigits + fracLen, '0');
        size_t at = zeros; // the place of the next digit behind the point
        for (const std::string_view part : {whole, fraction})
            for (const char d : part) {
                if (at++ < need)
                    fracDigits[fracLen++] = d;
                else
                    beyond = beyond || d != '0';
            }
        intDigits[0] = '0';
        intLen = 1;
    }
    bool zero = false;
    if (places != Float) {
        const size_t keep = size_t(places);
        bool up = false;
        switch (rounding) {
        case HalfAway: up = fracLen > keep && fracDigits[keep] >= '5'; break;
        case Up: up = beyond || (fracLen > keep && !allZeros(fracDigits + keep, fracLen - keep)); break;
        case Cut: break;
        }
        std::fill(fracDigits + std::min(fracLen, keep), fracDigits + keep, '0');
        fracLen = keep;
        if (intLen == 0)
            intDigits[intLen++] = '0';
        if (up && increment(fracDigits, fracLen) && increment(intDigits, intLen)) {
            std::copy_backward(intDigits, intDigits + intLen, intDigits + intLen + 1);
            intDigits[0] = '1';
            ++intLen;
        }
        zero = allZeros(intDigits, intLen) && allZeros(fracDigits, fracLen);
    }

    static_assert(Room * 4 + 64 <= MaxShownUtf8);
    char *p = out;
    const auto put = [&p](const char *from, size_t count) { // a few bytes: no call to memmove
        for (size_t k = 0; k < count; ++k)
            *p++ = from[k];
    };
    if (!bare)
        put(text.data(), begin);
    if (negative && !zero) // what shows as zero shows without a sign
        *p++ = '-';
    if (grouping && intLen > 3) {
        size_t first = intLen % 3 == 0 ? 3 : intLen % 3;
        put(intDigits, first);
        for (; first < intLen; first += 3) {
            put(seps.group.data(), seps.group.size());
            put(intDigits + first, 3);
        }
    } else {
        put(intDigits, intLen);
    }
    if (places == Float ? point : places > 0) {
        put(seps.point.data(), seps.point.size());
        put(fracDigits, fracLen);
    }
    if (!bare)
        put(text.data() + end, n - end);
    return size_t(p - out);
}

std::string_view NumberView::showUtf8(std::string_view text, std::string &scratch, const Separators &seps) const
{
    char out[MaxShownUtf8];
    const size_t size = shownUtf8(text, out, seps);
    if (size == 0)
        return text;
    scratch.assign(out, size);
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
