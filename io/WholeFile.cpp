#include "io/WholeFile.h"

#include "io/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int RandomChars = 6; // QTemporaryFile's XXXXXX

// Removes what earlier saves of the file left: exactly our hidden names, compared
// literally and with case, and only those no running save holds locked.
void removeStale(const QDir &dir, const QString &prefix)
{
    const QFileInfoList hidden = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : hidden) {
        const QString name = file.fileName();
        if (name.size() != prefix.size() + RandomChars || !name.startsWith(prefix, Qt::CaseSensitive))
            continue;
        const QByteArray path = QFile::encodeName(file.absoluteFilePath());
        // Only a regular file is ever opened to the end (a FIFO planted there would
        // block the open) or removed, and only while its name is still that file.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(path.constData()); // its save died: the lock went with it
        ::close(fd);
    }
}

// A link in a sticky, world-writable folder (like /tmp) that belongs neither to
// us nor to the folder's owner is not followed: the kernel would refuse it too.
bool linkMayBeFollowed(const QString &link)
{
    struct stat self {
    }, folder{};
    if (::lstat(QFile::encodeName(link).constData(), &self) != 0)
        return false;
    const QString dir = QFileInfo(link).absolutePath();
    if (::stat(QFile::encodeName(dir).constData(), &folder) != 0)
        return false;
    const bool sharedSticky = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !sharedSticky || self.st_uid == ::geteuid() || self.st_uid == folder.st_uid;
}

// The file at the end of every link, or nothing when a link may not be followed
// (or the chain does not end).
std::optional<QString> realFile(const QString &path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links < 40; ++links) {
        const QFileInfo info(at);
        if (!info.isSymLink())
            return at;
        if (!linkMayBeFollowed(at))
            return std::nullopt;
        at = info.symLinkTarget();
    }
    return std::nullopt;
}

// Whether we may write the existing file, as the system says (supplementary
// groups and ACLs included). Root may write anything: a file with no write bit at
// all was made read-only on purpose and is not replaced behind its owner's back.
bool writable(const QString &path, const struct stat &st)
{
    if (::geteuid() == 0)
        return st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

void syncFolder(const QString &dir)
{
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString savingPrefix(const QString &fileName) { return u'.' + fileName + QStringLiteral(".saving-"); }

namespace {

bool failed(QString *reason, int error)
{
    if (reason)
        *reason = systemError(error ? error : EIO);
    return false;
}

} // namespace

FileStamp stampOf(const struct stat &st)
{
    return FileStamp{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size),
                     static_cast<qint64>(st.st_mtim.tv_sec), static_cast<qint64>(st.st_mtim.tv_nsec)};
}

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

std::optional<FileStamp> fileStamp(int fd)
{
    struct stat st {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return stampOf(st);
}

std::optional<QString> refusedTarget(const QString &path)
{
    struct stat st {
    };
    // stat follows links and never opens: a FIFO nobody reads is no wait here.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return std::nullopt;
    const char *what = S_ISDIR(st.st_mode)    ? QT_TRANSLATE_NOOP("WholeFile", "%1 is a folder, not a regular file")
                       : S_ISFIFO(st.st_mode) ? QT_TRANSLATE_NOOP("WholeFile", "%1 is a FIFO, not a regular file")
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)
                           ? QT_TRANSLATE_NOOP("WholeFile", "%1 is a device, not a regular file")
                       : S_ISSOCK(st.st_mode) ? QT_TRANSLATE_NOOP("WholeFile", "%1 is a socket, not a regular file")
                                              : QT_TRANSLATE_NOOP("WholeFile", "%1 is not a regular file");
    return QCoreApplication::translate("WholeFile", what).arg(QDir::toNativeSeparators(path));
}

bool replaceWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString *reason,
                      std::optional<FileStamp> *stamp, HiddenFile hidden)
{
    if (const std::optional<QString> refused = refusedTarget(path)) {
        if (reason)
            *reason = *refused;
        return false;
    }
    // Links are followed to the real file: it is replaced, the links stay.
    const std::optional<QString> real = realFile(path);
    if (!real)
        return failed(reason, EACCES);
    const QFileInfo target(*real);
    QDir dir = target.absoluteDir();
    const QString prefix = savingPrefix(target.fileName());
    // The new file keeps the old one's permissions and group, never its set-id
    // bits; a new one gets the usual permissions.
    mode_t mode = 0666;
    struct stat old {
    };
    const bool exists = ::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0;
    if (exists) {
        if (!writable(target.absoluteFilePath(), old))
            return failed(reason, EACCES);
        mode = old.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    std::unique_ptr<QTemporaryFile> made;
    for (int attempt = 0;; ++attempt) {
        made = std::make_unique<QTemporaryFile>(dir.filePath(prefix + QStringLiteral("XXXXXX")));
        errno = 0;
        if (!made->open())
            return failed(reason, errno);
        if (hidden == HiddenFile::Named)
            (void)made->fileName(); // gives the file its name now (else it has none until renamed)
        // Held while this save runs, so that another save's sweep leaves the file
        // alone. A named file exists a moment before its lock: if another save's
        // sweep took it in that moment, this save makes another.
        ::flock(made->handle(), LOCK_EX);
        // A file made without a name (O_TMPFILE, which the system reports among
        // its flags) has no link, and no sweep can take it; a named one must still
        // be linked.
        struct stat mine {
        };
        const bool unnamed =
            hidden == HiddenFile::Unnamed && (::fcntl(made->handle(), F_GETFL) & O_TMPFILE) == O_TMPFILE;
        if (unnamed || attempt == 16 || (::fstat(made->handle(), &mine) == 0 && mine.st_nlink > 0))
            break;
    }
    QTemporaryFile &temp = *made;
    if (exists && old.st_gid != ::getegid() && ::fchown(temp.handle(), static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Not a member of the old group: the file takes ours, as a new file would.
    }
    errno = 0;
    if (::fchmod(temp.handle(), mode) != 0 || !write(temp) || !temp.flush() || ::fsync(temp.handle()) != 0)
        return failed(reason, errno);
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return failed(reason, errno); // the temporary file goes when `temp` does
    temp.setAutoRemove(false);        // it is the file now
    if (stamp)
        *stamp = fileStamp(temp.handle());
    // The rename itself must survive a power cut.
    syncFolder(dir.absolutePath());
    removeStale(dir, prefix);
    return true;
}
