#pragma once
// Replacing a file in one step. The new content is written to a hidden file beside
// it, ".NAME.saving-XXXXXX", flushed to the disk, and renamed over the file only
// when complete, so a crash, a kill or a full disk leaves the old file whole.
// A save killed half-way may leave its hidden file behind; a later save of the same
// file removes such files, recognised by that exact name, unless a running save
// holds one locked.
// Links are followed to the real file, except a stranger's link in a shared sticky
// folder; the file keeps its permissions (without set-id bits) and group; a file
// nobody may write is refused; the folder is synced after the rename.

#include <QString>
#include <functional>
#include <optional>

class QIODevice;
struct stat;

// What tells one state of a file from another: which file it is, its size and
// its modification time (links followed).
struct FileStamp {
    quint64 device, inode;
    qint64 size, seconds, nanoseconds;
    bool operator==(const FileStamp &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && seconds == o.seconds &&
               nanoseconds == o.nanoseconds;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};
// What `st` says of a file, as its stamp.
FileStamp stampOf(const struct stat &st);
std::optional<FileStamp> fileStamp(const QString &path);
std::optional<FileStamp> fileStamp(int fd);

// The one rule of every write (a save, an export, a print to a file): a target
// that exists and is no regular file (a folder, a FIFO, a device, a socket), or a
// link that leads to one, is refused before anything opens it. What stands
// there, said for the user with its name ("/x/out.csv is a FIFO, not a regular
// file"); nothing when the name may be written.
std::optional<QString> refusedTarget(const QString &path);

// Writes `path` through `write`; false (nothing replaced) when any step fails,
// with the system's word for why in `reason`; a target refusedTarget refuses is
// not touched. `stamp` receives the new file's
// stamp, taken from the file written (not by its name, which another program may
// have taken since).
// Where the system can make a file without a name, the new content has none until
// it is renamed over the file (`Unnamed`); `Named` gives it its name from the
// start, as file systems without unnamed files do.
enum class HiddenFile { Unnamed, Named };
bool replaceWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString *reason = nullptr,
                      std::optional<FileStamp> *stamp = nullptr, HiddenFile hidden = HiddenFile::Unnamed);

// The hidden names a save of `fileName` writes to: the prefix, then six characters.
QString savingPrefix(const QString &fileName);
