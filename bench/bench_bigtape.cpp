// The user's case on a tape of 10,000,000 rows: a Calculator File that looks like
// real work (long descriptions on three rows in eight, numbers with decimals),
// opened in the shown window with the recovery journal kept in a folder on the
// disk. Each command is measured as the user has it, and set against what the
// machine allows for the same bytes (the floor_ms counters: cat of the file, dd
// with fsync of it). Time is the wall clock, CPU the whole process's (the
// journal's writer thread included); memory the process's resident size, peak_MB
// the highest it reached during the command. Runs under Xvfb (make bench).

#include "BenchTape.h"
#include "KeyScript.h"
#include "WindowDesktop.h"

#include "engine/Background.h"
#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "journal/Journal.h"
#include "session/CalcSession.h"
#include "table/CalcDetails.h"
#include "ui/windows/frmCalc.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rows = 10000000;

// The highest resident size since the last reset, in MB.
double peakMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1e3;
    return 0;
}

void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A Calculator File of `rows` records that looks like a year of bookkeeping.
QByteArray realLookingFile(int rows)
{
    QByteArray out;
    out.reserve(qsizetype(rows) * 76);
    const auto record = [&out](const QByteArray &d, const QByteArray &n, const QByteArray &o) {
        out += d.leftJustified(35, ' ', true) + n.leftJustified(20, ' ', true) + o.leftJustified(20, ' ', true) + '\r';
    };
    static const char *const what[] = {"Office supplies, north branch", "Travel to the trade fair in Lyon",
                                       "Quarterly rent, warehouse 4", "Licence renewals for accounting"};
    for (int r = 0, k = 0; r < rows; ++k) {
        // Two calculations of three numbers: three rows in eight carry a description.
        Decimal sum;
        for (int i = 0; i < 3 && r < rows; ++i, ++r) {
            const int cents = 100000 + (k * 7919 + i * 104729) % 9000000;
            const QByteArray number = QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100 / 10) +
                                      QByteArray::number(cents % 10 | 1);
            sum = sum + Decimal::fromAscii(number.toStdString()); // left to right, as the program adds
            const bool described = i == 0 || (k % 2 == 0 && i == 1);
            record(described ? QByteArray(what[(k + i) % 4]) + ' ' + QByteArray::number(k) : QByteArray(), number,
                   i < 2 ? " + " : "");
        }
        // The result row as the program writes it: its cells " = " and " sum ".
        if (r++ < rows)
            record(QByteArray(), " = ", ' ' + NumberToText(sum, u'.').toLatin1());
    }
    return out;
}

// Milliseconds to read the whole file as cat does, and to write its bytes to a new
// file and sync them as dd conv=fsync does.
double catMs(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    static char buf[1 << 20];
    while (::read(fd, buf, sizeof buf) > 0) {
    }
    ::close(fd);
    return double(t.nsecsElapsed()) / 1e6;
}

// Milliseconds to read the whole file into new memory of the process's own, as
// a table that owns its bytes must: cat's reading plus the new pages' faults.
double ownCopyMs(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const size_t size = size_t(::lseek(fd, 0, SEEK_END));
    void *m = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ::madvise(m, size, MADV_NOHUGEPAGE);
    for (size_t at = 0; at < size;) {
        const ssize_t n = ::pread(fd, static_cast<char *>(m) + at, std::min<size_t>(size - at, 16 << 20), off_t(at));
        if (n <= 0)
            break;
        at += size_t(n);
    }
    ::close(fd);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    ::munmap(m, size);
    return ms;
}

double ddMs(const QByteArray &bytes, const QString &path)
{
    QElapsedTimer t;
    t.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(std::min<qsizetype>(bytes.size() - at, 1 << 20)));
        if (n <= 0)
            break;
        at += n;
    }
    ::fsync(fd);
    ::close(fd);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    ::unlink(QFile::encodeName(path).constData());
    return ms;
}

// The program as the user has it: a window over a session that keeps its journal.
struct Window {
    ScriptedDesktop desk;
    CalcSession session{desk};
    std::unique_ptr<frmCalc> form;

    explicit Window(const QString &journals)
    {
        form = std::make_unique<frmCalc>(session);
        desk.setWindow(form.get());
        form->show();
        session.keepJournal(journals);
        session.calc.Form_Load();
        settle();
    }
    // The window paints what the command changed; Qt's timers run.
    static void settle() { QApplication::processEvents(); }
};

struct Big {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/quillo-bigtape-XXXXXX")};
    QString file = dir.filePath(QStringLiteral("year.cal"));
    QString journals = dir.filePath(QStringLiteral("journals"));
    double baselineMB = 0, catFloorMs = 0;
    std::unique_ptr<Window> window;

    Big()
    {
        {
            const QByteArray bytes = realLookingFile(Rows - 1);
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                std::abort();
            f.close();
        }
        catFloorMs = catMs(file);
        window = std::make_unique<Window>(journals);
        window->desk.file = file;
        baselineMB = residentMB(); // the program as it starts, its window shown
        if (window->session.files.OpenPath(file) != FileCommands::OpenResult::Opened)
            std::abort();
        Window::settle();
    }
};

std::unique_ptr<Big> theBig;

Big &big()
{
    if (!theBig)
        theBig = std::make_unique<Big>();
    return *theBig;
}

CalcSession &session() { return big().window->session; }

void BM_Open(benchmark::State &state)
{
    Big &b = big();
    std::vector<double> own;
    for (auto _ : state) {
        session().files.OpenFile();
        Window::settle();
        state.PauseTiming();
        own.push_back(ownCopyMs(b.file));
        state.ResumeTiming();
    }
    std::sort(own.begin(), own.end());
    state.counters["own_copy_floor_ms"] = own[own.size() / 2];
    state.counters["rows"] = session().calc.Grid.Rows();
    state.counters["floor_ms"] = b.catFloorMs;
    RowStore::waitForLetGo();
    state.counters["table_MB"] = residentMB() - b.baselineMB;
}

void BM_SearchNotFound(benchmark::State &state)
{
    big(); // made before the clock runs
    for (auto _ : state) {
        session().table.searchFor(QStringLiteral("no such text"));
        Window::settle();
    }
}

// Edit the first number, Calculate, and the journal holding it on the disk.
void BM_EditCalculate(benchmark::State &state)
{
    Big &b = big();
    int n = 0;
    b.window->desk.details_ = [&n](CalcDetails &d) {
        d.txtNumber = QString::number(1 + n++ % 9);
        if (!d.cmdCalculate_Click())
            std::abort();
    };
    double journalKB = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString journal = session().journal->path(); // none yet on the opened file
        const qint64 before = journal.isEmpty() ? 0 : QFileInfo(journal).size();
        resetPeak();
        state.ResumeTiming();
        session().calc.Grid.setCurrentCell(0, 1);
        session().table.EditCalc();
        Window::settle();
        session().journal->sync(false);
        state.PauseTiming();
        journalKB = std::max(journalKB, double(QFileInfo(session().journal->path()).size() - before) / 1e3);
        peak = std::max(peak, peakMB() - b.baselineMB);
        state.ResumeTiming();
    }
    state.counters["journal_KB"] = journalKB;
    state.counters["peak_MB"] = peak;
    state.counters["table_MB"] = residentMB() - b.baselineMB;
}

void BM_Save(benchmark::State &state)
{
    Big &b = big();
    b.window->desk.file = b.dir.filePath(QStringLiteral("saved.cal"));
    b.window->desk.answer = Desktop::Answer::Yes; // over write it
    // The floor is taken next to each save: the disk's speed wanders.
    QFile original(b.file);
    const QByteArray bytes = original.open(QIODevice::ReadOnly) ? original.readAll() : QByteArray();
    std::vector<double> floors;
    for (auto _ : state) {
        state.PauseTiming();
        ::sync();
        floors.push_back(ddMs(bytes, b.dir.filePath(QStringLiteral("dd.cal"))));
        ::sync();
        state.ResumeTiming();
        session().files.SaveTableAs();
        Window::settle();
    }
    b.window->desk.answer = Desktop::Answer::No;
    std::sort(floors.begin(), floors.end());
    state.counters["floor_ms"] = floors[floors.size() / 2];
}

// The edited table's journal, as a session that died leaves it (the live one is
// let go of first), offered at the next start: until the question, answered No;
// then the same offered and restored (Yes), until the window shows it.
void linkJournal(const QString &from, const QString &to, const QString &name)
{
    QDir().mkpath(to);
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const char *suffix : {"", ".base"})
        if (::link(QFile::encodeName(from + QLatin1Char('/') + name + QLatin1String(suffix)).constData(),
                   QFile::encodeName(to + QLatin1Char('/') + name + QLatin1String(suffix)).constData()) != 0)
            std::abort();
}

// The folder of the dead journal kept for the benchmarks, and its name.
std::pair<QString, QString> deadJournal()
{
    Big &b = big();
    if (session().files.OpenPath(b.file) != FileCommands::OpenResult::Opened)
        std::abort();
    b.window->desk.details_ = [](CalcDetails &d) {
        d.txtNumber = QStringLiteral("12.5");
        if (!d.cmdCalculate_Click())
            std::abort();
    };
    session().calc.Grid.setCurrentCell(0, 1);
    session().table.EditCalc();
    session().journal->sync(false);
    const QFileInfo live(session().journal->path());
    const QString kept = b.dir.filePath(QStringLiteral("kept"));
    linkJournal(live.path(), kept, live.fileName());
    b.window.reset();
    return {kept, live.fileName()};
}

void offer(benchmark::State &state, Desktop::Answer answer)
{
    static const std::pair<QString, QString> journal = deadJournal();
    const auto &[kept, name] = journal;
    Big &b = big();
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.window.reset();
        b.window = std::make_unique<Window>(b.journals);
        b.window->desk.answer = answer;
        const QString dead = b.dir.filePath(QStringLiteral("dead-%1").arg(++round));
        linkJournal(kept, dead, name); // No lets it go, Yes takes it
        resetPeak();
        state.ResumeTiming();
        if (session().offerRecoveries(dead) != (answer == Desktop::Answer::Yes ? 1 : 0))
            state.SkipWithError("the journal was not offered");
        Window::settle();
        state.PauseTiming();
        state.counters["rows"] = session().calc.Grid.Rows();
        state.counters["peak_MB"] = peakMB() - b.baselineMB;
        state.ResumeTiming();
    }
}

void BM_StartOffered(benchmark::State &state) { offer(state, Desktop::Answer::No); }
void BM_Restore(benchmark::State &state) { offer(state, Desktop::Answer::Yes); }

// The table as opened, again (after a benchmark that let it go).
void reopen()
{
    Big &b = big();
    if (!b.window)
        b.window = std::make_unique<Window>(b.journals);
    b.window->desk.answer = Desktop::Answer::No;
    if (session().calc.Grid.Rows() < 1000 && session().files.OpenPath(b.file) != FileCommands::OpenResult::Opened)
        std::abort();
    Window::settle();
}

// The first key after Open (0: the journal's copy of the file written from the
// bytes the table was read from) or after Save (1: copied from the file saved):
// on the GUI thread, then until the journal that it starts is in its file.
void BM_FirstKeyJournal(benchmark::State &state)
{
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session().files.OpenFile();
        if (state.range(0) == 1)
            session().files.SaveTable();
        Window::settle();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        runKeys(session().calc, session().keypad, QStringLiteral("5"));
        Window::settle();
        state.PauseTiming();
        session().journal->sync(false);
        totalMs = double(t.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["journal_total_ms"] = totalMs;
    state.counters["floor_ms"] = big().catFloorMs;
}

// Copy Table (the table's context menu): every row as text on the clipboard.
void BM_CopyTable(benchmark::State &state)
{
    Big &b = big();
    reopen();
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->clear();
        const double before = residentMB();
        resetPeak();
        state.ResumeTiming();
        session().table.copyTable();
        Window::settle();
        state.PauseTiming();
        extra = std::max(extra, peakMB() - before);
        state.ResumeTiming();
    }
    state.counters["text_MB"] =
        double(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")).size()) / 1e6;
    state.counters["extra_peak_MB"] = extra;
    state.counters["floor_ms"] = b.catFloorMs;
}

// Clear Table (answered No) on the opened table, then Undo: the table comes back.
void BM_UndoClearTable(benchmark::State &state)
{
    reopen();
    for (auto _ : state) {
        state.PauseTiming();
        reopen();
        session().table.ClearGrid();
        Window::settle();
        state.ResumeTiming();
        session().history.undo();
        Window::settle();
    }
    state.counters["rows"] = session().calc.Grid.Rows();
}

// File, New on the opened table (not saved), then one more key: what the process
// keeps once the table has left the history.
void BM_MemoryAfterNew(benchmark::State &state)
{
    Big &b = big();
    reopen();
    for (auto _ : state) {
        session().files.NewTable();
        Window::settle();
        runKeys(session().calc, session().keypad, QStringLiteral("5"));
        Window::settle();
    }
    RowStore::waitForLetGo(); // the table goes on a thread of its own: what stays once it is gone
    state.counters["MB_over_baseline"] = residentMB() - b.baselineMB;
    state.counters["baseline_MB"] = b.baselineMB;
}

} // namespace

#define QUILLO_BIG(fn, n)                                                                                              \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(n)

QUILLO_BIG(BM_Open, 3);
QUILLO_BIG(BM_FirstKeyJournal, 3)->Arg(0)->Arg(1);
QUILLO_BIG(BM_UndoClearTable, 3);
QUILLO_BIG(BM_CopyTable, 3);
QUILLO_BIG(BM_SearchNotFound, 3);
QUILLO_BIG(BM_EditCalculate, 3);
QUILLO_BIG(BM_Save, 3);
QUILLO_BIG(BM_MemoryAfterNew, 1);
QUILLO_BIG(BM_StartOffered, 3);
QUILLO_BIG(BM_Restore, 3);

int main(int argc, char **argv)
{
    RowStore::tuneAllocator(); // as the program's main() does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theBig.reset(); // the window goes before the application
    return 0;
}
