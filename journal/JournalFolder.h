#pragma once
// The folder of journals: opening it (the user's alone), finding the journals of
// programs that died, and reading one of them, the file it begins with included.
// Finding them is all the recorder and the restore dialogue share.

#include "engine/RowStore.h"
#include "journal/JournalFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

// The user's state folder for journals ($XDG_STATE_HOME/quillocalc).
QString defaultJournalFolder();

// The folder of journals, made 0700 with its missing parents; -1 (and `problem`
// said) when it cannot be used, or is not the user's alone.
int openJournalFolder(const QString &path, QString &problem);
// A file of the folder for reading: -1 unless it is a regular file (no link
// followed, never blocking on a FIFO); `st` receives what fstat says.
int openJournalFile(int folder, const QByteArray &name, struct stat &st);

// A journal of a program that died, held locked (closing it lets go of the lock).
class DeadJournal
{
public:
    DeadJournal(int folder, const QString &folderPath, const QByteArray &name, int fd, qint64 size,
                const QDateTime &modified, int openError = 0);
    ~DeadJournal();
    DeadJournal(const DeadJournal &) = delete;
    DeadJournal &operator=(const DeadJournal &) = delete;

    // Why it could not be opened (an errno), or 0.
    int openError() const { return openError_; }
    qint64 size() const { return size_; }
    QDateTime modified() const { return modified_; }
    QString path() const;
    QString folderPath() const { return folderPath_; }
    // What its bytes hold; with `rebuild`, the table too, from the file it begins
    // with in this journal's folder. `readError` receives the errno when its
    // bytes could not be read at all.
    JournalFormat::Image read(bool rebuild, int *readError = nullptr) const;
    // What `size` bytes of such a journal hold, read as above.
    JournalFormat::Image read(const char *data, size_t size, bool rebuild) const;
    // Removes the journal and the file it links to, if its name is still this file.
    void remove();
    // Puts it aside under another name, so that it is not offered again.
    void keep();

private:
    // Reads the file a journal begins with, from this journal's folder; nothing
    // (and `problem` said) when it is gone or not as it was.
    std::optional<RowStore> readLinked(const JournalFormat::LinkedFile &link, QString &problem) const;
    bool stillNamed() const;
    int folder_, fd_;
    QString folderPath_;
    QByteArray name_;
    qint64 size_;
    QDateTime modified_;
    int openError_;
};

// Journals of programs that died, newest first, each held locked; leftovers of
// journals that were being started are swept.
std::vector<std::unique_ptr<DeadJournal>> deadJournals(const QString &folder);
