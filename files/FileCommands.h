#pragma once
// The File menu: New, Open, Save, Save As, Exit, with the save prompt that guards
// every command discarding the table, and the Calculator File reading and writing
// behind them.
//
// Saving replaces a file in one step (replaceWholeFile), so the old file stays whole
// until the new one is complete; a failed save says so and keeps TableChanged.
// Opening reads the whole file into a new table first and changes nothing when
// the file cannot be read.

#include <QCoreApplication>
#include <QString>

#include "io/TableFile.h"

#include <functional>
#include <memory>
#include <vector>

class CalcTable;
class Calculator;
class FileDialogs;
class QIODevice;
struct FileType;

class FileCommands
{
    Q_DECLARE_TR_FUNCTIONS(FileCommands)
public:
    // `file` is what the table equals on the disk (the session's): Open and Save
    // set it.
    FileCommands(Calculator &calc, FileDialogs &dialogs, TableFile &file) : c_(calc), dialogs_(dialogs), file_(file) {}

    // Offers to save a changed table. False when the user chose to save and the
    // save did not happen (the Save dialog cancelled, or the save failed): the
    // caller must then keep the table.
    bool SaveFirst();
    // Makes sure there is a file name; false when the Save dialog was cancelled.
    bool PrepareSave();
    // Writes the table to the current file name; false (after saying so) on failure.
    bool SaveGrid();
    // Reads `path` into the table; false (after saying so) when it cannot be read,
    // or (silently) when the user cancelled a long open.
    bool LoadGrid(const QString &path);

    void NewTable();
    void OpenFile();
    // Opens `path` as Open opens a chosen file, after the save prompt (a file
    // given on the command line or dropped on the window).
    enum class OpenResult { Opened, NotCalculatorFile, Missing, Kept };
    // Whether a name is a Calculator File's: it ends in "cal", in any case.
    static bool isCalculatorFileName(const QString &path)
    {
        return path.right(3).compare(QLatin1String("cal"), Qt::CaseInsensitive) == 0;
    }
    OpenResult OpenPath(const QString &path);
    void SaveTable();
    void SaveTableAs();
    // Writes the table to a CSV file chosen in a Save dialog, as a whole file;
    // the table, its name, its changed mark and its current cell stay as they are.
    void ExportCsv();
    // The same for a file of any type: `write` puts the table in it (false
    // when the file refused a write).
    using TableWriter = std::function<bool(const CalcTable &table, QIODevice &file)>;
    void exportTable(const FileType &type, const TableWriter &write);
    // Asks for a printer and prints every row above the entry row.
    void PrintTable();
    // True when the program may end.
    bool ExitProgram();
    // Saves note the cells a file holds in another form (for the journal).
    void keepAlteredCells(bool keep) { keepAltered_ = keep; }
    // The window is closing: true when it may close.
    bool Form_Unload() { return ExitProgram(); }

private:
    // Writes the table to `path`; false (after saying so) on failure.
    bool saveTo(const QString &path);
    // Whether an export may write `path` (asked or said where it may not,
    // under `caption`).
    bool mayExportTo(const QString &path, const QString &caption);
    bool replacesOwnFile(const QString &path, const QString &caption);
    // Open's rules for a chosen name: a missing file or a name not ending in
    // "cal" is passed over silently; Kept when reading failed (said) or was cancelled.
    OpenResult openChosen(const QString &path);

    Calculator &c_;
    FileDialogs &dialogs_;
    bool keepAltered_ = false;
    TableFile &file_;
};
