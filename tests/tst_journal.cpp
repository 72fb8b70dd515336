// The recovery journal: after every action of random sessions it reads back as
// the table, read-out, description, keypad state and file name on the screen; a
// table without unsaved changes has none; a dead program's journal is offered
// and taken back, a live one's never; cut anywhere, a journal gives a state that
// was shown or says that part is missing; what cannot be written, read or
// trusted is said, and no table is lost for it.

#include "RandomSession.h"
#include "SessionFixture.h"

#include "JournalFile.h"
#include "io/SystemError.h"
#include "journal/Journal.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Answer = Desktop::Answer;

QStringList rowsOf(RowStore &&rows)
{
    CalcTable t;
    t.replaceRows(std::move(rows), 0, 0);
    return tableRows(t);
}

// What the screen shows, as a journal records it.
QString shown(const QStringList &rows, const JournalFormat::State &s)
{
    QStringList all = rows;
    all << s.readOut << s.description << s.fileName << QString::number(int(s.keys.State))
        << QString::number(s.keys.OperandCount) << s.keys.RunningResult.toText() << s.keys.PendingOperator.toText()
        << s.keys.EnteredNumber.toText();
    return all.join(u'|');
}

// A file size limit makes every write past it fail as a full disk does.
struct DiskFull {
    rlimit old{};
    explicit DiskFull(rlim_t bytes = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit now = old;
        now.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~DiskFull() { ::setrlimit(RLIMIT_FSIZE, &old); }
};

// A program that keeps its journal in `folder` keys `before`, saves to `cal`
// where one is named, keys `after`, and dies once its journal holds what it
// showed: that journal's path (empty when it never did).
QString deadJournal(const QString &folder, const QString &before, const QString &cal, const QString &after)
{
    Fixture dead;
    dead.session.keepJournal(folder);
    dead.keys(before);
    if (!cal.isEmpty()) {
        dead.desk.files.push_back(cal);
        dead.files.SaveTable();
    }
    dead.keys(after);
    const auto held = [&] {
        const QString path = dead.session.journal->path();
        const std::optional<Recovered> back = path.isEmpty() ? std::nullopt : readJournalFile(path);
        return back && back->state.rows == quint32(dead.calc.Grid.Rows());
    };
    return QTest::qWaitFor(held, 5000) ? dead.session.journal->path() : QString();
}

} // namespace

class tst_Journal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); } // as the program's main() does
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Read back at any moment, the journal is what the screen shows.
    void journalHoldsWhatIsShown_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
    }
    void journalHoldsWhatIsShown()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // Files in memory where there is a tmpfs: the saves' syncs then cost nothing.
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        for (quint32 seed = 1; seed <= 150; ++seed) {
            QTemporaryDir dir(base + QStringLiteral("/tst_journal-XXXXXX"));
            Fixture f;
            f.session.keepJournal(dir.filePath(QStringLiteral("journals")));
            Journal &journal = *f.session.journal;
            int step = 0;
            randomSession(f, dir.path(), seed, 60, [&] {
                ++step;
                journal.sync(false);
                const QString where = QStringLiteral("seed %1, step %2").arg(seed).arg(step);
                if (journal.path().isEmpty()) {
                    QVERIFY2(!f.calc.TableChanged(), qPrintable(where + ": unsaved, and no journal"));
                    return;
                }
                std::optional<Recovered> back = readJournalFile(journal.path());
                QVERIFY2(back && !back->partial, qPrintable(where));
                QCOMPARE(rowsOf(std::move(back->rows)), tableRows(f.calc.Grid));
                QCOMPARE(back->state.readOut, f.calc.ReadOut());
                QCOMPARE(back->state.description, f.calc.Description());
                QCOMPARE(back->state.fileName, f.calc.FileName());
                QVERIFY2(back->state.keys == f.calc.keys, qPrintable(where));
            });
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A table read from a file of several pages: the journal's base is that file's
    // bytes, written straight to the disk where it allows (past the page cache),
    // the last part page through the cache; read back, it is the table shown.
    void baseOfSeveralPages()
    {
        QTemporaryDir dir; // on the disk, not in a tmpfs
        const QString path = dir.filePath(QStringLiteral("pages.cal"));
        QByteArray bytes;
        for (int r = 0; r < 301; ++r) // 22,876 bytes: five whole pages and a part
            bytes += QByteArray("Row " + QByteArray::number(r)).leftJustified(35, ' ') +
                     QByteArray::number(r).leftJustified(20, ' ') + QByteArray(" + ").leftJustified(20, ' ') + '\r';
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        out.close();
        Fixture f;
        f.session.keepJournal(dir.filePath(QStringLiteral("journals")));
        QCOMPARE(f.files.OpenPath(path), FileCommands::OpenResult::Opened);
        runKeys(f.calc, f.session.keypad, QStringLiteral("7="));
        QVERIFY(f.session.journal->sync(false));
        std::optional<Recovered> back = readJournalFile(f.session.journal->path());
        QVERIFY(back && !back->partial);
        QCOMPARE(rowsOf(std::move(back->rows)), tableRows(f.calc.Grid));
        QCOMPARE(tableRows(f.calc.Grid).size(), 304);
    }

    // A dead program's journal is offered, newest first; Yes takes the table back
    // unsaved, No lets it go; a live program's journal is never offered; what a
    // damaged journal still holds is offered with one line about the rest.
    void offers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("cutBytes"); // taken off the journal's end
        QTest::newRow("Yes") << int(Answer::Yes) << 0;
        QTest::newRow("No") << int(Answer::No) << 0;
        QTest::newRow("closed") << int(Answer::Cancel) << 0;
        QTest::newRow("Yes, torn at the end") << int(Answer::Yes) << 5;
    }
    void offers()
    {
        QFETCH(int, answer);
        QFETCH(int, cutBytes);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("journals"));
        QStringList shown;
        QString journalPath;
        {
            auto dead = std::make_unique<Fixture>();
            dead->session.keepJournal(folder);
            dead->keys("{Lunch}12.5+7.25=");
            shown = tableRows(dead->calc.Grid);
            dead->session.journal->sync();
            journalPath = dead->session.journal->path();
            // The program still runs: its journal is not offered.
            Fixture other;
            QCOMPARE(other.session.offerRecoveries(folder), 0);
            QVERIFY(other.desk.messages.empty());
        } // it dies: nothing discards its journal
        QVERIFY(QFile::exists(journalPath));
        if (cutBytes) {
            QFile f(journalPath);
            QVERIFY(f.resize(f.size() - cutBytes));
        }
        Fixture f;
        f.session.keepJournal(folder);
        f.desk.answers.push_back(Answer(answer));
        const int restored = f.session.offerRecoveries(folder);
        QCOMPARE(restored, answer == int(Answer::Yes) ? 1 : 0);
        // The old journal goes once this one holds the table: the writer tells.
        QTRY_VERIFY_WITH_TIMEOUT(answer != int(Answer::Yes) || !QFile::exists(journalPath), 5000);
        QVERIFY(f.desk.messageLog().at(0).startsWith(
            QStringLiteral("The calculator was closed without saving its table. Restore the Calculation Table from ")));
        QVERIFY2(cutBytes || f.desk.messageLog().at(0).contains(QStringLiteral(" (Untitled, 3 rows)?|")),
                 qPrintable(f.desk.messageLog().at(0))); // date, time, file and rows tell journals apart
        QCOMPARE(f.desk.messageLog().size(), cutBytes ? 2 : 1);
        if (cutBytes)
            QCOMPARE(f.desk.messages.back().text, QStringLiteral("Part of the table could not be restored."));
        if (answer == int(Answer::Cancel)) { // kept, and offered again at the next start
            QVERIFY(QFile::exists(journalPath));
            QCOMPARE(f.calc.Grid.Rows(), 1);
            Fixture again;
            again.desk.answers.push_back(Answer::No);
            QCOMPARE(again.session.offerRecoveries(folder), 0);
            QCOMPARE(again.desk.messageLog().size(), 1);
            QVERIFY(!QFile::exists(journalPath));
            return;
        }
        QVERIFY(!QFile::exists(journalPath));
        if (answer == int(Answer::Yes)) {
            if (!cutBytes) {
                QCOMPARE(tableRows(f.calc.Grid), shown);
                QCOMPARE(f.calc.ReadOut(), QStringLiteral("19.75"));
                QCOMPARE(f.calc.Description(), QString());
            }
            QVERIFY(f.calc.TableChanged());
            QVERIFY(!f.session.journal->path().isEmpty());
        } else {
            QCOMPARE(f.calc.Grid.Rows(), 1);
            QVERIFY(f.session.journal->path().isEmpty());
        }
        // Saved, the table has no journal left.
        if (answer == int(Answer::Yes)) {
            f.desk.files.push_back(dir.filePath(QStringLiteral("back.cal")));
            f.files.SaveTable();
            QVERIFY(f.session.journal->path().isEmpty());
            QVERIFY(QDir(folder).entryList({QStringLiteral("*.qcj")}, QDir::Files).isEmpty());
        }
    }

    // The state folder full, then roomy again: every command the screen showed
    // reaches the journal once there is room, in order, and on its own (nothing
    // calls sync); the failure is said once, with the system's reason.
    void fullThenRoom_data()
    {
        QTest::addColumn<bool>("startedFirst"); // the journal was on the disk before the folder filled
        QTest::addColumn<int>("whileFull");     // commands while no byte could be written
        for (const bool started : {false, true})
            for (const int n : {1, 10, 100})
                QTest::addRow("%s, %d while full", started ? "started" : "from the file", n) << started << n;
    }
    void fullThenRoom()
    {
        QFETCH(bool, startedFirst);
        QFETCH(int, whileFull);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("journals"));
        const QString cal = dir.filePath(QStringLiteral("big.cal"));
        QStringList screen;
        QString journalPath;
        {
            Fixture f;
            f.session.keepJournal(folder);
            f.keys(QStringLiteral("1+").repeated(1000) + "=");
            f.desk.files.push_back(cal);
            f.files.SaveTable(); // the next journal begins with a copy of this file
            if (startedFirst) {
                f.keys("1+");
                QTRY_VERIFY_WITH_TIMEOUT(!f.session.journal->path().isEmpty(), 5000);
            }
            {
                DiskFull full(startedFirst ? rlim_t(QFileInfo(f.session.journal->path()).size() + 100) : 1000);
                for (int i = 0; i < whileFull; ++i)
                    f.keys(QString(QStringLiteral("57=*8+")[i % 6]));
                QTRY_VERIFY_WITH_TIMEOUT(!f.desk.messageLog().filter("cannot be kept safe").isEmpty(), 5000);
            }
            const QStringList said = f.desk.messageLog().filter(QStringLiteral("cannot be kept safe"));
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].contains(systemError(EFBIG)), qPrintable(said[0])); // the system's word, nothing else
            f.keys("*3=");
            screen = tableRows(f.calc.Grid);
            const auto onDisk = [&] {
                const QString path = f.session.journal->path();
                std::optional<Recovered> back = path.isEmpty() ? std::nullopt : readJournalFile(path);
                return back && !back->partial && rowsOf(std::move(back->rows)) == screen &&
                       back->state.readOut == f.calc.ReadOut();
            };
            QTRY_VERIFY_WITH_TIMEOUT(onDisk(), 5000);
            journalPath = f.session.journal->path();
        } // killed
        Fixture back;
        back.desk.answers.push_back(Answer::Yes);
        QCOMPARE(back.session.offerRecoveries(folder), 1);
        QCOMPARE(tableRows(back.calc.Grid), screen);
        QCOMPARE(back.desk.messageLog().size(), 1); // the question alone: nothing is missing
    }

    // Restored, worked on and killed again: the next start asks once, for the
    // newest table; the journal taken over went as soon as the new one held the
    // table on the disk.
    void crashAfterRestore_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QString>("after"); // keys after the restore
        QTest::newRow("untitled") << false << "4+5=";
        QTest::newRow("untitled, no key after") << false << "";
        QTest::newRow("from a file") << true << "4+5=";
        QTest::newRow("from a file, a delete after") << true << "d";
        QTest::newRow("from a file, an entry deleted after") << true << "e";
    }
    void crashAfterRestore()
    {
        QFETCH(bool, fromFile);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("journals"));
        const QString first =
            deadJournal(folder, "10+20=", fromFile ? dir.filePath(QStringLiteral("t.cal")) : QString(), "1+2=");
        QVERIFY(!first.isEmpty());
        QStringList screen;
        {
            Fixture second;
            second.session.keepJournal(folder);
            second.desk.answers.push_back(Answer::Yes);
            QCOMPARE(second.session.offerRecoveries(folder), 1);
            if (after == "d") {
                second.select(0);
                second.desk.answers.push_back(Answer::Yes);
                second.table.DeleteCalc();
            } else if (after == "e") {
                second.select(0);
                second.table.DeleteEntry();
                QCOMPARE(second.calc.told(), QStringLiteral("Entry deleted"));
            } else {
                second.keys(after);
            }
            screen = tableRows(second.calc.Grid);
            QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(first), 5000);
            const QString path = second.session.journal->path();
            QTRY_VERIFY_WITH_TIMEOUT(readJournalFile(path) && rowsOf(std::move(readJournalFile(path)->rows)) == screen,
                                     5000);
        }
        Fixture third;
        third.desk.answers = {Answer::Yes, Answer::Yes};
        QCOMPARE(third.session.offerRecoveries(folder), 1);
        QCOMPARE(third.desk.messageLog().size(), 1);
        QCOMPARE(tableRows(third.calc.Grid), screen);
    }

    // A journal changed on the disk after it was written (a byte of any unit, or
    // of its copy of the file with the copy's time kept) is said, never restored
    // as another table and never deleted: damage in its first unit or its copy
    // gives nothing back, damage further on gives back the commands before it.
    void damageIsSaidAndKept_data()
    {
        QTest::addColumn<QString>("target"); // the journal, or its base
        QTest::newRow("first unit") << "";
        QTest::newRow("base") << ".base";
    }
    void damageIsSaidAndKept()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("journals"));
        const QString journal =
            deadJournal(folder, "{Office}12.5+7.25=", dir.filePath(QStringLiteral("t.cal")), "{Lunch}4+");
        QVERIFY(!journal.isEmpty());
        QVERIFY(QFile::exists(journal + ".base"));
        QFile file(journal + target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray whole = file.readAll();
        struct stat st {
        };
        QVERIFY(::fstat(file.handle(), &st) == 0);
        const auto put = [&](qsizetype at, char byte) {
            QVERIFY(file.seek(at) && file.write(&byte, 1) == 1 && file.flush());
            const timespec times[2] = {st.st_atim, st.st_mtim}; // the time kept: the stamp stays as it was
            QVERIFY(::futimens(file.handle(), times) == 0);
        };
        qsizetype firstEnd = whole.size(); // where the first unit ends, for the journal
        for (qsizetype cut = 0; target.isEmpty() && cut <= whole.size(); ++cut)
            if (JournalFormat::read(whole.constData(), size_t(cut), false).units == 1) {
                firstEnd = cut;
                break;
            }
        QVERIFY(firstEnd < whole.size() || !target.isEmpty());
        for (qsizetype at = target.isEmpty() ? JournalFormat::Magic.size() : 0; at < whole.size(); ++at) {
            put(at, char(whole[at] ^ 0x20));
            Fixture f;
            f.desk.answers = {Answer::Yes, Answer::Yes};
            f.session.offerRecoveries(folder);
            const QStringList log = f.desk.messageLog();
            const QString where = QStringLiteral("byte %1: ").arg(at) + log.join(u'\n');
            const bool kept = QFile::exists(journal + ".kept");
            if (at < firstEnd) {
                QVERIFY2(kept && log.filter(QStringLiteral("damaged. It is kept in ")).size() == 1, qPrintable(where));
                QVERIFY2(f.calc.Grid.Rows() == 1, qPrintable(where)); // nothing restored of it
            } else { // what came before is back, and the rest is said missing (where it looks cut, not kept)
                QVERIFY2(log.filter(QStringLiteral("Part of the table could not be restored")).size() == 1,
                         qPrintable(where));
                QVERIFY2(f.calc.Grid.Rows() > 1, qPrintable(where));
            }
            QVERIFY2(!kept || QFile::rename(journal + ".kept", journal), qPrintable(where));
            QVERIFY(QFile::exists(journal) && QFile::exists(journal + ".base"));
            put(at, whole[at]);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Cut at every byte (a power cut), each journal of random sessions gives a
    // state that was on the screen, or says that part is missing; never a silent
    // half. A byte changed anywhere never crashes the reader.
    void everyCutGivesAShownState()
    {
        int cuts = 0, silentNeverShown = 0, told = 0;
        for (quint32 seed = 1; seed <= 60; ++seed) {
            QTemporaryDir dir;
            Fixture f;
            f.session.keepJournal(dir.filePath(QStringLiteral("journals")));
            QSet<QString> states;
            const auto record = [&] {
                f.session.journal->sync(false);
                JournalFormat::State s;
                s.readOut = f.calc.ReadOut(), s.description = f.calc.Description(), s.fileName = f.calc.FileName();
                s.keys = f.calc.keys;
                states.insert(shown(tableRows(f.calc.Grid), s));
            };
            randomSession(f, dir.path(), seed, 40, record);
            f.keys("5");
            record();
            f.keys("+");
            record();
            QVERIFY(f.session.journal->sync(false));
            const QString path = f.session.journal->path();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray whole = file.readAll();
            const QFileInfo info(path);
            const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
            const DeadJournal journal(folder, info.absolutePath(), QFile::encodeName(info.fileName()),
                                      ::dup(file.handle()), whole.size(), QDateTime());
            ::close(folder);
            for (qsizetype cut = 0; cut <= whole.size(); ++cut, ++cuts) {
                JournalFormat::Image image = journal.read(whole.constData(), size_t(cut), true);
                QVERIFY(image.ours);
                if (image.units == 0 || image.torn || image.damaged || !image.rows) {
                    ++told; // said: none of it, or part of it, could be restored
                    continue;
                }
                if (!states.contains(shown(rowsOf(std::move(*image.rows)), image.state)))
                    ++silentNeverShown;
            }
            QByteArray changed = whole;
            for (qsizetype at = 0; at < whole.size(); at += 7) {
                changed[at] = char(changed[at] ^ 0x5A);
                journal.read(changed.constData(), size_t(changed.size()), true);
            }
        }
        qInfo("%d cuts: %d said part of the table was missing, %d silent states never shown", cuts, told,
              silentNeverShown);
        QCOMPARE(silentNeverShown, 0);
    }

    // What cannot be written, read or trusted is said once, and the table that
    // was to be restored is never deleted for it.
    void failuresAreSaidAndNothingIsLost_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("said");
        QTest::newRow("disk full while typing") << "full"
                                                << "The unsaved table cannot be kept safe: ";
        QTest::newRow("disk full on restore") << "full restore"
                                              << "The unsaved table cannot be kept safe: ";
        QTest::newRow("folder others may write") << "foreign"
                                                 << "The unsaved table cannot be kept safe: ";
        QTest::newRow("no journal of ours") << "garbage"
                                            << "The unsaved table of ";
        QTest::newRow("a FIFO among journals") << "fifo"
                                               << "";
        // The journal holds a copy of its own: the table comes back, and the user
        // hears that the file is not what it was.
        QTest::newRow("file changed in place") << "changed in place"
                                               << "The Calculator File ";
        QTest::newRow("file replaced, then saved") << "replaced"
                                                   << "The Calculator File ";
        QTest::newRow("file on another file system") << "copied"
                                                     << "The calculator was closed without saving";
    }
    void failuresAreSaidAndNothingIsLost()
    {
        QFETCH(QString, failure);
        QFETCH(QString, said);
        QTemporaryDir dir, memory(QStringLiteral("/dev/shm/tst_journal-XXXXXX"));
        // The journals in memory, the file on the disk: no link between them, a copy.
        const QString folder =
            (failure == "copied" && memory.isValid() ? memory : dir).filePath(QStringLiteral("journals"));
        const QString cal = dir.filePath(QStringLiteral("t.cal"));
        QStringList before;
        {
            Fixture dead;
            dead.session.keepJournal(folder);
            dead.keys("12+30=");
            dead.desk.files.push_back(cal);
            dead.files.SaveTable();
            dead.keys("7*6=");
            if (failure == "full" || failure == "foreign") {
                if (failure == "foreign") {
                    dead.desk.answers.push_back(Answer::No);
                    dead.files.NewTable();
                    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0777) == 0);
                }
                DiskFull full;
                dead.keys("1+");
                dead.session.journal->sync(false);
                QCOMPARE(dead.desk.messageLog().filter(said).size(), 1);
                QVERIFY(dead.calc.TableChanged());
                if (failure == "foreign")
                    return;
            }
            before = tableRows(dead.calc.Grid);
            QVERIFY(dead.session.journal->sync());
            if (failure == "copied") { // changed after the copy: the journal does not care
                QFile file(cal);
                QVERIFY(file.open(QIODevice::Append) && file.write(QByteArray(76, ' ')) == 76);
            }
        } // killed
        if (failure == "garbage" || failure == "fifo") {
            QVERIFY(QDir(folder).removeRecursively() && QDir().mkpath(folder));
            ::chmod(QFile::encodeName(folder).constData(), 0700);
            const QString other = folder + QStringLiteral("/journal-1-1.qcj");
            if (failure == "fifo") {
                QVERIFY(::mkfifo(QFile::encodeName(other).constData(), 0600) == 0);
            } else {
                QFile junk(other);
                QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("not a journal") > 0);
            }
        }
        if (failure == "changed in place") {
            QFile file(cal);
            QVERIFY(file.open(QIODevice::Append) && file.write(QByteArray(76, ' ')) == 76);
        }
        if (failure == "replaced") {
            QVERIFY(QFile::remove(cal));
            QFile file(cal);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(76, ' ')) == 76);
        }
        Fixture f;
        f.session.keepJournal(folder);
        f.desk.answers.push_back(Answer::Yes);
        if (failure == "full restore") {
            DiskFull full;
            QCOMPARE(f.session.offerRecoveries(folder), 1);
            QVERIFY(!f.session.journal->sync()); // this program's journal could not be written
        } else {
            f.session.offerRecoveries(folder);
        }
        const QStringList log = f.desk.messageLog();
        if (failure == "full") { // said while it happened; once written again, the table came back whole
            QCOMPARE(tableRows(f.calc.Grid), before);
            return;
        }
        if (said.isEmpty()) {
            QVERIFY2(log.isEmpty(), qPrintable(log.join(u'\n')));
            return;
        }
        QVERIFY2(!log.filter(said).isEmpty(), qPrintable(log.join(u'\n')));
        const QStringList left = QDir(folder).entryList({QStringLiteral("journal-*")}, QDir::Files | QDir::System);
        if (failure == "garbage") {
            QCOMPARE(left.filter(QStringLiteral(".kept")).size(), 1); // kept, and not offered again
            Fixture again;
            QCOMPARE(again.session.offerRecoveries(folder), 0);
            QVERIFY(again.desk.messages.empty());
            return;
        }
        QCOMPARE(tableRows(f.calc.Grid), before);
        if (failure == "full restore") {
            // Not yet in this program's journal: the dead one stays, and comes back after another death.
            f.session.journal.reset();
            Fixture again;
            again.session.keepJournal(folder);
            again.desk.answers.push_back(Answer::Yes);
            QCOMPARE(again.session.offerRecoveries(folder), 1);
            QCOMPARE(tableRows(again.calc.Grid), before);
            return;
        }
        if (failure == "replaced") { // the restored table knows the file it came from
            f.desk.answers.push_back(Answer::No);
            f.files.SaveTable();
            QVERIFY(f.desk.messageLog().last().startsWith(QStringLiteral(
                "The Calculator File has been changed by another program since it was opened. Overwrite it?")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_Journal)
#include "tst_journal.moc"
