#include "SessionFixture.h"

#include "engine/Conversions.h"
#include "files/FileCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

using Answer = Desktop::Answer;
const QString Prompt = QStringLiteral("Save Calculator Table?| Quillomark Save Table?|question|YesNo");
const QString OverWrite =
    QStringLiteral("This Calculator File already exists. Replace existing Calculator File by over writing it?|Over "
                   "Write?|question|YesNo");
const QString SaveFailed = QStringLiteral("The Calculator File could not be saved.|Save|exclamation|OK");
const QString ReplaceAsked =
    QStringLiteral("This file already exists. Replace it by over writing it?|Over Write?|question|YesNo");
const QString ExportFailed =
    QStringLiteral("The Calculation Table could not be exported.|Export as CSV|exclamation|OK");
const QString OpenFailed = QStringLiteral("The Calculator File could not be opened.|Open|exclamation|OK");
// The commands that let go of the table, as rows of the tests.
enum Discarding { New, Open, Exit, ClearTable };

// Runs one; true when the program is to end.
template <typename F> bool runDiscarding(F &f, int command)
{
    switch (command) {
    case New: f.files.NewTable(); return false;
    case Open: f.files.OpenFile(); return false;
    case Exit: return f.files.ExitProgram();
    default: f.table.ClearGrid(); return false;
    }
}
const QString Untitled = QStringLiteral("Quillomark Information Technology Calculator - Untitled");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray Example = "Lunch" + QByteArray(30, ' ') + "12.5" + QByteArray(16, ' ') + " + " + QByteArray(17, ' ') +
                           '\r' + QByteArray(35, ' ') + "7.25" + QByteArray(36, ' ') + '\r' + QByteArray(35, ' ') +
                           " = " + QByteArray(17, ' ') + " 19.75" + QByteArray(14, ' ') + '\r';

} // namespace

class tst_FileCommands : public QObject
{
    Q_OBJECT

    // The document with a folder of its own for files.
    struct Fixture : ::Fixture {
        QTemporaryDir dir;
        QString path(const QString &name) const { return dir.filePath(name); }
    };

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void saveUntitledAsksForName()
    {
        Fixture f;
        f.keys("{Lunch}12.5+7.25=");
        f.desk.files.push_back(f.path("lunch.cal"));
        f.files.SaveTable();
        QCOMPARE(readFile(f.path("lunch.cal")), Example);
        QCOMPARE(f.calc.Title(), "Quillomark Information Technology Calculator - " + f.path("lunch.cal"));
        QCOMPARE(f.calc.TableChanged(), false);
        QCOMPARE(f.desk.dialogLog, QStringList{"save:"});
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("3,2"));
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);

        // A named table is saved again without a question, replacing the file.
        f.keys("*2=");
        f.files.SaveTable();
        QCOMPARE(readFile(f.path("lunch.cal")).size(), 76 * 6);
        QCOMPARE(f.desk.dialogLog.size(), 1);
        QVERIFY(f.desk.messages.empty());
    }

    // New and Open in the middle of a number leave the locale's zero, as CE does;
    // where the locale's separator cannot be stored ("٫"), "." stands for it,
    // and the key that types the locale's separator is still the point key.
    void numbersInTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("readOut");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("en_US New") << "en_US" << int(New) << "8.5" << QByteArray("8.5");
        QTest::newRow("de_DE New") << "de_DE" << int(New) << "8,5" << QByteArray("8,5");
        QTest::newRow("de_DE Open") << "de_DE" << int(Open) << "8,5" << QByteArray("8,5");
        QTest::newRow("ar_EG New") << "ar_EG" << int(New) << "8.5" << QByteArray("8.5");
        QTest::newRow("fa_IR Open") << "fa_IR" << int(Open) << "8.5" << QByteArray("8.5");
    }
    void numbersInTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(int, command);
        QFETCH(QString, readOut);
        QFETCH(QByteArray, stored);
        QLocale::setDefault(QLocale(locale));
        Fixture f;
        writeFile(f.path("x.cal"), Example);
        const QString typedPoint = QLocale().decimalPoint();
        f.keys("1" + typedPoint + "5");
        f.desk.answers.push_back(Answer::No);
        if (command == Open)
            f.desk.files.push_back(f.path("x.cal"));
        runDiscarding(f, command);
        f.keys("7" + typedPoint + "5+1="); // the 1.5 keyed before is not carried

        QCOMPARE(f.calc.ReadOut(), readOut);
        f.keys("12" + typedPoint + "5+1=");
        f.desk.files.push_back(f.path("y.cal"));
        f.files.SaveTableAs();
        const QByteArray bytes = readFile(f.path("y.cal"));
        QVERIFY2(bytes.contains(" " + stored + " ") && bytes.contains("12" + stored.mid(1, 1) + "5"), bytes);
        QVERIFY(!bytes.contains('?'));
        // Read back, the numbers are the ones keyed.
        f.desk.files.push_back(f.path("y.cal"));
        f.files.OpenFile();
        const int rows = f.calc.Grid.Rows();
        QCOMPARE(f.calc.Grid.cell(rows - 2, 2), " 13" + readOut.mid(1, 1) + "5 ");
    }

    // A file written in a comma locale, opened in a point locale (and the other
    // way round): the numbers are the same, shown and stored with this locale's
    // separator, and a recalculation keeps their fractions.
    void numbersFromTheOtherLocale_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("de_DE file, en_US") << "de_DE"
                                           << "en_US";
        QTest::newRow("en_US file, de_DE") << "en_US"
                                           << "de_DE";
    }
    void numbersFromTheOtherLocale()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QLocale::setDefault(QLocale(written));
        Fixture f;
        const QString point = QLocale().decimalPoint();
        f.keys("2" + point + "5+1" + point + "25=");
        f.desk.files.push_back(f.path("t.cal"));
        f.files.SaveTable();
        QLocale::setDefault(QLocale(read));
        Fixture g;
        g.desk.files.push_back(f.path("t.cal"));
        g.files.OpenFile();
        const QString p = QLocale().decimalPoint();
        QCOMPARE(tableRows(g.calc.Grid),
                 (QStringList{"|2" + p + "5| + ", "|1" + p + "25|  ", "| = | 3" + p + "75 ", "||"}));
        g.select(0, 1); // Edit + Calculate recalculates the whole table
        g.desk.detailScripts.push_back([p](CalcDetails &d) {
            d.txtNumber = "3" + p + "5";
            d.cmdCalculate_Click();
        });
        g.table.EditCalc();
        QCOMPARE(g.calc.Grid.cell(2, 2), " 4" + p + "75 ");
    }

    void saveCancelled()
    {
        Fixture f;
        f.keys("5+");
        f.desk.files.push_back(QString());
        f.files.SaveTable();
        QCOMPARE(f.calc.TableChanged(), true);
        QCOMPARE(f.calc.Title(), Untitled);
        QVERIFY(QDir(f.dir.path()).isEmpty());
    }

    void openReadsTable()
    {
        Fixture f;
        writeFile(f.path("x.CAL"), Example);
        f.keys("9+{d}");
        f.calc.setTableChanged(false);
        f.desk.files.push_back(f.path("x.CAL"));
        f.files.OpenFile();
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"Lunch|12.5| + ", "|7.25|  ", "| = | 19.75 ", "||"}));
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("3,2"));
        QCOMPARE(f.calc.Title(), "Quillomark Information Technology Calculator - " + f.path("x.CAL"));
        QCOMPARE(f.calc.ReadOut(), QStringLiteral("0."));
        QCOMPARE(f.calc.Description(), QString());
        QCOMPARE(f.calc.TableChanged(), false);
        // Nothing is carried past the Open: 1 = is a calculation of its own.
        f.keys("1=");
        QCOMPARE(f.calc.ReadOut(), QStringLiteral("1."));
    }

    void openRefusesSilently_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::newRow("wrong ending") << "notes.txt";
        QTest::newRow("missing file") << "gone.cal";
        QTest::newRow("directory") << "folder.cal";
        QTest::newRow("cancelled") << QString();
        // clang-format on
    }
    void openRefusesSilently()
    {
        QFETCH(QString, name);
        Fixture f;
        writeFile(f.path("notes.txt"), Example);
        QVERIFY(QDir(f.dir.path()).mkdir("folder.cal"));
        writeFile(f.path("keep.cal"), Example);
        f.desk.files.push_back(f.path("keep.cal"));
        f.files.OpenFile();
        f.keys("5+");
        f.desk.answers.push_back(Answer::No);
        f.desk.files.push_back(name.isNull() ? QString() : f.path(name));
        f.files.OpenFile();
        QCOMPARE(f.desk.messageLog(), QStringList{Prompt});
        QCOMPARE(f.calc.Grid.Rows(), 5);
        QCOMPARE(f.calc.TableChanged(), true);
        QVERIFY(f.calc.Title().endsWith("keep.cal"));
        // A following Save still goes to the file named before.
        f.files.SaveTable();
        QCOMPARE(readFile(f.path("keep.cal")).size(), 76 * 4);
    }

    // Another program writes, cuts, replaces or removes the file: while it is
    // read, the open is refused and the table stays as it was; once it is read,
    // nothing of it reaches the table, which Save As writes as it was read.
    void anotherProgramChangesTheFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("whileRead");
        for (const char *change : {"write", "truncate", "replace", "remove"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 while read").arg(change))) << change << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 after").arg(change))) << change << false;
        }
    }
    void anotherProgramChangesTheFile()
    {
        QFETCH(QString, change);
        QFETCH(bool, whileRead);
        Fixture f;
        const QString path = f.path("long.cal");
        const QByteArray bytes = Example.repeated(8000); // 24,000 records: read in pieces
        writeFile(path, bytes);
        const auto changeIt = [&] {
            if (change == "write") {
                QFile file(path); // in place, as an editor saving over it does
                QVERIFY(file.open(QIODevice::ReadWrite) && file.write(QByteArray(76 * 20000, 'Z')) == 76 * 20000);
            } else if (change == "truncate") {
                QVERIFY(QFile(path).resize(76 * 3));
            } else if (change == "replace") {
                QVERIFY(QFile::remove(path));
                writeFile(path, QByteArray(76, 'Z'));
            } else {
                QVERIFY(QFile::remove(path));
            }
        };
        bool changed = false;
        if (whileRead)
            f.desk.onProgress = [&] {
                if (!std::exchange(changed, true))
                    changeIt();
            };
        f.desk.files.push_back(path);
        f.files.OpenFile();
        if (whileRead) {
            QVERIFY(changed);
            // A file removed or replaced while read is read whole as it was opened.
            const bool refused = change == "write" || change == "truncate";
            QCOMPARE(f.desk.messageLog(), refused ? QStringList{OpenFailed} : QStringList());
            QCOMPARE(f.calc.Grid.Rows(), refused ? 1 : 24001);
            return;
        }
        QCOMPARE(f.calc.Grid.Rows(), 24001);
        const QStringList read = tableRows(f.calc.Grid);
        changeIt();
        QCOMPARE(tableRows(f.calc.Grid), read);
        f.desk.files.push_back(f.path("copy.cal"));
        f.files.SaveTableAs();
        QCOMPARE(readFile(f.path("copy.cal")), bytes);
    }

    void openFifoRefused()
    {
        Fixture f;
        const QByteArray fifo = QFile::encodeName(f.path("pipe.cal"));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        f.desk.files.push_back(f.path("pipe.cal"));
        f.files.OpenFile(); // must not block on the pipe
        QVERIFY(f.desk.messages.empty());
        QCOMPARE(f.calc.Title(), Untitled);
    }

    void openUnreadableChangesNothing()
    {
        Fixture f;
        f.keys("5+3=");
        f.calc.setTableChanged(false);
        // Reading this file fails at once: it names memory that is not mapped.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), f.path("broken.cal")));
        f.desk.files.push_back(f.path("broken.cal"));
        f.files.OpenFile();
        QCOMPARE(f.desk.messageLog(), QStringList{OpenFailed});
        QCOMPARE(f.calc.Grid.Rows(), 4);
        QCOMPARE(f.calc.Title(), Untitled);
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
    }

    // A long open tells its progress chunk by chunk; Cancel leaves everything as before.
    void openProgress_data()
    {
        QTest::addColumn<int>("cancelAt"); // 0: never
        QTest::newRow("to the end") << 0;
        QTest::newRow("cancelled at once") << 1;
        QTest::newRow("cancelled halfway") << 2;
    }
    void openProgress()
    {
        QFETCH(int, cancelAt);
        Fixture f;
        f.keys("5+3=");
        f.calc.setFileName(f.path("before.cal"));
        const QByteArray bytes = Example.repeated(8000); // 24,000 records: three chunks
        writeFile(f.path("long.cal"), bytes);
        f.desk.cancelProgressAt = cancelAt;
        f.desk.answers.push_back(Answer::No); // not saved first
        f.desk.files.push_back(f.path("long.cal"));
        f.files.OpenFile();
        QCOMPARE(f.desk.progressLog.last(), QStringLiteral("end"));
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
        QCOMPARE(f.desk.messageLog(), QStringList{Prompt}); // and no failure
        const QString total = QString::number(bytes.size());
        if (cancelAt == 0) {
            QCOMPARE(f.desk.progressLog.at(f.desk.progressLog.size() - 2), total + u'/' + total);
            QCOMPARE(f.calc.Grid.Rows(), 24001);
            QCOMPARE(f.calc.FileName(), f.path("long.cal"));
            QCOMPARE(f.calc.TableChanged(), false);
        } else {
            QCOMPARE(f.desk.progressLog.size(), cancelAt + 1);
            QCOMPARE(tableRows(f.calc.Grid), (QStringList{"|5.| + ", "|3.|", "| = | 8 ", "||"}));
            QCOMPARE(f.calc.FileName(), f.path("before.cal"));
            QCOMPARE(f.calc.TableChanged(), true);
        }
    }

    void saveAs_data()
    {
        // clang-format off
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<bool>("unwritable"); // t.cal is a folder
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << false << -1 << false << true;
        QTest::newRow("existing, Yes") << true << int(Answer::Yes) << false << true;
        QTest::newRow("existing, No") << true << int(Answer::No) << false << false;
        QTest::newRow("a folder: refused unasked, old name kept") << true << -1 << true << false;
        // clang-format on
    }
    void saveAs()
    {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, unwritable);
        QFETCH(bool, written);
        Fixture f;
        if (unwritable)
            QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("t.cal")));
        else if (exists)
            writeFile(f.path("t.cal"), "old");
        f.calc.setFileName(f.path("before.cal"));
        f.keys("{Lunch}12.5+7.25=");
        if (answer >= 0)
            f.desk.answers.push_back(Answer(answer));
        f.desk.files.push_back(f.path("t.cal"));
        f.files.SaveTableAs();
        QStringList messages;
        if (answer >= 0)
            messages << OverWrite;
        if (unwritable)
            messages << SaveFailed;
        QCOMPARE(f.desk.messageLog(), messages);
        if (!unwritable)
            QCOMPARE(readFile(f.path("t.cal")), written ? Example : QByteArray("old"));
        QCOMPARE(f.calc.TableChanged(), !written);
        QCOMPARE(f.calc.FileName(), f.path(written ? "t.cal" : "before.cal"));
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
    }

    void promptOnEveryDiscardingCommand_data()
    {
        // clang-format off
        QTest::addColumn<int>("item");
        QTest::newRow("New") << int(New);
        QTest::newRow("Open") << int(Open);
        QTest::newRow("Exit") << int(Exit);
        QTest::newRow("Clear Table") << int(ClearTable);
        // clang-format on
    }
    void promptOnEveryDiscardingCommand()
    {
        QFETCH(int, item);
        Fixture f;
        f.calc.Form_Load();
        const auto run = [&f](int i) { return runDiscarding(f, i); };
        // Unchanged: no prompt.
        if (item == Open)
            f.desk.files.push_back(QString());
        QCOMPARE(run(item), item == Exit);
        QVERIFY(f.desk.messages.empty());

        // Changed, No: prompt once, and the command goes on.
        f.keys("5+");
        f.desk.answers.push_back(Answer::No);
        if (item == Open)
            f.desk.files.push_back(QString());
        QCOMPARE(run(item), item == Exit);
        QCOMPARE(f.desk.messageLog(), QStringList{Prompt});
        QCOMPARE(f.calc.TableChanged(), item == Open || item == Exit);
        if (item == New) {
            QCOMPARE(tableRows(f.calc.Grid), QStringList{"||"});
            QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("0,2"));
            QCOMPARE(f.calc.TableChanged(), false);
        }

        // Yes on an untitled table, then Cancel in the Save dialog: nothing is saved,
        // and the table the user asked to keep is kept: the command stops there.
        f.desk.messages.clear();
        f.keys("5+");
        const QStringList kept = tableRows(f.calc.Grid);
        f.desk.answers.push_back(Answer::Yes);
        f.desk.files.push_back(QString());
        QCOMPARE(run(item), false);
        QCOMPARE(f.desk.messageLog(), QStringList{Prompt});
        QVERIFY(QDir(f.dir.path()).isEmpty());
        QVERIFY(f.desk.files.empty() && f.calc.TableChanged());
        QCOMPARE(tableRows(f.calc.Grid), kept);

        // Yes with a name: saved, then the command goes on.
        f.desk.messages.clear();
        f.keys("5+");
        f.calc.setTableChanged(true);
        f.desk.answers.push_back(Answer::Yes);
        f.desk.files.push_back(f.path("kept.cal"));
        if (item == Open)
            f.desk.files.push_back(QString());
        QCOMPARE(run(item), item == Exit);
        QVERIFY(readFile(f.path("kept.cal")).size() > 0);
        QVERIFY(f.desk.files.empty());
    }

    void yesThenCancelledOpenKeepsFlag()
    {
        Fixture f;
        f.keys("5+");
        f.desk.answers.push_back(Answer::Yes);
        f.desk.files.push_back(f.path("a.cal"));
        f.desk.files.push_back(QString());
        f.files.OpenFile();
        QCOMPARE(readFile(f.path("a.cal")).size(), 76);
        QCOMPARE(f.calc.TableChanged(), true);
        f.desk.answers.push_back(Answer::No);
        f.files.NewTable();
        QCOMPARE(f.desk.messageLog(), (QStringList{Prompt, Prompt}));
    }

    void newEndsThePendingCalculation()
    {
        Fixture f;
        f.keys("5+");
        f.desk.answers.push_back(Answer::No);
        f.files.NewTable();
        QCOMPARE(f.calc.Title(), Untitled);
        QCOMPARE(f.calc.FileName(), QString());
        f.keys("3=");
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"|3.|", "| = | 3. ", "||"}));
    }

    void failedSaveLosesNothing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("target");
        QTest::newRow("path is a directory") << "dir.cal";
        QTest::newRow("folder does not exist") << "nowhere/t.cal";
        // clang-format on
    }
    void failedSaveLosesNothing()
    {
        QFETCH(QString, target);
        Fixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("dir.cal"));
        f.keys("5+3=");
        f.desk.files.push_back(f.path(target));
        f.files.SaveTable();
        QCOMPARE(f.desk.messageLog(), QStringList{SaveFailed});
        QCOMPARE(f.calc.TableChanged(), true);
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);

        // Inside the save prompt, a failed save stops the discarding command.
        for (int item : {New, Open, Exit}) {
            f.desk.messages.clear();
            f.desk.answers.push_back(Answer::Yes);
            QCOMPARE(runDiscarding(f, item), false);
            QCOMPARE(f.desk.messageLog(), (QStringList{Prompt, SaveFailed}));
            QCOMPARE(f.calc.Grid.Rows(), 4);
            QCOMPARE(f.calc.TableChanged(), true);
        }
        f.desk.answers.push_back(Answer::Yes);
        QCOMPARE(f.files.Form_Unload(), false);
    }

    // A save replaces the file the name leads to, keeps its permissions, and clears
    // away what killed saves of the same file left, and nothing else.
    void saveReplacesWhole()
    {
        Fixture f;
        writeFile(f.path("real.cal"), "old");
        QVERIFY(QFile::setPermissions(f.path("real.cal"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(f.path("real.cal"), f.path("link.cal")));
        const QStringList stale{".real.cal.saving-Ab3dE9", ".real.cal.saving-zzzzzz"};
        // Another file's, a name that only matches ignoring case, one still being written.
        const QStringList kept{"real.cal.backup", ".real.cal.saving-longer1", ".other.cal.saving-Ab3dE9",
                               ".Real.cal.saving-Ab3dE9", ".real.cal.saving-young1"};
        for (const QString &name : stale + kept)
            writeFile(f.path(name), "left");
        QFile running(f.path(".real.cal.saving-young1"));
        QVERIFY(running.open(QIODevice::ReadOnly) && flock(running.handle(), LOCK_EX) == 0);
        f.keys("{Lunch}12.5+7.25=");
        f.calc.setFileName(f.path("link.cal"));
        f.files.SaveTable();
        QCOMPARE(f.calc.TableChanged(), false);
        QVERIFY(QFileInfo(f.path("link.cal")).isSymLink());
        QCOMPARE(readFile(f.path("real.cal")), Example);
        QCOMPARE(QFile::permissions(f.path("real.cal")),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        QStringList expected = kept + QStringList{"link.cal", "real.cal"};
        expected.sort();
        QStringList left = QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        left.sort();
        QCOMPARE(left.join(u' '), expected.join(u' '));
    }

    // Saving and opening at the system's edges: links, a stranger's link in a
    // shared sticky folder, a file changed by another program or while it is read,
    // the old file's group and mode, a file nobody may write; a refusal says why.
    void systemEdges_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<bool>("saved"); // real.cal holds the table afterwards
        const QString denied = QString::fromLocal8Bit(strerror(EACCES));
        const QString changed = QStringLiteral("The Calculator File has been changed by another program since it "
                                               "was opened. Overwrite it?|Save|question|YesNo");
        QTest::newRow("chain of links") << "chain" << QStringList{} << QStringList{} << true;
        QTest::newRow("stranger's link in /tmp") << "sticky" << QStringList{SaveFailed} << QStringList{denied} << false;
        QTest::newRow("changed by another program, No")
            << "changedNo" << QStringList{changed} << QStringList{} << false;
        QTest::newRow("changed by another program, Yes")
            << "changedYes" << QStringList{changed} << QStringList{} << true;
        QTest::newRow("group and mode kept, set-id dropped") << "mode" << QStringList{} << QStringList{} << true;
        QTest::newRow("nobody may write it") << "readOnly" << QStringList{SaveFailed} << QStringList{denied} << false;
        QTest::newRow("a FIFO named as a leftover") << "fifo" << QStringList{} << QStringList{} << true;
        QTest::newRow("changed while read")
            << "whileRead" << QStringList{OpenFailed} << QStringList{"The file changed while it was read."} << false;
    }
    void systemEdges()
    {
        QFETCH(QString, edge);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, reasons);
        QFETCH(bool, saved);
        const bool root = geteuid() == 0;
        if ((edge == u"sticky" || edge == u"mode") && !root)
            QSKIP("needs root to give files to another user and group");
        Fixture f;
        QDir(f.dir.path()).mkpath(QStringLiteral("real"));
        const QString real = f.path("real/real.cal");
        writeFile(real, Example);
        QString name = real;
        f.desk.files.push_back(real);
        f.files.OpenFile();
        f.keys("*2=");
        if (edge == u"chain") {
            QVERIFY(QFile::link(QStringLiteral("real/real.cal"), f.path("b.cal")));
            QVERIFY(QFile::link(QStringLiteral("b.cal"), f.path("a.cal")));
            name = f.path("a.cal");
        } else if (edge == u"sticky") {
            // A link planted by uid 65533 in a folder like /tmp, to a file of ours.
            const QString shared = f.path("shared");
            QVERIFY(QDir().mkpath(shared) && chmod(QFile::encodeName(shared).constData(), 01777) == 0);
            name = shared + QStringLiteral("/report.cal");
            QVERIFY(QFile::link(real, name));
            QVERIFY(lchown(QFile::encodeName(name).constData(), 65533, 65533) == 0);
        } else if (edge.startsWith(u"changed")) {
            QTest::qSleep(10);
            writeFile(real, Example.left(76));
            f.desk.answers.push_back(edge == u"changedYes" ? Answer::Yes : Answer::No);
        } else if (edge == u"mode") {
            QVERIFY(chown(QFile::encodeName(real).constData(), geteuid(), 100) == 0 &&
                    chmod(QFile::encodeName(real).constData(), 06751) == 0);
        } else if (edge == u"fifo") {
            // Anyone who may write the folder could plant one: the sweep must not block on it.
            QVERIFY(mkfifo(QFile::encodeName(f.path("real/.real.cal.saving-AAAAAA")).constData(), 0666) == 0);
        } else if (edge == u"readOnly") {
            QVERIFY(chmod(QFile::encodeName(real).constData(), 0444) == 0);
        } else if (edge == u"whileRead") {
            QVERIFY(f.calc.TableChanged());
            f.desk.answers.push_back(Answer::No);
            f.desk.files.push_back(real);
            f.desk.onProgress = [&] { QFile(real).resize(76); };
            const QStringList before = tableRows(f.calc.Grid);
            f.files.OpenFile();
            QCOMPARE(tableRows(f.calc.Grid), before);
            QCOMPARE(f.desk.messageLog(), QStringList{Prompt} + messages);
            QCOMPARE(f.desk.reasons, reasons);
            return;
        }
        f.calc.setFileName(name);
        f.files.SaveTable();
        QCOMPARE(f.desk.messageLog(), messages);
        QCOMPARE(f.desk.reasons, reasons);
        QCOMPARE(f.calc.TableChanged(), !saved);
        QCOMPARE(readFile(real).size() == 76 * 6, saved);
        if (edge == u"chain")
            QVERIFY(QFileInfo(f.path("a.cal")).isSymLink() && QFileInfo(f.path("b.cal")).isSymLink());
        if (edge == u"mode") {
            struct stat st {
            };
            QVERIFY(stat(QFile::encodeName(real).constData(), &st) == 0);
            QCOMPARE(st.st_gid, gid_t(100));
            QCOMPARE(st.st_mode & 07777, mode_t(0751));
        }
    }

    // Where the hidden file has a name from the start (file systems without
    // unnamed files), two programs saving one file never make each other fail.
    void concurrentNamedSaves()
    {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        QTemporaryDir dir(base + QStringLiteral("/tst_filecommands-XXXXXX"));
        const QString path = dir.filePath(QStringLiteral("shared.cal"));
        std::atomic<int> failures{0};
        const auto saver = [&] {
            for (int i = 0; i < 3000; ++i)
                if (!replaceWholeFile(
                        path, [](QIODevice &d) { return d.write(Example) == Example.size(); }, nullptr, nullptr,
                        HiddenFile::Named))
                    ++failures;
        };
        std::thread other(saver);
        saver();
        other.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.cal"});
    }

    // The money view is what the user reads: a Calculator File and a CSV export
    // hold the full numbers, byte for byte as with no view, under every view.
    void filesKeepFullNumbersUnderEveryView_data()
    {
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<bool>("grouping");
        QTest::newRow("float, grouped") << int(NumberView::Float) << int(NumberView::HalfAway) << true;
        QTest::newRow("0 places, cut") << 0 << int(NumberView::Cut) << false;
        QTest::newRow("2 places, grouped") << 2 << int(NumberView::HalfAway) << true;
        QTest::newRow("4 places, up, grouped") << 4 << int(NumberView::Up) << true;
    }
    void filesKeepFullNumbersUnderEveryView()
    {
        QFETCH(int, places);
        QFETCH(int, rounding);
        QFETCH(bool, grouping);
        const auto write = [](Fixture &f, const NumberView &view) {
            f.calc.setView(view);
            f.keys("{Lunch}12.5+7.25=1/3=1234567*1000=");
            f.desk.files.push_back(f.path("t.cal"));
            f.desk.files.push_back(f.path("t.csv"));
            f.files.SaveTableAs();
            f.files.ExportCsv();
            return std::pair{readFile(f.path("t.cal")), readFile(f.path("t.csv"))};
        };
        Fixture plain, viewed;
        NumberView view;
        const auto asIs = write(plain, view);
        view.places = places;
        view.rounding = NumberView::Rounding(rounding);
        view.grouping = grouping;
        const auto shown = write(viewed, view);
        QVERIFY(asIs.first.startsWith(Example) && asIs.second.contains("0.333333333333333"));
        QCOMPARE(shown.first, asIs.first);
        QCOMPARE(shown.second, asIs.second);
        // What the user copies follows the view.
        viewed.table.copyTable();
        QCOMPARE(viewed.desk.clipboard.contains(view.show(QStringLiteral("1234567000"))), true);
    }

    // Export as CSV: RFC 4180 in UTF-8 after a byte-order mark (CRLF, fields
    // quoted where needed) with the column names first, read back whole by
    // Python's csv module; a cell that a spreadsheet would run as a formula
    // after an apostrophe, numbers as they are; an existing file asked about; a
    // failure keeps the earlier file and says why; the table, its name, its mark
    // and its current cell stay.
    void exportCsv_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("written"); // the cells read back, a row as "a|b|c"
        QTest::addColumn<QByteArray>("earlier");  // a file already there; null: none
        QTest::addColumn<int>("answer");          // to the question whether to replace it
        QTest::addColumn<bool>("full");           // too little room for it
        const QStringList tape{"Lunch|12.5| + ", "|7.25|", "| = | 19.75 ", "||"};
        const QStringList tapeWritten{"Lunch|12.5|'+", "|7.25|", "|'=|19.75"};
        QTest::newRow("a calculation") << tape << tapeWritten << QByteArray() << 0 << false;
        QTest::newRow("quotes, commas, line breaks, other letters")
            << QStringList{QStringLiteral("Say \"hi\", then\nbye|1,5| + "), QStringLiteral(" Caf\u00e9 \u20ac5 |2.|"),
                           "| = | 3.5 ", "||"}
            << QStringList{QStringLiteral("Say \"hi\", then\nbye|1,5|'+"), QStringLiteral("Caf\u00e9 \u20ac5|2.|"),
                           "|'=|3.5"}
            << QByteArray() << 0 << false;
        QTest::newRow("cells a spreadsheet would run") << QStringList{"=HYPERLINK(\"http://x\",\"a\")|-5.| - ",
                                                                      "+cmd| - 2.|",
                                                                      "| = | -7 ",
                                                                      "-2+3|4.| X ",
                                                                      "@SUM(1)|2.|",
                                                                      "| = | 8 ",
                                                                      QStringLiteral("\u22123|1.|"),
                                                                      "| = | 1. ",
                                                                      "||"}
                                                       << QStringList{"'=HYPERLINK(\"http://x\",\"a\")|-5.|'-",
                                                                      "'+cmd|- 2.|",
                                                                      "|'=|-7",
                                                                      "'-2+3|4.|X",
                                                                      "'@SUM(1)|2.|",
                                                                      "|'=|8",
                                                                      QStringLiteral("'\u22123|1.|"),
                                                                      "|'=|1."}
                                                       << QByteArray() << 0 << false;
        QTest::newRow("a table of one row") << QStringList{"||"} << QStringList() << QByteArray() << 0 << false;
        QTest::newRow("over a file, answered No")
            << tape << tapeWritten << QByteArray("earlier") << int(Answer::No) << false;
        QTest::newRow("over a file, answered Yes")
            << tape << tapeWritten << QByteArray("earlier") << int(Answer::Yes) << false;
        QTest::newRow("no room") << tape << tapeWritten << QByteArray("earlier") << int(Answer::Yes) << true;
    }
    void exportCsv()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, written);
        QFETCH(QByteArray, earlier);
        QFETCH(int, answer);
        QFETCH(bool, full);
        Fixture f;
        fillTable(f.calc.Grid, rows);
        f.calc.setFileName(f.path("budget.cal"));
        f.calc.setTableChanged(true);
        f.select(0, 1);
        const QString csv = f.path("budget.csv");
        if (!earlier.isNull())
            writeFile(csv, earlier);
        f.desk.files.push_back(csv);
        if (answer)
            f.desk.answers.push_back(Answer(answer));
        std::signal(SIGXFSZ, SIG_IGN); // as the program's main() does at start
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = full ? 16 : old.rlim_cur;
        setrlimit(RLIMIT_FSIZE, &small);
        f.files.ExportCsv();
        setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(f.desk.saveTypes, QStringList{"csv"});
        QCOMPARE(f.calc.FileName(), f.path("budget.cal"));
        QVERIFY(f.calc.TableChanged());
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("0,1"));
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
        const QStringList asked = earlier.isNull() ? QStringList() : QStringList{ReplaceAsked};
        if (full || answer == int(Answer::No)) {
            QCOMPARE(readFile(csv), earlier);
            QCOMPARE(f.desk.messageLog(), full ? asked + QStringList{ExportFailed} : asked);
            QCOMPARE(f.desk.reasons, full ? QStringList{QString::fromLocal8Bit(strerror(EFBIG))} : QStringList());
            QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"budget.csv"});
            return;
        }
        QCOMPARE(f.desk.messageLog(), asked);
        const QByteArray bytes = readFile(csv);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF") && bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\r\n"), qsizetype(rows.size())); // the names, and a line a row
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 is missing");
        QProcess p;
        p.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], "
                                        "newline='', encoding='utf-8-sig')))))"),
                         csv});
        QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
        QJsonArray want{QJsonArray{"Description", "Number", "Operator or result"}};
        for (const QString &row : written)
            want.append(QJsonArray::fromStringList(row.split(u'|')));
        QCOMPARE(QJsonDocument::fromJson(p.readAllStandardOutput()).array(), want);
    }

    void diskFullKeepsOldFile()
    {
        // A save that runs out of room leaves the old file as it was.
        Fixture f;
        writeFile(f.path("old.cal"), Example);
        f.desk.files.push_back(f.path("old.cal"));
        f.files.OpenFile();
        for (int i = 0; i < 300; ++i)
            f.keys("12345+");
        // The save runs in a child process under a file-size limit (as ulimit -f
        // sets one): the program must not die of SIGXFSZ but say the save failed.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN); // as the program's main() does at start
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
            f.files.SaveTable();
            const bool sound = f.desk.messageLog() == QStringList{SaveFailed} && f.calc.TableChanged() &&
                               f.desk.pointer == Desktop::DefaultPointer &&
                               f.desk.reasons == QStringList{QString::fromLocal8Bit(strerror(EFBIG))};
            _exit(sound ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("killed by signal %1").arg(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(readFile(f.path("old.cal")), Example);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"old.cal"});
        // With room again the same Save succeeds.
        f.files.SaveTable();
        QCOMPARE(readFile(f.path("old.cal")).size(), 76 * 303);
        QCOMPARE(f.calc.TableChanged(), false);
    }
};

QTEST_GUILESS_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
