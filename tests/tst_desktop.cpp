// The program as a desktop citizen: its command line, a file dropped on the
// window, the end of the desktop session, and copying out of the tape.

#include "KeyScript.h"
#include "UiFixture.h"

#include "app/CommandLine.h"
#include "engine/Version.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/ControlNames.h"
#include "ui/widgets/GridAccessible.h"
#include "ui/widgets/GridView.h"

#include <QAccessible>
#include <QLoggingCategory>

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
#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray Example = QByteArray("Lunch").leftJustified(35) + QByteArray("12.5").leftJustified(20) +
                           QByteArray(" + ").leftJustified(20) + '\r' + QByteArray().leftJustified(35) +
                           QByteArray("7.25").leftJustified(20) + QByteArray().leftJustified(20) + '\r' +
                           QByteArray().leftJustified(35) + QByteArray("=").leftJustified(20) +
                           QByteArray(" 19.75").leftJustified(20) + '\r';

// The window's desktop with every question answered at once and every edit cancelled.
struct AnsweringDesktop : QtDesktop {
    Answer messageBox(const QString &, const QString &, Icon, Buttons) override { return Answer::Ok; }
    void showCalcDetails(CalcDetails &) override {}
};

// The table cells' interfaces that Qt's accessibility cache holds now: it gives
// ids in rising order, so every one lies below the id of an interface made now.
int cellInterfacesAlive()
{
    QWidget probe;
    const QAccessible::Id newest = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
    int cells = 0;
    for (QAccessible::Id id = QAccessible::Id(INT_MAX) + 1; id < newest; ++id)
        if (QAccessibleInterface *object = QAccessible::accessibleInterface(id))
            cells += object->role() == QAccessible::Cell;
    return cells;
}

} // namespace

// The action of that object name among a menu's (the window's own commands).
QAction *menuAction(QWidget *menu, const char *name)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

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
        QTest::addColumn<bool>("display"); // else no display to open at all
        // clang-format off
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringLiteral("quillocalc " QUILLO_VERSION "\n") << "" << true;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quillocalc [options] [file]\n" << "" << true;
        QTest::newRow("--help-all") << QStringList{"--help-all"} << 0 << "Usage: quillocalc [options] [file]\n" << "" << false;
        QTest::newRow("-?") << QStringList{"-?"} << 0 << "Usage: quillocalc [options] [file]\n" << "" << false;
        QTest::newRow("toolkit option") << QStringList{"-platform", "offscreen", "--version"} << 0 << "quillocalc " << "" << false;
        QTest::newRow("two files") << QStringList{"a.cal", "b.cal"} << 1 << "" << "quillocalc: give at most one Calculator File" << true;
        QTest::newRow("two files, no display") << QStringList{"a.cal", "b.cal"} << 1 << "" << "Usage: quillocalc" << false;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 1 << "" << "Unknown option" << true;
        QTest::newRow("unknown option, no display") << QStringList{"--frobnicate"} << 1 << "" << "Usage: quillocalc" << false;
        // clang-format on
    }
    void commandLineAnswers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(bool, display);
        QProcess p;
        if (!display) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("WAYLAND_DISPLAY"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            p.setProcessEnvironment(env);
        }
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
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("a Calculator File") << QByteArray("lunch.cal") << Example << true << "";
        QTest::newRow("not .cal") << QByteArray("lunch.txt") << Example << false << "is not a Calculator File";
        QTest::newRow("missing") << QByteArray("gone.cal") << QByteArray() << false << "does not exist";
        QTest::newRow("name not valid text") << QByteArray("\xff\xfe.cal") << Example << false << "its name is not valid text";
        // clang-format on
    }
    void commandLineFile()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QFETCH(QString, said);
        // The name's bytes as the system gives them ("\xff\xfe" is no UTF-8).
        const QByteArray raw = QFile::encodeName(dir.path()) + '/' + name;
        if (!bytes.isNull()) {
            const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size());
            ::close(fd);
        }
        struct Unlink { // QTemporaryDir cannot name it to remove it
            QByteArray path;
            ~Unlink() { ::unlink(path.constData()); }
        } gone{raw};
        const QString path = QFile::decodeName(raw);
        const CommandLine line = parseCommandLine(QList<QByteArray>{"quillocalc", raw});
        QVERIFY(line.run);
        QCOMPARE(line.file, path);
        const QString message = openFromCommandLine(w->session.files, line);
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
        // The drop is over before anything is asked: the program the file came from is not kept waiting.
        QVERIFY(drop.isAccepted() && !asked);
        QTRY_VERIFY(asked);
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
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            // Only Yes or No answers it: Escape and the close button leave it open.
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            asked = box->isVisible();
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(w->form.sessionEnding());
        QVERIFY(asked);
        // The session manager then closes the window: one question per logout
        // (the watchdog fails on a second one).
        QVERIFY(w->form.close());
        QCOMPARE(w->calc.Grid.Rows(), 2);
    }

    // The restore question: its buttons say what they do; Escape and the close
    // box leave it without an answer (the journal is offered again).
    void restoreQuestionAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("Restore") << "&Restore" << int(Desktop::Answer::Yes);
        QTest::newRow("Discard") << "&Discard" << int(Desktop::Answer::No);
        QTest::newRow("Escape") << "escape" << int(Desktop::Answer::Cancel);
        QTest::newRow("close box") << "close" << int(Desktop::Answer::Cancel);
    }
    void restoreQuestionAnswers()
    {
        QFETCH(QString, how);
        QtDesktop desk;
        desk.setWindow(&w->form);
        watchdog->expect([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QStringList captions;
            for (QAbstractButton *b : box->buttons())
                if (!b->isHidden())
                    captions << b->text();
            QCOMPARE(captions, (QStringList{"&Restore", "&Discard"}));
            if (how == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (how == "close")
                box->close();
            else
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == how)
                        b->click();
        });
        QTEST(int(desk.messageBox(QStringLiteral("Restore?"), QStringLiteral("Restore"), Desktop::Icon::Question,
                                  Desktop::Buttons::RestoreDiscard)),
              "answer");
    }

    // Searching a long tape in the shown window: no cell interface is made unless
    // a tool listens and the table has the focus (a cell never claims the focus
    // from a key), and with one the cells made stay bounded and die with the view.
    void searchAccessibility_data()
    {
        QTest::addColumn<bool>("tool");
        QTest::addColumn<bool>("tableFocused");
        QTest::newRow("no tool") << false << true;
        QTest::newRow("tool listening, a key focused") << true << false;
        QTest::newRow("tool listening, the table focused") << true << true;
    }
    void searchAccessibility()
    {
        QFETCH(bool, tool);
        QFETCH(bool, tableFocused);
        constexpr int Rows = 3000;
        AnsweringDesktop desk;
        CalcSession session(desk);
        auto form = std::make_unique<frmCalc>(session);
        desk.setWindow(form.get());
        session.calc.Form_Load();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QStringList rows;
        for (int r = 0; r < Rows - 1; ++r)
            rows << QStringLiteral("Item %1|%2.|%3").arg(r).arg(r).arg(r % 2 ? QString() : QStringLiteral(" + "));
        fillTable(session.calc.Grid, rows << QStringLiteral("||"));
        QWidget *focus =
            tableFocused ? static_cast<QWidget *>(form->grid()) : form->findChild<QWidget *>(digitKeyName(0));
        QApplication::setActiveWindow(form.get());
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        // A tool reads the object of every event it is told.
        if (tool)
            setTestTool([](QAccessibleEvent *event) {
                if (QAccessibleInterface *object = event->accessibleInterface())
                    object->text(QAccessible::Name);
            });
        const auto search = [&](const QString &text) {
            session.table.searchFor(text);
            QApplication::processEvents();
        };
        search(QStringLiteral("no such text"));
        QCOMPARE(currentCell(session.calc.Grid), QStringLiteral("%1,0").arg(Rows - 1));
        const int afterOne = cellInterfacesAlive();
        for (int i = 0; i < 99; ++i)
            search(QStringLiteral("no such text"));
        QCOMPARE(cellInterfacesAlive(), afterOne);
        for (int i = 0; i < 100; ++i)
            search(i % 2 ? QStringLiteral("item %1").arg(Rows - 2 - i) : QStringLiteral("no such text"));
        // The last one found row 2899 (no operator: the edit ends in column 1) and
        // went on one row below it.
        QCOMPARE(currentCell(session.calc.Grid), QStringLiteral("2900,1"));
        if (tool && tableFocused) {
            // The cells of the rows found, no more than a bounded number; all
            // forgotten when the rows go.
            QVERIFY(afterOne > 0);
            QVERIFY(cellInterfacesAlive() > afterOne);
            QVERIFY(cellInterfacesAlive() <= GridAccessible::MaxCells);
            QVERIFY(session.table.ClearGrid());
            QVERIFY(cellInterfacesAlive() <= CalcTable::Columns); // the entry row's
            search(QStringLiteral("no such text"));
            // Teardown describes each cell as it goes; the view must not be asked then.
            QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.cache.debug=true"));
        } else {
            QCOMPARE(afterOne, 0);
            QCOMPARE(cellInterfacesAlive(), 0);
        }
        form.reset();
        QLoggingCategory::setFilterRules(QString());
        setTestTool(nullptr);
        QCOMPARE(cellInterfacesAlive(), 0);
    }

    // A right click copies the cell under the pointer, however near its edge.
    void rightClickCopiesCellUnderPointer_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("top"); // the cell's first pixel row, else its last
        QTest::addColumn<QString>("copied");
        QTest::newRow("row 1, first pixel") << 1 << 1 << true << "7.25";
        QTest::newRow("row 0, last pixel") << 0 << 1 << false << "12.5";
        QTest::newRow("row 2, first pixel, result") << 2 << 2 << true << "19.75";
        QTest::newRow("row 0, first pixel, description") << 0 << 0 << true << "Lunch";
    }
    void rightClickCopiesCellUnderPointer()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, top);
        QFETCH(QString, copied);
        runKeys(w->calc, w->session.keypad, QStringLiteral("{Lunch}12.5+7.25="));
        QGuiApplication::clipboard()->clear();
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        const QPoint at(cell.left() + 2, top ? cell.top() : cell.bottom());
        QTimer::singleShot(0, this, [] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                menuAction(menu, "GridCopy")->trigger();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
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
            menuAction(menu.get(), name)->trigger();
        };
        pick(grid->contextMenu(grid->model()->index(0, 1)), "GridCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
        pick(grid->contextMenu(grid->model()->index(0, 1)), "GridCopyTable");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lunch\t12.5\t+\n\t7.25\t\n\t=\t19.75\n"));
        QGuiApplication::clipboard()->clear();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); // its own key
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lunch\t12.5\t+\n\t7.25\t\n\t=\t19.75\n"));
        QCOMPARE(currentCell(w->calc.Grid), QStringLiteral("3,1"));
        pick(w->form.readOutMenu(), "ReadOutCopy");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("19.75"));

        // Ctrl+C: the read-out from the keypad, the current cell from the table.
        QGuiApplication::clipboard()->clear();
        auto *key = w->find(digitKeyName(0));
        key->setFocus();
        QTest::keyClick(key, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("19.75"));
        grid->setFocus();
        w->calc.Grid.setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Lunch"));
        QCOMPARE(currentCell(w->calc.Grid), QStringLiteral("0,0"));
        // Ctrl+V types a number into the keypad; anything else is refused whole.
        key->setFocus();
        for (const char *refused : {"12a", "1.2.3", "--5", "", "5-"}) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(refused));
            QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(w->calc.ReadOut(), QStringLiteral("19.75"));
        }
        QGuiApplication::clipboard()->setText(QStringLiteral(" 12.5 "));
        QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("12.5"));
        QCOMPARE(w->calc.Grid.cell(w->calc.Grid.Rows() - 1, 1), QStringLiteral("12.5"));
    }
};

QTEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
