#include "table/GridCalculate.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"

#include <cmath>
#include <optional>

namespace {

bool isBlankOperator(const QString &op)
{
    for (QChar c : op)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

void GridCalculate(Calculator &calc)
{
    CalcTable &g = calc.Grid;
    const QChar sep = DecimalSeparator().at(0);
    const QString plus = QStringLiteral(" + "), minus = QStringLiteral(" - "),
                  times = QStringLiteral(" X "), divide = QStringLiteral(" / ");
    bool divideByZero = false;
    {
        CalcTable::BulkUpdate bulk(g);
        const auto appendIfLast = [&g] {
            if (g.Row() == g.Rows() - 1)
                g.setRows(g.Rows() + 1);
        };
        g.setRow(0);
        g.setCol(1);
        for (;;) {
            QString running = g.Text();
            QString op;
            do {
                g.setCol(2);
                op = g.Text();
                appendIfLast();
                g.setRow(g.Row() + 1);
                g.setCol(1);
                const QString operand = g.Text();
                std::optional<double> value;
                if (op == times || op == minus || op == plus || op == divide) {
                    const double a = TableNumber(running, sep);
                    const double b = TableNumber(operand, sep);
                    if (op == divide) {
                        const auto strict = TextToNumber(operand);
                        if (operand.isEmpty() || !strict || *strict == 0.0) {
                            divideByZero = true;
                            break;
                        }
                    }
                    if (std::isfinite(a) && std::isfinite(b)) {
                        value = op == times   ? b * a
                                : op == minus ? a - b
                                : op == plus  ? b + a
                                              : a / b;
                    }
                }
                // A result outside the range of a double leaves the running value as it was.
                if (value && std::isfinite(*value))
                    running = NumberToText(*value, sep);
            } while (!isBlankOperator(op));
            if (divideByZero)
                break;
            g.setCol(1);
            g.setText(QStringLiteral(" = "));
            g.setCol(2);
            g.setText(QLatin1Char(' ') + running + QLatin1Char(' '));
            appendIfLast();
            g.setRow(g.Row() + 1);
            if (g.Row() == g.Rows() - 1)
                break;
            g.setCol(1);
        }
    }
    if (divideByZero)
        calc.desktop().messageBox(QStringLiteral("Can't divide by zero"),
                                  QStringLiteral("Calculator Division"), Desktop::Icon::Exclamation,
                                  Desktop::Buttons::Ok);
}
