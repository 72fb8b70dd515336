/*
 * Drives the calculator window through Qt Test the way a user would, with typed keys, mouse clicks
 * on keys and table cells, and menu actions, then checks the read-out label, the table's rows,
 * where the focus is and what any message or dialog says. Slots work on the window held in w and
 * reach its form, its calc state and its session keypad. A modal box blocks the action that opens
 * it, so a handler is queued on watchdog before that action, and the handler answers the box when
 * it opens. Data-driven slots pair a _data table of keystrokes or bracketed commands with one body
 * that replays them and compares the tape and read-out.
 */
#include "KeyScript.h"
#include "UiFixture.h"

#include "engine/Calculator.h"
#include "ui/widgets/ControlNames.h"
#include "ui/widgets/GridView.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"
#include "ui/windows/QtDesktop.h"
#include "ui/windows/frmCalc.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Qt Test runs the private slots in declaration order, and each _data slot feeds its rows to the
// slot of the same name without the suffix.
class tst_frmCalc : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalWatchdog> watchdog;
    // Window under test; controls are looked up by object name through find, optionally cast to a
    // widget type.
    std::unique_ptr<MainWindow> w;

    // Types on whatever widget has the focus, as a person at the keyboard does.
    static void type(const QString &text)
    {
        // Each character goes to whatever has the focus at that moment, so a focus move the window
        // makes between characters, such as a digit key taking the focus, is followed; each QChar
        // is sent as its Latin-1 char.
        for (QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            // Fails at once if nothing has the focus, instead of clicking a key on a null widget.
            QVERIFY(focus);
            QTest::keyClick(focus, c.toLatin1());
        }
    }

private slots:
    QUILLO_WINDOW_TEST_SLOTS

    void startsReady()
    {
        // A fresh window names no file, puts the focus on the 0 key and shows 0. in the read-out.
        QCOMPARE(w->form.windowTitle(), QStringLiteral("Quillomark Information Technology Calculator - Untitled"));
        QCOMPARE(QApplication::focusWidget(), w->find(QStringLiteral("Number_0")));
        QCOMPARE(w->find<QLabel>(QStringLiteral("ReadOut"))->text(), QStringLiteral("0."));
        QCOMPARE(w->find<QGroupBox>(QStringLiteral("FrameCalc"))->title(),
                 QStringLiteral("   Calculator &Description   "));
        QCOMPARE(w->find<TextBox>(QStringLiteral("txtDescription"))->maxLength(), 35);
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        // Before anything is keyed the table holds a single row.
        QCOMPARE(grid->model()->rowCount(), 1);
        // The expected widths go through twipsToPixels on the grid itself, so they use the same
        // conversion as the window.
        QCOMPARE(grid->columnWidth(0), twipsToPixels(4500, grid));
        QCOMPARE(grid->columnWidth(1), twipsToPixels(2300, grid));
        for (int d = 0; d < 10; ++d)
            QCOMPARE(w->find<QPushButton>(digitKeyName(d))->text(), QString::number(d));
        // Operator keys by index: 0 divide, 1 plus, 2 times, 3 minus, 4 equals; later slots rely
        // on this order, as with operatorKeyName(4) for the = key.
        const QStringList ops{" / ", " + ", " X ", " - ", " = "};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w->find<QPushButton>(operatorKeyName(i))->text(), ops[i]);
        QCOMPARE(w->find<QPushButton>(QStringLiteral("cmdDecimal"))->text(), QStringLiteral("."));
        QCOMPARE(w->find<QPushButton>(QStringLiteral("Cancel"))->text(), QStringLiteral("C"));
        QCOMPARE(w->find<QPushButton>(QStringLiteral("CancelEntry"))->text(), QStringLiteral("CE"));
    }

    void typingACalculation()
    {
        type(QStringLiteral("5+3="));
        // Traced for 5+3=: row 0 holds 5. with +, row 1 holds 3., row 2 holds = and the total 8,
        // and row 3 is the empty row that becomes current; each expected string lists a row's
        // cells separated by '|'.
        QCOMPARE(tableRows(w->calc.Grid), (QStringList{"|5.| + ", "|3.|", "| = | 8 ", "||"}));
        // A total shows without the trailing point that a keyed number keeps (8 against 5.).
        QCOMPARE(w->find<QLabel>(QStringLiteral("ReadOut"))->text(), QStringLiteral("8"));
        QCOMPARE(QApplication::focusWidget(), w->find(operatorKeyName(4)));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(grid->model()->index(2, 2).data().toString(), QStringLiteral(" 8 "));
        // The current cell ends on row 3 column 2, the row after the total.
        QCOMPARE(grid->currentIndex(), grid->model()->index(3, 2));
    }

    void clickingTheKeys()
    {
        // By mouse, 7 . 5 X 2 = is 7.5 times 2, which is 15.
        QTest::mouseClick(w->find(digitKeyName(7)), Qt::LeftButton);
        QTest::mouseClick(w->find(QStringLiteral("cmdDecimal")), Qt::LeftButton);
        QTest::mouseClick(w->find(digitKeyName(5)), Qt::LeftButton);
        QTest::mouseClick(w->find(operatorKeyName(2)), Qt::LeftButton);
        QTest::mouseClick(w->find(digitKeyName(2)), Qt::LeftButton);
        QTest::mouseClick(w->find(operatorKeyName(4)), Qt::LeftButton);
        QCOMPARE(w->find<QLabel>(QStringLiteral("ReadOut"))->text(), QStringLiteral("15"));
        // CE resets only the entry, so the read-out goes back to 0.; Cancel then drops every
        // operand of the calculation being keyed.
        QTest::mouseClick(w->find(QStringLiteral("CancelEntry")), Qt::LeftButton);
        QCOMPARE(w->find<QLabel>(QStringLiteral("ReadOut"))->text(), QStringLiteral("0."));
        QTest::mouseClick(w->find(QStringLiteral("Cancel")), Qt::LeftButton);
        QCOMPARE(w->calc.keys.OperandCount, 0);
    }

    // Nothing typed is lost: on any button of the window, as on the keypad's
    // keys, characters are keyed (the focus going to the key typed); Space
    // still presses the button. An access key nothing takes types nothing.
    void typingOnAnyButtonIsKeyed_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("spaceLeaves"); // the read-out after Space on it
        // Every button expects 0. after Space except PicEditUp, whose empty value stops the slot
        // before Space is pressed.
        for (const char *name : {"Cancel", "CancelEntry", "cmdClearGrid", "PicEditUp", "PicDeleteUp", "PicSearchUp"})
            QTest::newRow(name) << name << (qstrcmp(name, "PicEditUp") == 0 ? "" : "0.");
    }
    void typingOnAnyButtonIsKeyed()
    {
        QFETCH(QString, button);
        QFETCH(QString, spaceLeaves);
        QWidget *key = w->find(button);
        key->setFocus();
        // The keys go to the button itself, not to the keypad: 1+2+3= can total 6 only if the
        // window routes each character to the keypad.
        QTest::keyClicks(key, QStringLiteral("1+2+3="));
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("6"));
        QCOMPARE(QApplication::focusWidget(), w->find(operatorKeyName(4)));
        // A new entry is keyed after the total, so the 0. checked after Space shows that the
        // button acted on the read-out.
        type(QStringLiteral("7"));
        if (spaceLeaves.isEmpty())
            return; // the Edit picture's Space opens a dialog: the picture tests press it
        key->setFocus();
        if (button.startsWith(u'P')) // the pictures answer with a message or a dialog here
            watchdog->expect([](QWidget *box) { static_cast<QDialog *>(box)->done(QDialog::Accepted); });
        if (button == u"cmdClearGrid") // the table changed: not saved
            watchdog->expect([](QWidget *box) { static_cast<QMessageBox *>(box)->button(QMessageBox::No)->click(); });
        QTest::keyClick(key, Qt::Key_Space);
        // QTRY waits until the queued handler has run, which shows the box really opened.
        QTRY_VERIFY(!watchdog->pending());
        // The read-out is left unchecked after the Delete and Search pictures.
        if (button != u"PicDeleteUp" && button != u"PicSearchUp")
            QCOMPARE(w->calc.ReadOut(), spaceLeaves);
        // Alt and a letter no control takes: a beep, no letter.
        auto *box = w->find<TextBox>(QStringLiteral("txtDescription"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_5, Qt::AltModifier);
        // Neither Alt chord adds its letter or digit to the box.
        QCOMPARE(box->text(), QString());
    }

    void backspaceAndEscapeClearEntryOnly()
    {
        // Traced: 9+4 then Backspace clears only the 4, leaving the focus on the 4 key; 1 is typed
        // and cleared by Escape; 2= then gives 9+2=11, so the 9 and the + survived both clears.
        type(QStringLiteral("9+4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("0."));
        QCOMPARE(QApplication::focusWidget(), w->find(digitKeyName(4)));
        type(QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        type(QStringLiteral("2="));
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("11"));
    }

    void descriptionBox()
    {
        auto *box = w->find<TextBox>(QStringLiteral("txtDescription"));
        box->setFocus();
        // In the description box the characters are text, not keys: 5+3 there keys nothing, so the
        // read-out stays 0. and the table keeps its one row.
        QTest::keyClicks(box, QStringLiteral("Rent 5+3"));
        // Return neither clears the box nor keys anything.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("Rent 5+3"));
        QCOMPARE(w->calc.Description(), QStringLiteral("Rent 5+3"));
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("0."));
        QCOMPARE(w->calc.Grid.Rows(), 1);
        // 8 characters plus 40 x's are cut at the box's maxLength of 35, that is 27 x's.
        QTest::keyClicks(box, QString(40, QLatin1Char('x')));
        QCOMPARE(box->text().size(), 35);
        // A pasted text is cut to the room left.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        // Two Backspaces leave 33 characters and room for 2, so the pasted abc\ndef is cut to ab.
        QApplication::clipboard()->setText(QStringLiteral("abc\ndef"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("Rent 5+3") + QString(25, QLatin1Char('x')) + QStringLiteral("ab"));
        // Back on the keypad, keying 7+ records a calculation, copies the description into column
        // 0 of its first row and empties the box.
        w->find(digitKeyName(0))->setFocus();
        type(QStringLiteral("7+"));
        QCOMPARE(w->calc.Grid.cell(0, 0), QStringLiteral("Rent 5+3") + QString(25, QLatin1Char('x')) + "ab");
        QCOMPARE(box->text(), QString());
    }

    void frameAccessKeyGoesToDescription()
    {
        // Alt+D matches the & before D in the frame's title, and the frame passes the focus to its
        // text box.
        QTest::keyClick(&w->form, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w->find(QStringLiteral("txtDescription")));
    }

    void gridKeysPageDownAndReachTheKeypad()
    {
        // Keys enough 1+ pairs to make the table taller than its viewport, so scrolling is needed.
        type(QStringLiteral("1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+"));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        // The entry row keyed last is scrolled into view.
        QCOMPARE(grid->currentIndex().row(), w->calc.Grid.Rows() - 1);
        QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
        // With the top row current, Up does not go up but pages down, and Home after it moves
        // further down still.
        w->calc.Grid.setCurrentCell(0, 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Up);
        const int afterUp = w->calc.Grid.Row();
        QVERIFY2(afterUp > 1, "an arrow key pages down");
        QTest::keyClick(grid, Qt::Key_Home);
        QVERIFY(w->calc.Grid.Row() > afterUp);
        grid->setFocus();
        // A digit typed while the table has the focus is keyed: the read-out shows 7. and the
        // focus moves to the 7 key.
        QTest::keyClick(grid, '7');
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("7."));
        QCOMPARE(QApplication::focusWidget(), w->find(digitKeyName(7)));
    }

    void clickInGridMovesCurrentCell()
    {
        type(QStringLiteral("5+3="));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        // Clicking the centre of row 1 column 0 makes it the current cell.
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(currentCell(w->calc.Grid), QStringLiteral("1,0"));
        // The decimal point key writes into the entry row, never the clicked one.
        QTest::mouseClick(w->find(QStringLiteral("cmdDecimal")), Qt::LeftButton);
        // Row 1 keeps 3., and the entry row 3 gets 0. from the point pressed with nothing keyed.
        QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("3."));
        QCOMPARE(grid->model()->index(3, 1).data().toString(), QStringLiteral("0."));
    }

    // A modifier going down in the table starts a shortcut; any other key pages down.
    void gridModifierKeys_data()
    {
        // Each row gives a key code and whether pressing it alone should move the current row off
        // row 0.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("pagesDown");
        // clang-format off
        QTest::newRow("Shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << false;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << false;
        QTest::newRow("AltGr") << int(Qt::Key_AltGr) << false;
        QTest::newRow("Meta") << int(Qt::Key_Meta) << false;
        QTest::newRow("Super") << int(Qt::Key_Super_L) << false;
        QTest::newRow("F5") << int(Qt::Key_F5) << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << true;
        // clang-format on
    }
    void gridModifierKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, pagesDown);
        type(QStringLiteral("5+3="));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        grid->setFocus();
        w->calc.Grid.setCurrentCell(0, 1);
        // Only a press is sent, straight to the grid with no release, so the check sees what the
        // press alone did.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &down);
        QCOMPARE(w->calc.Grid.Row() != 0, pagesDown);
    }

    // Go To from the keyboard: Ctrl with an arrow, Home or End moves the current
    // cell from wherever the focus is (a key, the table) and puts the focus in
    // the table; in the description box Ctrl's moves stay the box's own.
    void goToKeys_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cell"); // row,col after; empty: the table did not move
        // clang-format off
        QTest::newRow("up from a key") << "Number_5" << int(Qt::Key_Up) << "2,1";
        QTest::newRow("up in the table") << "Grid" << int(Qt::Key_Up) << "2,1";
        // Down on the last row stays on 3,1.
        QTest::newRow("down at the entry row") << "Grid" << int(Qt::Key_Down) << "3,1";
        QTest::newRow("left") << "Grid" << int(Qt::Key_Left) << "3,0";
        QTest::newRow("right") << "Number_5" << int(Qt::Key_Right) << "3,2";
        // Home goes to row 0 and End to the entry row 3, both in the same column.
        QTest::newRow("first row") << "Grid" << int(Qt::Key_Home) << "0,1";
        QTest::newRow("entry row") << "Grid" << int(Qt::Key_End) << "3,1";
        QTest::newRow("the description box's own") << "txtDescription" << int(Qt::Key_Left) << "";
        // clang-format on
    }
    void goToKeys()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, cell);
        type(QStringLiteral("5+3="));
        // Every case starts on the entry row, column 1, so the expected cells read as moves from
        // 3,1.
        w->calc.Grid.setCurrentCell(3, 1);
        QWidget *start = w->find(from);
        QVERIFY(start);
        start->setFocus();
        // QTRY waits until the focus change has arrived before the chord is sent.
        QTRY_VERIFY(start->hasFocus());
        QTest::keyClick(start, Qt::Key(key), Qt::ControlModifier);
        if (cell.isEmpty()) {
            QCOMPARE(currentCell(w->calc.Grid), QStringLiteral("3,1"));
            QVERIFY(start->hasFocus());
            return;
        }
        QCOMPARE(currentCell(w->calc.Grid), cell);
        QTRY_VERIFY(w->find(QStringLiteral("Grid"))->hasFocus());
    }

    void ctrlEEditsTheClickedRow()
    {
        type(QStringLiteral("5+3="));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        // Row 0 is clicked so that Ctrl+E edits it; the dialog's txtNumber then holds that row's
        // 5.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        QString number;
        watchdog->expect([&](QWidget *dialog) {
            number = dialog->findChild<QLineEdit *>(QStringLiteral("txtNumber"))->text();
            dialog->close();
        });
        // Control is pressed on its own first, as a modifier press in the table starts a shortcut
        // instead of paging down (see gridModifierKeys).
        QTest::keyPress(grid, Qt::Key_Control);
        QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
        QTest::keyRelease(grid, Qt::Key_Control);
        QCOMPARE(number, QStringLiteral("5."));
    }

    // Every text the program can show in the read-out is shown whole, at 12 points when it fits.
    void readOutShowsWhole_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("fullSize");
        // clang-format off
        QTest::newRow("short") << "12.5" << "12.5" << true;
        // Traced: 0-1234567890123456 is -1234567890123456, times 7 is -8641975230864192, shown to
        // 15 significant digits with exponent +15 and too wide for 12 points.
        QTest::newRow("negative exponent") << "0-1234567890123456*7=" << "-8.64197523086419E+15" << false;
        // Left to right, 0-1 is -1, and -1/7000 is -0.000142857142857143.
        QTest::newRow("small") << "0-1/7000=" << "-0.000142857142857143" << false;
        // A point then 65 digits, too long to fit even at the 8-point floor.
        QTest::newRow("65 decimals: the middle gives way") << "." + QString("1234567890").repeated(6) + "12345" << "" << false;
        // clang-format on
    }
    void readOutShowsWhole()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(bool, fullSize);
        type(keys);
        auto *readOut = w->find<QLabel>(QStringLiteral("ReadOut"));
        const QString whole = w->calc.ReadOut();
        // An empty expected text marks the case that cannot fit whole and is cut.
        if (shown.isEmpty()) {
            // Never below 8 points: the sign and first digits, an ellipsis, the last digits keyed.
            QVERIFY2(readOut->text().startsWith(QLatin1String("0.123")) && readOut->text().contains(u'\u2026') &&
                         readOut->text().endsWith(QLatin1String("2345")),
                     qPrintable(readOut->text()));
            QCOMPARE(readOut->toolTip(), whole);
        } else {
            QCOMPARE(readOut->text(), shown);
            QCOMPARE(readOut->toolTip(), QString());
        }
        // The accessible value is always the whole read-out, trimmed, whatever the label shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(readOut)->text(QAccessible::Value), whole.trimmed());
        // Full size is exactly 12 points; a shrunk read-out is below 12 and still at least 8.
        QCOMPARE(readOut->font().pointSizeF() == 12, fullSize);
        QVERIFY(readOut->font().pointSizeF() >= 8);
        // The text drawn must fit the contents width less the indent on both sides.
        QVERIFY(QFontMetrics(readOut->font()).horizontalAdvance(readOut->text()) <=
                readOut->contentsRect().width() - 2 * readOut->indent());
    }

    // A cell too narrow for its text shows it smaller or with an ellipsis, and whole as its tooltip.
    void cellsShowWhole()
    {
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        // The room inside column 1, less the cell padding on each side.
        const int width = grid->columnWidth(1) - 2 * GridView::CellPadding;
        // fitText returns the text to draw, the font to draw it in and whether the text is whole.
        const GridView::FittedText shortText = grid->fitText(QStringLiteral("12.5"), width);
        QVERIFY(shortText.whole);
        QCOMPARE(shortText.font, grid->font());
        const QString longText = QStringLiteral("-8.64197523086419E+15");
        // A third of the width cannot hold the 21 characters, so the text is cut and ends with an
        // ellipsis within that width.
        const GridView::FittedText narrow = grid->fitText(longText, width / 3);
        QVERIFY(!narrow.whole);
        QVERIFY(narrow.text.endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(narrow.font).horizontalAdvance(narrow.text) <= width / 3);
        // Four pixels short of the full width: a smaller font is enough and the text stays whole.
        const GridView::FittedText smaller =
            grid->fitText(longText, QFontMetrics(grid->font()).horizontalAdvance(longText) - 4);
        QCOMPARE(smaller.text, longText);
        QVERIFY(smaller.font.pointSizeF() < grid->font().pointSizeF());
        // The whole text as the tooltip of a cell that cannot show it.
        w->calc.Grid.setRows(2);
        w->calc.Grid.setCurrentCell(0, 0);
        w->calc.Grid.setText(QString(200, u'W'));
        const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QString(200, u'W'));
    }

    void titleShowsMarkerLiterally()
    {
        // Qt windows read [*] in a title as the place of the modified mark; with the table
        // changed, the title must still show it as typed.
        w->calc.setFileName(QStringLiteral("/tmp/a[*]b.cal"));
        w->calc.setTableChanged(true);
        QCOMPARE(w->form.windowHandle()->title(),
                 QStringLiteral("Quillomark Information Technology Calculator - /tmp/a[*]b.cal"));
    }

    void divideByZeroShowsMessage()
    {
        QString text, title;
        // Queued before typing, since = blocks inside the message box until it is answered.
        watchdog->expect([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            QCOMPARE(box->icon(), QMessageBox::Warning);
            box->accept();
        });
        type(QStringLiteral("5/0="));
        QCOMPARE(text, QStringLiteral("Can't divide by zero"));
        QCOMPARE(title, QStringLiteral("Calculator"));
        // After the refused division the read-out keeps the 5. that was keyed.
        QCOMPARE(w->calc.ReadOut(), QStringLiteral("5."));
    }

    void saveAsShortcutWinsInDescription()
    {
        type(QStringLiteral("5+"));
        auto *box = w->find(QStringLiteral("txtDescription"));
        box->setFocus();
        bool asked = false;
        watchdog->expect([&](QWidget *modal) {
            asked = modal->inherits("QFileDialog");
            modal->close();
        });
        // Ctrl+A in a line edit would otherwise select all; here it must open the Save As file
        // dialog.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTRY_VERIFY(asked);
    }

    void exitPromptsOnce()
    {
        // 5+ changes the table, so Exit must ask to save.
        type(QStringLiteral("5+"));
        int prompts = 0;
        watchdog->expect([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("Save Calculator Table?"));
            QCOMPARE(box->windowTitle(), QStringLiteral(" Quillomark Save Table?"));
            ++prompts;
            box->button(QMessageBox::No)->click();
        });
        // mnuFileItem_8 is Exit as used here; after No the window closes, and the count of 1 shows
        // the close does not ask a second time.
        w->form.findChild<QAction *>(QStringLiteral("mnuFileItem_8"))->trigger();
        QCOMPARE(prompts, 1);
        QVERIFY(!w->form.isVisible());
    }

    void closingPromptsUnlessUnchanged()
    {
        // Nothing was keyed, so no handler is queued and none is needed.
        w->form.close(); // unchanged: closes without a question
        QVERIFY(!w->form.isVisible());
        w->form.show();
        // Number_Click on the keypad directly changes the table without typing.
        w->session.keypad.Number_Click(7);
        bool asked = false;
        watchdog->expect([&](QWidget *modal) {
            asked = true;
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
        });
        w->form.close();
        QVERIFY(asked);
        QVERIFY(!w->form.isVisible());
    }

    void editInDialogRecalculates()
    {
        type(QStringLiteral("5+3="));
        auto *grid = w->find<GridView>(QStringLiteral("Grid"));
        bool shown = false;
        watchdog->expect([&](QWidget *dialog) {
            shown = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Calculation"));
            auto *number = dialog->findChild<QLineEdit *>(QStringLiteral("txtNumber"));
            QCOMPARE(number->text(), QStringLiteral("5."));
            number->clear();
            number->setFocus();
            // The field is cleared first, so what is left is only what it accepted of the typed
            // characters.
            QTest::keyClicks(number, QStringLiteral("0-a1.5"));
            QCOMPARE(number->text(), QStringLiteral("1.5")); // 0, minus and letters refused
            auto *times = dialog->findChild<QRadioButton *>(QStringLiteral("OptOperator_2"));
            QCOMPARE(QAccessible::queryAccessibleInterface(times)->text(QAccessible::Name), QStringLiteral("times"));
            // Times is chosen, then Calculate applies both changes to row 0's calculation.
            times->click();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdCalculate")), Qt::LeftButton);
        });
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        // A double-click on row 0 opens the Calculation dialog.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(shown);
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral(" X "));
        // 1.5 X 3 = 4.5, recalculated into the total on row 2.
        QCOMPARE(grid->model()->index(2, 2).data().toString(), QStringLiteral(" 4.5 "));
        QCOMPARE(w->calc.TableChanged(), true);
    }

    void searchFromMenu()
    {
        type(QStringLiteral("1+"));
        // The description is set while 1+ is open, so it belongs to the calculation 1+2=.
        w->calc.setDescription(QStringLiteral("Rent March"));
        w->session.keypad.Number_Click(2);
        w->session.keypad.Operator_Click(4);
        bool edited = false;
        watchdog->expect([&](QWidget *search) {
            QCOMPARE(search->windowTitle(), QStringLiteral("Quillomark Information Technology Search"));
            auto *text = search->findChild<QPlainTextEdit *>(QStringLiteral("txtSearchDescription"));
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("march"));
            QTest::keyClick(text, Qt::Key_Return); // swallowed
            QCOMPARE(text->toPlainText(), QStringLiteral("march"));
            // Queued inside the search handler: the details dialog opens over the search when a
            // match is found.
            watchdog->expect([&](QWidget *details) {
                edited = details->findChild<QLineEdit *>(QStringLiteral("txtDescription"))->text() ==
                         QStringLiteral("Rent March");
                details->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
            });
            // Pressed once this handler has returned: the search runs inside the click.
            QTimer::singleShot(0, search->findChild<QPushButton *>(QStringLiteral("cmdSearchDescription")),
                               &QPushButton::click);
        });
        // mnuGridItem_1 opens the search dialog as used here; the lowercase march must still find
        // Rent March.
        w->form.findChild<QAction *>(QStringLiteral("mnuGridItem_1"))->trigger();
        QTRY_VERIFY(edited);
    }

    void searchNotFoundOverTheDialog()
    {
        type(QStringLiteral("1+2="));
        bool toldOverDialog = false;
        watchdog->expect([&](QWidget *search) {
            search->findChild<QPlainTextEdit *>(QStringLiteral("txtSearchDescription"))
                ->setPlainText(QStringLiteral("nothing"));
            // The search dialog is captured so the handler can tell whether it was still showing
            // when the message came.
            watchdog->expect([&toldOverDialog, search](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("No Calculation Description Found"));
                toldOverDialog = search->isVisible();
                box->button(QMessageBox::Ok)->click();
            });
            QTimer::singleShot(0, search->findChild<QPushButton *>(QStringLiteral("cmdSearchDescription")),
                               &QPushButton::click);
        });
        w->form.findChild<QAction *>(QStringLiteral("mnuGridItem_1"))->trigger();
        QVERIFY(toldOverDialog);
        // Once OK is clicked, no modal widget is left open.
        QCOMPARE(QApplication::activeModalWidget(), nullptr); // closed after OK
    }

    // Every total on the tape is what its rows give: nothing keyed before Clear
    // Table, New or a Delete is carried into the next calculation, the point and
    // CE never touch a recorded row, and after Calculate, Delete, Undo and Redo
    // the keypad goes on from the result the tape shows. Steps in brackets are
    // the window's commands: [row N] a click on row N, [.] and [CE] the keys,
    // [clear] and [new] answered No to saving, [delete N] answered Yes,
    // [edit N=V] the number of row N made V and Calculate, [undo], [redo].
    void tapeTotalsFollowTheRows_data()
    {
        // steps mixes typed characters with bracketed commands, rows is the expected tape, readOut
        // the label text.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("readOut");
        QTest::addColumn<QString>("told"); // what the last command said, where it matters
        const auto row = [](const char *name, const char *steps, const QStringList &rows, const char *readOut,
                            const char *told = "") { QTest::newRow(name) << steps << rows << readOut << told; };
        // clang-format off
        const QStringList three{"|3.|", "| = | 3. ", "||"};
        // 10+20+ then Clear Table answered No: the open 30 is dropped, so 3= totals 3 on a fresh
        // tape.
        row("Clear Table ends the calculation", "10+20+[clear]3=", three, "3.");
        row("New ends the calculation", "10+20+[new]3=", three, "3.");
        // 1.5 keyed then New: the 1.5 is dropped, so 7+1= is 8.
        row("New ends the number", "1.5[new]7+1=", {"|7.| + ", "|1.|", "| = | 8 ", "||"}, "8");
        // Deleting row 0 while 10+20+3 is being keyed drops the whole open calculation, and = then
        // totals the 3 alone.
        row("Delete of the calculation being keyed", "10+20+3[delete 0]=", three, "3.");
        // The point goes to the entry row, which reads 0., while row 0 stays 5.
        row("point on a recorded row", "5+3=[row 0][.]", {"|5.| + ", "|3.|", "| = | 8 ", "|0.|"}, "0.");
        row("CE on a recorded row", "5+3=[row 1][CE]", {"|5.| + ", "|3.|", "| = | 8 ", "|0.|"}, "0.");
        // Traced: 5+3=8; row 1 made 4 gives 9; +1= goes on from 9 to 10.
        row("Edit of the last calculation", "5+3=[edit 1=4]+1=", {"|5.| + ", "|4|", "| = | 9 ", "|9| + ", "|1.|", "| = | 10 ", "||"}, "10");
        // Editing row 1 to 5 closes 10+5 as 15, and 3= is then a calculation of its own totalling
        // 3.
        row("Edit closes the calculation being keyed", "10+20+[edit 1=5]3=", {"|10.| + ", "|5| + ", "||", "| = | 15 ", "|3.|", "| = | 3 ", "||"}, "3");
        const QStringList afterDelete{"|5.| + ", "|3.|", "| = | 8 ", "|8| + ", "|1.|", "| = | 9 ", "||"};
        // 5+3=8 then 7+2=9; deleting row 3 drops 7+2, so +1= goes on from 8 to 9.
        row("Delete of the last calculation", "5+3=7+2=[delete 3]+1=", afterDelete, "9");
        // Undo brings back 7+2=9 and its total in the read-out.
        row("Undo of the Delete", "5+3=7+2=[delete 3][undo]", {"|5.| + ", "|3.|", "| = | 8 ", "|7.| + ", "|2.|", "| = | 9 ", "||"}, "9");
        row("Redo of the Delete", "5+3=7+2=[delete 3][undo][redo]+1=", afterDelete, "9");
        // One entry at a time: Delete Entry and Insert Entry.
        const QStringList tape{"|5.| + ", "|3.| + ", "|2.|", "| = | 10 ", "||"};
        const QStringList withoutThree{"|5.| + ", "|2.|", "| = | 7 ", "||"};
        // 5+3+2=10; removing the 3 leaves 5+2=7 and the message Entry deleted.
        row("Delete Entry, a middle row", "5+3+2=[del 1]", withoutThree, "7", "Entry deleted");
        row("Delete Entry, the first row", "5+3+2=[del 0]", {"|3.| + ", "|2.|", "| = | 5 ", "||"}, "5");
        row("Delete Entry, the last row", "5+3+2=[del 2]", {"|5.| + ", "|3.|", "| = | 8 ", "||"}, "8");
        // 5= alone is a one-number calculation; deleting its only row removes it with its result,
        // leaving 7+1=8.
        row("Delete Entry, the only row", "5=7+1=[del 0]", {"|7.| + ", "|1.|", "| = | 8 ", "||"}, "8");
        // While 10+20+3 is still being keyed, deleting the 20 closes it as 10+3=13.
        row("Delete Entry, the calculation being keyed", "10+20+3[del 1]", {"|10.| + ", "|3.|", "| = | 13 ", "||"}, "13");
        row("Delete Entry, the only row being keyed", "10+[del 0]", {"||"}, "0.");
        // Row 3 is the total and row 4 the entry row: neither holds a number of a calculation.
        row("Delete Entry refused on a result row", "5+3+2=[del 3]", tape, "10", "Choose a number of a calculation");
        row("Delete Entry refused on the entry row", "5+3+2=[del 4]", tape, "10", "Choose a number of a calculation");
        // Row 1 is emptied first, so the Delete Entry on it finds no number.
        row("Delete Entry refused on a row without a number", "5+3+2=[blank 1][del 1]", {"|5.| + ", "|| + ", "|2.|", "| = | 10 ", "||"}, "10", "Choose a number of a calculation");
        row("Undo of Delete Entry", "5+3+2=[del 1][undo]", tape, "10");
        row("Redo of Delete Entry", "5+3+2=[del 1][undo][redo]", withoutThree, "7");
        const QStringList withFour{"|5.| + ", "|4| + ", "|3.|", "| = | 12 ", "||"};
        // 4 goes in above the 3 with a +: 5+4+3=12.
        row("Insert Entry above a middle row", "5+3=[ins 1=4]", withFour, "12", "Entry inserted");
        row("Insert Entry above the first row", "5+3=[ins 0=4]", {"|4| + ", "|5.| + ", "|3.|", "| = | 12 ", "||"}, "12");
        row("Insert Entry cancelled", "5+3=[ins 1]", {"|5.| + ", "|3.|", "| = | 8 ", "||"}, "8");
        // A cancelled insert adds no Undo step, so Undo takes back the earlier =, leaving 5+3 and
        // 3. in the read-out.
        row("Insert Entry cancelled leaves no Undo step", "5+3=[ins 1][undo]", {"|5.| + ", "|3.|"}, "3.");
        // The entry row is refused without a checked message; the tape stays as it was.
        row("Insert Entry refused on the entry row", "5+3=[ins 3]", {"|5.| + ", "|3.|", "| = | 8 ", "||"}, "8");
        row("Insert Entry refused on a result row", "5+3=[ins 2]", {"|5.| + ", "|3.|", "| = | 8 ", "||"}, "8", "Choose a number of a calculation");
        row("Undo of Insert Entry", "5+3=[ins 1=4][undo]", {"|5.| + ", "|3.|", "| = | 8 ", "||"}, "8");
        row("Redo of Insert Entry", "5+3=[ins 1=4][undo][redo]", withFour, "12");
        // clang-format on
    }
    void tapeTotalsFollowTheRows()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, rows);
        QFETCH(QString, readOut);
        QFETCH(QString, told);
        // Queues a handler that clicks the given button of the next message box.
        const auto answer = [this](QMessageBox::StandardButton button) {
            watchdog->expect([button](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                box->button(button)->click();
            });
        };
        // Clicks the centre of the row's first cell and checks that the row became current.
        const auto clickRow = [this](int row) {
            auto *grid = w->find<GridView>(QStringLiteral("Grid"));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, 0)).center());
            QCOMPARE(w->calc.Grid.Row(), row);
        };
        // Triggers a menu action looked up by object name.
        const auto action = [this](const char *name) { w->form.findChild<QAction *>(QLatin1String(name))->trigger(); };
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps.at(i) != u'[') {
                type(steps.at(i));
                continue;
            }
            // The closing bracket is searched from i; the text inside splits on spaces, so [edit
            // 1=4] gives edit and 1=4.
            const qsizetype end = steps.indexOf(u']', i);
            const QStringList step = steps.mid(i + 1, end - i - 1).split(u' ');
            // i jumps to the bracket, and the loop's ++i steps past it.
            i = end;
            const QString &what = step.front();
            if (what == u"row") {
                clickRow(step[1].toInt());
            } else if (what == u"." || what == u"CE") {
                w->find<QPushButton>(what == u"." ? QStringLiteral("cmdDecimal") : QStringLiteral("CancelEntry"))
                    ->click();
            } else if (what == u"clear" || what == u"new") {
                answer(QMessageBox::No);
                action(what == u"clear" ? "mnuGridItem_2" : "mnuFileItem_0");
            } else if (what == u"delete") {
                clickRow(step[1].toInt());
                // Yes is queued before the Delete picture is pressed, since its question blocks
                // the click.
                answer(QMessageBox::Yes);
                w->find<QAbstractButton>(QStringLiteral("PicDeleteUp"))->click();
            } else if (what == u"edit" || what == u"ins") {
                // The Calculation dialog: the number given and Calculate, or none
                // and Cancel; a message box (a refusal) is answered OK.
                const QStringList rowValue = step[1].split(u'=');
                // A row with no =, as in [ins 1], gives an empty value through value(1), which
                // selects Cancel.
                clickRow(rowValue[0].toInt());
                watchdog->expect([value = rowValue.value(1)](QWidget *modal) {
                    // A message box in place of the dialog is a refusal and is answered OK.
                    if (auto *box = qobject_cast<QMessageBox *>(modal))
                        return box->button(QMessageBox::Ok)->click();
                    modal->findChild<QLineEdit *>(QStringLiteral("txtNumber"))->setText(value);
                    modal
                        ->findChild<QPushButton *>(value.isEmpty() ? QStringLiteral("cmdCancel")
                                                                   : QStringLiteral("cmdCalculate"))
                        ->click();
                });
                action(what == u"edit" ? "mnuGridItem_0" : "mnuGridInsertEntry");
                // A refusal that opens nothing leaves the handler unused; expect(nullptr) is
                // called then, as the check after the step requires nothing pending.
                if (watchdog->pending()) // refused without a dialog
                    watchdog->expect(nullptr);
            } else if (what == u"del") {
                clickRow(step[1].toInt());
                action("mnuGridDeleteEntry");
            } else if (what == u"blank") { // a row without a number, as a file may hold
                // Empties column 1 of the row, as a file with no number there would.
                w->calc.Grid.setCurrentCell(step[1].toInt(), 1);
                w->calc.Grid.setText(QString());
            } else {
                // Any other command is taken as undo or redo.
                action(what == u"undo" ? "mnuGridUndo" : "mnuGridRedo");
            }
            // Each step must have used every answer queued for it; the failure names the command.
            QVERIFY2(!watchdog->pending(), qPrintable(what));
            // The offscreen platform gives the window back no activation after a dialog.
            QApplication::setActiveWindow(&w->form);
            // type needs a focused widget, so the 0 key takes the focus if none has it.
            if (!QApplication::focusWidget())
                w->find(digitKeyName(0))->setFocus();
        }
        QCOMPARE(tableRows(w->calc.Grid), rows);
        QCOMPARE(w->find<QLabel>(QStringLiteral("ReadOut"))->text(), readOut);
        if (!told.isEmpty())
            QCOMPARE(w->calc.told(), told);
    }

    // Qt's print dialog, accepted with a FIFO nobody reads as its file, would
    // open it and wait for good: the name is refused first, said, and the dialog
    // stays for another (an alarm ends the test should it wait).
    void printDialogRefusesAFifo()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("out.pdf"));
        // 0600 makes a FIFO readable and writable only by its owner; the slot stops if it cannot
        // be made.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QString said;
        bool stayed = false;
        watchdog->expect([&](QWidget *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            QVERIFY(printers);
            printers->setCurrentIndex(printers->count() - 1); // the file printer, the last
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            QVERIFY(name && name->isEnabled());
            name->setText(fifo);
            // The refusal's box is answered OK, then a zero timer checks after the box has closed
            // that the print dialog is still showing, and rejects it.
            watchdog->expect([&said, &stayed, dialog](QWidget *box) {
                said = qobject_cast<QMessageBox *>(box)->text();
                qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
                QTimer::singleShot(0, dialog, [&stayed, dialog] {
                    stayed = dialog->isVisible();
                    qobject_cast<QDialog *>(dialog)->reject();
                });
            });
            QPushButton *print = nullptr;
            // The button with the accept role in any button box of the dialog is the print button;
            // the last one found is used.
            for (auto *box : dialog->findChildren<QDialogButtonBox *>())
                for (auto *button : box->buttons())
                    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        print = qobject_cast<QPushButton *>(button);
            QVERIFY(print);
            // Pressed once this handler has returned: the refusal's box comes inside the click.
            QTimer::singleShot(0, print, &QPushButton::click);
        });
        ::alarm(30);
        // mnuFileItem_6 opens the print dialog as used here; alarm(0) after it cancels the alarm
        // once it returns.
        w->form.findChild<QAction *>(QStringLiteral("mnuFileItem_6"))->trigger();
        ::alarm(0);
        // The refusal names the file and says it is a FIFO.
        QCOMPARE(said, fifo + QStringLiteral(" is a FIFO, not a regular file"));
        QVERIFY(stayed);
        struct stat st {
        };
        // The path still exists and is still a FIFO, so nothing was written over it.
        QVERIFY(::stat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    }

    // The button and the menu item clear alike and give the focus to the "0" key.
    void clearTable_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Clear Table button") << false;
        QTest::newRow("Calculation Table menu") << true;
    }
    void clearTable()
    {
        QFETCH(bool, fromMenu);
        type(QStringLiteral("5+3="));
        // The focus starts on the 6 key, so the move to 0 after clearing is visible.
        w->find(digitKeyName(6))->setFocus();
        // With the table marked unchanged, clearing asks nothing and needs no queued answer.
        w->calc.setTableChanged(false);
        if (fromMenu)
            w->form.findChild<QAction *>(QStringLiteral("mnuGridItem_2"))->trigger();
        else
            QTest::mouseClick(w->find(QStringLiteral("cmdClearGrid")), Qt::LeftButton);
        // Cleared, the table is a single row holding 0..
        QCOMPARE(tableRows(w->calc.Grid), QStringList{"|0.|"});
        QCOMPARE(QApplication::focusWidget(), w->find(digitKeyName(0)));
    }
};

// QTEST_MAIN makes main create the application and run the slots; the moc include is needed since
// a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_frmCalc)
#include "tst_frmcalc.moc"
