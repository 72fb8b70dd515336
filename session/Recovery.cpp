#include "session/Recovery.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "files/FileCommands.h"
#include "io/SystemError.h"
#include "journal/Journal.h"
#include "journal/JournalFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct Recovery {
    Q_DECLARE_TR_FUNCTIONS(Recovery)
};

QString rowCount(quint32 rows)
{
    return rows == 1 ? Recovery::tr("1 row") : Recovery::tr("%1 rows").arg(TextLocale().toString(rows));
}

// The question for a journal whose last whole command left `last`.
QString restoreQuestion(const JournalFormat::State &last)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(last.time);
    const QString what =
        QStringLiteral("%1 (%2, %3)")
            .arg(TextLocale().toString(when, QLocale::ShortFormat),
                 last.fileName.isEmpty() ? Recovery::tr("Untitled") : QFileInfo(last.fileName).fileName(),
                 rowCount(std::max<quint32>(last.rows, 1) - 1));
    return Recovery::tr("The calculator was closed without saving its table. Restore the Calculation Table from %1?")
        .arg(what);
}

// Puts the rebuilt table and the state after its last command in place, as one
// command (Undo takes it back), unsaved.
void restore(Calculator &calc, TableFile &file, JournalFormat::Image &image)
{
    const JournalFormat::State &s = image.state;
    Calculator::Command command(calc, QT_TRANSLATE_NOOP("Undo", "Restore"));
    calc.Grid.replaceRows(std::move(*image.rows), s.row, s.col);
    calc.setFileName(s.fileName);
    calc.setReadOut(s.readOut);
    calc.setDescription(s.description);
    calc.keys = s.keys;
    // Last read from or written to that file when it was as the stamp says: a save
    // there asks before overwriting a change.
    file = TableFile{s.fileName, s.fileStamp, {}, {}};
    calc.setTableChanged(true);
}

} // namespace

int offerRecoveries(Calculator &calc, FileCommands &files, TableFile &file, Journal *journal, const QString &folder)
{
    Desktop &desk = calc.desktop();
    const auto say = [&desk](const QString &text) {
        desk.messageBox(text, Recovery::tr("Restore"), Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
    };
    int restored = 0;
    for (std::unique_ptr<DeadJournal> &dead : deadJournals(folder)) {
        const QString hhmm = TextLocale().toString(dead->modified().time(), QStringLiteral("HH:mm"));
        const auto unreadable = [&](const QString &reason) {
            say(Recovery::tr("The unsaved table of %1 could not be read: %2. It is kept in %3.")
                    .arg(hhmm, reason, QDir::toNativeSeparators(dead->folderPath())));
            dead->keep();
        };
        // Find: what the journal says of itself, without rebuilding its table.
        if (dead->openError()) {
            unreadable(systemError(dead->openError()));
            continue;
        }
        int readError = 0;
        const JournalFormat::Image scan = dead->read(false, &readError);
        if (readError) {
            unreadable(systemError(readError));
            continue;
        }
        if (!scan.ours) {
            unreadable(Recovery::tr("it is not a journal of this program"));
            continue;
        }
        if (scan.units == 0 && !scan.torn && !scan.damaged) { // no more than the magic line in it
            say(Recovery::tr("The unsaved table of %1 could not be restored: none of it had reached the disk.")
                    .arg(hhmm));
            dead->remove();
            continue;
        }
        if (scan.units == 0) { // its first unit is whole on the disk before the journal has its name
            unreadable(Recovery::tr("the journal is damaged"));
            continue;
        }
        // Ask: Restore, Discard, or (closed) ask again at the next start.
        const Desktop::Answer answer = desk.messageBox(restoreQuestion(scan.state), Recovery::tr("Restore"),
                                                       Desktop::Icon::Question, Desktop::Buttons::RestoreDiscard);
        if (answer == Desktop::Answer::Cancel)
            continue; // let go of, unlocked: offered again
        if (answer != Desktop::Answer::Yes) {
            dead->remove();
            continue;
        }
        // Taking it back lets go of the table now shown, as opening a file would.
        if (!files.SaveFirst())
            continue;
        // Restore.
        JournalFormat::Image image = dead->read(true, &readError);
        if (!image.rows) {
            const QString problem = readError                 ? systemError(readError)
                                    : image.problem.isEmpty() ? Recovery::tr("the journal is damaged")
                                                              : image.problem;
            say(Recovery::tr("The unsaved table of %1 could not be restored: %2. It is kept in %3.")
                    .arg(hhmm, problem, QDir::toNativeSeparators(dead->folderPath())));
            dead->keep();
            continue;
        }
        restore(calc, file, image);
        ++restored;
        if (image.damaged) {
            // What could be read is back; the rest stays where the user can find it.
            say(Recovery::tr("Part of the table could not be restored: the journal is damaged. It is kept in %1.")
                    .arg(QDir::toNativeSeparators(dead->folderPath())));
            dead->keep();
        } else {
            if (image.torn)
                say(Recovery::tr("Part of the table could not be restored."));
            // Adopt: the old journal goes once this program's journal holds the
            // table on the disk (its writer tells when).
            if (journal)
                journal->adopt(std::move(dead));
        }
        const JournalFormat::State &s = image.state;
        if (s.fileStamp && fileStamp(s.fileName) && *fileStamp(s.fileName) != *s.fileStamp)
            say(Recovery::tr(
                    "The Calculator File %1 has been changed by another program since this table was opened or "
                    "saved.")
                    .arg(QDir::toNativeSeparators(s.fileName)));
    }
    return restored;
}
