// Opening and saving a Calculator File of 1,000,000 records (76 MB) and opening
// one of 10,000,000 (760 MB), beside the time `cat` takes to read the same file;
// the memory the loaded table holds, and the first key typed after an open.

#include "BenchDesktop.h"
#include "session/CalcSession.h"

#include "codec/CalcFile.h"
#include "engine/Calculator.h"
#include "files/FileCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

// Each record is a 35-byte description, a 20-byte number and a 20-byte operator field plus a
// carriage return, 76 bytes in all. So Records makes a 76,000,000-byte file and ManyRecords one
// ten times that size.
constexpr int Records = 1000000;
constexpr int ManyRecords = 10000000;

// The directory is created on the first call and kept until exit, so a file made for one benchmark
// is reused by the later ones.
QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Pads with blanks up to width and leaves longer text uncut; "Lunch" at width 35 becomes "Lunch"
// followed by 30 blanks.
QByteArray field(const char *text, int width) { return QByteArray(text).leftJustified(width, ' '); }

// A typical tape: descriptions on some rows, calculations of two to four numbers.
QString bigFile(int records = Records)
{
    // One path per record count. operator[] inserts an empty path, which marks a file not yet
    // written, so each size is generated only once per run.
    static std::map<int, QString> made;
    QString &path = made[records];
    if (path.isEmpty()) {
        const QString p = workDir().filePath(QStringLiteral("big%1.cal").arg(records));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        const char *descriptions[] = {"", "Lunch", "", "Rent March", "", "Taxi to the airport"};
        const char *numbers[] = {"12.5", "7.25", "1200.", "-3.", "0.333333333333333", "42."};
        QByteArray chunk;
        for (int r = 0; r < records; ++r) {
            // Rows come in groups of four: two numbers with " + ", a third with an empty operator
            // field, then an "=" row holding " 19.75". Descriptions and numbers cycle every six
            // rows, so the whole pattern repeats every twelve rows.
            const int k = r % 4;
            if (k == 3)
                chunk += field("", 35) + field("=", 20) + field(" 19.75", 20) + '\r';
            else
                chunk +=
                    field(descriptions[r % 6], 35) + field(numbers[r % 6], 20) + field(k == 2 ? "" : " + ", 20) + '\r';
            // Writes once the chunk passes 1 MiB (1,048,576 bytes), about 13,800 records at a
            // time, so building a 760 MB file never holds it all in memory.
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        f.write(chunk);
        // The path is stored only after the whole file is written, so an empty path still means
        // the file is not ready.
        path = p;
    }
    return path;
}

void BM_Open(benchmark::State &state)
{
    const QString path = bigFile(static_cast<int>(state.range(0)));
    BenchDesktop desk;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<CalcSession>(desk);
        // Read after the session is built, so held counts only what LoadGrid allocates.
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        if (!session->files.LoadGrid(path))
            state.SkipWithError("load failed");
        state.PauseTiming(); // measuring and freeing the table are not part of opening
        const size_t held = mallinfo2().uordblks - before;
        state.counters["rows"] = session->calc.Grid.Rows();
        // Last iteration's ratio of heap kept to file size; for example, 152 MB held for the 76 MB
        // file gives 2.0.
        state.counters["bytes_per_file_byte"] = static_cast<double>(held) / static_cast<double>(QFile(path).size());
        session.reset();
        state.ResumeTiming();
    }
}

void BM_Save(benchmark::State &state)
{
    BenchDesktop desk;
    CalcSession session(desk);
    Calculator &calc = session.calc;
    FileCommands &files = session.files;
    files.LoadGrid(bigFile());
    // Saves to a separate file so the shared source stays untouched; each iteration overwrites the
    // same saved file.
    calc.setFileName(workDir().filePath(QStringLiteral("saved.cal")));
    for (auto _ : state) {
        if (!files.SaveGrid())
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(QFile(calc.FileName()).size());
}

// The first digit and operator typed after opening a file, on the tape it opened.
void BM_FirstKeyAfterOpen(benchmark::State &state)
{
    const QString path = bigFile(static_cast<int>(state.range(0)));
    BenchDesktop desk;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<CalcSession>(desk);
        if (!session->files.LoadGrid(path))
            state.SkipWithError("load failed");
        // Only the two key presses are timed, with the open and the teardown excluded.
        state.ResumeTiming();
        session->keypad.NumberPress(0, '7');
        session->keypad.NumberPress(0, '+');
        state.PauseTiming();
        state.counters["rows"] = session->calc.Grid.Rows();
        session.reset();
        state.ResumeTiming();
    }
}

void BM_CatSameFile(benchmark::State &state)
{
    // The path is wrapped in single quotes and the output is discarded, so only reading the file
    // is timed.
    const QByteArray cmd = "cat '" + QFile::encodeName(bigFile(static_cast<int>(state.range(0)))) + "' > /dev/null";
    for (auto _ : state)
        if (std::system(cmd.constData()) != 0)
            state.SkipWithError("cat failed");
}

} // namespace

// Iterations are fixed because each one reads or writes tens to hundreds of megabytes.
BENCHMARK(BM_CatSameFile)->Arg(Records)->Arg(ManyRecords)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Open)->Arg(Records)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Open)->Arg(ManyRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstKeyAfterOpen)->Arg(Records)->Arg(ManyRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

QUILLO_BENCH_MAIN(QCoreApplication)
