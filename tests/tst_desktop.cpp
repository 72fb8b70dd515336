// The program as a desktop citizen: its command line, a file dropped on the
// window, the end of the desktop session, and copying out of the tape.

#include "KeyScript.h"
#include "UiFixture.h"

#include "engine/Version.h"
#include "ui/CommandLine.h"
#include "ui/GridView.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QByteArray Example = QByteArray("Lunch").leftJustified(35) + QByteArray("12.5").leftJustified(20) +
                           QByteArray(" + ").leftJustified(20) + '\r' + QByteArray().leftJustified(35) +
                           QByteArray("7.25").leftJustified(20) + QByteArray().leftJustified(20) + '\r' +
                           QByteArray().leftJustified(35) + QByteArray("=").leftJustified(20) +
                           QByteArray(" 19.75").leftJustified(20) + '\r';

} // namespace

class tst_Desktop : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<MainWindow> w;
    QTemporaryDir dir;

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

private slots:
    QUILLO_WINDOW_TEST_SLOTS

    // The real program: what it prints and how it ends when it does not start the window.
    void commandLineAnswers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // clang-format off
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("quillocalc " QUILLO_VERSION "\n") << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: " << "";
        QTest::newRow("two files") << QStringList{"a.cal", "b.cal"} << 1 << "" << "quillocalc: give at most one Calculator File";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 1 << "" << "Unknown option";
        // clang-format on
    }
    void commandLineAnswers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess p;
        p.start(QStringLiteral(QUILLOCALC), arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);
        if (!out.isEmpty())
            QVERIFY(QString::fromLocal8Bit(p.readAllStandardOutput()).startsWith(out));
        QVERIFY(QString::fromLocal8Bit(p.readAllStandardError()).contains(err));
    }

    // A file named on the command line opens as the Open command opens a chosen one.
    void commandLineFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("a Calculator File") << "lunch.cal" << Example << true << "";
        QTest::newRow("not .cal") << "lunch.txt" << Example << false << "is not a Calculator File";
        QTest::newRow("missing") << "gone.cal" << QByteArray() << false << "does not exist";
        // clang-format on
    }
    void commandLineFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QFETCH(QString, said);
        const QString path = bytes.isNull() ? dir.filePath(name) : file(name, bytes);
        const CommandLine line = parseCommandLine({QStringLiteral("quillocalc"), path});
        QVERIFY(line.run);
        QCOMPARE(line.file, path);
        const QString message = openFromCommandLine(w->session.files, line.file);
        QCOMPARE(message.isEmpty(), said.isEmpty());
        QVERIFY(message.contains(said));
        QCOMPARE(w->calc.FileName(), opens ? path : QString());
        QCOMPARE(w->calc.Grid.Rows(), opens ? 4 : 1);
        QCOMPARE(w->form.windowTitle(), QStringLiteral("Quillomark Information Technology Calculator - ") +
                                            (opens ? path : QStringLiteral("Untitled")));
        QCOMPARE(w->calc.TableChanged(), false);
    }

    // One .cal file dropped on the window opens after the save prompt; anything else is refused.
    void drop_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one .cal") << QStringList{"drop.cal"} << true;
        QTest::newRow("upper case") << QStringList{"DROP.CAL"} << true;
        QTest::newRow("a text file") << QStringList{"drop.txt"} << false;
        QTest::newRow("two files") << QStringList{"a.cal", "b.cal"} << false;
    }
    void drop()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+"));
        QList<QUrl> urls;
        for (const QString &n : names)
            urls << QUrl::fromLocalFile(file(n, Example));
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = w->form.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w->form, &enter);
        QCOMPARE(enter.isAccepted(), accepted);
        if (!accepted)
            return;
        bool asked = false;
        watchdog->expect([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            asked = box->text() == QStringLiteral("Save Calculator Table?");
            box->button(QMessageBox::No)->click();
        });
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w->form, &drop);
        QVERIFY(asked);
        QCOMPARE(w->calc.FileName(), dir.filePath(names.first()));
        QCOMPARE(w->calc.Grid.Rows(), 4);
    }

    // Logging out asks to save a changed table, as closing the window does.
    void sessionEndingPrompts()
    {
        QVERIFY(w->form.sessionEnding()); // unchanged: nothing asked
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+"));
        bool asked = false;
        watchdog->expect([&](QWidget *modal) {
            asked = qobject_cast<QMessageBox *>(modal) != nullptr;
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
        });
        QVERIFY(w->form.sessionEnding());
        QVERIFY(asked);
    }

    void copyOut()
    {
        runKeys(w->calc, w->session.keypad, QStringLiteral("{Lunch}12.5+7.25="));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        w->calc.Grid.setCurrentCell(3, 1);
        // A right click opens the menu and leaves the current cell alone.
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
        QCOMPARE(currentCell(w->calc.Grid), QStringLiteral("3,1"));
        const auto pick = [](const std::unique_ptr<QMenu> &menu, const char *name) {
            menu->findChild<QAction *>(QLatin1String(name))->trigger();
        };
        pick(grid->contextMenu(grid->model()->index(0, 1)), "GridCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
        pick(grid->contextMenu(grid->model()->index(0, 1)), "GridCopyTable");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lunch\t12.5\t+\n\t7.25\t\n\t=\t19.75\n"));
        QCOMPARE(currentCell(w->calc.Grid), QStringLiteral("3,1"));
        pick(w->form.readOutMenu(), "ReadOutCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("19.75"));
    }
};

QTEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
