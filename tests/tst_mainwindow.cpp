/*
 * Drives the calculator's main window through Qt Test: it checks each control's name, caption,
 * visibility and placement in twips, the resize rule, the tab order, the menus and their
 * shortcuts, undo and redo, the picture buttons, the dialogs and the accessibility interfaces, and
 * it measures painted pixels for alignment, contrast and focus frames. Most tests reach the
 * controls by object name through w->find and the actions through w->form. A modal window is
 * handled by registering a callback with watchdog->expect before the action that opens it; the
 * callback inspects the window and then closes or answers it. Tests that change the application
 * font, the layout direction or the mouse pointer set them back themselves.
 */
#include "KeyScript.h"
#include "UiFixture.h"

#include "ui/widgets/Accessibility.h"
#include "ui/widgets/ControlNames.h"
#include "ui/widgets/FocusStyle.h"
#include "ui/widgets/GridView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Twips.h"

#include <QAccessible>
#include <QAction>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <memory>

// Each private slot is one test, and each `_data` slot feeds its namesake one row per case; the
// shared members are reached by every test, so what one test leaves changed is seen only through
// what it does not restore.
class tst_MainWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<MainWindow> w;

    // Gives the visible text for the three captioned widget kinds and an empty string for any
    // other kind, so a widget of another kind only passes in `controls` when its expected caption
    // is empty.
    QString captionOf(QWidget *widget)
    {
        if (auto *b = qobject_cast<QAbstractButton *>(widget))
            return b->text();
        if (auto *l = qobject_cast<QLabel *>(widget))
            return l->text();
        if (auto *g = qobject_cast<QGroupBox *>(widget))
            return g->title();
        return QString();
    }

    // Expects the next modal window to be a message box with `text`, and answers it.
    void expectMessage(const QString &text, QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        // The callback runs later, when the modal appears, so text and answer are captured by
        // value; a failing QVERIFY2 or QCOMPARE returns from the callback itself, and the box is
        // then left unanswered.
        watchdog->expect([text, answer](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY2(box, qPrintable("no message box: " + modal->windowTitle()));
            QCOMPARE(box->text(), text);
            // The answer must be one of the box's own buttons, since the button is looked up and
            // clicked directly.
            box->button(answer)->click();
        });
    }

private slots:
    QUILLO_WINDOW_TEST_SLOTS

    void controls_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        // Columns: the control's object name, its expected caption (an empty one means the caption
        // is not checked), its rectangle in twips, and whether it is visible once the window is
        // up.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<bool>("shown");
        QTest::newRow("logo") << "PicQuillomark" << "" << QRect(0, 0, 3675, 1035) << true;
        // The up and down pictures of each command share one rectangle.
        QTest::newRow("edit up") << "PicEditUp" << "" << QRect(360, 1620, 990, 975) << true;
        QTest::newRow("edit down") << "PicEditDown" << "" << QRect(360, 1620, 990, 975) << true;
        QTest::newRow("delete up") << "PicDeleteUp" << "" << QRect(1380, 1620, 990, 975) << true;
        QTest::newRow("delete down") << "PicDeleteDown" << "" << QRect(1380, 1620, 990, 975) << true;
        QTest::newRow("search up") << "PicSearchUp" << "" << QRect(2400, 1620, 990, 975) << true;
        QTest::newRow("search down") << "PicSearchDown" << "" << QRect(2400, 1620, 990, 975) << true;
        QTest::newRow("new up") << "PicNewUp" << "" << QRect(7380, 120, 990, 975) << false;
        QTest::newRow("new down") << "PicNewDown" << "" << QRect(7380, 120, 990, 975) << false;
        QTest::newRow("frame") << "FrameCalc" << "   Calculator &Description   " << QRect(3780, 60, 3375, 3375) << true;
        QTest::newRow("description") << "txtDescription" << "" << QRect(180, 300, 3015, 630) << true;
        QTest::newRow("read-out") << "ReadOut" << "0." << QRect(180, 1080, 3015, 375) << true;
        QTest::newRow("table label") << "lblTable" << "&Calculation Table" << QRect(240, 3240, 3315, 315) << true;
        QTest::newRow("clear table") << "cmdClearGrid" << "Clear &Table" << QRect(7500, 2940, 1635, 435) << true;
        QTest::newRow("grid calculate") << "cmdGridCalculate" << "&Calculate" << QRect(7500, 2340, 1635, 435) << false;
        // Indexed by the digit: the 0 key is twice as wide (1095 twips) across the bottom row, and
        // 1 to 9 fill three rows upwards in steps of 420 twips, e.g. digit 5 at (840, 2040).
        const char *digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        const QRect digitPlaces[] = {{240, 2880, 1095, 350}, {240, 2460, 495, 350}, {840, 2460, 495, 350},
                                     {1440, 2460, 495, 350}, {240, 2040, 495, 350}, {840, 2040, 495, 350},
                                     {1440, 2040, 495, 350}, {240, 1620, 495, 350}, {840, 1620, 495, 350},
                                     {1440, 1620, 495, 350}};
        for (int d = 0; d < 10; ++d)
            QTest::newRow(digits[d]) << digitKeyName(d) << digits[d] << digitPlaces[d] << true;
        QTest::newRow("C") << "Cancel" << "C" << QRect(2040, 1620, 495, 350) << true;
        QTest::newRow("CE") << "CancelEntry" << "CE" << QRect(2640, 1620, 495, 350) << true;
        QTest::newRow("plus") << "Operator_1" << " + " << QRect(2040, 2040, 495, 350) << true;
        QTest::newRow("minus") << "Operator_3" << " - " << QRect(2640, 2040, 495, 350) << true;
        QTest::newRow("times") << "Operator_2" << " X " << QRect(2040, 2460, 495, 350) << true;
        QTest::newRow("divide") << "Operator_0" << " / " << QRect(2640, 2460, 495, 350) << true;
        QTest::newRow("equals") << "Operator_4" << " = " << QRect(2040, 2880, 1095, 350) << true;
        QTest::newRow("point") << "cmdDecimal" << "." << QRect(1440, 2880, 495, 350) << true;
        // clang-format on
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        QFETCH(bool, shown);
        // A null result fails at once with the name in the message, before any member of the
        // widget is used.
        QWidget *c = w->find(name);
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(c->isVisible(), shown);
        if (!caption.isEmpty())
            QCOMPARE(captionOf(c), caption);
        // The keys stand in their group, itself inside the frame: placed in the frame.
        QWidget *holder = c->parentWidget();
        // For a key at (10, 5) inside a keypad placed at (20, 30), the rectangle compared starts
        // at (30, 35); any other control is compared in its own parent's coordinates.
        const QRect placed =
            holder->objectName() == u"Keypad" ? c->geometry().translated(holder->pos()) : c->geometry();
        // The comparison is exact, pixel for pixel, against the twips converted by twipsRect for
        // this widget.
        QCOMPARE(placed, twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), c));
    }

    // With a larger desktop font every window and dialog grows with it: each
    // caption fits its control, in the window, the Calculation, Search and
    // About dialogs, and the read-out's number grows too. (At the font the
    // geometry was laid out for, `controls` holds it to the twips.)
    void textFitsLargerFonts_data()
    {
        // The desktop font sizes tried, in points.
        QTest::addColumn<int>("points");
        QTest::newRow("11 pt") << 11;
        QTest::newRow("12 pt") << 12;
        QTest::newRow("18 pt") << 18;
    }
    void textFitsLargerFonts()
    {
        QFETCH(int, points);
        const QFont before = QApplication::font();
        // The guard puts the application font back when the test leaves, also when a failed check
        // returns early, so later tests start from the usual font.
        const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
        QFont large = before;
        large.setPointSize(points);
        QApplication::setFont(large);
        // Built after the font is set, so the window's widgets are created and laid out with the
        // large font.
        w = std::make_unique<MainWindow>();
        // Returns the names of the visible widgets whose text is cut; an empty list means
        // everything fits. Menus are skipped, as are widgets without text.
        const auto fits = [](QWidget *root) {
            QStringList cut;
            for (QWidget *c : root->findChildren<QWidget *>()) {
                if (!c->isVisibleTo(root) || c->inherits("QMenu"))
                    continue;
                QString text;
                int room = 0;
                // Labels showing a picture are not measured.
                if (auto *label = qobject_cast<QLabel *>(c); label && !label->text().isEmpty() && !label->pixmap()) {
                    text = label->text();
                    // The room is the contents width less the indent on both sides; a negative
                    // indent counts as none.
                    room = label->contentsRect().width() - 2 * std::max(0, label->indent());
                    // A wrapped label is judged by height instead: if the height it needs at its
                    // own width exceeds the height it has, lines are lost and the width test is
                    // skipped.
                    if (label->wordWrap()) { // lines: they must all be there
                        if (label->heightForWidth(label->width()) > label->height())
                            cut << c->objectName();
                        continue;
                    }
                } else if (auto *button = qobject_cast<QAbstractButton *>(c); button && !button->text().isEmpty()) {
                    text = button->text();
                    // 24 pixels are set aside on a radio button and 6 on any other button.
                    room = button->width() - (qobject_cast<QRadioButton *>(c) ? 24 : 6);
                } else {
                    continue;
                }
                // The ampersand only marks the access key and is not drawn, so it must not count
                // towards the width.
                text.remove(u'&');
                // Cut when the trimmed text is wider than the room, or when one line of the font
                // is taller than the widget.
                if (c->fontMetrics().horizontalAdvance(text.trimmed()) > room ||
                    c->fontMetrics().height() > c->height())
                    cut << QStringLiteral("%1 (%2)").arg(c->objectName(), text);
            }
            return cut;
        };
        QCOMPARE(fits(&w->form), QStringList());
        // The read-out's number stays above 12 points, also with an 11-point desktop font.
        QVERIFY(w->find<QLabel>(QStringLiteral("ReadOut"))->font().pointSizeF() > 12);
        // A finished calculation gives the table rows, so the dialogs opened below have a tape to
        // work on.
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+3="));
        for (const char *command : {"mnuGridItem_0", "mnuGridItem_1", "mnuHelpItem_0"}) {
            // A cell is made current before each command, so each one finds a calculation chosen
            // in the table.
            w->calc.Grid.setCurrentCell(0, 1);
            // Starts non-empty, so a command that opens no dialog fails with "not shown" instead
            // of passing unseen.
            QStringList cut{QStringLiteral("not shown")};
            // Runs while the action is triggered; it measures the dialog and closes it so that
            // trigger() returns.
            watchdog->expect([&](QWidget *dialog) {
                cut = fits(dialog);
                dialog->close();
            });
            w->form.findChild<QAction *>(QLatin1String(command))->trigger();
            QVERIFY2(cut.isEmpty(), qPrintable(QLatin1String(command) + u' ' + cut.join(u',')));
        }
    }

    void gridPlace()
    {
        auto *grid = w->find(QStringLiteral("Grid"));
        // The grid sits 180 twips in and 3600 down, converted for the grid's own screen.
        QCOMPARE(grid->pos(), QPoint(twipsToPixels(180, grid), twipsToPixels(3600, grid)));
        // The client area is 9975 by 7845 twips as first shown.
        QCOMPARE(w->form.centralWidget()->size(), QSize(twipsToPixels(9975, grid), twipsToPixels(7845, grid)));
    }

    // The grid follows the window: width less 500 twips always (never below zero),
    // height less 4800 twips only while the window is taller than 5400; nothing else moves.
    void resizeRule_data()
    {
        // The window size to set in twips (an invalid size means no resize), and whether the
        // grid's height is expected to follow.
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<bool>("heightFollows");
        QTest::newRow("larger") << QSize(14000, 10000) << true;
        QTest::newRow("a little larger") << QSize(12000, 9000) << true;
        // 5000 twips high is not above 5400, so the height is left as it was.
        QTest::newRow("narrow and low") << QSize(3000, 5000) << false;
        // 400 - 500 is -100 twips, so the width clamps to 0 and the grid vanishes sideways.
        QTest::newRow("tiny") << QSize(400, 4000) << false;
        QTest::newRow("as first shown, not resized") << QSize() << true;
    }
    void resizeRule()
    {
        QFETCH(QSize, twips);
        QFETCH(bool, heightFollows);
        auto *grid = w->find(QStringLiteral("Grid"));
        const QRect frameBefore = w->find(QStringLiteral("FrameCalc"))->geometry();
        const int heightBefore = grid->height();
        // The resize sets the client size, but the rule is checked against the outer frame read
        // back below, which also holds the title bar and borders.
        if (twips.isValid())
            w->form.resize(twipsToPixels(twips.width(), grid), twipsToPixels(twips.height(), grid));
        // Gives the window time to handle the resize before anything is measured.
        QTest::qWait(10);
        const int outerW = pixelsToTwips(w->form.frameGeometry().width(), grid);
        const int outerH = pixelsToTwips(w->form.frameGeometry().height(), grid);
        QCOMPARE(grid->width(), std::max(0, twipsToPixels(outerW - 500, grid)));
        // With an outer height of 10000 twips the grid is 5200 twips high; otherwise it keeps the
        // height it had before the resize.
        QCOMPARE(grid->height(), heightFollows ? twipsToPixels(outerH - 4800, grid) : heightBefore);
        // The frame with the keypad does not move, whatever the size.
        QCOMPARE(w->find(QStringLiteral("FrameCalc"))->geometry(), frameBefore);
    }

    void tabOrder()
    {
        // Starts from whatever has the focus when the test begins, which the expected list puts on
        // Number_0.
        QStringList order;
        for (int i = 0; i < 22; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order,
                 (QStringList{"Number_0",   "Number_1",   "Number_2",    "Number_3",   "Number_4",   "Number_5",
                              "Number_6",   "Number_7",   "Number_8",    "Number_9",   "Cancel",     "CancelEntry",
                              "Operator_1", "Operator_3", "Operator_2",  "Operator_0", "Operator_4", "txtDescription",
                              "Grid",       "cmdDecimal", "PicSearchUp", "PicDeleteUp"}));
        // Four more presses wrap round to Number_0 again after PicEditUp and cmdClearGrid, so the
        // chain is 24 controls long.
        QStringList rest;
        for (int i = 0; i < 4; ++i) {
            rest << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(rest, (QStringList{"PicEditUp", "cmdClearGrid", "Number_0", "Number_1"}));
    }

    // Every menu and item: object name, caption, shortcut; an empty caption is a separator.
    void menus_data()
    {
        // Columns: object name, caption, and shortcut in the portable text form that
        // QKeySequence::toString gives.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        // clang-format off
        const QStringList rows[] = {
            {"mnuFile", "&File", ""},
            {"mnuFileItem_0", "&New", ""},        {"mnuFileItem_1", "&Open", "Ctrl+O"},
            {"mnuFileItem_2", "", ""},            {"mnuFileItem_3", "&Save", "Ctrl+S"},
            {"mnuFileItem_4", "Save &As", "Ctrl+A"}, {"mnuFileExportCsv", "&Export as CSV...", ""},
            {"mnuFileItem_5", "", ""},
            {"mnuFileItem_6", "&Print", "Ctrl+P"}, {"mnuFileItem_7", "", ""},
            {"mnuFileItem_8", "E&xit", ""},
            {"mnuGrid", "Calculation &Table", ""},
            {"mnuGridItem_0", "&Edit", "Ctrl+E"}, {"mnuGridItem_1", "&Search", ""},
            {"mnuGridItem_2", "Clear &Table", "Ctrl+T"},
            {"mnuGridDeleteEntry", "&Delete Entry", "Ctrl+D"}, {"mnuGridInsertEntry", "&Insert Entry", "Ctrl+I"},
            {"mnuGridUndo", "&Undo", "Ctrl+Z"},  {"mnuGridRedo", "&Redo", "Ctrl+Y"},
            {"mnuGridCopyResult", "&Copy Result", "Ctrl+R"},
            {"GridCopyTable", "Copy Table", "Ctrl+Shift+C"},
            {"mnuHelp", "Help", ""},
            {"mnuHelpItem_0", "&About", ""},
        };
        // clang-format on
        for (const QStringList &r : rows)
            QTest::newRow(qPrintable(r[0])) << r[0] << r[1] << r[2];
    }
    void menus()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        // A name that belongs to a menu has only its title checked; any other name must be an
        // action.
        if (auto *menu = w->form.findChild<QMenu *>(name)) {
            QCOMPARE(menu->title(), caption);
            return;
        }
        auto *a = w->form.findChild<QAction *>(name);
        QVERIFY(a);
        // An empty caption must be a separator, and a separator must have an empty caption.
        QCOMPARE(a->isSeparator(), caption.isEmpty());
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
    }

    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z wherever the focus is (in the description
    // box, its typing is the last step: undone first, then the commands before
    // it, without leaving the box); the menu items name the command and are
    // enabled only when there is something to take back; the table's context
    // menu has them too.
    void undoAndRedoKeys_data()
    {
        // The widget that has the focus when the keys are pressed: a digit key, the table or the
        // description box.
        QTest::addColumn<QString>("focus");
        QTest::newRow("keypad") << digitKeyName(0);
        QTest::newRow("table") << "Grid";
        QTest::newRow("description box") << "txtDescription";
    }
    void undoAndRedoKeys()
    {
        QFETCH(QString, focus);
        auto *undo = w->form.findChild<QAction *>(QStringLiteral("mnuGridUndo"));
        auto *redo = w->form.findChild<QAction *>(QStringLiteral("mnuGridRedo"));
        // Nothing can be taken back in a fresh window, so both items start disabled.
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        // Typed into the 0 key; each character becomes one step, the last being the digit 3.
        QTest::keyClicks(w->find(digitKeyName(0)), QStringLiteral("5+3"));
        const QStringList typed = tableRows(w->calc.Grid);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Digit 3"));
        QWidget *target = w->find(focus);
        target->setFocus();
        // Two typed letters form one step: a single Ctrl+Z empties the description, leaving the
        // table untouched.
        if (focus == u"txtDescription") { // its own typing goes first
            QTest::keyClicks(target, QStringLiteral("ab"));
            QCOMPARE(undo->text(), QStringLiteral("&Undo Description"));
            QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(w->calc.Description(), QString());
            QCOMPARE(tableRows(w->calc.Grid), typed);
            QCOMPARE(redo->text(), QStringLiteral("&Redo Description"));
        }
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        // Taking back the 3 leaves 5 in the read-out and changes the table.
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("5.")); // "3" taken back
        QVERIFY(tableRows(w->calc.Grid) != typed);
        QCOMPARE(redo->text(), QStringLiteral("&Redo Digit 3"));
        QVERIFY(redo->isEnabled());
        QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(tableRows(w->calc.Grid), typed);
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Shift+Z redoes like Ctrl+Y: after one more undo it brings the table back to the
        // typed rows.
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tableRows(w->calc.Grid), typed);
        // Asked for with an invalid index, as for a click outside any cell; contains() compares
        // pointers, so the menu must hold the same action objects, not copies.
        const auto menu = w->find<GridView>(QStringLiteral("Grid"))->contextMenu(QModelIndex());
        QVERIFY(menu->actions().contains(undo) && menu->actions().contains(redo));
    }

    // The menus and items of old keep their order, whatever is added between
    // them (mnuFile, mnuGrid, mnuHelp; in each, its items by their numbers),
    // and every command of the window shows in a menu or the table's context menu.
    void menuBarOrder()
    {
        // Keeps the names that match the pattern, in the order met, and checks they are already
        // sorted; the pattern allows one digit only, so string order equals number order (Item_0
        // to Item_9).
        const auto ordered = [](const QStringList &names, const QString &pattern) {
            const QRegularExpression numbered(pattern);
            QStringList found;
            for (const QString &n : names)
                if (numbered.match(n).hasMatch())
                    found << n;
            QStringList sorted = found;
            std::sort(sorted.begin(), sorted.end());
            return found == sorted;
        };
        QStringList menus;
        QSet<QAction *> shown;
        for (QAction *a : w->form.menuBar()->actions()) {
            // Every action of the menu bar is expected to carry a menu.
            menus << a->menu()->objectName();
            QStringList items;
            for (QAction *item : a->menu()->actions()) {
                items << item->objectName();
                // Items and the items of their submenus, one level down, count as shown.
                shown << item;
                if (item->menu())
                    for (QAction *sub : item->menu()->actions())
                        shown << sub;
            }
            QVERIFY2(ordered(items, QStringLiteral("^mnu(File|Grid|Help)Item_\\d$")), qPrintable(items.join(u' ')));
        }
        // Only the three old menus are kept, in menu-bar order; any menu added between them is
        // dropped by the filter.
        QCOMPARE(menus.filter(QRegularExpression(QStringLiteral("^mnu(File|Grid|Help)$"))),
                 (QStringList{"mnuFile", "mnuGrid", "mnuHelp"}));
        const auto context = w->find<GridView>(QStringLiteral("Grid"))->contextMenu(QModelIndex());
        for (QAction *a : context->actions())
            shown << a;
        // Each action added to the form itself must be reachable in some menu, else the failure
        // names it.
        for (QAction *a : w->form.actions())
            QVERIFY2(shown.contains(a), qPrintable(a->objectName()));
    }

    void pictureButtons_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        // The mouse button as an int, whether it is released outside the picture, and the message
        // the command brings up.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("releaseOutside");
        QTest::addColumn<QString>("message");
        const QString selectValue = QStringLiteral("Select a Value Calculation From the Table");
        const QString selectDelete = QStringLiteral("A Calculation must be selected from the Table to Delete.");
        QTest::newRow("edit") << "PicEditUp" << int(Qt::LeftButton) << false << selectValue;
        // Any mouse button works the picture, and releasing outside it still runs the command.
        QTest::newRow("edit, right button") << "PicEditUp" << int(Qt::RightButton) << false << selectValue;
        QTest::newRow("edit, released outside") << "PicEditUp" << int(Qt::LeftButton) << true << selectValue;
        QTest::newRow("delete") << "PicDeleteUp" << int(Qt::LeftButton) << false << selectDelete;
        QTest::newRow("delete, released outside") << "PicDeleteUp" << int(Qt::MiddleButton) << true << selectDelete;
        // clang-format on
    }
    void pictureButtons()
    {
        QFETCH(QString, name);
        QFETCH(int, button);
        QFETCH(bool, releaseOutside);
        QFETCH(QString, message);
        auto *up = w->find<PictureButton>(name);
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(up, b);
        // The press only shows the picture pressed; the check that nothing is pending stands
        // between press and release, and the message is expected only for the release.
        QVERIFY(up->showsPressed());
        QVERIFY(!watchdog->pending());
        expectMessage(message);
        // The point (-40, 300) lies outside the picture; (5, 5) lies inside it.
        QTest::mouseRelease(up, b, {}, releaseOutside ? QPoint(-40, 300) : QPoint(5, 5));
        QVERIFY(!up->showsPressed());
        // After the release the picture shows up again and the registered message has been
        // answered.
        QVERIFY(!watchdog->pending());
    }

    void searchPictureOpensSearch()
    {
        bool shown = false;
        watchdog->expect([&](QWidget *modal) {
            // Recorded rather than checked inside, so a wrong or missing window shows in the check
            // after the click.
            shown = modal->objectName() == QStringLiteral("frmSearch");
            modal->close();
        });
        QTest::mouseClick(w->find(QStringLiteral("PicSearchUp")), Qt::LeftButton);
        QVERIFY(shown);
    }

    void busyPointerRefusesEditAndSearch()
    {
        // With the hourglass pointer the Edit and Search clicks are made without any callback
        // registered; only the Delete click is expected to bring a window, its own message.
        w->desktop.setMousePointer(Desktop::Hourglass);
        QTest::mouseClick(w->find(QStringLiteral("PicEditUp")), Qt::LeftButton);
        QTest::mouseClick(w->find(QStringLiteral("PicSearchUp")), Qt::LeftButton);
        // Delete makes its own check and says why it refuses.
        expectMessage(QStringLiteral("A Calculation must be selected from the Table to Delete."));
        QTest::mouseClick(w->find(QStringLiteral("PicDeleteUp")), Qt::LeftButton);
        // Set back so the pointer does not stay busy after the test.
        w->desktop.setMousePointer(Desktop::DefaultPointer);
    }

    void tableLabelGivesFocusToGrid()
    {
        // A click on the table's label moves the focus to the table.
        QTest::mouseClick(w->find(QStringLiteral("lblTable")), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), w->find(QStringLiteral("Grid")));
        w->find(digitKeyName(4))->setFocus();
        // Alt+C, the label's access key from "&Calculation Table", does the same from a digit key.
        QTest::keyClick(&w->form, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w->find(QStringLiteral("Grid")));
    }

    void altTOpensTheMenuNotClearTable()
    {
        // Digit 5 and then Operator_1, the plus key, give the table two rows.
        w->session.keypad.Number_Click(5);
        w->session.keypad.Operator_Click(1);
        // Alt+T matches both the menu title "Calculation &Table" and the button "Clear &Table";
        // the menu must win.
        QTest::keyClick(&w->form, Qt::Key_T, Qt::AltModifier);
        auto *menu = w->find<QMenu>(QStringLiteral("mnuGrid"));
        // The menu pops up through the event loop, so the check is retried until it holds or times
        // out.
        QTRY_VERIFY(menu->isVisible());
        menu->close();
        // Still two rows: the button's command did not run.
        QCOMPARE(w->calc.Grid.Rows(), 2); // not cleared
    }

    void aboutBox()
    {
        bool checked = false;
        watchdog->expect([&](QWidget *about) {
            QCOMPARE(about->windowTitle(), QStringLiteral("About"));
            // The version label reads "Version 2.0".
            QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version 2.0"));
            // Named in words enough for a screen reader to read it when the box opens.
            QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->accessibleName(),
                     QStringLiteral("Calculator version 2.0"));
            auto *ok = about->findChild<QPushButton *>(QStringLiteral("cmdOK"));
            QCOMPARE(ok->text(), QStringLiteral("&OK"));
            // OK has the focus as soon as the box opens.
            QCOMPARE(QApplication::focusWidget(), ok);
            QVERIFY(about->findChild<QWidget *>(QStringLiteral("PicQuillomark")));
            // The box is 4395 by 5745 twips.
            QCOMPARE(about->size(), QSize(twipsToPixels(4395, about), twipsToPixels(5745, about)));
            checked = true;
            // Clicking OK closes the box so that trigger() returns.
            ok->click();
        });
        w->form.findChild<QAction *>(QStringLiteral("mnuHelpItem_0"))->trigger();
        // Fails if the About box never came up.
        QVERIFY(checked);
    }

    void accessibleNames()
    {
        // The read-out, the keys and the three picture commands; the digit and operator keys are
        // added by name below.
        QStringList names{"ReadOut", "cmdDecimal", "Cancel", "CancelEntry", "PicEditUp", "PicDeleteUp", "PicSearchUp"};
        for (int i = 0; i < 10; ++i)
            names << digitKeyName(i);
        for (int i = 0; i < 5; ++i)
            names << operatorKeyName(i);
        for (const QString &n : names) {
            QWidget *c = w->find(n);
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(n));
            QVERIFY2(!c->accessibleDescription().isEmpty(), qPrintable(n));
            // Every one of them but the read-out needs a tooltip.
            QVERIFY2(n == u"ReadOut" || !c->toolTip().isEmpty(), qPrintable(n)); // the keyboard's key, where it has one
        }
        // clang-format off
        for (const auto &[name, tip] : {std::pair{operatorKeyName(2), "Multiply (*)"}, {operatorKeyName(4), "Equals (=)"},
                                        {QStringLiteral("CancelEntry"), "Clear entry (Esc, Backspace)"},
                                        {digitKeyName(7), "Digit 7 (7)"}, {QStringLiteral("cmdDecimal"), "Decimal point (.)"},
                                        {QStringLiteral("PicEditUp"), "Edit (Ctrl+E)"}, {QStringLiteral("cmdClearGrid"), "Clear Table (Ctrl+T)"}})
            QCOMPARE(w->find(name)->toolTip(), QString::fromUtf8(tip));
        // clang-format on
        // A picture button works from the keyboard as well.
        auto *del = w->find<PictureButton>(QStringLiteral("PicDeleteUp"));
        // Space on a focused picture button runs its command like a click; the message box is
        // answered and the check is retried until nothing is pending.
        del->setFocus();
        expectMessage(QStringLiteral("A Calculation must be selected from the Table to Delete."));
        QTest::keyClick(del, Qt::Key_Space);
        QTRY_VERIFY(!watchdog->pending());
    }

    // Numbers read left to right in a right-to-left layout: the read-out and a
    // number cell look exactly as they do left to right ("1." never ".1").
    void numbersReadLeftToRight()
    {
        // Leaves "1." in the read-out and a number in row 0, column 1.
        runKeys(w->calc, w->session.keypad, QStringLiteral("1.+1."));
        auto *readOut = w->find<QLabel>(QStringLiteral("ReadOut"));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        // Processes events first so each grab shows the window laid out in the current direction;
        // it returns the read-out and the cell at row 0, column 1.
        const auto shots = [&] {
            QApplication::processEvents();
            return QList<QImage>{readOut->grab().toImage(),
                                 grid->viewport()->grab(grid->visualRect(grid->model()->index(0, 1))).toImage()};
        };
        const QList<QImage> leftToRight = shots();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const QList<QImage> rightToLeft = shots();
        // Put back before the checks, so a failing one does not leave the layout right to left for
        // the tests after it.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(readOut->text().trimmed(), QStringLiteral("1."));
        // The images must be equal pixel for pixel: a direction that moved the point to the left
        // would change them.
        QVERIFY(rightToLeft[0] == leftToRight[0]);
        QVERIFY(rightToLeft[1] == leftToRight[1]);
    }

    // Amounts line up on their decimal separator in the Number column and in the
    // results, in a point and a comma locale and in a right-to-left layout: on
    // the screen, where each number's ink begins plus its whole part's advance
    // is one place down the column.
    void amountsLineUp_data()
    {
        // The locale to use, whether the layout runs right to left, and the View items to trigger.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QStringList>("view"); // the View menu's items chosen
        QTest::newRow("point") << "en_US" << false << QStringList();
        QTest::newRow("comma") << "de_DE" << false << QStringList();
        QTest::newRow("right to left") << "en_US" << true << QStringList();
        // Two decimal places with digit grouping.
        const QStringList money{"mnuViewPlaces2", "mnuViewGrouping"};
        QTest::newRow("point, 2 places grouped") << "en_US" << false << money;
        QTest::newRow("comma, 2 places grouped") << "de_DE" << false << money;
    }
    void amountsLineUp()
    {
        QFETCH(QString, locale);
        QFETCH(bool, rightToLeft);
        QFETCH(QStringList, view);
        // Sets the default locale for the rest of the run; QLocale() below then gives this
        // locale's decimal separator.
        QLocale::setDefault(QLocale(locale));
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        for (const QString &item : view)
            w->form.findChild<QAction *>(item)->trigger();
        // A tape of numbers with differing whole parts and fractions in the Number and results
        // columns.
        runKeys(w->calc, w->session.keypad, QStringLiteral("{Rent}1234.5+2=.25-850.*3=1234567.891+1="));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        // Scrolled to the top and painted before the grab, so the rows measured are on the image.
        grid->scrollTo(grid->model()->index(0, 0));
        QApplication::processEvents();
        const QImage shot = grid->viewport()->grab().toImage();
        if (!qEnvironmentVariableIsEmpty("QUILLO_SHOTS")) // for the documentation's pictures
            w->form.grab().save(qEnvironmentVariable("QUILLO_SHOTS") +
                                QStringLiteral("/aligned-%1.png").arg(QTest::currentDataTag()));
        // Set back before the measuring; the image was already taken in the chosen direction.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        // '.' for en_US and ',' for de_DE.
        const QChar point = QLocale().decimalPoint().at(0);
        // Column 1 is the Number column and column 2 the results.
        for (int col = 1; col <= 2; ++col) {
            QList<int> tabs;
            // The last row is left out.
            for (int row = 0; row + 1 < w->calc.Grid.Rows(); ++row) {
                if (!grid->isAlignedNumber(row, col))
                    continue;
                // Shrunk by 1 pixel at the top left and 2 at the bottom right, so the scan starts
                // inside the cell.
                const QRect cell = grid->visualRect(grid->model()->index(row, col)).adjusted(1, 1, -2, -2);
                // The cell's top-left pixel is taken as its background.
                const QColor paper = shot.pixelColor(cell.topLeft());
                int ink = -1;
                // Column by column from the left: the first x where any pixel's lightness differs
                // from the background by more than 80 is where the ink begins.
                for (int x = cell.left(); x <= cell.right() && ink < 0; ++x)
                    for (int y = cell.top(); y <= cell.bottom(); ++y)
                        if (std::abs(shot.pixelColor(x, y).lightness() - paper.lightness()) > 80) {
                            ink = x;
                            break;
                        }
                QVERIFY2(ink >= 0, qPrintable(QStringLiteral("row %1 column %2 drew nothing").arg(row).arg(col)));
                const QString text = grid->shownCell(row, col).trimmed();
                // With two places the separator is third from the end, e.g. in "1,234.50" at index
                // 5 of 8 characters.
                if (!view.isEmpty()) // as the view shows it: two places, grouped
                    QVERIFY2(text.size() > 3 && text.at(text.size() - 3) == point, qPrintable(text));
                // A number without a separator counts its whole text as the whole part.
                const qsizetype at = text.indexOf(point);
                // The separator's place: ink at 40 pixels into the cell plus a whole part "1,234"
                // 35 pixels wide puts it at 75.
                tabs << ink - cell.left() + grid->fontMetrics().horizontalAdvance(at < 0 ? text : text.left(at));
            }
            // At least two numbers are needed for alignment to mean anything.
            QVERIFY2(tabs.size() >= 2, qPrintable(QString::number(col)));
            const auto [least, most] = std::minmax_element(tabs.cbegin(), tabs.cend());
            // All separators in a column must lie within 2 pixels of each other; the message lists
            // their places.
            QVERIFY2(*most - *least <= 2, qPrintable(QStringLiteral("column %1: separators at %2").arg(col).arg([&] {
                QStringList s;
                for (int t : tabs)
                    s << QString::number(t);
                return s.join(u' ');
            }())));
        }
    }

    // The current cell stands out (3:1 at least) against its neighbours, with
    // the focus in the table or (as while keying) elsewhere, whatever the palette;
    // measured on the screen's pixels.
    void currentCellStandsOut_data()
    {
        // The palette's window, base, text and highlight colours as names, and whether the table
        // has the focus.
        QTest::addColumn<QStringList>("colours"); // window, base, text, highlight
        QTest::addColumn<bool>("focused");
        const QStringList palettes[] = {{"#efefef", "#ffffff", "#000000", "#308cc6"},
                                        {"#202020", "#181818", "#ffffff", "#2a82da"},
                                        {"#000000", "#000000", "#ffffff", "#00ffff"}};
        const char *names[] = {"light", "dark", "high contrast"};
        // Three palettes, each with and without the focus, give six cases.
        for (int i = 0; i < 3; ++i)
            for (const bool focused : {false, true})
                QTest::addRow("%s%s", names[i], focused ? ", focused" : "") << palettes[i] << focused;
    }
    void currentCellStandsOut()
    {
        QFETCH(QStringList, colours);
        QFETCH(bool, focused);
        QPalette p = w->form.palette();
        // Set for the active and the inactive group alike, so the result does not depend on
        // whether the window is active.
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Window, QColor(colours[0]));
            p.setColor(g, QPalette::Base, QColor(colours[1]));
            p.setColor(g, QPalette::Text, QColor(colours[2]));
            p.setColor(g, QPalette::Highlight, QColor(colours[3]));
        }
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        grid->setPalette(p);
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+3="));
        // Row 1, column 1 has a cell to its left to compare against.
        w->calc.Grid.setCurrentCell(1, 1);
        if (focused)
            grid->setFocus();
        // Checked so the unfocused case does not pass by having the focus after all.
        QCOMPARE(grid->hasFocus(), focused);
        QApplication::processEvents();
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        // Two pixels below the cell's top the row still shows the cell's colour, not the text.
        const int y = cell.top() + 2; // above the text, on the cell's own colour
        // The cell's left edge is its mark, 4 pixels in is its inside, and 4 pixels out is the
        // neighbouring cell.
        const QColor mark = shot.pixelColor(cell.left(), y), inside = shot.pixelColor(cell.left() + 4, y);
        const QColor neighbour = shot.pixelColor(cell.left() - 4, y);
        QVERIFY2(contrastRatio(mark, neighbour) >= 3.0, qPrintable(mark.name() + " beside " + neighbour.name()));
        QVERIFY2(contrastRatio(mark, inside) >= 3.0, qPrintable(mark.name() + " around " + inside.name()));
    }

    // The focus frame stands out (3:1 at least) against the window, the buttons
    // and the boxes, whatever the palette.
    void focusFrameStandsOut_data()
    {
        // The window, button, base and highlight colours as names.
        QTest::addColumn<QStringList>("colours"); // window, button, base, highlight
        QTest::newRow("light") << QStringList{"#efefef", "#efefef", "#ffffff", "#308cc6"};
        QTest::newRow("dark") << QStringList{"#202020", "#303030", "#181818", "#2a82da"};
        QTest::newRow("pale highlight") << QStringList{"#ffffff", "#f0f0f0", "#ffffff", "#ffff80"};
        // A highlight as dark as the window still must not give a frame that disappears into it.
        QTest::newRow("black highlight on dark") << QStringList{"#000000", "#101010", "#000000", "#000000"};
    }
    void focusFrameStandsOut()
    {
        QFETCH(QStringList, colours);
        QPalette p;
        p.setColor(QPalette::Window, QColor(colours[0]));
        p.setColor(QPalette::Button, QColor(colours[1]));
        p.setColor(QPalette::Base, QColor(colours[2]));
        p.setColor(QPalette::Highlight, QColor(colours[3]));
        const QColor frame = focusColor(p);
        // The first three colours, the window, button and base, each need 3:1 against the frame
        // colour.
        for (const QString &c : colours.mid(0, 3))
            QVERIFY2(contrastRatio(frame, QColor(c)) >= 3.0, qPrintable(frame.name() + " on " + c));
        // The current cell's frame against its own fill too.
        const QColor fill = GridView::currentCellFill(p);
        // The current cell's fill from the same palette must also stand apart from the frame.
        QVERIFY2(contrastRatio(frame, fill) >= 3.0, qPrintable(frame.name() + " on the cell's " + fill.name()));
    }

    // The focus frame is 2 pixels wide on the boxes that scroll (the description
    // box, the table) as on every other control; and a current cell moved by Go
    // To leaves nothing of its frame behind on the screen.
    void focusFramesWholeAndGone()
    {
        const QColor frame = focusColor(w->form.palette());
        static FocusStyle style; // as the program's main() sets it; it outlives every window
        // Both boxes get the style and the focus, then the two leftmost pixel columns at half
        // height must be exactly the frame colour.
        for (const char *name : {"txtDescription", "Grid"}) {
            QWidget *box = w->find(QString::fromLatin1(name));
            box->setStyle(&style);
            box->setFocus();
            QApplication::processEvents();
            const QImage shot = box->grab().toImage();
            for (int x : {0, 1})
                QVERIFY2(shot.pixelColor(x, shot.height() / 2).rgb() == frame.rgb(),
                         qPrintable(QStringLiteral("%1 at x %2: %3")
                                        .arg(name)
                                        .arg(x)
                                        .arg(shot.pixelColor(x, shot.height() / 2).name())));
        }
        // A tape long enough to move the current cell over several rows and columns.
        runKeys(w->calc, w->session.keypad, QStringLiteral("1+2+3=4*5="));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        grid->setFocus();
        QApplication::processEvents();
        // Each Ctrl+arrow move is handled and painted before the next, so the screen gathers the
        // cell's painting step by step.
        for (const auto key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up,
                               Qt::Key_Right, Qt::Key_Right, Qt::Key_End}) {
            QTest::keyClick(&w->form, key, Qt::ControlModifier);
            QApplication::processEvents();
        }
        // Gives the last paint time to reach the screen before it is grabbed.
        QTest::qWait(50);
        // What the screen holds (painted piece by piece) against the table painted afresh.
        const QRect area(grid->viewport()->mapTo(&w->form, QPoint(0, 0)), grid->viewport()->size());
        const QImage screen = w->form.screen()->grabWindow(w->form.winId()).toImage().copy(area);
        const QImage fresh = grid->viewport()->grab().toImage();
        // Both are converted to one pixel format so that only the colours are compared.
        QCOMPARE(screen.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));
    }

    // The current cell is framed in the focus colour while the table has the
    // focus, and only marked while a key has it.
    void currentCellShowsTheFocus()
    {
        // Leaves the focus on a key, with a current cell in the table.
        runKeys(w->calc, w->session.keypad, QStringLiteral("5+"));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        const CalcTable &g = w->calc.Grid;
        // Processes events and grabs the current cell as painted at that moment.
        const auto cell = [grid, &g] {
            QApplication::processEvents();
            return grid->viewport()->grab(grid->visualRect(grid->model()->index(g.Row(), g.Col()))).toImage();
        };
        const QColor frame = focusColor(grid->palette());
        // Grabbed before the table takes the focus, so this is the cell merely marked.
        const QImage marked = cell();
        grid->setFocus();
        const QImage focused = cell();
        // One pixel in from the left at half height is the frame, which has the focus colour only
        // while the table holds the focus.
        QCOMPARE(focused.pixel(1, focused.height() / 2), frame.rgb());
        QVERIFY(marked.pixel(1, marked.height() / 2) != frame.rgb());
    }

    // Every box reads whole by a screen reader, ours and Qt's own (a file
    // dialog's name, a spin box's editor): one attribute run over the whole
    // text, and words, characters and the line answered at every offset, the
    // end included; text a tool puts in goes through the box's filter.
    void boxesReadWhole_data()
    {
        // Which box to ask, its text, the offset, the boundary type, and the expected text at,
        // before and after the offset.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QStringList>("atBeforeAfter");
        const int word = QAccessible::WordBoundary, chr = QAccessible::CharBoundary, line = QAccessible::LineBoundary,
                  sentence = QAccessible::SentenceBoundary;
        // The spin box only takes numbers, so the rows with words are left out for it.
        for (const char *box : {"ours", "file dialog", "spin box"}) {
            const bool spin = qstrcmp(box, "spin box") == 0;
            if (!spin) {
                QTest::addRow("%s, word at the end", box)
                    << box << "item 99995" << 10 << word << QStringList{"99995", "item ", ""};
                QTest::addRow("%s, word inside", box)
                    << box << "item 99995" << 2 << word << QStringList{"item ", "", "99995"};
                // A word takes the blanks after it: in "a  b" at offset 1 the word is "a  ", both
                // blanks included.
                QTest::addRow("%s, word on a blank", box) << box << "a  b" << 1 << word << QStringList{"a  ", "", "b"};
                QTest::addRow("%s, sentence at the end", box)
                    << box << "office" << 6 << sentence << QStringList{"office", "", ""};
            }
            QTest::addRow("%s, number at the end", box) << box << "99995" << 5 << word << QStringList{"99995", "", ""};
            // At the end no character stands at the offset; before it is the last one, "5".
            QTest::addRow("%s, character at the end", box) << box << "210.5" << 5 << chr << QStringList{"", "5", ""};
            // At offset 3 of "210.5" the character is ".", with "0" before and "5" after.
            QTest::addRow("%s, character inside", box) << box << "210.5" << 3 << chr << QStringList{".", "0", "5"};
            QTest::addRow("%s, line at the end", box) << box << "210.5" << 5 << line << QStringList{"210.5", "", ""};
        }
        // An empty box answers empty text at offset 0.
        QTest::newRow("ours, empty") << "ours"
                                     << "" << 0 << word << QStringList{"", "", ""};
    }
    void boxesReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QStringList, atBeforeAfter);
        QLineEdit ours(&w->form);
        ours.setObjectName(QStringLiteral("txtProbe"));
        // Only whole numbers pass this box's validator, which the last check relies on.
        ours.setValidator(new QIntValidator(&ours));
        QFileDialog files(&w->form);
        files.setOption(QFileDialog::DontUseNativeDialog);
        QDoubleSpinBox spin(&w->form);
        spin.setRange(0, 100000);
        spin.setDecimals(1);
        QWidget *shown = &ours;
        // Every box is built for each row; shown and edit are then switched to the one under test.
        QLineEdit *edit = &ours;
        if (box == u"file dialog") {
            shown = &files;
            // The non-native file dialog's own line edit, found by Qt's object name for it; null
            // fails the check below.
            edit = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        } else if (box == u"spin box") {
            shown = &spin;
            edit = spin.findChild<QLineEdit *>();
            // One decimal for text with a point and none otherwise, so the spin box shows the text
            // unchanged, e.g. "99995" without ".0".
            spin.setDecimals(text.contains(u'.') ? 1 : 0);
        }
        QVERIFY(edit);
        edit->setText(text);
        shown->show();
        edit->selectAll();
        // The spin box is asked as a whole, the other boxes through their line edit.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box == u"spin box" ? shown : edit);
        QAccessibleTextInterface *t = a->textInterface();
        QVERIFY(t);
        QElapsedTimer answered;
        answered.start();
        const auto type = QAccessible::TextBoundaryType(boundary);
        int start = -1, end = -1;
        QCOMPARE(t->textAtOffset(offset, type, &start, &end), atBeforeAfter[0]);
        QCOMPARE(t->textBeforeOffset(offset, type, &start, &end), atBeforeAfter[1]);
        QCOMPARE(t->textAfterOffset(offset, type, &start, &end), atBeforeAfter[2]);
        // The three answers together must take less than 100 ms.
        QVERIFY(answered.elapsed() < 100);
        // The remaining checks are for our own box only.
        if (box != u"ours")
            return;
        // The attribute run at the last character (at 0 when empty) must span the whole text: one
        // run from 0 to its length.
        t->attributes(std::max(0, int(text.size()) - 1), &start, &end);
        QCOMPARE(QList<int>({start, end}), QList<int>({0, int(text.size())}));
        // selectAll above makes the one selection cover the whole text.
        t->selection(0, &start, &end);
        QCOMPARE(QList<int>({start, end}), QList<int>({0, int(text.size())}));
        if (!text.isEmpty()) // the last character's rectangle is found again at its centre
            QCOMPARE(t->offsetAtPoint(t->characterRect(int(text.size()) - 1).center()), int(text.size()) - 1);
        // The same insertion must pass the validator or be refused: "12" before "99995" gives
        // "1299995", a whole number that is kept, while "12item 99995" is not and leaves the text
        // as it was.
        const QString typed = QStringLiteral("12") + text;
        bool whole = false;
        typed.toInt(&whole);
        a->editableTextInterface()->insertText(0, QStringLiteral("12"));
        QCOMPARE(ours.text(), whole ? typed : text);
    }

    // A screen reader walks the table cell by cell, follows the current cell, and
    // reads the read-out's number as its value. (Offscreen no assistive tool is
    // connected, so the events themselves are not delivered here; what a tool
    // reads on them is.)
    void screenReader()
    {
        QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(w->find(QStringLiteral("ReadOut")));
        // Before any key the read-out's value is "0.".
        QCOMPARE(readOut->text(QAccessible::Value), QStringLiteral("0."));
        // The read-out is said once each key is done with, changed or not.
        QStringList said;
        // Keeps the name of each notification shown, in the order raised.
        setTestTool([&said](QAccessibleEvent *event) {
            if (event->type() == QAccessible::ObjectShow &&
                event->accessibleInterface()->role() == QAccessible::Notification)
                said << event->accessibleInterface()->text(QAccessible::Name);
        });
        runKeys(w->calc, w->session.keypad, QStringLiteral("{Lunch}5+3="));
        // Removed before the checks, so no event reaches the callback after a failed check returns
        // and `said` is gone.
        setTestTool(nullptr);
        // One for each of 5, +, 3 and =; the + repeats "5." because the read-out did not change.
        QCOMPARE(said, (QStringList{"5.", "5.", "3.", "8"}));
        QCOMPARE(readOut->text(QAccessible::Value), QStringLiteral("8"));
        QCOMPARE(readOut->textInterface()->text(0, -1), QStringLiteral("8"));
        QCOMPARE(readOut->role(), QAccessible::StatusBar);
        // The number is also given as a value, 8.0.
        QCOMPARE(readOut->valueInterface()->currentValue().toDouble(), 8.0);
        // No key reports an access key it does not have (the frame's, or the menu's Alt+T).
        for (const QString &key :
             {digitKeyName(5), operatorKeyName(4), QStringLiteral("cmdClearGrid"), QStringLiteral("ReadOut")}) {
            QAccessibleInterface *k = QAccessible::queryAccessibleInterface(w->find(key));
            QVERIFY2(k->text(QAccessible::Accelerator).isEmpty(), qPrintable(key));
            // Each action a key offers must list no key binding either.
            if (QAccessibleActionInterface *action = k->actionInterface())
                for (const QString &name : action->actionNames())
                    QVERIFY2(action->keyBindingsForAction(name).join(QString()).isEmpty(), qPrintable(key));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(w->find(QStringLiteral("PicQuillomark")))->role(),
                 QAccessible::Graphic);
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(w->find(QStringLiteral("Grid")));
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table);
        QCOMPARE(grid->role(), QAccessible::Table);
        // Three rows of tape plus the entry row, in three columns.
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->columnCount(), 3);
        QStringList cells;
        // Children run row by row, three to a row.
        for (int i = 0; i < 9; ++i) // child by child, as a tool walks a table
            cells << grid->child(i)->text(QAccessible::Name);
        QCOMPARE(cells, (QStringList{"Lunch", "5.", "plus", "", "3.", "", "", "equals", "8"})); // operators as words
        QCOMPARE(grid->childCount(), 12);
        // Row 2, column 1 is child 2 * 3 + 1 = 7.
        QCOMPARE(grid->indexOfChild(table->cellAt(2, 1)), 7);
        QCOMPARE(table->cellAt(2, 2)->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(table->cellAt(2, 2)->role(), QAccessible::Cell);
        QCOMPARE(table->columnDescription(1), QStringLiteral("Number"));
        QCOMPARE(table->cellAt(2, 1)->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                 QStringLiteral("Number"));
        QCOMPARE(table->cellAt(2, 2)->textInterface()->text(0, -1), QStringLiteral("8"));
        // The current cell is the focused child, wherever it moves.
        w->calc.Grid.setCurrentCell(1, 1);
        // Moving the current cell to row 1, column 1 moves the focused child to the cell showing
        // "3.".
        QCOMPARE(grid->focusChild()->text(QAccessible::Name), QStringLiteral("3."));
        QVERIFY(grid->focusChild()->state().selected);
        // Rows that go away take their cells with them.
        w->calc.Grid.setRows(1);
        QCOMPARE(table->rowCount(), 1);
        QVERIFY(table->cellAt(2, 2) == nullptr);
        // A long tape: the children are the cells on the screen, and every cell
        // can still be reached by its row and column.
        QStringList rows;
        for (int r = 0; r < 200; ++r)
            rows << QStringLiteral("|%1.|").arg(r);
        fillTable(w->calc.Grid, rows);
        w->calc.Grid.setCurrentCell(199, 1);
        // Only the cells on the screen are children: fewer than 150, i.e. three columns of 50
        // rows.
        QVERIFY(grid->childCount() > 0 && grid->childCount() < 3 * 50);
        // With the last row current and scrolled into view, the second child from the end is its
        // number cell.
        QCOMPARE(grid->child(grid->childCount() - 2)->text(QAccessible::Name), QStringLiteral("199."));
        // Row 0 is off the screen: still reachable by row and column, marked invisible, and not a
        // child.
        QVERIFY(table->cellAt(0, 1)->state().invisible);
        QCOMPARE(grid->indexOfChild(table->cellAt(0, 1)), -1);
        QVERIFY(!table->cellAt(199, 1)->state().invisible);
    }

    // Where the current cell went is said once: what the screen reader reads on
    // the cell's focus (the row's cells on a new row, the column's name and the
    // cell on a new column in the row) is not said again; the rest is, without
    // the notification's role name (it hangs under the read-out, a status bar).
    void cellMovesSaid_data()
    {
        // Keys in QKeySequence text form, pressed one by one, and the notifications expected in
        // order.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("said");
        // The tape: row 1 "Lunch 5. +", row 2 "3.", row 3 "= 8", row 4 the entry row.
        QTest::newRow("the table takes the focus")
            << QStringList{"Alt+C"} << QStringList{"Operator or result, row 4 of 4: empty"};
        QTest::newRow("another row") << QStringList{"Alt+C", "Ctrl+Home"}
                                     << QStringList{"Operator or result, row 4 of 4: empty",
                                                    "Operator or result, row 1 of 4"};
        QTest::newRow("only the column") << QStringList{"Alt+C", "Ctrl+Home", "Ctrl+Left"}
                                         << QStringList{"Operator or result, row 4 of 4: empty",
                                                        "Operator or result, row 1 of 4", "row 1 of 4"};
        QTest::newRow("the column, to an empty cell")
            << QStringList{"Alt+C", "Ctrl+Up", "Ctrl+Up", "Ctrl+Left"}
            << QStringList{"Operator or result, row 4 of 4: empty", "Operator or result, row 3 of 4",
                           "Operator or result, row 2 of 4: empty", "row 2 of 4"};
        // A move that goes nowhere says all of it, the cell's content "plus" included.
        QTest::newRow("no move: all of it")
            << QStringList{"Alt+C", "Ctrl+Home", "Ctrl+Home"}
            << QStringList{"Operator or result, row 4 of 4: empty", "Operator or result, row 1 of 4",
                           "Operator or result, row 1 of 4: plus"};
        QTest::newRow("from a key: the row is read")
            << QStringList{"Ctrl+Home", "Ctrl+Left", "Tab", "Ctrl+Right"}
            << QStringList{"Operator or result, row 1 of 4", "row 1 of 4", "Operator or result, row 1 of 4"};
        QTest::newRow("a key in the table")
            << QStringList{"Alt+C", "Ctrl+Home", "X"}
            << QStringList{"Operator or result, row 4 of 4: empty", "Operator or result, row 1 of 4",
                           "Operator or result, row 4 of 4: empty"};
    }

    void cellMovesSaid()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, said);
        // The tape described above the data rows.
        runKeys(w->calc, w->session.keypad, QStringLiteral("{Lunch}5+3="));
        QStringList heard;
        // Only notifications hanging under a status bar count, so other announcements are ignored.
        setTestTool([&heard](QAccessibleEvent *event) {
            QAccessibleInterface *note = event->accessibleInterface();
            if (event->type() == QAccessible::ObjectShow && note->role() == QAccessible::Notification &&
                note->parent()->role() == QAccessible::StatusBar)
                heard << note->text(QAccessible::Name);
        });
        for (const QString &key : keys) {
            // The first key of the sequence, sent to whatever has the focus at that moment.
            const QKeyCombination k = QKeySequence::fromString(key)[0];
            QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
            // Lets each key's announcement out before the next key is pressed.
            QCoreApplication::processEvents();
        }
        // Removed before the check, so the callback no longer refers to `heard` after the test
        // leaves.
        setTestTool(nullptr);
        QCOMPARE(heard, said);
    }
};

// Creates a full QApplication, which widgets need, and runs every private slot in turn.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
