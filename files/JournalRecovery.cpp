/*
 * Offers back the tables of journals left by programs that died, and reads a single journal file
 * into rows and state. offerRecoveries walks the dead journals newest first and maps each file's
 * bytes. It scans them once to check they are a journal and to describe the last state, then asks
 * the user. On yes, it lets FileCommands save the shown table first, reads the bytes again in
 * full, and replaces the table inside one undoable command. readJournalFile does the full read
 * alone for one path and asks nothing.
 */
#include "files/JournalRecovery.h"

#include "engine/Calculator.h"
#include "engine/Desktop.h"
#include "files/FileCommands.h"
#include "files/Journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("Recovery", text); }

// A journal's bytes, mapped rather than read: a big one costs no copy.
class Mapped
{
public:
    // A negative size is clamped to 0, and a size of 0 maps nothing: data() then gives an empty
    // string and size() gives 0, so a reader sees no bytes rather than a null pointer.
    Mapped(int fd, qint64 size) : size_(size_t(std::max<qint64>(size, 0)))
    {
        if (size_ > 0) {
            void *p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            // A failed mapping keeps errno in error_ and leaves data_ null, so size() also reports
            // 0.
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
    // Copies are deleted so that each mapping is unmapped by exactly one destructor.
    Mapped(const Mapped &) = delete;
    Mapped &operator=(const Mapped &) = delete;
    const char *data() const { return data_ ? data_ : ""; }
    size_t size() const { return data_ ? size_ : 0; }
    int error() const { return error_; }

private:
    const char *data_ = nullptr;
    size_t size_;
    int error_ = 0;
};

// One row reads "1 row"; any other count is written with the locale's digit grouping, e.g. 1234 as
// "1,234 rows" in an English locale.
QString rowCount(quint32 rows) { return rows == 1 ? tr("1 row") : tr("%1 rows").arg(QLocale().toString(rows)); }

} // namespace

int offerRecoveries(Calculator &calc, FileCommands &files, Journal *journal, const QString &folder)
{
    Desktop &desk = calc.desktop();
    const auto say = [&desk](const QString &text) {
        desk.messageBox(text, tr("Restore"), Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
    };
    int restored = 0;
    for (std::unique_ptr<DeadJournal> &dead : Journal::deadJournals(folder)) {
        // The journal file's modification time, as hours and minutes, names the table in every
        // message about it.
        const QString hhmm = QLocale().toString(dead->modified().time(), QStringLiteral("HH:mm"));
        const auto unreadable = [&](const QString &reason) {
            say(tr("The unsaved table of %1 could not be read: %2. It is kept in %3.")
                    .arg(hhmm, reason, QDir::toNativeSeparators(dead->folderPath())));
            dead->keep();
        };
        // A journal that could not be opened or mapped is kept where it is, and the user is told
        // why in the system's words from strerror.
        if (dead->openError()) {
            unreadable(QString::fromLocal8Bit(std::strerror(dead->openError())));
            continue;
        }
        const Mapped bytes(dead->fd(), dead->size());
        if (bytes.error()) {
            unreadable(QString::fromLocal8Bit(std::strerror(bytes.error())));
            continue;
        }
        // This first pass with false is used here only for whether the bytes are a journal, how
        // many whole commands they hold and the last state; the rows come from the second read,
        // after the user said yes.
        const JournalFormat::Image scan = JournalFormat::read(bytes.data(), bytes.size(), false);
        if (!scan.ours) {
            unreadable(tr("it is not a journal of this program"));
            continue;
        }
        if (scan.units == 0) { // the program died before its first command was in the file
            say(tr("The unsaved table of %1 could not be restored: none of it had reached the disk.").arg(hhmm));
            dead->remove();
            continue;
        }
        const JournalFormat::State &last = scan.state;
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(last.time);
        // The count excludes the entry row, and max with 1 keeps it from wrapping round: 0 and 1
        // rows both read "0 rows", and 5 rows read "4 rows".
        const QString what = QStringLiteral("%1 (%2, %3)")
                                 .arg(QLocale().toString(when, QLocale::ShortFormat),
                                      last.fileName.isEmpty() ? tr("Untitled") : QFileInfo(last.fileName).fileName(),
                                      rowCount(std::max<quint32>(last.rows, 1) - 1));
        const QString question = tr("The calculator was closed without saving its table. Restore the Calculation "
                                    "Table from %1?")
                                     .arg(what);
        // Any answer but Yes removes the journal, so the table is not offered again.
        if (desk.messageBox(question, tr("Restore"), Desktop::Icon::Question, Desktop::Buttons::YesNo) !=
            Desktop::Answer::Yes) {
            dead->remove();
            continue;
        }
        // Taking it back lets go of the table now shown, as opening a file would.
        if (!files.SaveFirst())
            continue;
        // Reached only after SaveFirst agreed to let go of the shown table. The bytes are still
        // mapped, and the linked Calculator Files the journal builds on are read through the dead
        // journal, which can fill in a problem text.
        JournalFormat::Image image = JournalFormat::read(
            bytes.data(), bytes.size(), true, [&dead](const JournalFormat::LinkedFile &link, QString &problem) {
                return dead->readLinked(link, problem);
            });
        // Without rows the journal is kept, and the message gives the reader's own problem text
        // or, when there is none, says the journal is damaged.
        if (!image.rows) {
            say(tr("The unsaved table of %1 could not be restored: %2. It is kept in %3.")
                    .arg(hhmm, image.problem.isEmpty() ? tr("the journal is damaged") : image.problem,
                         QDir::toNativeSeparators(dead->folderPath())));
            dead->keep();
            continue;
        }
        const JournalFormat::State &s = image.state;
        {
            // Every change of the restore happens while this command lives, so it forms one undo
            // step named Restore; the table ends marked as changed, that is, unsaved.
            Calculator::Command command(calc, QT_TRANSLATE_NOOP("Undo", "Restore"));
            calc.Grid.replaceRows(std::move(*image.rows), s.row, s.col);
            calc.setFileName(s.fileName);
            calc.setReadOut(s.readOut);
            calc.setDescription(s.description);
            calc.keys = s.keys;
            files.adoptFile(s.fileName, s.fileStamp);
            calc.setTableChanged(true);
        }
        // The old journal goes once this program's journal holds the table on the
        // disk (its writer does that while the user works on).
        if (journal)
            journal->adopt(std::move(dead));
        ++restored;
        // A torn end or a damaged part still restores what was read, with one extra message.
        if (image.torn || image.damaged)
            say(tr("Part of the table could not be restored."));
        // The warning needs both a recorded stamp and one from fileStamp now; when fileStamp gives
        // nothing for the name, no message is shown.
        if (s.fileStamp && fileStamp(s.fileName) && *fileStamp(s.fileName) != *s.fileStamp)
            say(tr("The Calculator File %1 has been changed by another program since this table was opened or "
                   "saved.")
                    .arg(QDir::toNativeSeparators(s.fileName)));
    }
    return restored;
}

// The folder is opened as a directory descriptor for openJournalFile, which also fills st with the
// file's size. The function returns nothing when the folder or file cannot be opened, the bytes
// are not a journal, or no command in them is whole.
std::optional<Recovered> readJournalFile(const QString &path)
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
    // The DeadJournal serves here only to resolve linked files during the read; its time is left
    // null.
    const DeadJournal journal(dir, info.absolutePath(), name, fd, qint64(st.st_size), QDateTime());
    ::close(dir);
    const Mapped bytes(fd, qint64(st.st_size));
    JournalFormat::Image image = JournalFormat::read(
        bytes.data(), bytes.size(), true, [&journal](const JournalFormat::LinkedFile &link, QString &problem) {
            return journal.readLinked(link, problem);
        });
    if (!image.ours || image.units == 0)
        return std::nullopt;
    Recovered r;
    // partial covers a torn or damaged journal and one whose rows could not be built; in that last
    // case rows holds a single empty row.
    r.partial = image.torn || image.damaged || !image.rows;
    if (image.rows)
        r.rows = std::move(*image.rows);
    else
        r.rows.emplace_back();
    r.state = image.state;
    return r;
}
