#include "io/CalcFileReader.h"

#include "io/FileBuffer.h"
#include "io/StableRead.h"
#include "io/SystemError.h"

#include <QFileDevice>
#include <QIODevice>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QString changedWhileRead() { return changedWhileReadText(); }

// Whether a file's bytes may be held whole: at most a quarter of the memory.
bool fitsInMemory(qint64 bytes)
{
    const long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
    return bytes > 0 && (pages <= 0 || page <= 0 || bytes / page <= pages / 4);
}

// The records of a file read into memory of the program's own: borrowed where
// they can be, decoded where not. A file is read a chunk of rows at a time by the
// thread that then makes those rows, so that two threads share the reading and
// the faults of the new memory. No value, `error` empty, when there is no memory
// for the bytes.
std::optional<RowStore> readBuffered(QIODevice &device, size_t bytes, QString *error, const ReadProgress &progress,
                                     std::shared_ptr<const FileBuffer> *kept)
{
    const std::shared_ptr<FileBuffer> file = FileBuffer::make(bytes);
    if (!file)
        return std::nullopt;
    const auto *fileDevice = qobject_cast<QFileDevice *>(&device);
    const int fd = fileDevice ? fileDevice->handle() : -1;
    const qint64 offset = device.pos();
    if (fd < 0) {
        QString reason;
        if (!file->readAll(device, reason)) {
            if (error)
                *error = reason.isEmpty() ? changedWhileRead() : reason;
            return std::nullopt;
        }
    }
    const size_t records = file->size() / CalcFileRecord::Size;
    const char *const first = file->data();
    const RecordReader records_;
    // A record that cannot be borrowed is decoded on this thread: the memory of
    // its row is then this thread's, as for a file read (the allocator gives
    // back the memory of a thread that has ended less readily).
    const std::thread::id reader = std::this_thread::get_id();
    std::mutex leftMutex;
    std::vector<size_t> left; // rows the other thread could not borrow
    std::atomic<size_t> borrowed{0};
    std::atomic<int> readError{-1}; // an errno, 0 for a file that ended early
    RecordReader::Scratch scratch;  // this thread's
    const auto decode = [&](PackedRow &row, size_t r) {
        records_.decode(row, first + r * CalcFileRecord::Size, scratch);
    };
    // This thread tells the progress of both, as often as a read of the file would.
    std::atomic<size_t> done{0};
    bool toldAll = false; // this thread's alone
    const auto fill = [&](PackedRow *rows, size_t firstRow, size_t n) {
        const bool here = std::this_thread::get_id() == reader;
        std::vector<size_t> mine;
        size_t lent = 0;
        const size_t last = std::min(n, records - std::min(records, firstRow)); // then the entry row, empty
        int failed = 0;
        if (fd >= 0 && last > 0 &&
            !file->readPiece(fd, offset, firstRow * CalcFileRecord::Size, last * CalcFileRecord::Size, failed)) {
            int none = -1;
            readError.compare_exchange_strong(none, failed);
            return false;
        }
        for (size_t start = 0; start < last; start += CalcFileRecord::RecordsPerChunk) {
            const size_t end = std::min(last, start + CalcFileRecord::RecordsPerChunk);
            for (size_t i = start; i < end; ++i) {
                if (records_.borrow(rows[i], first + (firstRow + i) * CalcFileRecord::Size))
                    ++lent;
                else if (here)
                    decode(rows[i], firstRow + i);
                else
                    mine.push_back(firstRow + i);
            }
            const size_t all = done += end - start;
            const qint64 at = all >= records ? qint64(bytes) : qint64(all * CalcFileRecord::Size);
            if (here && progress) {
                toldAll = at == qint64(bytes);
                if (!progress(offset + at, offset + qint64(bytes)))
                    return false;
            }
        }
        borrowed += lent;
        if (!mine.empty()) {
            std::lock_guard<std::mutex> hold(leftMutex);
            left.insert(left.end(), mine.begin(), mine.end());
        }
        return true;
    };
    RowStore rows = RowStore::build(records + 1, fill);
    // The other thread may have made the last rows: their end is told too (and
    // may still stop the read).
    if (!rows.empty() && progress && !toldAll && !progress(offset + qint64(bytes), offset + qint64(bytes)))
        rows = RowStore();
    if (rows.empty()) {
        if (error)
            *error = readError < 0    ? QStringLiteral("cancelled")
                     : readError == 0 ? changedWhileRead()
                                      : systemError(readError);
        return std::nullopt;
    }
    // The rest of a file whose size is no whole number of records: read, so that
    // a file cut while it was read is known.
    int failed = 0;
    const size_t whole = records * CalcFileRecord::Size;
    if (fd >= 0 && whole < bytes && !file->readPiece(fd, offset, whole, bytes - whole, failed)) {
        if (error)
            *error = failed == 0 ? changedWhileRead() : systemError(failed);
        return std::nullopt;
    }
    file->seal();
    for (const size_t r : left)
        decode(rows[r], r);
    if (borrowed > 0) // else the bytes are let go of at once
        rows.keepAlive(file);
    if (kept)
        *kept = file;
    return rows;
}

} // namespace

std::optional<RowStore> readCalcFile(QIODevice &device, QString *error, const ReadProgress &progress,
                                     std::shared_ptr<const FileBuffer> *bytes)
{
    // A file is read whole into memory of the program's own, and its records are
    // read where they stand there; one that would take much of the memory is
    // decoded a piece at a time into rows of their own, which take less.
    if (!device.isSequential() && device.pos() >= 0 && fitsInMemory(device.size() - device.pos())) {
        QString reason;
        if (std::optional<RowStore> rows =
                readBuffered(device, static_cast<size_t>(device.size() - device.pos()), &reason, progress, bytes))
            return rows;
        if (!reason.isEmpty()) { // else there was no memory for it: read as below
            if (error)
                *error = reason;
            return std::nullopt;
        }
    }

    const qint64 total = device.isSequential() ? 0 : device.size();
    qint64 done = 0;
    RowStore rows; // grows a chunk at a time: nothing is reserved on the file's word

    // A chunk of records at a time, or the whole of a smaller file (one byte more
    // to see its end).
    qint64 chunkBytes = qint64(CalcFileRecord::RecordsPerChunk) * CalcFileRecord::Size;
    if (!device.isSequential())
        chunkBytes = std::clamp(device.size() - device.pos() + 1, qint64(CalcFileRecord::Size), chunkBytes);
    std::string buffer(static_cast<size_t>(chunkBytes), '\0');
    size_t filled = 0;
    RecordReader::Scratch scratch;
    const RecordReader reader;
    for (;;) {
        const qint64 got = device.read(buffer.data() + filled, static_cast<qint64>(buffer.size() - filled));
        if (got < 0) {
            if (error)
                *error = device.errorString();
            return std::nullopt;
        }
        filled += static_cast<size_t>(got);
        done += got;
        if (progress && got > 0 && !progress(done, total)) {
            if (error)
                *error = QStringLiteral("cancelled");
            return std::nullopt;
        }
        const size_t whole = filled / CalcFileRecord::Size;
        for (size_t k = 0; k < whole; ++k) {
            reader.decode(rows.emplace_back(), buffer.data() + k * CalcFileRecord::Size, scratch);
        }
        // Keep a partial record for the next read.
        const size_t used = whole * CalcFileRecord::Size;
        if (used > 0 && used < filled)
            std::memmove(buffer.data(), buffer.data() + used, filled - used);
        filled -= used;
        if (got == 0)
            break; // the end: whatever is left is shorter than a record
    }
    rows.emplace_back(); // the empty entry row
    return rows;
}
