#include "session/CalcSession.h"

CalcSession::CalcSession(Desktop &desktop, FileDialogs &fileDialogs, TableDialogs &tableDialogs)
    : calc(desktop), keypad(calc), files(calc, fileDialogs), table(calc, files, tableDialogs)
{
}
