#include "format/FileBuffer.h"

#include <QIODevice>
#include <algorithm>
#include <sys/mman.h>

namespace {

constexpr size_t HugePage = size_t(2) << 20;
constexpr qint64 Piece = qint64(16) << 20; // read at a time, between two words of progress

} // namespace

std::shared_ptr<const FileBuffer> FileBuffer::read(QIODevice &device, QString *error, const Progress &progress)
{
    const qint64 total = device.size() - device.pos();
    if (total <= 0 || device.isSequential())
        return nullptr;
    // Memory straight from the system, on huge-page boundaries where it has them
    // (a few hundred faults for a big file instead of a few hundred thousand),
    // and all of it given back when the last row lets go.
    const size_t want = static_cast<size_t>(total);
    const size_t mapped = (want + 2 * HugePage - 1) / HugePage * HugePage;
    void *m = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED)
        return nullptr;
    char *const mapping = static_cast<char *>(m);
    char *const data =
        reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(mapping) + HugePage - 1) / HugePage * HugePage);
#ifdef MADV_HUGEPAGE
    ::madvise(data, mapped - size_t(data - mapping), MADV_HUGEPAGE); // advice only
#endif
    std::shared_ptr<FileBuffer> buffer(new FileBuffer(mapping, mapped, data));
    size_t done = 0;
    while (done < want) {
        const qint64 got = device.read(data + done, std::min<qint64>(Piece, qint64(want - done)));
        if (got < 0) {
            if (error)
                *error = device.errorString();
            return nullptr;
        }
        if (got == 0)
            break; // shorter than it was: the caller's stamp tells it changed
        done += size_t(got);
        if (progress && !progress(qint64(done), total)) {
            if (error)
                *error = QStringLiteral("cancelled");
            return nullptr;
        }
    }
    buffer->size_ = done;
    // Read-only from now on: a stray write to bytes that rows borrow is a crash
    // at the fault, not a silent change of the table.
    ::mprotect(mapping, mapped, PROT_READ);
    return buffer;
}

FileBuffer::~FileBuffer() { ::munmap(mapping_, mapped_); }
