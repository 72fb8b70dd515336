// A keystroke must cost the same on a tape of ten rows as on a tape of a million,
// with and without the window showing the tape; and a million keypad rows must
// fit in little memory. Keys are timed in batches of 64 digit-and-operator pairs;
// between batches the tape goes back to its length.

#include "BenchDesktop.h"
#include "session/CalcSession.h"

#include "engine/Calculator.h"
#include "engine/Keypad.h"
#include "ui/frmCalc.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

// Types "12.5+" / "7=" style calculations until the tape has `rows` rows.
void fillTape(CalcSession &session, int rows)
{
    Calculator &calc = session.calc;
    Keypad &keypad = session.keypad;
    CalcTable::BulkUpdate bulk(calc.Grid);
    int n = 0;
    while (calc.Grid.Rows() < rows) {
        keypad.Number_Click(1 + n % 9);
        keypad.Number_Click(n % 10);
        keypad.Operator_Click(n % 3 == 2 ? 4 : 1);
        ++n;
    }
}

void keystrokes(benchmark::State &state, bool withWindow)
{
    BenchDesktop desk;
    CalcSession session(desk);
    Calculator &calc = session.calc;
    std::unique_ptr<frmCalc> window;
    if (withWindow) {
        window = std::make_unique<frmCalc>(session);
        window->show();
    }
    calc.Form_Load();
    Keypad &keypad = session.keypad;
    const int rows = static_cast<int>(state.range(0));
    fillTape(session, rows);
    QApplication::processEvents();
    constexpr int Pairs = 64;
    for (auto _ : state) {
        for (int i = 0; i < Pairs; ++i) {
            keypad.NumberPress(0, '7');
            keypad.NumberPress(0, '+');
            if (withWindow)
                QApplication::processEvents();
        }
        // Back to the tape's length, so that every batch works on the same tape.
        state.PauseTiming();
        calc.Grid.setRows(rows);
        if (withWindow)
            QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Pairs * 2);
    state.counters["rows"] = calc.Grid.Rows();
    state.counters["time_per_key"] = benchmark::Counter(static_cast<double>(state.iterations() * Pairs * 2),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DigitAndOperator(benchmark::State &state) { keystrokes(state, false); }
void BM_DigitAndOperatorInWindow(benchmark::State &state) { keystrokes(state, true); }

void BM_MemoryPerRow(benchmark::State &state)
{
    for (auto _ : state) {
        BenchDesktop desk;
        const size_t before = mallinfo2().uordblks;
        auto session = std::make_unique<CalcSession>(desk);
        fillTape(*session, static_cast<int>(state.range(0)));
        const size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_row"] = static_cast<double>(after - before) / session->calc.Grid.Rows();
        state.counters["MB"] = static_cast<double>(after - before) / 1e6;
    }
}

} // namespace

BENCHMARK(BM_DigitAndOperator)->Arg(10)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigitAndOperatorInWindow)->Arg(10)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryPerRow)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

QUILLO_BENCH_MAIN(QApplication)
