#pragma once
// Tables as lists of rows for the fuzz targets' comparisons.

#include "codec/CalcFile.h"
#include "engine/CalcTable.h"
#include "io/CalcFileReader.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using Rows = std::vector<std::array<QString, 3>>;

inline Rows rowsOf(const RowStore &rows)
{
    Rows out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PackedRow &r = rows[i];
        out.push_back(
            {QString::fromUtf8(r.cellUtf8(0)), QString::fromUtf8(r.cellUtf8(1)), QString::fromUtf8(r.cellUtf8(2))});
    }
    return out;
}

inline Rows rowsOf(const CalcTable &t)
{
    Rows out;
    for (int r = 0; r < t.Rows(); ++r)
        out.push_back({t.cell(r, 0), t.cell(r, 1), t.cell(r, 2)});
    return out;
}

inline QByteArray fileOf(const CalcTable &t)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!writeCalcFile(t, out))
        std::abort();
    return out.data();
}

inline RowStore readBytes(const QByteArray &bytes)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    auto rows = readCalcFile(in);
    if (!rows)
        std::abort(); // a buffer never fails
    return std::move(*rows);
}

// A file in memory holding `bytes`, open for reading only (no one holds it open
// for writing): read as a file on a local disk is.
inline int readOnlyMemoryFile(const QByteArray &bytes)
{
    const int writer = ::memfd_create("bytes.cal", MFD_CLOEXEC);
    if (writer < 0 || ::write(writer, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::abort();
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(writer);
    const int fd = ::open(self.constData(), O_RDONLY | O_CLOEXEC);
    ::close(writer);
    if (fd < 0)
        std::abort();
    return fd;
}

// The same bytes read as a file on the disk is (its records borrowed where they
// stand).
inline RowStore readFileBytes(const QByteArray &bytes)
{
    QFile in;
    if (!in.open(readOnlyMemoryFile(bytes), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        std::abort();
    auto rows = readCalcFile(in);
    if (!rows)
        std::abort();
    return std::move(*rows);
}

// Stops the run with a message the fuzzer keeps beside the crashing input.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)
