#include "session/CalcSession.h"

#include "engine/Desktop.h"

#include <QFile>
#include <new>

CalcSession::CalcSession(Desktop &desktop, FileDialogs &fileDialogs, TableDialogs &tableDialogs)
    : calc(desktop), keypad(calc), files(calc, fileDialogs), table(calc, files, tableDialogs)
{
}

void CalcSession::keepJournal(const QString &folder)
{
    journal = std::make_unique<Journal>(calc, folder);
    files.setJournal(journal.get());
}

int CalcSession::offerRecoveries(const QString &folder)
{
    Desktop &desk = calc.desktop();
    int restored = 0;
    for (Journal::Dead &dead : Journal::deadJournals(folder)) {
        QFile file(dead.path);
        std::optional<Recovered> rec;
        if (file.open(QIODevice::ReadOnly)) {
            try {
                rec = readJournal(file.readAll());
            } catch (const std::bad_alloc &) {
                rec.reset();
            }
        }
        file.close();
        if (!rec) { // no journal of ours at all: nothing to offer
            QFile::remove(dead.path);
            continue;
        }
        const QString question = QCoreApplication::translate("Recovery", "The calculator was closed without saving "
                                                                         "its table. Restore the Calculation Table "
                                                                         "from %1?")
                                     .arg(dead.time.toString(QStringLiteral("HH:mm")));
        if (desk.messageBox(question, QCoreApplication::translate("Recovery", "Restore"), Desktop::Icon::Question,
                            Desktop::Buttons::YesNo) != Desktop::Answer::Yes) {
            QFile::remove(dead.path);
            continue;
        }
        // Taking it back discards the table now shown, as opening a file would.
        if (!files.SaveFirst())
            continue;
        calc.Grid.replaceRows(std::move(rec->rows), rec->row, rec->col);
        calc.setFileName(rec->fileName);
        calc.setReadOut(rec->readOut);
        calc.setDescription(rec->description);
        calc.keys = rec->keys;
        calc.setTableChanged(true);
        // This program's journal holds the table now; only then does the old one go.
        if (journal)
            journal->sync();
        QFile::remove(dead.path);
        ++restored;
        if (rec->partial)
            desk.messageBox(QCoreApplication::translate("Recovery", "Part of the table could not be restored."),
                            QCoreApplication::translate("Recovery", "Restore"), Desktop::Icon::Exclamation,
                            Desktop::Buttons::Ok);
    }
    return restored;
}
