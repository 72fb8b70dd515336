#include "journal/JournalWriter.h"

#include "io/StableRead.h"
#include "io/SystemError.h"
#include "journal/JournalFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <xxhash.h>

namespace {

// Writes the whole pages of `bytes` (which begin on a page boundary) straight
// from memory to the disk, past the page cache: copying a big file into the cache
// costs the process seconds of CPU, this almost none. Returns how many bytes went
// so (0 where the filesystem has no direct writes, tmpfs say); false on an error.
bool writeDirect(int fd, const char *bytes, size_t size, size_t &written)
{
    constexpr size_t Page = 4096, Piece = size_t(64) << 20;
    written = 0;
    const size_t whole = size / Page * Page;
    const int flags = ::fcntl(fd, F_GETFL);
    if (whole == 0 || reinterpret_cast<uintptr_t>(bytes) % Page != 0 || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags | O_DIRECT) != 0)
        return true;
    bool ok = true;
    while (ok && written < whole) {
        const ssize_t n = ::pwrite(fd, bytes + written, std::min(Piece, whole - written), off_t(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n > 0 && size_t(n) % Page == 0) {
            written += size_t(n);
        } else if (written == 0 && n < 0 && errno == EINVAL) {
            break; // refused: through the cache after all
        } else {
            if (n >= 0)
                errno = ENOSPC;
            ok = false;
        }
    }
    ok = ::fcntl(fd, F_SETFL, flags) == 0 && ok;
    return ok && ::lseek(fd, off_t(written), SEEK_SET) == off_t(written);
}

bool writeAll(int fd, const char *p, size_t left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// Copies `size` bytes from `from` to `to`, with the check of what was copied;
// false, with the errno in `error` (0: the file ended early), when it could not.
bool copyAndCheck(int from, int to, off_t size, quint64 &check, int &error)
{
    XXH3_state_t *state = XXH3_createState();
    bool ok = state && XXH3_64bits_reset(state) == XXH_OK;
    std::vector<char> buffer(ok ? size_t(1) << 20 : 0);
    for (off_t left = size; ok && left > 0;) {
        const ssize_t r = ::read(from, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            error = errno; // else it ended early: cut since it was read
        ok = r > 0 && XXH3_64bits_update(state, buffer.data(), size_t(r)) == XXH_OK;
        if (ok && !writeAll(to, buffer.data(), size_t(r))) {
            error = errno;
            ok = false;
        }
        left -= r > 0 ? r : 0;
    }
    if (ok)
        check = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return ok;
}

} // namespace

JournalWriter::JournalWriter(int folder, const QByteArray &name, Failed failed, Started started)
    : folder_(folder), name_(name), failed_cb_(std::move(failed)), started_cb_(std::move(started))
{
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error &e) {
        // No thread to write with (the system's limits reached): said as a failure
        // to write, and nothing waits for a writer that is not there.
        stop_ = true;
        current_ = std::numeric_limits<quint64>::max(); // every start is broken
        fail(e.code().value() ? e.code().value() : EAGAIN);
    }
}

JournalWriter::~JournalWriter()
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> hold(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    if (fd_ >= 0)
        ::close(fd_);
    ::close(folder_);
}

quint64 JournalWriter::start(JournalStart job)
{
    quint64 number;
    {
        std::lock_guard<std::mutex> hold(m_);
        if (!thread_.joinable())
            return ++starts_; // no writer: nothing is kept waiting for one
        Job j;
        j.isStart = true;
        j.number = number = ++starts_;
        j.start = std::move(job);
        queue_.push_back(std::move(j));
        ++handed_;
    }
    cv_.notify_all();
    return number;
}

void JournalWriter::append(QByteArray unit)
{
    bool wake;
    {
        std::lock_guard<std::mutex> hold(m_);
        if (!thread_.joinable())
            return;
        Job j;
        j.unit = std::move(unit);
        queue_.push_back(std::move(j));
        ++handed_;
        wake = idle_; // a writer at work finds it when it looks again
    }
    if (wake)
        cv_.notify_all();
}

bool JournalWriter::sync(bool durable)
{
    std::unique_lock<std::mutex> hold(m_);
    const quint64 target = handed_;
    if (durable)
        syncTarget_ = std::max(syncTarget_, target);
    cv_.notify_all();
    cv_.wait(hold, [&] { return (durable ? synced_ : done_) >= target || stop_ || (failed_ && done_ >= target); });
    return !failed_;
}

void JournalWriter::discard()
{
    {
        std::lock_guard<std::mutex> hold(m_);
        stop_ = discard_ = true;
        queue_.clear();
    }
    cv_.notify_all();
    if (thread_.joinable())
        thread_.join();
    removeFiles();
}

void JournalWriter::removeFiles()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    inPlace_ = false;
    for (const char *suffix : {"", ".base", ".new"})
        ::unlinkat(folder_, (name_ + suffix).constData(), 0);
}

void JournalWriter::run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastSync = Clock::now() - std::chrono::seconds(1);
    std::unique_lock<std::mutex> hold(m_);
    for (;;) {
        if (queue_.empty()) {
            const bool unsynced = fd_ >= 0 && !failed_ && synced_ < done_;
            const auto due = lastSync + std::chrono::seconds(1);
            if (unsynced && !discard_ && (stop_ || syncTarget_ > synced_ || Clock::now() >= due)) {
                const quint64 upTo = done_;
                hold.unlock();
                const bool ok = ::fdatasync(fd_) == 0 || fail(errno);
                hold.lock();
                lastSync = Clock::now();
                if (ok)
                    synced_ = std::max(synced_, upTo);
                cv_.notify_all();
                continue;
            }
            if (stop_)
                break;
            idle_ = true;
            if (unsynced)
                cv_.wait_until(hold, due);
            else
                cv_.wait(hold);
            idle_ = false;
            continue;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        if (job.isStart)
            current_ = job.number;
        hold.unlock();
        const bool isStart = job.isStart;
        const bool ok = isStart ? begin(job.start) : (failed_ || fd_ < 0 || write(job.unit));
        if (isStart && ok)
            lastStarted_ = job.number;
        job = Job(); // the snapshot's chunks are let go of here, off the user's path
        hold.lock();
        ++done_;
        if (isStart && ok)
            synced_ = done_; // a new file is on the disk before it takes the journal's name
        cv_.notify_all();
        if (isStart && ok && started_cb_) {
            hold.unlock();
            started_cb_();
            hold.lock();
        }
    }
}

bool JournalWriter::fail(int error, const QString &why)
{
    const QString reason = why.isEmpty() ? systemError(error ? error : EIO) : why;
    {
        std::lock_guard<std::mutex> hold(m_);
        error_ = reason;
        brokenStart_ = current_;
    }
    failed_ = true;
    if (failed_cb_)
        failed_cb_(reason);
    return false;
}

QString JournalWriter::error() const
{
    std::lock_guard<std::mutex> hold(m_);
    return error_;
}

bool JournalWriter::write(const QByteArray &unit)
{
    return writeAll(fd_, unit.constData(), size_t(unit.size())) || fail(errno);
}

bool JournalWriter::copyBase(const QByteArray &base, const QByteArray &copyName, const FileStamp &want,
                             struct stat &copied, quint64 &check, int &error)
{
    const int from = ::open(base.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {
    };
    error = 0; // gone, or not the file that was read
    if (from < 0)
        return false;
    // Only the file that was read, and all of it, makes the copy.
    bool copiedAll = false;
    const bool stable = ::fstat(from, &st) == 0 && S_ISREG(st.st_mode) &&
                        readStably(
                            from,
                            [&] {
                                const int to = ::openat(folder_, copyName.constData(),
                                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                                if (to < 0) {
                                    error = errno;
                                    return;
                                }
                                copiedAll = copyAndCheck(from, to, st.st_size, check, error);
                                if (copiedAll && (::fdatasync(to) != 0 || ::fstat(to, &copied) != 0)) {
                                    error = errno;
                                    copiedAll = false;
                                }
                                ::close(to);
                            },
                            want);
    ::close(from);
    return stable && copiedAll;
}

bool JournalWriter::writeBase(const FileBuffer &bytes, const QByteArray &copyName, struct stat &written)
{
    const int to = ::openat(folder_, copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0)
        return false;
    size_t direct = 0;
    const bool ok = writeDirect(to, bytes.data(), bytes.size(), direct) &&
                    writeAll(to, bytes.data() + direct, bytes.size() - direct) && ::fdatasync(to) == 0 &&
                    ::fstat(to, &written) == 0;
    const int error = errno;
    ::close(to);
    errno = error;
    return ok;
}

std::optional<JournalFormat::LinkedFile> JournalWriter::makeBase(const JournalStart &job, const QByteArray &linkName,
                                                                 int &error)
{
    // The file the table equals, as a file of the journal's own in its folder:
    // nothing another program does to the user's file (a rewrite in place
    // included) reaches it. Written from the bytes the table was read from where
    // it holds them; else copied from the file, checked against its stamp before
    // and after.
    const FileStamp &want = *job.baseStamp;
    struct stat st {
    };
    ::unlinkat(folder_, linkName.constData(), 0);
    quint64 check = 0;
    bool linked;
    if (job.baseBytes) {
        linked = writeBase(*job.baseBytes, linkName, st);
        error = linked ? 0 : errno;
        check = JournalFormat::checkBytes(job.baseBytes->data(), job.baseBytes->size());
    } else {
        linked = copyBase(QFile::encodeName(job.basePath), linkName, want, st, check, error);
    }
    if (!linked) {
        ::unlinkat(folder_, linkName.constData(), 0);
        return std::nullopt;
    }
    // What the file in the folder is now (the copy's own stamp, where it is one),
    // and the check of its bytes, which a restore compares them with.
    return JournalFormat::LinkedFile{QString::fromUtf8(linkName), stampOf(st), check};
}

bool JournalWriter::writeSnapshot(int fd, const RowStore &rows, QByteArray &unit, quint32 &crc, quint64 &bytes)
{
    using namespace JournalFormat;
    appendBegin(unit, SnapshotBase, nullptr, quint32(rows.size()));
    for (size_t first = 0; first < rows.size(); first += RowStore::ChunkRows) {
        appendSnapshotRows(unit, rows, first, std::min(RowStore::ChunkRows, rows.size() - first));
        if (unit.size() >= (4 << 20)) { // written as it goes: a snapshot of millions of rows is never whole in memory
            crc = crc32(crc, unit.constData(), size_t(unit.size()));
            bytes += quint64(unit.size());
            if (!writeAll(fd, unit.constData(), size_t(unit.size())))
                return false;
            unit.clear();
        }
    }
    bytes += quint64(unit.size());
    return true;
}

bool JournalWriter::begin(JournalStart &job)
{
    using namespace JournalFormat;
    const QByteArray newName = name_ + ".new", linkName = name_ + ".base";
    ::unlinkat(folder_, newName.constData(), 0); // a start of ours that failed
    const int fd = ::openat(folder_, newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(errno);
    ::flock(fd, LOCK_EX | LOCK_NB); // held while the program lives: the journal is not dead

    // Only the first start begins with the file; later ones (a compaction, a start
    // after a failure) snapshot the rows.
    std::optional<LinkedFile> link;
    if (!linked_ && fd_ < 0 && !job.basePath.isEmpty() && job.baseStamp) {
        int error = 0;
        link = makeBase(job, linkName, error);
        // Not written (the system says why), or changed since it was read, or
        // gone: the rows were not handed over with it, so this start cannot be made.
        if (!link && job.rows.empty()) {
            ::close(fd);
            ::unlinkat(folder_, newName.constData(), 0);
            return error ? fail(error)
                         : fail(0, QCoreApplication::translate("Journal",
                                                               "the Calculator File changed since it was read"));
        }
    }
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlinkat(folder_, newName.constData(), 0);
        if (link)
            ::unlinkat(folder_, linkName.constData(), 0);
        return fail(error);
    };

    if (!writeAll(fd, Magic.constData(), size_t(Magic.size())))
        return abandon(errno);
    QByteArray unit;
    quint32 crc = 0;
    quint64 base = 0;
    if (link) {
        appendBegin(unit, LinkedBase, &*link, 0);
        if (job.altered)
            for (const AlteredCell &a : *job.altered)
                appendCell(unit, quint32(a.row), quint8(a.col), a.text);
        unit += job.relative;
        base = quint64(link->stamp.size);
    } else if (!writeSnapshot(fd, job.rows, unit, crc, base)) {
        return abandon(errno);
    }
    unit += job.end;
    sealUnit(unit, crc);
    if (!writeAll(fd, unit.constData(), size_t(unit.size())) || ::fdatasync(fd) != 0 ||
        ::renameat(folder_, newName.constData(), folder_, name_.constData()) != 0)
        return abandon(errno);
    ::fsync(folder_);
    if (fd_ >= 0)
        ::close(fd_);
    if (linked_ && !link)
        ::unlinkat(folder_, linkName.constData(), 0);
    fd_ = fd;
    linked_ = link.has_value();
    baseBytes_ = base;
    inPlace_ = true;
    failed_ = false;
    return true;
}
