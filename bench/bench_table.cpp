// Recalculating and deleting on a tape of 1,000,000 rows.

#include "BenchDesktop.h"
#include "session/CalcSession.h"

#include "engine/Calculator.h"
#include "files/FileCommands.h"
#include "table/GridCalculate.h"
#include "table/TableCommands.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Rows = 1000000;

// Calculations of two to four numbers, each followed by its result row.
void fillCalculations(CalcTable &t, int rows)
{
    CalcTable::BulkUpdate bulk(t);
    t.setRows(rows);
    const char *ops[] = {" + ", " X ", " - ", " / "};
    int r = 0, k = 0;
    while (r < rows - 1) {
        const int numbers = 2 + k % 3;
        for (int i = 0; i < numbers && r < rows - 1; ++i, ++r) {
            t.setRow(r);
            t.setCol(1);
            t.setText(QString::number(1 + (r * 7) % 97) + QLatin1Char('.'));
            t.setCol(2);
            t.setText(i + 1 < numbers ? QString::fromLatin1(ops[(r + k) % 4]) : QString());
        }
        if (r < rows - 1) {
            t.setRow(r++);
            t.setCol(1);
            t.setText(QStringLiteral(" = "));
        }
        ++k;
    }
}

void BM_GridCalculate(benchmark::State &state)
{
    BenchDesktop desk;
    CalcSession session(desk);
    Calculator &calc = session.calc;
    fillCalculations(calc.Grid, static_cast<int>(state.range(0)));
    for (auto _ : state)
        GridCalculate(calc);
    state.counters["rows"] = calc.Grid.Rows();
}

void BM_DeleteFirstCalculation(benchmark::State &state)
{
    BenchDesktop desk;
    desk.answer = Desktop::Answer::Yes;
    CalcSession session(desk);
    Calculator &calc = session.calc;
    TableCommands &table = session.table;
    fillCalculations(calc.Grid, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        calc.Grid.setCurrentCell(0, 1);
        table.DeleteCalc();
    }
    state.counters["rows_left"] = calc.Grid.Rows();
}

} // namespace

BENCHMARK(BM_GridCalculate)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteFirstCalculation)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(50);

QUILLO_BENCH_MAIN(QCoreApplication)
