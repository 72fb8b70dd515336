// A keystroke must cost the same on a tape of ten rows as on a tape of a million,
// with and without the window showing the tape; and a million keypad rows must
// fit in little memory. Keys are timed in batches of 64 digit-and-operator pairs;
// between batches the tape goes back to its length.

#include "BenchDesktop.h"
#include "BenchTape.h"
#include "session/CalcSession.h"

#include "engine/Calculator.h"
#include "engine/Keypad.h"
#include "ui/windows/frmCalc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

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

// A folder for journals, in memory where the system has a tmpfs.
QString journalFolder(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("journals")); }
QTemporaryDir memoryDir()
{
    return QTemporaryDir(QDir(QStringLiteral("/dev/shm")).exists()
                             ? QStringLiteral("/dev/shm/bench-XXXXXX")
                             : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
}

void keystrokes(benchmark::State &state, bool withWindow, bool withJournal = false)
{
    QTemporaryDir dir = memoryDir(); // outlives the journal in it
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
    if (withJournal) {
        // The journal begins with a snapshot of the filled tape, written before the timing.
        session.keepJournal(journalFolder(dir));
        keypad.NumberPress(0, '7');
        session.journal->sync(false);
        calc.Grid.setRows(rows);
    }
    QApplication::processEvents();
    constexpr int Pairs = 64;
    for (auto _ : state) {
        for (int i = 0; i < Pairs; ++i) {
            keypad.NumberPress(0, '7');
            keypad.NumberPress(0, '+');
            if (withWindow || withJournal)
                QApplication::processEvents();
        }
        // Back to the tape's length, so that every batch works on the same tape.
        state.PauseTiming();
        calc.Grid.setRows(rows);
        if (withWindow || withJournal)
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
// With the recovery journal kept: its snapshot of the filled tape is written
// before the timing starts; each key then hands one unit to the journal's writer.
void BM_DigitAndOperatorJournal(benchmark::State &state) { keystrokes(state, false, true); }

// What the journal adds to a start with no dead journal to offer.
void BM_StartJournalNoneToOffer(benchmark::State &state)
{
    QTemporaryDir dir = memoryDir();
    BenchDesktop desk;
    for (auto _ : state) {
        CalcSession session(desk);
        session.keepJournal(journalFolder(dir));
        benchmark::DoNotOptimize(session.offerRecoveries(journalFolder(dir)));
    }
}

// A start that offers a dead journal of a tape of calculations opened from a
// file, after that many recalculations (Edit + Calculate), answered No. The
// journal's size after the edits is counted.
void BM_StartJournalOffered(benchmark::State &state)
{
    QTemporaryDir dir = memoryDir();
    BenchDesktop desk;
    desk.answer = Desktop::Answer::No;
    desk.file = dir.filePath(QStringLiteral("tape.cal"));
    desk.details = [](CalcDetails &d) {
        d.txtNumber = QStringLiteral("3");
        d.cmdCalculate_Click();
    };
    double journalMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CalcSession dead(desk);
            dead.keepJournal(journalFolder(dir));
            dead.calc.Form_Load();
            fillCalculations(dead.calc.Grid, static_cast<int>(state.range(0)));
            dead.files.SaveTable();
            for (int edit = 0; edit < state.range(1); ++edit) {
                dead.calc.Grid.setCurrentCell(edit * 7, 1);
                dead.table.EditCalc();
            }
            dead.keypad.NumberPress(0, '7');
            dead.journal->sync(false);
            journalMB = double(QFileInfo(dead.journal->path()).size()) / 1e6;
        }
        state.ResumeTiming();
        CalcSession session(desk);
        session.keepJournal(journalFolder(dir));
        benchmark::DoNotOptimize(session.offerRecoveries(journalFolder(dir)));
    }
    state.counters["journal_MB"] = journalMB;
}

// The first key after opening a tape of calculations, with the journal kept: the
// journal begins on the file (a hard link, or a snapshot its writer makes).
void BM_FirstKeyAfterOpenJournal(benchmark::State &state)
{
    QTemporaryDir dir = memoryDir();
    BenchDesktop desk;
    desk.file = dir.filePath(QStringLiteral("tape.cal"));
    CalcSession session(desk);
    session.keepJournal(journalFolder(dir));
    session.calc.Form_Load();
    fillCalculations(session.calc.Grid, static_cast<int>(state.range(0)));
    session.files.SaveTable();
    for (auto _ : state) {
        state.PauseTiming();
        session.files.OpenFile();
        state.ResumeTiming();
        session.keypad.NumberPress(0, '7');
        state.PauseTiming();
        session.journal->sync(false);
        state.ResumeTiming();
    }
}

// Undo, then Redo, of one key on a tape of that many rows.
void BM_UndoRedoKey(benchmark::State &state)
{
    BenchDesktop desk;
    CalcSession session(desk);
    session.calc.Form_Load();
    fillCalculations(session.calc.Grid, static_cast<int>(state.range(0)));
    session.keypad.NumberPress(0, '7');
    for (auto _ : state) {
        session.history.undo();
        session.history.redo();
    }
}

// Undo of a command on a tape of calculations of that many rows: Clear Table (0),
// Delete of the first calculation (1), Edit + Calculate (2). Its time, and the
// memory the undo added.
void BM_UndoCommand(benchmark::State &state)
{
    BenchDesktop desk;
    QString number = QStringLiteral("5");
    desk.details = [&number](CalcDetails &d) {
        d.txtNumber = number;
        d.cmdCalculate_Click();
    };
    CalcSession session(desk);
    session.calc.Form_Load();
    fillCalculations(session.calc.Grid, static_cast<int>(state.range(0)));
    // Every result in its cell first, as on a tape that was calculated.
    session.calc.Grid.setCurrentCell(0, 1);
    session.table.EditCalc();
    number = QStringLiteral("3");
    session.calc.setTableChanged(true);
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.calc.Grid.setCurrentCell(0, 1);
        if (state.range(1) == 0) {
            desk.answer = Desktop::Answer::No; // not saved first
            session.table.ClearGrid();
        } else if (state.range(1) == 1) {
            desk.answer = Desktop::Answer::Yes;
            session.table.DeleteCalc();
        } else {
            session.table.EditCalc();
        }
        ::malloc_trim(0);
        const double before = residentMB();
        state.ResumeTiming();
        session.history.undo();
        state.PauseTiming();
        added = residentMB() - before;
        state.ResumeTiming();
    }
    state.counters["added_MB"] = added;
    state.counters["rows"] = session.calc.Grid.Rows();
}

// What the history holds after 10,000 keys typed on a short tape.
void BM_HistoryOfTypedKeys(benchmark::State &state)
{
    for (auto _ : state) {
        BenchDesktop desk;
        CalcSession session(desk);
        session.calc.Form_Load();
        for (int i = 0; i < state.range(0) / 2; ++i) {
            session.keypad.NumberPress(0, '0' + i % 10);
            session.keypad.NumberPress(0, i % 7 == 6 ? '=' : '+');
        }
        state.counters["history_MB"] = double(session.history.bytes()) / 1e6;
        state.counters["steps"] = double(session.history.steps());
    }
}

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

// Opening a file of `records` records in the real window, until the window has
// painted the opened table.
void BM_OpenInWindow(benchmark::State &state)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("open.cal"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        const QByteArray calc = QByteArray("Lunch").leftJustified(35) + QByteArray("12.5").leftJustified(20) +
                                QByteArray(" + ").leftJustified(20) + '\r' + QByteArray().leftJustified(35) +
                                QByteArray("7.25").leftJustified(20) + QByteArray().leftJustified(20) + '\r' +
                                QByteArray().leftJustified(35) + QByteArray("=").leftJustified(20) +
                                QByteArray(" 19.75").leftJustified(20) + '\r';
        const QByteArray chunk = calc.repeated(10000);
        for (int64_t written = 0; written < state.range(0); written += 30000)
            f.write(chunk);
    }
    BenchDesktop desk;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<CalcSession>(desk);
        auto window = std::make_unique<frmCalc>(*session);
        session->calc.Form_Load();
        window->show();
        QApplication::processEvents();
        desk.file = path;
        state.ResumeTiming();
        session->files.OpenFile();
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["rows"] = session->calc.Grid.Rows();
        window.reset();
        session.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenInWindow)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DigitAndOperator)->Arg(10)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigitAndOperatorInWindow)->Arg(10)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigitAndOperatorJournal)->Arg(10)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartJournalNoneToOffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstKeyAfterOpenJournal)->Arg(10000000)->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(BM_StartJournalOffered)->Args({1000000, 0})->Args({1000000, 5})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoRedoKey)->Arg(10)->Arg(10000000)->Unit(benchmark::kMicrosecond)->Iterations(100000);
BENCHMARK(BM_UndoCommand)
    ->Args({10000000, 0})
    ->Args({10000000, 1})
    ->Args({10000000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_HistoryOfTypedKeys)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerRow)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

QUILLO_BENCH_MAIN(QApplication)
