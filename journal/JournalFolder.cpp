/*
 * Finds, opens and reads the journals of programs that died, in a folder kept for the user alone.
 * openJournalFolder makes the folder's missing parts with mode 0700 and refuses one the user does
 * not own or that group or others can write. openJournalFile opens a member without following a
 * link or waiting on a FIFO. deadJournals sweeps leftovers of starts that never finished, skips
 * journals a running program still locks, and wraps each other one as a DeadJournal that keeps its
 * descriptor, and so its lock, until destroyed. A DeadJournal maps its bytes for
 * JournalFormat::read and, when rebuilding, reads the linked Calculator File from the same folder,
 * checked against the link's stamp and byte check.
 */
#include "journal/JournalFolder.h"

#include "codec/CalcFile.h"
#include "io/CalcFileReader.h"
#include "io/StableRead.h"
#include "io/SystemError.h"
#include "io/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries the exclusive lock without waiting and is true only when some other open file holds it;
// when the lock is taken, it stays with `fd` until that descriptor is closed.
bool locked(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) != 0; }

// A journal's bytes, mapped rather than read: a big one costs no copy.
class Mapped
{
public:
    // Maps only a valid descriptor with a positive size, because mmap refuses zero bytes. An empty
    // file therefore leaves data_ null with no error, and a negative size counts as zero.
    Mapped(int fd, qint64 size) : size_(size_t(std::max<qint64>(size, 0)))
    {
        if (fd >= 0 && size_ > 0) {
            void *p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p == MAP_FAILED)
                error_ = errno;
            else
                data_ = static_cast<const char *>(p);
        }
    }
    ~Mapped()
    {
        if (data_)
            ::munmap(const_cast<char *>(data_), size_);
    }
    Mapped(const Mapped &) = delete;
    Mapped &operator=(const Mapped &) = delete;
    // Callers always get a readable pointer: after a failed or empty mapping it is an empty
    // literal, with size 0.
    const char *data() const { return data_ ? data_ : ""; }
    size_t size() const { return data_ ? size_ : 0; }
    int error() const { return error_; }

private:
    const char *data_ = nullptr;
    size_t size_;
    int error_ = 0;
};

} // namespace

QString defaultJournalFolder()
{
    // An unset or relative XDG_STATE_HOME is ignored, as the XDG base directory rules ask, and
    // ~/.local/state is used instead.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/quillocalc");
}

int openJournalFolder(const QString &path, QString &problem)
{
    // cleanPath drops doubled and trailing slashes, so the slash walk below meets no empty prefix:
    // "/a//b/" becomes "/a/b".
    const QByteArray real = QFile::encodeName(QDir::cleanPath(path));
    if (!QDir::isAbsolutePath(path)) {
        problem = QCoreApplication::translate("Journal", "%1 is not a full path").arg(path);
        return -1;
    }
    // Missing folders are made for the user alone, whatever the umask.
    for (qsizetype slash = real.indexOf('/', 1);; slash = real.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? real : real.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) {
            problem = systemError(errno);
            return -1;
        }
        if (slash < 0)
            break;
    }
    // O_NOFOLLOW refuses a link as the last part and O_DIRECTORY refuses anything but a folder.
    // fstat then judges what was actually opened, not the name.
    const int fd = ::open(real.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        problem = systemError(errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    // Only the effective user may own it, and neither group nor others may write it, so that no
    // one else can add or rename files in it.
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
        ::close(fd);
        problem = QCoreApplication::translate("Journal", "the folder %1 is not yours alone").arg(path);
        return -1;
    }
    return fd;
}

int openJournalFile(int folder, const QByteArray &name, struct stat &st)
{
    // O_NONBLOCK keeps open from waiting for a FIFO's writer. Anything that is not a regular file
    // is closed and reported as EINVAL, which deadJournals tells apart from real failures to open.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The folder descriptor is duplicated so that this object outlives the one deadJournals closes.
// `fd` becomes owned; it is -1 when the journal could not be opened, with `openError` saying why.
DeadJournal::DeadJournal(int folder, const QString &folderPath, const QByteArray &name, int fd, qint64 size,
                         const QDateTime &modified, int openError)
    : folder_(::dup(folder)), fd_(fd), folderPath_(folderPath), name_(name), size_(size), modified_(modified),
      openError_(openError)
{
}

DeadJournal::~DeadJournal()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (folder_ >= 0)
        ::close(folder_);
}

QString DeadJournal::path() const { return QDir(folderPath_).filePath(QFile::decodeName(name_)); }

// Compares device and inode of the name in the folder with those of the held descriptor, so remove
// and keep act only on the file this object read, never on one that has since taken its name.
bool DeadJournal::stillNamed() const
{
    struct stat named {
    }, held{};
    if (fd_ < 0) // could not be opened: not held, and not anyone's live journal
        return true;
    return ::fstatat(folder_, name_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd_, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Failures of unlinkat are ignored; a .base left without its journal is swept by deadJournals
// later.
void DeadJournal::remove()
{
    if (!stillNamed())
        return;
    ::unlinkat(folder_, (name_ + ".base").constData(), 0);
    ::unlinkat(folder_, name_.constData(), 0);
}

void DeadJournal::keep()
{
    if (!stillNamed())
        return;
    // Once it ends in .kept it no longer matches the endings deadJournals offers, yet its .base
    // still counts as in use when leftovers are swept.
    const QByteArray kept = name_ + ".kept";
    ::renameat(folder_, name_.constData(), folder_, kept.constData());
}

std::optional<RowStore> DeadJournal::readLinked(const JournalFormat::LinkedFile &link, QString &problem) const
{
    // Every way of not finding or not opening the linked file is told the same way, as the file
    // having changed.
    const auto changed = [&problem] {
        problem = QCoreApplication::translate("Recovery", "the Calculator File it was built on has changed since");
        return std::nullopt;
    };
    const QByteArray name = QFile::encodeName(link.name);
    // Only a plain name with the journal- prefix is accepted, so a link never reaches outside this
    // journal's folder.
    if (name.contains('/') || !name.startsWith("journal-"))
        return changed();
    struct stat st {
    };
    const int fd = openJournalFile(folder_, name, st);
    if (fd < 0)
        return changed();
    QFile file;
    // With AutoCloseHandle, QFile owns fd once open succeeds; only on failure is it closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return changed();
    }
    std::optional<RowStore> rows;
    QString reason;
    int mapError = 0;
    bool damaged = false;
    // The closure both checks and parses, and its results come out through `rows`, `reason`,
    // `mapError` and `damaged`; the link's stamp is what the read must match.
    const bool stable = readStably(
        fd,
        [&] {
            if (link.check) { // a byte changed on the disk keeps the stamp: the bytes are checked too
                const Mapped bytes(fd, qint64(st.st_size));
                mapError = bytes.error();
                damaged = mapError || JournalFormat::checkBytes(bytes.data(), bytes.size()) != *link.check;
                if (damaged)
                    return;
            }
            rows = readCalcFile(file, &reason);
        },
        link.stamp);
    // A failed byte check is told before stability, as damage to the journal's own copy rather
    // than as a change.
    if (damaged) {
        problem = mapError
                      ? systemError(mapError)
                      : QCoreApplication::translate("Recovery", "the journal's copy of the Calculator File is damaged");
        return std::nullopt;
    }
    if (!stable)
        return changed(); // not the file the journal names, or written while it was read
    if (!rows)
        problem = reason;
    return rows;
}

JournalFormat::Image DeadJournal::read(bool rebuild, int *readError) const
{
    // A journal that could not be opened has fd -1, so nothing is mapped, no error is set and it
    // reads as empty bytes.
    const Mapped bytes(fd_, size_);
    if (readError)
        *readError = bytes.error();
    if (bytes.error())
        return {};
    return read(bytes.data(), bytes.size(), rebuild);
}

JournalFormat::Image DeadJournal::read(const char *data, size_t size, bool rebuild) const
{
    JournalFormat::Base base;
    // The linked file is read only when rebuilding, and only when the first command begins with a
    // link; JournalFormat::read takes its rows out of `base` when the Begin record matches it.
    if (rebuild)
        if (const std::optional<JournalFormat::LinkedFile> link = JournalFormat::linkedFile(data, size)) {
            base.link = *link;
            base.rows = readLinked(*link, base.problem);
        }
    return JournalFormat::read(data, size, rebuild, &base);
}

std::vector<std::unique_ptr<DeadJournal>> deadJournals(const QString &folder)
{
    std::vector<std::unique_ptr<DeadJournal>> dead;
    QString problem;
    // A folder that does not exist is not made: looking for journals never creates it.
    const int dir = folder.isEmpty() || !QDir(folder).exists() ? -1 : openJournalFolder(folder, problem);
    if (dir < 0)
        return dead;
    // The pattern also matches .kept and other names; the endings checked below keep only
    // journals, starts in progress and links.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("journal-*.qcj*")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &entry : names) {
        const QByteArray name = QFile::encodeName(entry);
        struct stat st {
        };
        const bool isJournal = name.endsWith(".qcj"), isNew = name.endsWith(".qcj.new");
        if (!isJournal && !isNew && !name.endsWith(".qcj.base"))
            continue;
        if (name.endsWith(".qcj.base")) {
            // A link whose journal is gone (a start that died before it was in place).
            const QByteArray journal = name.chopped(5);
            // The link stays while its stem still has a journal, a start or a kept copy; for
            // journal-x.qcj.base these are journal-x.qcj, .qcj.new and .qcj.kept.
            if (::fstatat(dir, journal.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
                ::fstatat(dir, (journal + ".new").constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
                ::fstatat(dir, (journal + ".kept").constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                ::unlinkat(dir, name.constData(), 0);
            continue;
        }
        // Links fail here with ELOOP and non-regular files with EINVAL; both are dropped below.
        const int fd = openJournalFile(dir, name, st);
        if (fd < 0) {
            // A journal of ours (never a link, a FIFO...) that cannot be read now is told of, not lost.
            const int error = errno;
            if (isJournal && error != ELOOP && error != EINVAL &&
                ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                dead.push_back(std::make_unique<DeadJournal>(dir, folder, name, -1, qint64(st.st_size),
                                                             QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec), error));
            continue;
        }
        // A lock of a program that still runs holds; one whose program died does not.
        if (st.st_uid != ::geteuid() || locked(fd)) {
            ::close(fd);
            continue;
        }
        if (isNew) { // a start that died before it was in place: the journal it was to replace holds the table
            ::unlinkat(dir, name.constData(), 0);
            ::close(fd);
            continue;
        }
        // Milliseconds are kept so that journals written within the same second still sort newest
        // first.
        const QDateTime modified =
            QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).addMSecs(st.st_mtim.tv_nsec / 1000000);
        // The descriptor is handed over still locked, so another running instance finds it locked
        // and does not offer the same journal.
        dead.push_back(std::make_unique<DeadJournal>(dir, folder, name, fd, qint64(st.st_size), modified));
    }
    ::close(dir);
    // Unreadable journals carry whole seconds only, and sort by those.
    std::sort(dead.begin(), dead.end(), [](const auto &a, const auto &b) { return a->modified() > b->modified(); });
    return dead;
}
