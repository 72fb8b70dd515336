#include "io/FileBuffer.h"

#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t HugePage = size_t(2) << 20;
constexpr int HugeOrder = 9; // 2 MB in 4 KB pages: 2^9

// The system's free memory by block size, as it is now.
std::string buddyInfo()
{
    std::string text;
    const int fd = ::open("/proc/buddyinfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < 65536;)
        text.append(buffer, size_t(n));
    ::close(fd);
    return text;
}

} // namespace

size_t FileBuffer::freeHugePages(std::string_view buddyinfo)
{
    // "Node 0, zone   Normal   3319   5272 ...": after the zone's name, the free
    // blocks of 2^0, 2^1, ... pages.
    size_t pages = 0;
    while (!buddyinfo.empty()) {
        const size_t eol = std::min(buddyinfo.find('\n'), buddyinfo.size());
        std::string_view line = buddyinfo.substr(0, eol);
        buddyinfo.remove_prefix(std::min(eol + 1, buddyinfo.size()));
        const size_t zone = line.find("zone");
        if (zone == std::string_view::npos)
            continue;
        line.remove_prefix(zone + 4);
        int field = -2; // the zone's name comes first
        for (size_t at = 0; at < line.size();) {
            while (at < line.size() && line[at] == ' ')
                ++at;
            size_t end = at;
            while (end < line.size() && line[end] != ' ')
                ++end;
            if (end == at)
                break;
            ++field;
            if (field >= HugeOrder && field < 40) {
                size_t blocks = 0;
                for (size_t i = at; i < end && line[i] >= '0' && line[i] <= '9'; ++i)
                    blocks = std::min<size_t>(blocks * 10 + size_t(line[i] - '0'), size_t(1) << 40);
                pages += blocks << (field - HugeOrder);
            }
            at = end;
        }
    }
    return pages;
}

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
    // Only from blocks free now, with room to spare for everything else running:
    // a huge page the kernel has to make by moving memory costs the open far more
    // (seconds on a 760 MB file) than the 4 KB pages' faults it saves.
    const size_t huge = (mapped - size_t(data - mapping)) / HugePage;
    if (freeHugePages(buddyInfo()) >= 2 * huge)
        ::madvise(data, huge * HugePage, MADV_HUGEPAGE); // advice only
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
