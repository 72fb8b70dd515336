/*
 * Brackets a caller's read between two stamps of the same open file, and reports false when the
 * stamps differ.
 */
#include "io/StableRead.h"

#include <QCoreApplication>

bool readStably(int fd, const std::function<void()> &read, const std::optional<FileStamp> &expected,
                std::optional<FileStamp> *stamp)
{
    const std::optional<FileStamp> before = fileStamp(fd);
    if (stamp)
        *stamp = before;
    if (!before || (expected && *before != *expected))
        return false;
    read();
    // A failed second stamp compares unequal to the present first one, so it also counts as a
    // change.
    return fileStamp(fd) == before;
}

QString changedWhileReadText()
{
    return QCoreApplication::translate("FileCommands", "The file changed while it was read.");
}
