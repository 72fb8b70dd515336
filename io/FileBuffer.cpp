#include "io/FileBuffer.h"

#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t HugePage = size_t(2) << 20;

} // namespace

std::shared_ptr<FileBuffer> FileBuffer::make(size_t size)
{
    if (size == 0)
        return nullptr;
    // Straight from the system, so that all of it goes back when the last row
    // lets go; on huge pages, a few hundred faults for a big file instead of a
    // few hundred thousand.
    const size_t mapped = (size + 2 * HugePage - 1) / HugePage * HugePage;
    void *m = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        return nullptr;
    char *const mapping = static_cast<char *>(m);
    char *const data =
        reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(mapping) + HugePage - 1) / HugePage * HugePage);
#ifdef MADV_HUGEPAGE
    ::madvise(data, mapped - size_t(data - mapping), MADV_HUGEPAGE); // advice only
#endif
    return std::shared_ptr<FileBuffer>(new FileBuffer(mapping, mapped, data, size));
}

bool FileBuffer::readPiece(int fd, qint64 offset, size_t at, size_t count, int &error)
{
    count = std::min(count, size_ - std::min(at, size_));
    while (count > 0) {
        const ssize_t n = ::pread(fd, data_ + at, count, off_t(offset) + off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            return false;
        }
        at += size_t(n);
        count -= size_t(n);
    }
    return true;
}

bool FileBuffer::readAll(QIODevice &device, QString &error)
{
    for (size_t done = 0; done < size_;) {
        const qint64 got = device.read(data_ + done, qint64(size_ - done));
        if (got <= 0) {
            error = got < 0 ? device.errorString() : QString();
            return false;
        }
        done += size_t(got);
    }
    return true;
}

void FileBuffer::seal() { ::mprotect(mapping_, mapped_, PROT_READ); }

FileBuffer::~FileBuffer() { ::munmap(mapping_, mapped_); }
