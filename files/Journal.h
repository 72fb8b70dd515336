#pragma once
// The recovery journal. While the table has unsaved changes, every change to it
// is appended to a file of this program's own in the user's state folder, with
// the read-out, the description, the keypad's state and the file name, so that
// the next start after the program died can offer the table back.
//
// A journal builds on the Calculator File the table was last opened from or
// saved to (and the cells that file holds in another form), so that its first
// change costs no more than any other; a command that rewrites the table as a
// whole (a recalculation) is followed by a snapshot of it. The keystroke only
// adds a few bytes to memory: a writer thread puts them in the file within a
// tenth of a second and on the disk at most once a second. A save that
// succeeded, or a table deliberately discarded, removes the journal.

#include "engine/KeypadState.h"
#include "engine/RowStore.h"
#include "files/CalcFile.h"
#include "files/WholeFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Calculator;
class JournalWriter;

// What a journal gives back.
struct Recovered {
    RowStore rows;
    int row = 0, col = 0;
    QString readOut, description, fileName;
    KeypadState keys;
    bool partial = false; // some of it could not be read
};

// Reads the Calculator File a journal builds on; `partial` is set where it is
// gone or changed since.
using JournalBase =
    std::function<std::optional<RowStore>(const QString &path, const std::optional<FileStamp> &stamp, bool &partial)>;
std::optional<RowStore> readJournalBase(const QString &path, const std::optional<FileStamp> &stamp, bool &partial);

// What can be read of a journal's bytes; nothing when they are no journal at all.
std::optional<Recovered> readJournal(const QByteArray &bytes, const JournalBase &base = readJournalBase);

class Journal : public QObject
{
    Q_OBJECT
public:
    // Journals live in `folder` (created when first needed); an empty folder, or
    // one that cannot be written, keeps none and says nothing.
    Journal(Calculator &calc, const QString &folder, QObject *parent = nullptr);
    ~Journal() override;

    // The user's state folder for journals ($XDG_STATE_HOME/quillocalc).
    static QString defaultFolder();

    // The table now equals this file, but for `altered` cells (after an open or a
    // save); taken as the base when the table is next declared clean.
    void setBase(const QString &path, const std::optional<FileStamp> &stamp, std::vector<AlteredCell> altered = {});
    // The program ends as it should: its journal goes.
    void discard();
    // Writes what is pending and waits until it is in the file, and on the disk
    // when `durable`.
    void sync(bool durable = true);
    // The journal being written; empty when the table has no unsaved change.
    QString path() const { return path_; }

    // Journals of programs that died, newest first, each held locked.
    struct Dead {
        QString path;
        QDateTime time;
        std::unique_ptr<QLockFile> lock;
    };
    static std::vector<Dead> deadJournals(const QString &folder);

private:
    void activate();
    void deactivate();
    void rebase();
    void flush();
    void append(const QByteArray &record);
    QByteArray stateRecord() const;

    Calculator &c_;
    QString folder_;
    bool disabled_ = false;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<JournalWriter> writer_;
    QTimer flush_;
    QByteArray head_;                       // the magic line and the base, until first written
    QByteArray pending_;                    // records since the base, or since the last flush
    bool snapshot_ = false;                 // the table was rewritten whole: the next flush writes all of it
    QByteArray lastState_;                  // the state record last written
    int rowsAfter_ = 0;                     // of an insertion under way
    int removeFirst_ = 0, removeCount_ = 0; // of a removal under way
    struct Base {
        QString path;
        std::optional<FileStamp> stamp;
        std::vector<AlteredCell> altered;
    };
    Base base_, nextBase_;
};
