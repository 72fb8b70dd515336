#include "session/CalcSession.h"

#include "files/JournalRecovery.h"

CalcSession::CalcSession(Desktop &desktop, FileDialogs &fileDialogs, TableDialogs &tableDialogs)
    : calc(desktop), keypad(calc), files(calc, fileDialogs), table(calc, files, tableDialogs)
{
}

void CalcSession::keepJournal(const QString &folder)
{
    journal = std::make_unique<Journal>(calc, files, folder);
    files.keepAlteredCells(true);
}

int CalcSession::offerRecoveries(const QString &folder)
{
    return ::offerRecoveries(calc, files, journal.get(), folder);
}
