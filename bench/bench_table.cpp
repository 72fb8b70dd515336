// Recalculating and deleting on a tape of 1,000,000 rows; formatting numbers.

#include "BenchDesktop.h"
#include "BenchTape.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "session/CalcSession.h"
#include "table/GridCalculate.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr int Rows = 1000000;

// The tape is filled once, and every iteration recalculates that same table.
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
    // Yes answers the delete confirmation. Each iteration removes the first calculation of an
    // ever-shorter tape, so 50 iterations leave fewer rows, which rows_left reports.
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

// Results as a recalculation writes them, formatted by `format`.
void BM_NumberToUtf8(benchmark::State &state)
{
    std::vector<Decimal> values;
    for (int i = 1; i <= 4096; ++i) {
        const Decimal n = Decimal::fromAscii(std::to_string(i));
        // Three kinds of values in turn: i=3 gives 36.75, i=4 gives 0.25 (1/i), and i=5 gives
        // 5e13.
        values.push_back(i % 3 == 0   ? n * Decimal::fromAscii("12.25")
                         : i % 3 == 1 ? Decimal::fromAscii("1") / n
                                      : n * Decimal::fromAscii("1e13"));
    }
    // One buffer sized NumberTextCapacity is reused for every call.
    char out[NumberTextCapacity];
    for (auto _ : state)
        for (const Decimal &v : values)
            benchmark::DoNotOptimize(NumberToUtf8(v, ".", out));
    // Items count every value formatted, 4096 per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

} // namespace

BENCHMARK(BM_NumberToUtf8);
BENCHMARK(BM_GridCalculate)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteFirstCalculation)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(50);

QUILLO_BENCH_MAIN(QCoreApplication)
