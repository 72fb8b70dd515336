#include "files/FileCommands.h"

#include "codec/CalcFile.h"
#include "codec/CsvFile.h"
#include "engine/BusyPointer.h"
#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "files/FileDialogs.h"
#include "files/PrintJob.h"
#include "io/CalcFileReader.h"
#include "io/StableRead.h"
#include "io/SystemError.h"
#include "io/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <tuple>

bool FileCommands::SaveFirst()
{
    if (!c_.TableChanged())
        return true;
    const auto answer = c_.desktop().messageBox(tr("Save Calculator Table?"), tr(" Quillomark Save Table?"),
                                                Desktop::Icon::Question, Desktop::Buttons::YesNo);
    if (answer != Desktop::Answer::Yes)
        return true;
    // The user asked to keep the table: a cancelled Save dialog, like a failed
    // save, stops the command that would let go of it.
    return PrepareSave() && SaveGrid();
}

bool FileCommands::PrepareSave()
{
    if (c_.FileName().trimmed().isEmpty()) {
        const auto name = dialogs_.saveFileName(c_.FileName(), CalculatorFiles);
        if (!name)
            return false;
        c_.setFileName(*name);
    }
    // The old file is not deleted here: SaveGrid replaces it in one step.
    return true;
}

bool FileCommands::SaveGrid() { return saveTo(c_.FileName()); }

bool FileCommands::saveTo(const QString &path)
{
    // Another program (another copy of this one) may have written the file since
    // this table was read from it or saved to it: its work is not overwritten unasked.
    if (file_.stamp && file_.path == path) {
        const std::optional<FileStamp> now = fileStamp(path);
        if (now && *now != *file_.stamp &&
            c_.desktop().messageBox(tr("The Calculator File has been changed by another program since it was "
                                       "opened. Overwrite it?"),
                                    tr("Save"), Desktop::Icon::Question,
                                    Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
            return false;
    }
    bool ok = false;
    QString reason;
    {
        BusyPointer busy(c_.desktop());
        std::vector<AlteredCell> altered;
        std::optional<FileStamp> stamp;
        ok = replaceWholeFile(
            path,
            [this, &altered](QIODevice &file) {
                altered.clear();
                return writeCalcFile(c_.Grid, file, nullptr, keepAltered_ ? &altered : nullptr);
            },
            &reason, &stamp);
        if (ok)
            file_ = TableFile{path, stamp, std::make_shared<const std::vector<AlteredCell>>(std::move(altered)), {}};
        if (c_.Grid.Rows() > 1) {
            c_.Grid.setRow(c_.Grid.entryRow());
            c_.Grid.setCol(2);
        }
    }
    if (!ok)
        c_.desktop().failureBox(tr("The Calculator File could not be saved."), tr("Save"), reason);
    return ok;
}

bool FileCommands::LoadGrid(const QString &path)
{
    std::optional<RowStore> rows;
    std::optional<FileStamp> stamp;
    std::shared_ptr<const FileBuffer> bytes;
    bool cancelled = false;
    QString reason;
    {
        BusyPointer busy(c_.desktop());
        QFile file(path);
        const auto progress = [this, &cancelled](qint64 done, qint64 total) {
            cancelled = !dialogs_.openProgress(done, total);
            return !cancelled;
        };
        try {
            if (file.open(QIODevice::ReadOnly)) {
                const bool stable = readStably(
                    file.handle(), [&] { rows = readCalcFile(file, &reason, progress, &bytes); }, {}, &stamp);
                // A file that another program changed while it was read is half of
                // two files: refused like an unreadable one.
                if (rows && !stable) {
                    rows.reset();
                    reason = changedWhileReadText();
                }
            } else {
                reason = file.errorString();
            }
        } catch (const std::bad_alloc &) {
            rows.reset(); // a file larger than memory is refused like an unreadable one
            reason = systemError(ENOMEM);
        }
        dialogs_.endProgress();
    }
    if (!rows)
        RowStore::giveBackFreedMemory(); // what the refused table took goes back to the system
    if (cancelled)
        return false; // the user stopped it: the table stays as it was, nothing to say
    if (!rows) {
        c_.desktop().failureBox(tr("The Calculator File could not be opened."), tr("Open"), reason);
        return false;
    }
    const int entryRow = static_cast<int>(rows->size()) - 1;
    c_.Grid.replaceRows(std::move(*rows), entryRow, 2);
    file_ = TableFile{path, stamp, {}, bytes};
    return true;
}

void FileCommands::NewTable()
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "New"));
    if (SaveFirst()) {
        BusyPointer busy(c_.desktop());
        c_.setFileName(QString());
        c_.resetTable();
        c_.endCalculation();
        c_.setDescription(QString());
        c_.setTableChanged(false);
    }
    c_.desktop().setMousePointer(Desktop::DefaultPointer);
}

void FileCommands::OpenFile()
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "Open"));
    if (SaveFirst()) {
        if (const auto path = dialogs_.openFileName(c_.FileName()))
            openChosen(*path);
    }
    c_.desktop().setMousePointer(Desktop::DefaultPointer);
}

FileCommands::OpenResult FileCommands::OpenPath(const QString &path)
{
    Calculator::Command command(c_, QT_TRANSLATE_NOOP("Undo", "Open"));
    OpenResult result = OpenResult::Kept;
    if (SaveFirst())
        result = openChosen(path);
    c_.desktop().setMousePointer(Desktop::DefaultPointer);
    return result;
}

FileCommands::OpenResult FileCommands::openChosen(const QString &path)
{
    // Only an existing regular file whose name ends in "cal" (any case) is read.
    if (!isCalculatorFileName(path))
        return OpenResult::NotCalculatorFile;
    if (!QFileInfo(path).isFile())
        return OpenResult::Missing;
    if (!LoadGrid(path))
        return OpenResult::Kept;
    c_.setFileName(path);
    c_.endCalculation();
    c_.setDescription(QString());
    c_.setTableChanged(false);
    // Said to a screen reader once the command is over: what came, and how much.
    const QString name = QFileInfo(path).fileName();
    const int rows = c_.Grid.entryRow();
    c_.tell([name, rows] {
        return rows == 1 ? tr("Opened %1, 1 row").arg(name)
                         : tr("Opened %1, %2 rows").arg(name, TextLocale().toString(rows));
    });
    return OpenResult::Opened;
}

void FileCommands::SaveTable()
{
    Calculator::Command command(c_);
    if (PrepareSave() && SaveGrid())
        c_.setTableChanged(false);
    c_.desktop().setMousePointer(Desktop::DefaultPointer);
}

void FileCommands::SaveTableAs()
{
    Calculator::Command command(c_);
    const auto path = dialogs_.saveFileName(c_.FileName(), CalculatorFiles);
    const std::optional<QString> refused = path ? refusedTarget(*path) : std::nullopt;
    if (refused) // said before any question of replacing it
        c_.desktop().failureBox(tr("The Calculator File could not be saved."), tr("Save"), *refused);
    if (path && !refused) {
        const bool exists = QFileInfo::exists(*path);
        const bool replace = !exists || c_.desktop().messageBox(tr("This Calculator File already exists. Replace "
                                                                   "existing Calculator File by over writing it?"),
                                                                tr("Over Write?"), Desktop::Icon::Question,
                                                                Desktop::Buttons::YesNo) == Desktop::Answer::Yes;
        // The new name becomes the table's only once the table is in that file.
        if (replace && saveTo(*path)) {
            c_.setFileName(*path);
            c_.setTableChanged(false);
        }
    }
    c_.desktop().setMousePointer(Desktop::DefaultPointer);
}

void FileCommands::ExportCsv() { exportTable(CsvFiles, writeCsv); }

void FileCommands::exportTable(const FileType &type, const TableWriter &write)
{
    Calculator::Command command(c_);
    QString suggested; // the table's name, with the type's suffix
    if (!c_.FileName().trimmed().isEmpty()) {
        const QFileInfo named(c_.FileName());
        suggested = named.dir().filePath(named.completeBaseName() + QLatin1Char('.') + QLatin1String(type.suffix));
    }
    const auto path = dialogs_.saveFileName(suggested, type);
    if (path && mayExportTo(*path, type.titleText())) {
        QString reason;
        bool ok;
        {
            BusyPointer busy(c_.desktop());
            ok = replaceWholeFile(
                *path, [this, &write](QIODevice &file) { return write(c_.Grid, file); }, &reason);
        }
        if (!ok) {
            c_.desktop().failureBox(tr("The Calculation Table could not be exported."), type.titleText(), reason);
        } else {
            const int rows = c_.Grid.entryRow();
            c_.tell([rows] {
                return rows == 1 ? tr("Exported 1 row") : tr("Exported %1 rows").arg(TextLocale().toString(rows));
            });
        }
    }
    c_.desktop().setMousePointer(Desktop::DefaultPointer);
}

// An export never takes the place of the table's own Calculator File (by its
// name, a link or a hard link: the same file on the disk), nor of anything
// that is no regular file; over another Calculator File it asks its own
// question, whose default is No.
bool FileCommands::mayExportTo(const QString &path, const QString &caption)
{
    Desktop &desk = c_.desktop();
    if (const std::optional<QString> refused = refusedTarget(path)) {
        desk.failureBox(tr("The Calculation Table could not be exported."), caption, *refused);
        return false;
    }
    const std::optional<FileStamp> target = fileStamp(path);
    if (!target)
        return true; // a new file
    if (replacesOwnFile(path, caption))
        return false;
    const QString shown = QDir::toNativeSeparators(path);
    if (isCalculatorFileName(path))
        return desk.messageBox(tr("%1 is a Calculator File. Replace it with the exported table?").arg(shown), caption,
                               Desktop::Icon::Question, Desktop::Buttons::YesNoDefaultNo) == Desktop::Answer::Yes;
    return desk.messageBox(tr("This file already exists. Replace it by over writing it?"), tr("Over Write?"),
                           Desktop::Icon::Question, Desktop::Buttons::YesNo) == Desktop::Answer::Yes;
}

// Whether `path` is the table's own Calculator File (by its name, a link or a
// hard link: the same file on the disk), which no export or print replaces;
// said when it is.
bool FileCommands::replacesOwnFile(const QString &path, const QString &caption)
{
    const std::optional<FileStamp> target = path.isEmpty() ? std::nullopt : fileStamp(path);
    const std::optional<FileStamp> own = c_.FileName().isEmpty() ? std::nullopt : fileStamp(c_.FileName());
    if (!target || !own || own->device != target->device || own->inode != target->inode)
        return false;
    c_.desktop().messageBox(tr("%1 is the Calculator File of this table, which an export or a print may not replace.")
                                .arg(QDir::toNativeSeparators(path)),
                            caption, Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
    return true;
}

void FileCommands::PrintTable()
{
    Calculator::Command command(c_);
    auto sink = dialogs_.openPrinter();
    if (sink && replacesOwnFile(sink->outputFile(), tr("Print")))
        sink.reset();
    if (sink) {
        const bool whole = PrintJob(c_).printTable(
            *sink, [this](qint64 done, qint64 total) { return dialogs_.printProgress(done, total); });
        dialogs_.endProgress();
        // A whole print ends on the entry row, in column 2 once a row was printed.
        if (whole && c_.Grid.entryRow() > 0)
            c_.Grid.setCurrentCell(c_.Grid.entryRow(), 2);
        if (whole && sink->failed()) {
            c_.desktop().failureBox(tr("The Calculation Table could not be printed."), tr("Print"), sink->error());
        } else {
            // Said to a screen reader once the command is over.
            const int pages = sink->pagesBegun();
            c_.tell([whole, pages] {
                return whole ? (pages == 1 ? tr("Printed 1 page")
                                           : tr("Printed %1 pages").arg(TextLocale().toString(pages)))
                             : tr("Printing cancelled");
            });
        }
    }
    c_.desktop().setMousePointer(Desktop::DefaultPointer);
}

bool FileCommands::ExitProgram()
{
    Calculator::Command command(c_);
    return SaveFirst();
}
