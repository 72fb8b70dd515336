#include "table/GridCalculate.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "engine/Operator.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

// The operator of a calculation row's column 2; " = " there is no step.
std::optional<Operator> stepOperator(std::string_view text)
{
    const auto op = Operators::parseUtf8(text);
    if (op == Operator::Equals)
        return std::nullopt;
    return op;
}

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Whether a divisor's cell is a number other than 0 in the strict reading. A
// cell as the table writes it (blanks, [-]digits with at most one of the
// locale's separator, blanks) is decided where it stands; anything else is read.
bool usableDivisor(std::string_view text, QChar sep, const QString &point, const QString &group)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first != std::string_view::npos && last - first < 34 && sep.unicode() < 0x80) {
        const std::string_view t = text.substr(first + (text[first] == '-'), last + 1 - first - (text[first] == '-'));
        bool digits = false, nonZero = false, pointSeen = false, plain = !t.empty();
        for (const char c : t) {
            if (c >= '0' && c <= '9') {
                digits = true;
                nonZero = nonZero || c != '0';
            } else if (c == char(sep.unicode()) && !pointSeen) {
                pointSeen = true;
            } else {
                plain = false;
                break;
            }
        }
        if (plain && digits)
            return nonZero;
    }
    const auto divisor =
        TextToNumber(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), point, group);
    return !text.empty() && divisor && !divisor->isZero();
}

} // namespace

void GridCalculate(Calculator &calc)
{
    CalcTable &g = calc.Grid;
    const QString point = DecimalSeparator();
    const QString group = GroupSeparator();
    const QChar sep = point.at(0);
    const QByteArray sepUtf8 = point.toUtf8();
    const std::string_view sepView(sepUtf8.constData(), static_cast<size_t>(sepUtf8.size()));
    // The rows are walked by index and their cells read in place as UTF-8, each
    // row once; results are written as UTF-8. The current cell is set where the
    // walk ends: column 2 of the entry row, or column 1 of a zero divisor's row.
    bool divideByZero = false;
    int r = 0;
    {
        CalcTable::BulkUpdate bulk(g);
        // Stepping down from the last row appends a row first.
        const auto appendIfLast = [&g](int row) {
            if (row == g.entryRow())
                g.setRows(g.Rows() + 1);
        };
        // The running value: the first number's cell as it stands until a step
        // changes it; after a step, the step's result rounded to the 15 digits its
        // text shows (reading that text back gives the same number), formatted
        // only when it is written.
        std::string firstCopy, result;
        char text[NumberTextCapacity];
        Decimal runningValue;
        for (;;) {
            auto row = g.rowAt(r).cellsUtf8();
            std::string_view first = row[1];
            bool stepped = false;
            for (;;) {
                const std::string_view opText = row[2];
                const std::optional<Operator> kind = stepOperator(opText);
                const bool blank = !kind && isBlank(opText);
                if (r == g.entryRow()) {
                    // A new row may move the bytes of the rows read so far.
                    firstCopy.assign(first);
                    first = firstCopy;
                    appendIfLast(r);
                }
                ++r;
                if (r + PackedRow::PrefetchAhead < g.Rows())
                    g.rowAt(r + PackedRow::PrefetchAhead).prefetch();
                row = g.rowAt(r).cellsUtf8();
                const std::string_view operand = row[1];
                if (kind == Operator::Divide && !usableDivisor(operand, sep, point, group)) {
                    divideByZero = true;
                    break;
                }
                if (kind) {
                    const Decimal a = stepped ? runningValue : TableNumberUtf8(first, sep);
                    const Decimal b = TableNumberUtf8(operand, sep);
                    // A step whose operand or result lies outside the range of a
                    // double leaves the running value as it was.
                    if (a.inRange() && b.inRange()) {
                        if (const std::optional<Decimal> value = Operators::apply(*kind, a, b)) {
                            const Decimal shown = value->rounded(NumberDigits);
                            if (shown.inRange()) {
                                runningValue = shown;
                                stepped = true;
                            }
                        }
                    }
                }
                if (blank)
                    break;
            }
            if (divideByZero)
                break;
            result.assign(1, ' ');
            if (stepped)
                result.append(text, NumberToUtf8(runningValue, sepView, text));
            else
                result.append(first);
            result.push_back(' ');
            g.setResultUtf8(r, result);
            appendIfLast(r);
            ++r;
            if (r == g.entryRow())
                break;
        }
        g.setCurrentCell(r, divideByZero ? 1 : 2);
    }
    if (divideByZero)
        calc.desktop().messageBox(QCoreApplication::translate("GridCalculate", "Can't divide by zero"),
                                  QCoreApplication::translate("GridCalculate", "Calculator Division"),
                                  Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
}

void RecalculateTable(Calculator &calc)
{
    CalcTable &g = calc.Grid;
    const int entryBefore = g.entryRow();
    g.setCurrentCell(entryBefore, 1);
    GridCalculate(calc);
    // Rows appended: the recalculation closed the calculation being keyed.
    calc.followTape(g.entryRow() != entryBefore);
}
