// The recovery journal: after every action of random sessions it reads back as
// the table, read-out, description, keypad state and file name on the screen; a
// table without unsaved changes has none; a dead program's journal is offered
// and taken back, a live one's never; a damaged journal gives what it can.

#include "SessionFixture.h"

#include "files/Journal.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Answer = Desktop::Answer;

QStringList rowsOf(RowStore &&rows)
{
    CalcTable t;
    t.replaceRows(std::move(rows), 0, 0);
    return tableRows(t);
}

// Drives `f` through `steps` random actions of every kind, files in `dir`.
void randomSession(Fixture &f, const QString &dir, quint32 seed, int steps, const std::function<void()> &after)
{
    QRandomGenerator random(seed);
    for (int step = 0; step < steps; ++step) {
        const int action = random.bounded(30);
        f.desk.answers.clear();
        f.desk.files.clear();
        f.desk.detailScripts.clear();
        if (action < 18) {
            f.keys(QString(QChar(u"0123456789.+-*/=CE"[action])));
        } else if (action == 18) {
            f.keys(QStringLiteral("{Item %1}").arg(step));
        } else if (action == 19) {
            f.select(random.bounded(f.calc.Grid.Rows()), random.bounded(3));
        } else if (action == 20) {
            const QString number = QString::number(1 + random.bounded(500));
            f.desk.detailScripts.push_back([number](CalcDetails &d) {
                d.txtNumber = number;
                d.cmdCalculate_Click();
            });
            f.table.EditCalc();
        } else if (action == 21) {
            f.desk.answers.push_back(Answer::Yes);
            f.table.DeleteCalc();
        } else if (action == 22) {
            f.desk.answers.push_back(Answer::No);
            f.table.ClearGrid();
        } else if (action == 23) {
            f.desk.answers.push_back(Answer::No);
            f.files.NewTable();
        } else if (action < 27) {
            f.desk.answers.push_back(Answer::Yes); // overwrite an existing file
            f.desk.files.push_back(dir + QStringLiteral("/t%1.cal").arg(random.bounded(2)));
            f.files.SaveTableAs();
        } else {
            f.desk.answers.push_back(Answer::No);
            f.desk.files.push_back(dir + QStringLiteral("/t%1.cal").arg(random.bounded(2)));
            f.files.OpenFile();
        }
        after();
    }
}

} // namespace

class tst_Journal : public QObject
{
    Q_OBJECT
private slots:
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
                QFile file(journal.path());
                QVERIFY(file.open(QIODevice::ReadOnly));
                std::optional<Recovered> back = readJournal(file.readAll());
                QVERIFY2(back && !back->partial, qPrintable(where));
                QCOMPARE(rowsOf(std::move(back->rows)), tableRows(f.calc.Grid));
                QCOMPARE(back->readOut, f.calc.ReadOut());
                QCOMPARE(back->description, f.calc.Description());
                QCOMPARE(back->fileName, f.calc.FileName());
                QVERIFY2(back->keys == f.calc.keys, qPrintable(where));
            });
            if (QTest::currentTestFailed())
                return;
        }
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
        QVERIFY(f.desk.messageLog().at(0).startsWith(
            QStringLiteral("The calculator was closed without saving its table. Restore the Calculation Table from ")));
        QCOMPARE(f.desk.messageLog().size(), cutBytes ? 2 : 1);
        if (cutBytes)
            QCOMPARE(f.desk.messages.back().text, QStringLiteral("Part of the table could not be restored."));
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

    // A folder that cannot be made costs nothing and says nothing.
    void unwritableFolderIsSilent()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("state")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder would be
        Fixture f;
        f.session.keepJournal(blocker.fileName() + QStringLiteral("/quillocalc"));
        f.keys("5+3=");
        f.session.journal->sync();
        QVERIFY(f.calc.TableChanged() && f.session.journal->path().isEmpty() && f.desk.messages.empty());
    }

    // Every prefix of a journal, and every journal with a byte changed, reads
    // without a crash: as the earlier journal it is, or partly.
    void damagedJournalsRead()
    {
        QTemporaryDir dir;
        Fixture f;
        f.session.keepJournal(dir.path());
        randomSession(f, dir.path(), 7, 40, [] {});
        f.keys("5+");
        f.session.journal->sync(false);
        QFile file(f.session.journal->path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        QVERIFY(readJournal(whole) && !readJournal(whole)->partial);
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            const std::optional<Recovered> r = readJournal(whole.left(cut));
            QCOMPARE(bool(r), cut >= 11); // the magic line whole
            QByteArray changed = whole;
            changed[cut] = char(changed[cut] ^ 0x5A);
            readJournal(changed);
        }
    }
};

QTEST_GUILESS_MAIN(tst_Journal)
#include "tst_journal.moc"
