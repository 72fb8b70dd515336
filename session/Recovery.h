#pragma once
// The restore dialogue: the tables of programs that died with unsaved changes,
// found in the journal folder, offered newest first, and the one taken back
// restored as the table, with its file adopted.

#include <QString>

class Calculator;
class FileCommands;
class Journal;
struct TableFile;

// Offers the tables of journals in `folder` whose program died; a table taken
// back is unsaved, and its journal goes once `journal` holds it on the disk. A
// journal that cannot be read now is said so and kept. Returns how many tables
// were taken back.
int offerRecoveries(Calculator &calc, FileCommands &files, TableFile &file, Journal *journal, const QString &folder);
