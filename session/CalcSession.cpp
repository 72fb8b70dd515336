/*
 * Wires one calculator to its keypad, file and table commands, keeps the totals current, and adds
 * a recovery journal and the restore offer on request.
 */
#include "session/CalcSession.h"

#include "session/Recovery.h"

CalcSession::CalcSession(Desktop &desktop, FileDialogs &fileDialogs, TableDialogs &tableDialogs)
    : calc(desktop), keypad(calc), files(calc, fileDialogs, file), table(calc, files, tableDialogs)
{
    QObject::connect(&calc, &Calculator::commandEnded, &totals, &TapeTotals::update);
}

void CalcSession::keepJournal(const QString &folder)
{
    journal = std::make_unique<Journal>(calc, file, folder);
    files.keepAlteredCells(true);
}

int CalcSession::offerRecoveries(const QString &folder)
{
    // Before keepJournal the journal is null, and a restored table's old journal is then not
    // adopted.
    return ::offerRecoveries(calc, files, file, journal.get(), folder);
}
