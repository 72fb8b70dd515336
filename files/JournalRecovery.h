#pragma once
// Taking back the tables of programs that died with unsaved changes: finding
// their journals, reading them, offering each and restoring the one taken.

#include "files/JournalFormat.h"

#include <QString>
#include <optional>

class Calculator;
class FileCommands;
class Journal;

// Offers, newest first, the tables of journals in `folder` whose program died; a
// table taken back is unsaved, and its journal goes once `journal` holds it on
// the disk. A journal that cannot be read now is said so and kept. Returns how
// many tables were taken back.
int offerRecoveries(Calculator &calc, FileCommands &files, Journal *journal, const QString &folder);

// What a journal file gives back: the rows and the state after its last whole
// command; `partial` when something after that, or the table itself, is missing.
// Nothing when the file is no journal, or holds no whole command.
struct Recovered {
    RowStore rows;
    JournalFormat::State state;
    bool partial = false;
};
std::optional<Recovered> readJournalFile(const QString &path);
