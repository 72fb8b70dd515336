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

} // namespace

void GridCalculate(Calculator &calc)
{
    CalcTable &g = calc.Grid;
    const QString point = DecimalSeparator();
    const QString group = GroupSeparator();
    const QChar sep = point.at(0);
    const QByteArray sepUtf8 = point.toUtf8();
    const std::string_view sepView(sepUtf8.constData(), static_cast<size_t>(sepUtf8.size()));
    // Cells are read in place as UTF-8, each row once, and results written as
    // UTF-8; the grid's current cell still walks the table as the recalculation
    // goes, and ends where it leaves it.
    const auto cells = [&g] { return g.rowAt(g.Row()).cellsUtf8(); };
    bool divideByZero = false;
    {
        CalcTable::BulkUpdate bulk(g);
        const auto appendIfLast = [&g] {
            if (g.Row() == g.entryRow())
                g.setRows(g.Rows() + 1);
        };
        // The running value as text (the first number's cell, or the last result
        // as formatted) and, where reading that text gives it exactly, as a number.
        std::string running, result;
        char text[NumberTextCapacity];
        std::string_view runningText;
        double runningValue = 0;
        bool runningKnown = false;
        g.setRow(0);
        g.setCol(1);
        std::array<std::string_view, CalcTable::Columns> row = cells(); // the current row's
        for (;;) {
            running.assign(row[1]);
            runningText = running;
            runningKnown = false;
            for (;;) {
                g.setCol(2);
                // Read the operator before appending: a new row may move the row's bytes.
                const std::string_view opText = row[2];
                const std::optional<Operator> kind = stepOperator(opText);
                const bool blank = isBlank(opText);
                appendIfLast();
                g.setRow(g.Row() + 1);
                if (g.Row() + PackedRow::PrefetchAhead < g.Rows())
                    g.rowAt(g.Row() + PackedRow::PrefetchAhead).prefetch();
                g.setCol(1);
                row = cells();
                const std::string_view operand = row[1];
                if (kind == Operator::Divide) {
                    const auto divisor = TextToNumber(
                        QString::fromUtf8(operand.data(), static_cast<qsizetype>(operand.size())), point, group);
                    if (operand.empty() || !divisor || *divisor == 0.0) {
                        divideByZero = true;
                        break;
                    }
                }
                if (kind) {
                    const double a = runningKnown ? runningValue : TableNumberUtf8(runningText, sep);
                    const double b = TableNumberUtf8(operand, sep);
                    const std::optional<double> value = Operators::apply(*kind, a, b);
                    // A step whose operand or result lies outside the range of a
                    // double leaves the running value as it was.
                    if (value && std::isfinite(a) && std::isfinite(b) && std::isfinite(*value)) {
                        runningText = std::string_view(text, NumberToUtf8(*value, sepView, text, &runningKnown));
                        runningValue = *value;
                    }
                }
                if (blank)
                    break;
            }
            if (divideByZero)
                break;
            g.setCol(2);
            result.assign(1, ' ').append(runningText).push_back(' ');
            g.setResultUtf8(g.Row(), result);
            appendIfLast();
            g.setRow(g.Row() + 1);
            if (g.Row() == g.entryRow())
                break;
            g.setCol(1);
            row = cells();
        }
    }
    if (divideByZero)
        calc.desktop().messageBox(QCoreApplication::translate("GridCalculate", "Can't divide by zero"),
                                  QCoreApplication::translate("GridCalculate", "Calculator Division"),
                                  Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
}
