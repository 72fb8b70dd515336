// The dialogs as a person at the keyboard meets them: what the number and
// description boxes take (typed, pasted, dropped), Enter on their buttons, and a
// long number that goes through the Calculation dialog unchanged.

#include "KeyScript.h"
#include "UiFixture.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <tuple>

namespace {

enum Way { Typed, PasteKey, PasteMenu, Dropped };

// Puts `text` into `box` the given way, as the user would.
void enter(QWidget *box, Way way, const QString &text)
{
    box->setFocus();
    switch (way) {
    case Typed:
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, c.toLatin1());
            } else { // a character from an input method: no key code, only the text
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
            }
        }
        break;
    case PasteKey:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteMenu: // what the context menu's Paste does
        QGuiApplication::clipboard()->setText(text);
        QMetaObject::invokeMethod(box, "paste");
        break;
    case Dropped: {
        QMimeData data;
        data.setText(text);
        QWidget *target = qobject_cast<QPlainTextEdit *>(box) ? static_cast<QPlainTextEdit *>(box)->viewport() : box;
        const QPoint at = target->rect().center();
        QDragEnterEvent enterEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enterEvent);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        break;
    }
    }
}

QString textOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

} // namespace

class tst_Dialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<MainWindow> w;

    // Opens the Calculation dialog on `row` and hands it to `work`, which closes it.
    void editRow(int row, std::function<void(QWidget *)> work)
    {
        w->calc.Grid.setCurrentCell(row, 1);
        bool shown = false;
        watchdog->expect([&](QWidget *dialog) {
            shown = true;
            work(dialog);
        });
        w->form.findChild<QAction *>(QStringLiteral("mnuGridItem_0"))->trigger();
        QVERIFY(shown);
    }

private slots:
    QUILLO_WINDOW_TEST_SLOTS

    // A number longer than the box's 20 characters is shown and written back whole.
    void longNumberSurvivesEdit()
    {
        runKeys(w->calc, w->session.keypad, QStringLiteral("0-1234567890123456*7=+1="));
        QCOMPARE(w->calc.Grid.cell(4, 1), QStringLiteral("-8.64197523086419E+15"));
        editRow(4, [](QWidget *dialog) {
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("txtNumber"))->text(),
                     QStringLiteral("-8.64197523086419E+15"));
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCalculate"))->click();
        });
        // Cut to 20 characters it would read as -8.64197523086419E+1 and the result as -85.42.
        QCOMPARE(w->calc.Grid.cell(4, 1), QStringLiteral("-8.64197523086419E+15"));
        QCOMPARE(w->calc.Grid.cell(6, 2), QStringLiteral(" -8.64197523086419E+15 "));
    }

    // Typed, pasted or dropped, a box takes only what its filter allows.
    void boxesFilterEveryWay_data()
    {
        QTest::addColumn<bool>("numberBox"); // else the description box
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("locale"); // empty: en_US
        // clang-format off
        QTest::newRow("number typed") << true << int(Typed) << "1.5.3-12abc" << "1.5.312" << "";
        QTest::newRow("number typed past 20") << true << int(Typed) << "12345.67890123456789012" << "12345.67890123456789" << "";
        QTest::newRow("number Ctrl+V") << true << int(PasteKey) << "12.5" << "" << "";
        QTest::newRow("number pasted") << true << int(PasteMenu) << "12.5" << "12.5" << "";
        QTest::newRow("number pasted, refused") << true << int(PasteMenu) << "1.5.3-12abc" << "" << "";
        QTest::newRow("number pasted, below 1") << true << int(PasteMenu) << "0.5" << "" << "";
        QTest::newRow("number dropped") << true << int(Dropped) << "99" << "99" << "";
        QTest::newRow("number dropped, refused") << true << int(Dropped) << "9 9" << "" << "";
        QTest::newRow("number typed, comma locale") << true << int(Typed) << "1.5,2" << "1,5,2" << "de_DE";
        QTest::newRow("number pasted, comma locale") << true << int(PasteMenu) << "12.5" << "12,5" << "de_DE";
        QTest::newRow("description typed") << false << int(Typed) << QStringLiteral("\u017Cabka \u20AC") << QStringLiteral("abka \u20AC") << "";
        QTest::newRow("description pasted") << false << int(PasteMenu) << QStringLiteral("\u017Cabka \u20AC") << QStringLiteral("abka \u20AC") << "";
        QTest::newRow("description dropped") << false << int(Dropped) << QStringLiteral("\u4E2Dtea") << "tea" << "";
        // clang-format on
    }
    void boxesFilterEveryWay()
    {
        QFETCH(bool, numberBox);
        QFETCH(int, way);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QFETCH(QString, locale);
        if (!locale.isEmpty())
            QLocale::setDefault(QLocale(locale));
        // In the Calculation dialog (row 1 is a number row with its number box emptied).
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+3="));
        QString inDialog;
        editRow(1, [&](QWidget *dialog) {
            auto *box = dialog->findChild<QLineEdit *>(numberBox ? "txtNumber" : "txtDescription");
            box->clear();
            enter(box, Way(way), input);
            inDialog = box->text();
            dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QCOMPARE(inDialog, expected);
        if (numberBox)
            return;
        // The main window's description box holds what a file can hold too.
        QWidget *main = w->find(QStringLiteral("txtDescription"));
        enter(main, Way(way), input);
        QCOMPARE(textOf(main), expected);
        QCOMPARE(w->calc.Description(), expected);
    }

    // A long open shows its progress over the window; Cancel there changes nothing.
    void openProgressCancelled()
    {
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+3="));
        const QStringList before = tableRows(w->calc.Grid);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.cal"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((QByteArray(35, ' ') + QByteArray("1.").leftJustified(20) + QByteArray(" + ").leftJustified(20) + '\r')
                    .repeated(30000));
        f.close();
        w->desktop.setProgressDelay(0);
        bool cancelled = false;
        // Pressed as soon as the open lets events through, that is once its progress shows.
        QTimer::singleShot(0, &w->form, [&] {
            if (auto *progress = w->form.findChild<QProgressDialog *>(QStringLiteral("OpenProgress"))) {
                cancelled = progress->isVisible();
                progress->cancel();
            }
        });
        QCOMPARE(w->session.files.LoadGrid(path), false);
        QVERIFY(cancelled);
        QCOMPARE(tableRows(w->calc.Grid), before);
        QCOMPARE(w->desktop.mousePointer(), Desktop::DefaultPointer);
    }

    // The Open and Save dialogs open wide enough to show their columns whole.
    void fileDialogsShowTheirColumns_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("Open") << false;
        QTest::newRow("Save") << true;
    }
    void fileDialogsShowTheirColumns()
    {
        QFETCH(bool, save);
        int columns = 0;
        watchdog->expect([&](QWidget *modal) {
            auto *view = modal->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(view);
            const QHeaderView *header = view->header();
            // Each column is as wide as its widest text (or heading) and within the view.
            for (int i = 0; i < header->count(); ++i) {
                const int needed =
                    std::max(static_cast<QAbstractItemView *>(view)->sizeHintForColumn(i), header->sectionSizeHint(i));
                if (!header->isSectionHidden(i) && header->sectionSize(i) >= needed &&
                    header->sectionViewportPosition(i) + header->sectionSize(i) <= view->viewport()->width())
                    ++columns;
                else
                    qInfo("column %d: %d of %d px", i, header->sectionSize(i), needed);
            }
            modal->close();
        });
        save ? w->desktop.saveFileName(QString(), CalculatorFiles) : w->desktop.openFileName(QString());
        QCOMPARE(columns, 4); // name, size, type, date
    }

    // The progress shows after its delay whatever the file's size: busy where the
    // size is unknown or the file grew past it, in percent otherwise.
    void openProgressWithoutKnownEnd()
    {
        w->desktop.setProgressDelay(0);
        for (const auto &[done, total, maximum] : {std::tuple{10, 0, 0}, {50, 100, 100}, {200, 100, 0}}) {
            QVERIFY(w->desktop.openProgress(done, total));
            auto *progress = w->form.findChild<QProgressDialog *>(QStringLiteral("OpenProgress"));
            QVERIFY(progress && progress->isVisible());
            QCOMPARE(progress->maximum(), maximum);
        }
        w->desktop.endProgress();
        QVERIFY(!w->form.findChild<QProgressDialog *>(QStringLiteral("OpenProgress")));
    }

    // The operator group is one stop of Tab: it lands on the chosen operator,
    // the arrows move within the group, Tab leaves it.
    void operatorGroupIsOneStop_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys"); // t Tab, b Shift+Tab, r Right, l Left
        QTest::addColumn<QString>("focus");
        QTest::newRow("Tab from Cancel") << "cmdCancel"
                                         << "t"
                                         << "OptOperator_0";
        QTest::newRow("Shift+Tab from the description") << "txtDescription"
                                                        << "b"
                                                        << "OptOperator_0";
        QTest::newRow("Right moves within") << "cmdCancel"
                                            << "tr"
                                            << "OptOperator_1";
        QTest::newRow("Right, Left, back") << "cmdCancel"
                                           << "trl"
                                           << "OptOperator_0";
        QTest::newRow("Tab leaves") << "cmdCancel"
                                    << "trlt"
                                    << "txtDescription";
        QTest::newRow("Tab leaves, Shift+Tab comes back") << "cmdCancel"
                                                          << "trtb"
                                                          << "OptOperator_1";
    }
    void operatorGroupIsOneStop()
    {
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+3="));
        editRow(0, [&](QWidget *dialog) {
            dialog->findChild<QWidget *>(from)->setFocus();
            for (const QChar k : keys) {
                const Qt::Key key = k == u'r' ? Qt::Key_Right : k == u'l' ? Qt::Key_Left : Qt::Key_Tab;
                QTest::keyClick(QApplication::focusWidget(), key, k == u'b' ? Qt::ShiftModifier : Qt::NoModifier);
            }
            QWidget *at = QApplication::focusWidget();
            const QString name = at ? at->objectName() : QString();
            dialog->close();
            QCOMPARE(name, focus);
        });
    }

    // Enter clicks the command button that has the focus, and nothing else.
    void enterOnButtons_data()
    {
        QTest::addColumn<QString>("dialog"); // the menu item that opens it
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("changed");
        // clang-format off
        QTest::newRow("Calculate") << "mnuGridItem_0" << "cmdCalculate" << true << true;
        QTest::newRow("Cancel") << "mnuGridItem_0" << "cmdCancel" << true << false;
        QTest::newRow("number box") << "mnuGridItem_0" << "txtNumber" << false << false;
        QTest::newRow("option") << "mnuGridItem_0" << "OptOperator_1" << false << false;
        QTest::newRow("search Cancel") << "mnuGridItem_1" << "cmdCancel" << true << false;
        QTest::newRow("search box") << "mnuGridItem_1" << "txtSearchDescription" << false << false;
        QTest::newRow("About OK") << "mnuHelpItem_0" << "cmdOK" << true << false;
        // clang-format on
    }
    void enterOnButtons()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        QFETCH(bool, changed);
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+3="));
        w->calc.setTableChanged(false);
        w->calc.Grid.setCurrentCell(0, 1);
        bool stayedOpen = false;
        watchdog->expect([&](QWidget *modal) {
            auto *target = modal->findChild<QWidget *>(focus);
            QVERIFY(target);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            stayedOpen = modal->isVisible();
            if (stayedOpen)
                modal->close();
        });
        w->form.findChild<QAction *>(dialog)->trigger();
        QCOMPARE(stayedOpen, !closes);
        QCOMPARE(w->calc.TableChanged(), changed);
    }
};

QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
