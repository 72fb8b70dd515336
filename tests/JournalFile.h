#pragma once
// Reading a journal by its name, as a restore would read it: the rows and the
// state after its last whole command; `partial` when something after that, or
// the table itself, is missing. Nothing when the file is no journal, or holds
// no whole command.

#include "journal/JournalFolder.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

struct Recovered {
    RowStore rows;
    JournalFormat::State state;
    bool partial = false;
};

inline std::optional<Recovered> readJournalFile(const QString &path)
{
    const QFileInfo info(path);
    const int dir = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return std::nullopt;
    struct stat st {
    };
    const QByteArray name = QFile::encodeName(info.fileName());
    const int fd = openJournalFile(dir, name, st);
    if (fd < 0) {
        ::close(dir);
        return std::nullopt;
    }
    const DeadJournal journal(dir, info.absolutePath(), name, fd, qint64(st.st_size), QDateTime());
    ::close(dir);
    JournalFormat::Image image = journal.read(true);
    if (!image.ours || image.units == 0)
        return std::nullopt;
    Recovered r;
    r.partial = image.torn || image.damaged || !image.rows;
    if (image.rows)
        r.rows = std::move(*image.rows);
    else
        r.rows.emplace_back();
    r.state = image.state;
    return r;
}
