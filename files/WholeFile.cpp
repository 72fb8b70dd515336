#include "files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int RandomChars = 6; // QTemporaryFile's XXXXXX

// Removes what earlier saves of the file left: exactly our hidden names, nothing else.
void removeStale(QDir dir, const QString &prefix)
{
    const QStringList stale = dir.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : stale)
        if (name.size() == prefix.size() + RandomChars)
            dir.remove(name);
}

} // namespace

QString savingPrefix(const QString &fileName) { return u'.' + fileName + QStringLiteral(".saving-"); }

bool replaceWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QFileInfo target(path);
    // A link is followed: the file it names is replaced, the link stays.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    QDir dir = target.absoluteDir();
    const QString prefix = savingPrefix(target.fileName());
    QTemporaryFile temp(dir.filePath(prefix + QStringLiteral("XXXXXX")));
    if (!temp.open())
        return false;
    // The new file keeps the old one's permissions; a new one gets the usual ones.
    mode_t mode = 0666;
    struct stat old {
    };
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0)
        mode = old.st_mode & 07777;
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    if (::fchmod(temp.handle(), mode) != 0 || !write(temp) || !temp.flush() || ::fsync(temp.handle()) != 0)
        return false;
    if (std::rename(QFile::encodeName(temp.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return false;          // the temporary file goes when `temp` does
    temp.setAutoRemove(false); // it is the file now
    removeStale(dir, prefix);
    return true;
}
