#include "format/MappedFile.h"

#include "engine/Background.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int> heldFiles{0};

// Filesystems on this machine's own disks or memory, where a lease holds off
// every writer. A network filesystem's lease is this machine's alone, and a
// user-space one may not keep it: their files are read as usual.
bool localFilesystem(int fd)
{
    struct statfs fs {
    };
    if (::fstatfs(fd, &fs) != 0)
        return false;
    static const unsigned long local[] = {
        0xEF53,     // ext2, ext3, ext4
        0x58465342, // xfs
        0x9123683E, // btrfs
        0x01021994, // tmpfs
        0x858458F6, // ramfs
        0xF2F52010, // f2fs
        0x794C7630, // overlay
        0x3153464A, // jfs
        0x52654973, // reiserfs
        0x2FC12FC1, // zfs
        0xCA451A4E, // bcachefs
        0x3434,     // nilfs
        0x4D44,     // fat
        0x2011BAB0, // exfat
        0x7366746E, // ntfs3
        0x482B,     // hfs+
    };
    for (const unsigned long type : local)
        if (static_cast<unsigned long>(fs.f_type) == type)
            return true;
    return false;
}

constexpr size_t Piece = size_t(16) << 20;                    // copied and swapped in at a time
constexpr int WaitMs = 200, GiveUpAfter = 45 * 1000 / WaitMs; // the system's usual lease-break time

size_t pageSize()
{
    static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

} // namespace

int MappedFile::held() { return heldFiles; }

MappedFile::MappedFile(int lease, char *data, size_t size) : lease_(lease), data_(data), size_(size) { ++heldFiles; }

std::shared_ptr<const MappedFile> MappedFile::map(int fd)
{
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || !localFilesystem(fd))
        return nullptr;
    // The copy takes as much memory as the file, rows that borrow from it a fifth
    // more: a file that would take much of the memory is read into rows of their
    // own, which take less.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    if (pages > 0 && static_cast<unsigned long long>(st.st_size) / pageSize() > static_cast<unsigned long>(pages) / 4)
        return nullptr;
    // A lease belongs to the open file: this one is ours, and so is its signal. A
    // lease broken sends it; left to its default, SIGIO would end the program,
    // while SIGURG is ignored (the writer simply waits for the copy).
    const int lease = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lease < 0)
        return nullptr;
    if (::fcntl(lease, F_SETSIG, SIGURG) != 0 || ::fcntl(lease, F_SETLEASE, F_RDLCK) != 0) {
        ::close(lease);
        return nullptr;
    }
    // The size once no one can change it; a file changed before that is seen by
    // its reader's own check of the file's stamp.
    struct stat now {
    };
    void *data = MAP_FAILED;
    if (::fstat(lease, &now) == 0 && now.st_size > 0)
        data = ::mmap(nullptr, static_cast<size_t>(now.st_size), PROT_READ, MAP_PRIVATE, lease, 0);
    if (data == MAP_FAILED) {
        ::fcntl(lease, F_SETLEASE, F_UNLCK);
        ::close(lease);
        return nullptr;
    }
    std::shared_ptr<MappedFile> file(
        new MappedFile(lease, static_cast<char *>(data), static_cast<size_t>(now.st_size)));
    file->self_ = file;
    return file;
}

void MappedFile::prefault(size_t from, size_t bytes) const
{
#ifdef MADV_POPULATE_READ
    from = std::min(from, size_);
    bytes = std::min(bytes, size_ - from);
    const size_t start = from / pageSize() * pageSize();
    if (bytes > 0) // advice only: a kernel without it reads the pages as they are touched
        ::madvise(data_ + start, from + bytes - start, MADV_POPULATE_READ);
#else
    (void)from;
    (void)bytes;
#endif
}

void MappedFile::copyInBackground() const
{
    Background::post([weak = self_] {
        // Each piece holds the file alive only while it is copied: a file let go of
        // meanwhile is not copied further. Without memory for a piece the copy
        // waits and tries again, for as long as the system lets a lease hold off
        // a writer; then the file stays as it is, leased until it is let go of.
        for (int waits = 0; waits < GiveUpAfter;) {
            const std::shared_ptr<MappedFile> f = weak.lock();
            if (!f || f->lease_ < 0)
                return;
            if (f->copyIn()) {
                waits = 0;
            } else {
                ++waits;
                std::this_thread::sleep_for(std::chrono::milliseconds(WaitMs));
            }
        }
    });
}

bool MappedFile::copyIn()
{
    const size_t at = copiedBytes_;
    const size_t bytes = std::min(Piece, (size_ - at + pageSize() - 1) / pageSize() * pageSize());
    void *piece = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (piece != MAP_FAILED) {
        std::memcpy(piece, data_ + at, std::min(bytes, size_ - at));
        // The copy takes the pages' place in one step: a reader sees the file's
        // bytes or the same bytes of ours, never a hole.
        if (::mprotect(piece, bytes, PROT_READ) == 0 &&
            ::mremap(piece, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, data_ + at) != MAP_FAILED) {
            copiedBytes_ = at + bytes;
        } else {
            ::munmap(piece, bytes);
        }
    }
    if (copiedBytes_ == at)
        return false; // no memory for the piece now
    if (copiedBytes_ >= size_)
        letGoOfLease();
    return true;
}

void MappedFile::letGoOfLease()
{
    ::fcntl(lease_, F_SETLEASE, F_UNLCK);
    ::close(lease_);
    lease_ = -1;
}

MappedFile::~MappedFile()
{
    --heldFiles;
    ::munmap(data_, size_);
    if (lease_ >= 0)
        letGoOfLease();
}
