#pragma once
// The recovery journal's recorder. While the table has unsaved changes, every
// command's changes to it (cells, rows) and the state after it (read-out,
// description, keypad, current cell, file name and stamp) are handed, as one
// unit, to a writer thread that puts them in a file of this program's own in the
// user's state folder, so that the next start after the program died can offer
// the table back. Nothing is recorded while a command is still running (a
// message box inside it included): the journal only ever holds states the
// screen showed.
//
// The journal begins with a copy of its own of the Calculator File the table
// equals (written from the bytes the table was read from), or a snapshot of the rows taken copy-on-write and written by
// the writer; when the changes outgrow that beginning, it starts over with a new snapshot, so it stays within about
// twice the table. A save that succeeded, or a table deliberately let go of, removes it.

#include "io/TableFile.h"
#include "journal/JournalFolder.h"
#include "journal/JournalFormat.h"
#include "journal/JournalWriter.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class Calculator;

class Journal : public QObject
{
    Q_OBJECT
public:
    // `file`: the file the table equals, as last opened or saved (the session's,
    // set by whoever opens and saves). Journals live in `folder` (made when first
    // needed, for the user alone).
    Journal(Calculator &calc, const TableFile &file, const QString &folder, QObject *parent = nullptr);
    ~Journal() override;

    // The program ends as it should: its journal goes.
    void discard();
    // Hands over the command that ended last and waits until it is in the file,
    // and on the disk when `durable`; false when the journal could not be written.
    bool sync(bool durable = true);
    // The journal being written; empty when the table has no unsaved change.
    QString path() const;
    // A dead program's journal whose table this one now holds: it goes once this
    // journal is on the disk, or the table is saved or let go of.
    void adopt(std::unique_ptr<DeadJournal> dead);

private:
    void touch();
    void endCommand();
    void rebase();
    void startOver(const JournalFormat::State &state, bool fromFile);
    void cannotKeep(const QString &reason);
    // What was handed over since the last start could not be written.
    bool broken() const { return writer_ && writer_->brokenStart() == startNumber_; }
    void writerFailed(const QString &reason);
    void retry();
    void letGoOfAdopted();
    JournalFormat::State state() const;

    Calculator &c_;
    const TableFile &tableFile_;
    QString folder_;
    bool disabled_ = false, told_ = false;
    QByteArray name_;
    std::unique_ptr<JournalWriter> writer_;
    QTimer idle_;                    // ends a change made outside any command
    QTimer retry_;                   // starts over after a failed write
    QByteArray unit_;                // records since the last command's end (or since clean)
    JournalFormat::CellRun cellRun_; // the cells record left open in unit_
    void newUnit()
    {
        unit_ = QByteArray();
        cellRun_ = JournalFormat::CellRun();
    }
    bool needSnapshot_ = false;    // the rows no longer follow from the file by records
    quint64 sinceStart_ = 0;       // bytes handed over since the journal began
    qint64 lastStart_ = 0;         // when the last start was handed over (ms)
    JournalFormat::State lastEnd_; // the state last handed over
    QString basePath_;             // the file the table equalled when last clean
    std::vector<std::unique_ptr<DeadJournal>> adopted_;
    quint64 startNumber_ = 0;  // of the writer's start last handed over
    quint64 adoptedUntil_ = 0; // the start that must be in place before the adopted journals go
};
