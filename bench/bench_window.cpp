// Every long command on a tape of 1,000,000 rows, once headless and once in the
// real window (frmCalc shown with its GridView, the offscreen platform), so that
// the two can be compared in one run. Dialogs are answered by a scripted desktop.
// Memory counters are the process's resident size.

#include "BenchDesktop.h"
#include "BenchTape.h"
#include "WindowDesktop.h"

#include "engine/Calculator.h"
#include "session/CalcSession.h"
#include "table/CalcDetails.h"
#include "ui/windows/frmCalc.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Rows = 1000000;
constexpr int PrintRows = 100000;

// A session over a tape of `rows` rows, with or without the main window on it.
struct Tape {
    QTemporaryDir dir; // outlives the journal kept in it
    ScriptedDesktop desk;
    CalcSession session{desk};
    std::unique_ptr<frmCalc> window;

    Tape(bool withWindow, int rows)
    {
        if (withWindow) {
            window = std::make_unique<frmCalc>(session);
            desk.setWindow(window.get());
            window->show();
        }
        session.calc.Form_Load();
        refill(rows);
        desk.pdf = dir.filePath(QStringLiteral("job.pdf"));
    }
    void refill(int rows)
    {
        fillCalculations(session.calc.Grid, rows);
        session.calc.Grid.setCurrentCell(rows / 2, 1);
        settle();
    }
    // Lets the window do what the command asked of it, painting what it made
    // dirty included (and Qt's own timers run, with or without a window).
    void settle() { QApplication::processEvents(); }
};

void searchNotFound(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    for (auto _ : state) {
        t.session.table.searchFor(QStringLiteral("no such text"));
        t.settle();
    }
}

void searchFoundLast(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    CalcTable &g = t.session.calc.Grid;
    g.setCurrentCell(Rows - 2, 0);
    g.setText(QStringLiteral("The very last"));
    int shown = 0;
    t.desk.details_ = [&shown](CalcDetails &) { ++shown; };
    for (auto _ : state) {
        t.session.table.searchFor(QStringLiteral("VERY LAST"));
        t.settle();
    }
    if (shown != state.iterations())
        state.SkipWithError("the search did not find the last row");
}

void searchMemory(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    for (auto _ : state) {
        const double before = residentMB();
        t.session.table.searchFor(QStringLiteral("no such text"));
        t.settle();
        const double afterOne = residentMB();
        for (int i = 0; i < 9; ++i) {
            t.session.table.searchFor(QStringLiteral("no such text"));
            t.settle();
        }
        state.counters["MB_growth_1"] = afterOne - before;
        state.counters["MB_growth_10_vs_1"] = residentMB() - afterOne;
    }
}

void deleteFirst(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    t.desk.answer = Desktop::Answer::Yes;
    for (auto _ : state) {
        t.session.calc.Grid.setCurrentCell(0, 1);
        t.session.table.DeleteCalc();
        t.settle();
    }
}

void editCalculate(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    int n = 0;
    t.desk.details_ = [&n](CalcDetails &d) {
        d.txtNumber = QString::number(1 + n++ % 9);
        if (!d.cmdCalculate_Click())
            std::abort();
    };
    for (auto _ : state) {
        t.session.calc.Grid.setCurrentCell(0, 1);
        t.session.table.EditCalc();
        t.settle();
    }
}

void clearTable(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    for (auto _ : state) {
        t.session.table.ClearGrid();
        t.settle();
        state.PauseTiming();
        t.refill(Rows);
        state.ResumeTiming();
    }
}

void print(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, PrintRows);
    for (auto _ : state) {
        malloc_trim(0);
        const double before = residentMB();
        t.session.files.PrintTable();
        t.settle();
        malloc_trim(0);
        state.counters["MB_kept_after_job"] = residentMB() - before;
    }
}

void openFile(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    const QString path = t.dir.filePath(QStringLiteral("tape.cal"));
    t.desk.file = path;
    t.session.files.SaveTable();
    for (auto _ : state) {
        t.session.files.OpenFile();
        t.settle();
    }
    state.counters["rows"] = t.session.calc.Grid.Rows();
}

// With the recovery journal kept: the first key after opening (the journal starts
// on the file as its base), and a recalculation followed by its snapshot.
void journalAfterOpen(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    t.session.keepJournal(t.dir.filePath(QStringLiteral("journals")));
    const QString path = t.dir.filePath(QStringLiteral("tape.cal"));
    t.desk.file = path;
    t.session.files.SaveTable();
    for (auto _ : state) {
        state.PauseTiming();
        t.session.files.OpenFile();
        t.settle();
        state.ResumeTiming();
        t.session.keypad.NumberPress(0, '7');
        t.session.journal->sync(false);
    }
}

void journalRecalculation(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    t.session.keepJournal(t.dir.filePath(QStringLiteral("journals")));
    t.desk.details_ = [](CalcDetails &d) {
        d.txtNumber = QStringLiteral("3");
        if (!d.cmdCalculate_Click())
            std::abort();
    };
    for (auto _ : state) {
        t.session.calc.Grid.setCurrentCell(0, 1);
        t.session.table.EditCalc();
        t.session.journal->sync(false);
    }
}

void saveFile(benchmark::State &state, bool withWindow)
{
    Tape t(withWindow, Rows);
    t.desk.file = t.dir.filePath(QStringLiteral("tape.cal"));
    for (auto _ : state) {
        t.session.files.SaveTable();
        t.settle();
    }
}

} // namespace

#define QUILLO_BOTH(fn, ...)                                                                                           \
    BENCHMARK_CAPTURE(fn, headless, false)->Unit(benchmark::kMillisecond) __VA_ARGS__;                                 \
    BENCHMARK_CAPTURE(fn, window, true)->Unit(benchmark::kMillisecond) __VA_ARGS__

QUILLO_BOTH(searchNotFound, ->Iterations(5));
QUILLO_BOTH(searchFoundLast, ->Iterations(5));
QUILLO_BOTH(searchMemory, ->Iterations(1));
QUILLO_BOTH(deleteFirst, ->Iterations(20));
QUILLO_BOTH(editCalculate, ->Iterations(5));
QUILLO_BOTH(clearTable, ->Iterations(3));
QUILLO_BOTH(print, ->Iterations(2));
QUILLO_BOTH(openFile, ->Iterations(3));
QUILLO_BOTH(saveFile, ->Iterations(3));
QUILLO_BOTH(journalAfterOpen, ->Iterations(5));
QUILLO_BOTH(journalRecalculation, ->Iterations(3));

QUILLO_BENCH_MAIN(QApplication)
