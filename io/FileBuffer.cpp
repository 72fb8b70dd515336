#include "io/FileBuffer.h"

#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

std::shared_ptr<FileBuffer> FileBuffer::make(size_t size)
{
    if (size == 0)
        return nullptr;
    // Straight from the system, so that all of it goes back when the last row
    // lets go. In 4 KB pages: huge pages (MADV_HUGEPAGE) made opening 10M rows
    // two to three times slower (each 2 MB page is cleared whole at its fault, and
    // where memory is in pieces the fault waits while the kernel compacts it).
    const long page = ::sysconf(_SC_PAGESIZE);
    const size_t unit = page > 0 ? size_t(page) : 4096;
    const size_t mapped = (size + unit - 1) / unit * unit;
    void *m = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        return nullptr;
    char *const mapping = static_cast<char *>(m);
    return std::shared_ptr<FileBuffer>(new FileBuffer(mapping, mapped, mapping, size));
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

FileBuffer::~FileBuffer()
{
    // The pages go back a piece at a time first: that holds the process's memory
    // map only to read (a munmap of 760 MB of 4 KB pages would hold it whole for
    // tens of milliseconds, and every other thread's page faults would wait).
    constexpr size_t Piece = size_t(16) << 20;
    for (size_t at = 0; at < mapped_; at += Piece)
        ::madvise(mapping_ + at, std::min(Piece, mapped_ - at), MADV_DONTNEED);
    ::munmap(mapping_, mapped_);
}
