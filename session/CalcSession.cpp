#include "session/CalcSession.h"

#include "session/Recovery.h"

CalcSession::CalcSession(Desktop &desktop, FileDialogs &fileDialogs, TableDialogs &tableDialogs)
    : calc(desktop), keypad(calc), files(calc, fileDialogs), table(calc, files, tableDialogs)
{
}

void CalcSession::keepJournal(const QString &folder)
{
    // What the table equals on the disk is the File commands' to know and the journal's to read.
    journal = std::make_unique<Journal>(
        calc, [this]() -> const TableFile & { return files.tableFile(); }, folder);
    files.keepAlteredCells(true);
}

int CalcSession::offerRecoveries(const QString &folder)
{
    return ::offerRecoveries(calc, files, journal.get(), folder);
}
