#include "journal/Journal.h"

#include "codec/CalcFile.h"
#include "engine/Calculator.h"
#include "engine/Desktop.h"
#include "io/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr quint64 MinStartOver = 1 << 20; // a journal this small is never worth starting over
constexpr qint64 RetryMs = 1000;          // after a failed write, how often a new start is tried

} // namespace

// ---- the recorder

Journal::Journal(Calculator &calc, const TableFile &file, const QString &folder, QObject *parent)
    : QObject(parent), c_(calc), tableFile_(file), folder_(folder), disabled_(folder.isEmpty())
{
    using namespace JournalFormat;
    CalcTable &g = c_.Grid;
    connect(&g, &CalcTable::cellWritten, this, [this](int row, int col, std::string_view text) {
        appendCell(unit_, cellRun_, quint32(row), quint8(col), text);
        touch();
    });
    connect(&g, &CalcTable::rowCountSet, this, [this](int rows) {
        appendRows(unit_, quint32(rows));
        touch();
    });
    connect(&g, &CalcTable::rowsErased, this, [this](int first, int count) {
        appendRemove(unit_, quint32(first), quint32(count));
        touch();
    });
    connect(&g, &CalcTable::rowsInsertedAt, this, [this](int first, int count) {
        appendInsert(unit_, quint32(first), quint32(count));
        touch();
    });
    connect(&g, &CalcTable::rowsReplaced, this, [this] {
        newUnit(); // all of it is in the snapshot
        needSnapshot_ = true;
        touch();
    });
    connect(&g, &CalcTable::currentCellChanged, this, &Journal::touch);
    connect(&c_, &Calculator::readOutChanged, this, &Journal::touch);
    connect(&c_, &Calculator::descriptionChanged, this, &Journal::touch);
    connect(&c_, &Calculator::titleChanged, this, &Journal::touch);
    connect(&c_, &Calculator::commandEnded, this, &Journal::endCommand);
    connect(&c_, &Calculator::markedClean, this, &Journal::rebase);
    idle_.setSingleShot(true);
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, [this] {
        if (!c_.inCommand())
            endCommand();
    });
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &Journal::retry);
}

Journal::~Journal()
{
    // Not discarded: the program did not end as it should; what is there stays.
    try {
        if (idle_.isActive() && !c_.inCommand())
            endCommand();
    } catch (...) {
        // No memory for the last unit: the journal on the disk stays as it was.
    }
    writer_.reset();
}

QString Journal::path() const
{
    return writer_ && writer_->inPlace() ? QDir(folder_).filePath(QFile::decodeName(name_)) : QString();
}

void Journal::touch()
{
    // A change outside any command (typing a description, a click on the table) is one of its own.
    if (!c_.inCommand() && !disabled_)
        idle_.start();
}

JournalFormat::State Journal::state() const
{
    JournalFormat::State s;
    s.readOut = c_.ReadOut();
    s.description = c_.Description();
    s.fileName = c_.FileName();
    if (tableFile_.path == s.fileName && !s.fileName.isEmpty())
        s.fileStamp = tableFile_.stamp;
    s.row = c_.Grid.Row();
    s.col = c_.Grid.Col();
    s.keys = c_.keys;
    s.rows = quint32(c_.Grid.Rows());
    s.time = QDateTime::currentMSecsSinceEpoch();
    return s;
}

void Journal::endCommand()
{
    using namespace JournalFormat;
    idle_.stop();
    if (disabled_ || !c_.TableChanged())
        return; // the changes since the table was clean stay in unit_ until it is not
    const State s = state();
    if (!writer_) {
        startOver(s, true);
        return;
    }
    if (broken()) {
        // Nothing after the last start can be built on: the next start takes the
        // whole table, and only it is handed over until then.
        cannotKeep(writer_->error());
        const qint64 wait = lastStart_ + RetryMs - QDateTime::currentMSecsSinceEpoch();
        if (wait <= 0) {
            startOver(s, false);
        } else {
            newUnit(); // a start after a failure takes the whole table
            retry_.start(int(wait));
        }
        return;
    }
    if (needSnapshot_ || sinceStart_ > std::max(MinStartOver, writer_->baseBytes())) {
        startOver(s, false);
        return;
    }
    if (unit_.isEmpty() && s == lastEnd_)
        return;
    appendEnd(unit_, s);
    sealUnit(unit_, 0);
    sinceStart_ += quint64(unit_.size());
    writer_->append(std::move(unit_));
    newUnit();
    lastEnd_ = s;
}

void Journal::startOver(const JournalFormat::State &s, bool fromFile)
{
    if (!writer_) {
        // The folder is looked at again for every journal: it may have changed hands.
        QString problem;
        const int folder = openJournalFolder(folder_, problem);
        if (folder < 0) {
            disabled_ = true;
            cannotKeep(problem.isEmpty() ? systemError(errno) : problem);
            return;
        }
        name_ = QStringLiteral("journal-%1-%2.qcj")
                    .arg(QCoreApplication::applicationPid())
                    .arg(QDateTime::currentMSecsSinceEpoch())
                    .toUtf8();
        writer_ = std::make_unique<JournalWriter>(
            folder, name_,
            [this](const QString &reason) {
                QMetaObject::invokeMethod(
                    this, [this, reason] { writerFailed(reason); }, Qt::QueuedConnection);
            },
            [this] { QMetaObject::invokeMethod(this, &Journal::letGoOfAdopted, Qt::QueuedConnection); });
    }
    JournalStart job;
    const TableFile &file = tableFile_;
    if (fromFile && !needSnapshot_ && !basePath_.isEmpty() && file.path == basePath_ && file.stamp) {
        // On the file: no rows are shared, so no key after this copies a chunk of them.
        job.basePath = basePath_;
        job.baseStamp = file.stamp;
        job.baseBytes = file.bytes.lock();
        job.altered = file.altered; // written by the writer, off the user's path
        job.relative = unit_;
    } else {
        job.rows = c_.Grid.shareRows();
    }
    JournalFormat::appendEnd(job.end, s);
    startNumber_ = writer_->start(std::move(job));
    newUnit();
    needSnapshot_ = false;
    sinceStart_ = 0;
    lastStart_ = QDateTime::currentMSecsSinceEpoch();
    lastEnd_ = s;
}

void Journal::cannotKeep(const QString &reason)
{
    if (told_)
        return;
    told_ = true;
    c_.desktop().messageBox(
        QCoreApplication::translate("Journal", "The unsaved table cannot be kept safe: %1. Save it to keep it.")
            .arg(reason.isEmpty() ? systemError(EIO) : reason),
        QCoreApplication::translate("Journal", "Calculator"), Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
}

void Journal::writerFailed(const QString &reason)
{
    cannotKeep(reason);
    // Tried again while the table is unsaved, whether or not another command comes:
    // once there is room, the table shown is kept again.
    if (broken())
        retry_.start(int(std::clamp<qint64>(lastStart_ + RetryMs - QDateTime::currentMSecsSinceEpoch(), 0, RetryMs)));
}

void Journal::retry()
{
    // Inside a command, its end starts over.
    if (broken() && !c_.inCommand() && !disabled_ && c_.TableChanged())
        startOver(state(), false);
}

void Journal::rebase()
{
    idle_.stop();
    retry_.stop();
    if (writer_) {
        writer_->discard();
        writer_.reset();
    }
    startNumber_ = 0;
    for (auto &dead : adopted_)
        dead->remove(); // saved or let go of: those tables are not wanted back
    adopted_.clear();
    const TableFile &file = tableFile_;
    basePath_ = file.path == c_.FileName() ? file.path : QString();
    newUnit();
    // The entry row is never in a file: as it stands now, it comes first after the file.
    const int entry = c_.Grid.entryRow();
    for (int col = 0; col < CalcTable::Columns && !basePath_.isEmpty(); ++col)
        JournalFormat::appendCell(unit_, quint32(entry), quint8(col), c_.Grid.rowAt(entry).cellUtf8(col));
    needSnapshot_ = false;
    lastEnd_ = JournalFormat::State();
}

void Journal::discard()
{
    idle_.stop();
    retry_.stop();
    if (writer_) {
        writer_->discard();
        writer_.reset();
    }
    for (auto &dead : adopted_)
        dead->remove();
    adopted_.clear();
    newUnit();
}

bool Journal::sync(bool durable)
{
    if (idle_.isActive() && !c_.inCommand())
        endCommand();
    if (!writer_)
        return !c_.TableChanged();
    // Asked to be safe now: a journal that could not be written starts over at once.
    if (durable && broken() && c_.TableChanged())
        startOver(state(), false);
    const bool ok = writer_->sync(durable);
    if (!ok)
        cannotKeep(writer_->error());
    if (ok)
        letGoOfAdopted(); // a start is on the disk before it is in place
    return ok && writer_->inPlace();
}

void Journal::letGoOfAdopted()
{
    if (!writer_ || writer_->lastStarted() < adoptedUntil_)
        return;
    for (auto &dead : adopted_)
        dead->remove();
    adopted_.clear();
}

void Journal::adopt(std::unique_ptr<DeadJournal> dead)
{
    adopted_.push_back(std::move(dead));
    adoptedUntil_ = startNumber_;
    letGoOfAdopted();
}
