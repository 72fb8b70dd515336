#pragma once
// The document: one calculator and everything that works on it, wired once. The
// window, the tests, the benchmarks and the fuzz targets build one of these over
// their own desktop and reach every operation through it.

#include "engine/Calculator.h"
#include "engine/Keypad.h"
#include "files/FileCommands.h"
#include "journal/Journal.h"
#include "session/UndoHistory.h"
#include "table/TableCommands.h"
#include "table/TapeTotals.h"

#include <QCoreApplication>
#include <memory>

class Desktop;
class FileDialogs;
class TableDialogs;

class CalcSession
{
public:
    CalcSession(Desktop &desktop, FileDialogs &fileDialogs, TableDialogs &tableDialogs);
    // A desktop that answers all three seams.
    template <typename AnyDesktop> explicit CalcSession(AnyDesktop &desktop) : CalcSession(desktop, desktop, desktop) {}
    CalcSession(const CalcSession &) = delete;
    CalcSession &operator=(const CalcSession &) = delete;

    Calculator calc;
    Keypad keypad;
    // The file the table was last opened from or saved to, as it was then: set by
    // the File commands, a restore and Undo; read by the journal and saves.
    TableFile file;
    FileCommands files;
    TableCommands table;
    // The grand total and the item counts, brought up to date as each command ends.
    TapeTotals totals{calc.Grid};
    // Undo and Redo of every command.
    UndoHistory history{calc, file};
    // The recovery journal, once kept (the window keeps one; tests may).
    std::unique_ptr<Journal> journal;
    void keepJournal(const QString &folder);

    // Offers, newest first, the tables of programs that died with unsaved changes
    // (journals in `folder`); a table taken back is unsaved. Returns how many were.
    int offerRecoveries(const QString &folder);
};
