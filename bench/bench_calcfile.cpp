// Opening and saving a Calculator File of 1,000,000 records (76 MB), beside the
// time `cat` takes to read the same file, and the memory the loaded table holds.

#include "BenchDesktop.h"
#include "session/CalcSession.h"

#include "engine/Calculator.h"
#include "files/CalcFile.h"
#include "files/FileCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace {

constexpr int Records = 1000000;

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray field(const char *text, int width) { return QByteArray(text).leftJustified(width, ' '); }

// A typical tape: descriptions on some rows, calculations of two to four numbers.
const QString &bigFile()
{
    static const QString path = [] {
        const QString p = workDir().filePath(QStringLiteral("big.cal"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        const char *descriptions[] = {"", "Lunch", "", "Rent March", "", "Taxi to the airport"};
        const char *numbers[] = {"12.5", "7.25", "1200.", "-3.", "0.333333333333333", "42."};
        QByteArray chunk;
        for (int r = 0; r < Records; ++r) {
            const int k = r % 4;
            if (k == 3)
                chunk += field("", 35) + field("=", 20) + field(" 19.75", 20) + '\r';
            else
                chunk +=
                    field(descriptions[r % 6], 35) + field(numbers[r % 6], 20) + field(k == 2 ? "" : " + ", 20) + '\r';
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        f.write(chunk);
        return p;
    }();
    return path;
}

void BM_Open(benchmark::State &state)
{
    const QString path = bigFile();
    BenchDesktop desk;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<CalcSession>(desk);
        const size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        if (!session->files.LoadGrid(path))
            state.SkipWithError("load failed");
        state.PauseTiming(); // measuring and freeing the table are not part of opening
        const size_t held = mallinfo2().uordblks - before;
        state.counters["rows"] = session->calc.Grid.Rows();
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
    calc.setFileName(workDir().filePath(QStringLiteral("saved.cal")));
    for (auto _ : state) {
        if (!files.SaveGrid())
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(QFile(calc.FileName()).size());
}

void BM_CatSameFile(benchmark::State &state)
{
    const QByteArray cmd = "cat '" + QFile::encodeName(bigFile()) + "' > /dev/null";
    for (auto _ : state)
        if (std::system(cmd.constData()) != 0)
            state.SkipWithError("cat failed");
}

} // namespace

BENCHMARK(BM_CatSameFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(5);

QUILLO_BENCH_MAIN(QCoreApplication)
