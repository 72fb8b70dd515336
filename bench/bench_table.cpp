// Recalculating and deleting on a tape of 1,000,000 rows; formatting numbers.

#include "BenchDesktop.h"
#include "BenchTape.h"
#include "NumberTextReference.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "session/CalcSession.h"
#include "table/GridCalculate.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Rows = 1000000;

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

// Results as a recalculation writes them, formatted by `format`.
template <size_t (*format)(double, std::string_view, char *)> void numberText(benchmark::State &state)
{
    std::vector<double> values;
    for (int i = 1; i <= 4096; ++i)
        values.push_back(i % 3 == 0 ? i * 12.25 : i % 3 == 1 ? 1.0 / i : i * 1e13);
    char out[NumberTextCapacity];
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(format(v, ".", out));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
size_t numberToUtf8(double v, std::string_view sep, char *out) { return NumberToUtf8(v, sep, out); }
void BM_NumberToUtf8(benchmark::State &state) { numberText<numberToUtf8>(state); }
void BM_NumberToUtf8HandWritten(benchmark::State &state) { numberText<referenceNumberToUtf8>(state); }

} // namespace

BENCHMARK(BM_NumberToUtf8);
BENCHMARK(BM_NumberToUtf8HandWritten);
BENCHMARK(BM_GridCalculate)->Arg(Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteFirstCalculation)->Arg(Rows)->Unit(benchmark::kMillisecond)->Iterations(50);

QUILLO_BENCH_MAIN(QCoreApplication)
