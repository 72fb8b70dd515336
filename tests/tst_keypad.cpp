/*
 * Drives the calculator through a fake desktop with scripted key strings, then checks the tape
 * rows, read-out, current cell, logged messages, focus, change flag, keypad state, totals and
 * paste handling. Most tests build a fresh Fixture, feed it keys, and read the table back with
 * tableRows and currentCell. tableRows gives each row as description|number|operator, and
 * currentCell gives the cell as "row,col". Each data-driven test pairs a *_data table with a
 * function that fetches those columns and compares them. The default locale is reset to US English
 * before every test, and the locale tests set their own after that reset but before building the
 * fixture.
 */
#include "FakeDesktop.h"
#include "SessionFixture.h"

#include "engine/Conversions.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {
// Each logged message is its text, title, icon and buttons joined by '|', and is compared verbatim
// with the entries of desk.messageLog().
const QString DivZero = QStringLiteral("Can't divide by zero|Calculator|exclamation|OK");
const QString TooLarge = QStringLiteral("The result is too large for the calculator.|Calculator|exclamation|OK");
} // namespace

class tst_Keypad : public QObject
{
    Q_OBJECT
private slots:
    // QTest runs init before every test function, so a test that switches to another locale does
    // not leak it into later tests.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void startUp()
    {
        FakeDesktop desk;
        // The pointer starts as Hourglass so that the check below proves Form_Load puts back the
        // default pointer.
        desk.pointer = Desktop::Hourglass;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        // The flag is set true before loading so that the later false shows Form_Load clears it.
        calc.setTableChanged(true);
        calc.Form_Load();
        // After loading, the table is a single empty row, the cursor is at 0,0 and the read-out is
        // the literal "0.".
        QCOMPARE(tableRows(calc.Grid), QStringList{"||"});
        QCOMPARE(currentCell(calc.Grid), QStringLiteral("0,0"));
        QCOMPARE(calc.Grid.ColWidth(0), 4500);
        QCOMPARE(calc.Grid.ColWidth(1), 2300);
        QCOMPARE(calc.Grid.ColWidth(2), 2300);
        QCOMPARE(calc.ReadOut(), QStringLiteral("0."));
        QCOMPARE(calc.TableChanged(), false);
        QCOMPARE(desk.pointer, Desktop::DefaultPointer);
        QCOMPARE(calc.Title(), QStringLiteral("Quillomark Information Technology Calculator - Untitled"));
    }

    void sequences_data()
    {
        // clang-format off
        QTest::addColumn<QString>("keys");
        // The whole table after the keys, one string per row, including the empty entry row that
        // follows a result.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("readOut");
        // The current cell as "row,col".
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("messages");

        const QStringList none;
        // Number entry.
        QTest::newRow("1 2 3") << "123" << QStringList{"|123.|"} << "123." << "0,1" << none;
        QTest::newRow("0") << "0" << QStringList{"|0.|"} << "0." << "0,1" << none;
        QTest::newRow("0 5") << "05" << QStringList{"|05.|"} << "05." << "0,1" << none;
        // Pinned as keyed: "05" keeps its zero as "05.", but a third digit gives "57.", while "00"
        // stays "00.".
        QTest::newRow("0 5 7") << "057" << QStringList{"|57.|"} << "57." << "0,1" << none;
        QTest::newRow("0 0") << "00" << QStringList{"|00.|"} << "00." << "0,1" << none;
        // A second point is ignored, so 1.5.7 reads 1.57.
        QTest::newRow("1 . 5 . 7") << "1.5.7" << QStringList{"|1.57|"} << "1.57" << "0,1" << none;
        QTest::newRow("1 .") << "1." << QStringList{"|1.|"} << "1." << "0,1" << none;
        QTest::newRow("point first") << ".5" << QStringList{"|0.5|"} << "0.5" << "0,1" << none;
        QTest::newRow("CE after 12") << "12E" << QStringList{"|0.|"} << "0." << "0,1" << none;
        QTest::newRow("CE then digit") << "12E3" << QStringList{"|3.|"} << "3." << "0,1" << none;
        QTest::newRow("Backspace clears entry") << "12b" << QStringList{"|0.|"} << "0." << "0,1" << none;
        QTest::newRow("Escape clears entry") << "12k" << QStringList{"|0.|"} << "0." << "0,1" << none;
        // C sets the read-out to "0." but leaves "12." in the row; the next digit replaces it
        // (next row).
        QTest::newRow("C keeps the cell") << "12C" << QStringList{"|12.|"} << "0." << "0,1" << none;
        QTest::newRow("C then digit") << "12C4" << QStringList{"|4.|"} << "4." << "0,1" << none;
        QTest::newRow("sixteen digits") << "1234567890123456" << QStringList{"|1234567890123456.|"}
                                        << "1234567890123456." << "0,1" << none;
        // Whole digits are capped at sixteen and a seventeenth is ignored, yet digits after a
        // point are still taken (row below).
        QTest::newRow("seventeenth digit refused")
            << "12345678901234567" << QStringList{"|1234567890123456.|"} << "1234567890123456." << "0,1"
            << none;
        QTest::newRow("decimals after sixteen digits")
            << "1234567890123456.78" << QStringList{"|1234567890123456.78|"} << "1234567890123456.78"
            << "0,1" << none;
        // Under en_US the comma key is ignored, so keying 1,5 gives 15.
        QTest::newRow("comma does nothing where the point is '.'") << "1,5" << QStringList{"|15.|"} << "15." << "0,1" << none;
        // Letters, whatever their case, and carriage return change nothing.
        QTest::newRow("letters do nothing") << "x5Xa\r" << QStringList{"|5.|"} << "5." << "0,1" << none;

        // Operators, strictly left to right.
        QTest::newRow("5 - 3 =") << "5-3=" << QStringList{"|5.| - ", "|3.|", "| = | 2 ", "||"} << "2"
                                 << "3,2" << none;
        // A second + applies the first, so 5+3 is shown as 8 at once and no = row is added.
        QTest::newRow("5 + 3 +") << "5+3+" << QStringList{"|5.| + ", "|3.| + ", "||"} << "8" << "2,2"
                                 << none;
        QTest::newRow("5 + 3 + 2 =") << "5+3+2=" << QStringList{"|5.| + ", "|3.| + ", "|2.|", "| = | 10 ", "||"}
                                     << "10" << "4,2" << none;
        // Times is written " X " in the operator column.
        QTest::newRow("no precedence") << "2*3+4=" << QStringList{"|2.| X ", "|3.| + ", "|4.|", "| = | 10 ", "||"}
                                       << "10" << "4,2" << none;
        QTest::newRow("10 / 4") << "10/4=" << QStringList{"|10.| / ", "|4.|", "| = | 2.5 ", "||"} << "2.5"
                                << "3,2" << none;
        // One third is shown to 15 significant digits.
        QTest::newRow("1 / 3") << "1/3=" << QStringList{"|1.| / ", "|3.|", "| = | 0.333333333333333 ", "||"}
                               << "0.333333333333333" << "3,2" << none;
        QTest::newRow("9 - 10") << "9-10=" << QStringList{"|9.| - ", "|10.|", "| = | -1 ", "||"} << "-1"
                                << "3,2" << none;
        // Dividing by zero logs DivZero once, and the = row carries the first operand "5."
        // unchanged as its result.
        QTest::newRow("divide by zero") << "5/0=" << QStringList{"|5.| / ", "|0.|", "| = | 5. ", "||"} << "5."
                                        << "3,2" << QStringList{DivZero};
        QTest::newRow("equals alone") << "5=" << QStringList{"|5.|", "| = | 5. ", "||"} << "5." << "2,2"
                                      << none;
        // An = straight after a result copies 8 into a new operand row, without a trailing point,
        // and computes again.
        QTest::newRow("equals twice") << "5+3=="
                                      << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|8|", "| = | 8 ", "||"}
                                      << "8" << "5,2" << none;
        QTest::newRow("minus after result subtracts")
            << "5+3=-2=" << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|8| - ", "|2.|", "| = | 6 ", "||"}
            << "6" << "6,2" << none;
        QTest::newRow("plus after result") << "5-3=+4="
                                           << QStringList{"|5.| - ", "|3.|", "| = | 2 ", "|2| + ", "|4.|", "| = | 6 ", "||"}
                                           << "6" << "6,2" << none;
        // A digit after a result starts a new calculation, so 8 is not carried.
        QTest::newRow("number after result starts anew")
            << "5+3=7=" << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|7.|", "| = | 7 ", "||"} << "7"
            << "5,2" << none;
        // A minus on an empty entry adds a " - 0." row with operator -, and the 5 keyed next is
        // shown as " - 5." once + closes it: -5+3 = -2.
        QTest::newRow("leading sign") << "-5+3="
                                      << QStringList{"| - 0.| - ", "| - 5.| + ", "|3.|", "| = | -2 ", "||"}
                                      << "-2" << "4,2" << none;
        // A minus straight after + negates the next number while + stays pending (see
        // keypadState), so 5 + (-3) = 2.
        QTest::newRow("sign after plus") << "5+-3="
                                         << QStringList{"|5.| + ", "| - 5.| - ", "| - 3.|", "| = | 2 ", "||"}
                                         << "2" << "4,2" << none;
        // With no closing operator, the signed entry reads "-53." at cell 1,1.
        QTest::newRow("signed then digits join") << "-53" << QStringList{"| - 0.| - ", "|-53.|"} << "-53."
                                                 << "1,1" << none;
        QTest::newRow("sign then point") << "-.5" << QStringList{"| - 0.| - ", "|-0.5|"} << "-0.5" << "1,1"
                                         << none;
        // A second operator rewrites the first in the same row instead of adding a row.
        QTest::newRow("operator replaces operator")
            << "5+*3=" << QStringList{"|5.| + ", "|5.| X ", "|3.|", "| = | 15 ", "||"} << "15" << "4,2" << none;
        QTest::newRow("CE before equals") << "5+E=" << QStringList{"|5.| + ", "|0.|", "| = | 0. ", "||"} << "0."
                                          << "3,2" << none;
        // 1e11 × 1e9 = 1e20 is shown in exponent form, and + carries it into a new row as "1E+20".
        QTest::newRow("exponent result") << "100000000000*1000000000=+"
                                         << QStringList{"|100000000000.| X ", "|1000000000.|", "| = | 1E+20 ",
                                                        "|1E+20| + ", "||"}
                                         << "1E+20" << "4,2" << none;
        // C drops the running 5 and the pending +, so the following minus acts as a sign, as on an
        // empty entry.
        QTest::newRow("C then operator takes sign")
            << "5+3C-2=" << QStringList{"|5.| + ", "| - 0.| - ", "| - 2.|", "| = |  - 2. ", "||"} << " - 2."
            << "4,2" << none;
        // Text in braces is a description, written into column 0 of the next row that is closed:
        // Lunch lands on the 12.5 row and Tip on the 2 row.
        QTest::newRow("descriptions")
            << "{Lunch}12.5+{Tip}2=" << QStringList{"Lunch|12.5| + ", "Tip|2.|", "| = | 14.5 ", "||"} << "14.5"
            << "3,2" << none;
        QTest::newRow("description on every operator")
            << "{a}5/{b}5={c}-" << QStringList{"a|5.| / ", "b|5.|", "| = | 1 ", "c|1| - ", "||"} << "1"
            << "4,2" << none;
        // clang-format on
    }
    void sequences()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, rows);
        QFETCH(QString, readOut);
        QFETCH(QString, current);
        QFETCH(QStringList, messages);

        // Each data row gets a fresh fixture, so no keypad or table state carries over between
        // rows.
        Fixture f;
        f.keys(keys);
        QCOMPARE(tableRows(f.calc.Grid), rows);
        QCOMPARE(f.calc.ReadOut(), readOut);
        QCOMPARE(currentCell(f.calc.Grid), current);
        // Where no message is expected, the log must be empty, not merely free of DivZero.
        QCOMPARE(f.desk.messageLog(), messages);
        // A description keyed in braces must be used up by the row it labels, leaving none
        // pending.
        QCOMPARE(f.calc.Description(), QString());
    }

    // A money tape: add mode's keying (digits without a point are hundredths;
    // a point keyed works as usual; the tape records what the read-out shows)
    // and the item count and grand total the status bar shows, over the view.
    void moneyTape_data()
    {
        // clang-format off
        QTest::addColumn<bool>("addMode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("readOut");
        QTest::addColumn<int>("items");      // of the calculation being keyed
        QTest::addColumn<int>("firstItems"); // of the first row's
        QTest::addColumn<QString>("grandTotal"); // with 2 places and grouping
        // In add mode, 1234 reads 12.34; the calculation still open after + counts that one item.
        QTest::newRow("add 1234+") << true << "1234+" << QStringList{"|12.34| + ", "||"} << "12.34" << 1 << 1 << "0.00";
        QTest::newRow("add 5") << true << "5" << QStringList{"|0.05|"} << "0.05" << 0 << 0 << "0.00";
        QTest::newRow("add 0 0 7") << true << "007" << QStringList{"|0.07|"} << "0.07" << 0 << 0 << "0.00";
        QTest::newRow("add point keyed") << true << "12.5+" << QStringList{"|12.5| + ", "||"} << "12.5" << 1 << 1 << "0.00";
        // 19.99 + 0.01 = 20. After =, the new calculation has 0 items, row 0's calculation counts
        // 2 operands, and the grand total is 20.00.
        QTest::newRow("add sum") << true << "1999+1=" << QStringList{"|19.99| + ", "|0.01|", "| = | 20 ", "||"}
                                 << "20" << 0 << 2 << "20.00";
        // -250 keys -2.50, and the result keeps the two places, as "-2.50".
        QTest::newRow("add minus as sign") << true << "-250=" << QStringList{"| - 0.| - ", "|-2.50|", "| = | -2.50 ", "||"}
                                           << "-2.50" << 0 << 2 << "-2.50";
        QTest::newRow("add CE") << true << "12E34+" << QStringList{"|0.34| + ", "||"} << "0.34" << 1 << 1 << "0.00";
        QTest::newRow("off 1234+") << false << "1234+" << QStringList{"|1234.| + ", "||"} << "1234." << 1 << 1 << "0.00";
        // The grand total adds the results 1234.5 and 5 to get 1239.5, shown as "1,239.50"; the
        // open 5+ adds nothing.
        QTest::newRow("two results") << false << "1000+234.5=7-2=5+"
            << QStringList{"|1000.| + ", "|234.5|", "| = | 1234.5 ", "|7.| - ", "|2.|", "| = | 5 ", "|5.| + ", "||"}
            << "5" << 1 << 2 << "1,239.50";
        // 0.1 + 0.2 reads exactly 0.3, and 0.3 + 0.7000001 = 1.0000001 rounds to "1.00" at two
        // places.
        QTest::newRow("cents exact") << false << "0.1+0.2=0.7+0.0000001="
            << QStringList{"|0.1| + ", "|0.2|", "| = | 0.3 ", "|0.7| + ", "|0.0000001|", "| = | 0.7000001 ", "||"}
            << "0.7000001" << 0 << 2 << "1.00";
        // clang-format on
    }
    void moneyTape()
    {
        QFETCH(bool, addMode);
        QFETCH(QString, keys);
        QFETCH(QStringList, rows);
        QFETCH(QString, readOut);
        QFETCH(int, items);
        QFETCH(int, firstItems);
        QFETCH(QString, grandTotal);
        Fixture f;
        NumberView view;
        view.addMode = addMode;
        // The view is set before any key, so add mode governs how the keys are read.
        f.calc.setView(view);
        f.keys(keys);
        QCOMPARE(tableRows(f.calc.Grid), rows);
        QCOMPARE(f.calc.ReadOut(), readOut);
        // Items are counted for the row the cursor is on after keying, which is the calculation
        // still being keyed.
        QCOMPARE(f.session.totals.items(f.calc.Grid.Row()), items);
        // Places and grouping change only after the rows and read-out are compared; here they
        // format the grand total after it passes through NumberToText.
        view.places = 2;
        view.grouping = true;
        QCOMPARE(view.show(NumberToText(f.session.totals.grandTotal())), grandTotal);
        QCOMPARE(f.session.totals.items(0), firstItems);
    }

    void focusAndChangeFlag_data()
    {
        // clang-format off
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("changed");
        // Focus names the button last pressed: "digit N", "decimal", or "operator i", where i is 0
        // for /, 1 for +, 2 for X, 3 for - and 4 for =.
        QTest::newRow("digit") << "3" << "digit 3" << true;
        QTest::newRow("plus") << "3+" << "operator 1" << true;
        QTest::newRow("divide") << "3/" << "operator 0" << true;
        QTest::newRow("times") << "3*" << "operator 2" << true;
        QTest::newRow("minus as sign") << "-" << "operator 3" << true;
        QTest::newRow("equals") << "3=" << "operator 4" << true;
        // The point takes the focus but does not set the change flag.
        QTest::newRow("point") << "." << "decimal" << false;
        // Backspace and escape leave the focus on the button pressed before them.
        QTest::newRow("backspace keeps focus") << "7b" << "digit 7" << true;
        QTest::newRow("escape keeps focus") << "7+k" << "operator 1" << true;
        // An ignored letter moves no focus and changes nothing.
        QTest::newRow("letter") << "x" << "" << false;
        QTest::newRow("C sets changed") << "C" << "" << true;
        QTest::newRow("CE sets changed") << "E" << "" << true;
        // clang-format on
    }
    void focusAndChangeFlag()
    {
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QFETCH(bool, changed);
        Fixture f;
        // The spy counts emissions of tableChangedChanged from the start of keying.
        QSignalSpy spy(&f.calc, &Calculator::tableChangedChanged);
        f.keys(keys);
        QCOMPARE(f.desk.focus, focus);
        QCOMPARE(f.calc.TableChanged(), changed);
        // Keys that change the table several times, such as 3 then +, still emit once, so the
        // signal follows the flag rather than each edit.
        QCOMPARE(spy.count(), changed ? 1 : 0);
    }

    void keypadState()
    {
        Fixture f;
        // A fresh keypad is Empty. A digit moves it to Nums, and an operator moves it to Ops with
        // one operand and " + " pending.
        QCOMPARE(f.calc.keys.State, EntryState::Empty);
        f.keys("5");
        QCOMPARE(f.calc.keys.State, EntryState::Nums);
        f.keys("+");
        QCOMPARE(f.calc.keys.State, EntryState::Ops);
        QCOMPARE(f.calc.keys.OperandCount, 1);
        QCOMPARE(f.calc.keys.PendingOperator.toText(), QStringLiteral(" + "));
        f.keys("-");
        // A minus after an operator switches to Neg but keeps " + " as the pending operator.
        QCOMPARE(f.calc.keys.State, EntryState::Neg);
        QCOMPARE(f.calc.keys.PendingOperator.toText(), QStringLiteral(" + "));
        f.keys("-"); // a second minus while negative records nothing
        QCOMPARE(f.calc.keys.State, EntryState::Neg);
        f.keys("C");
        // C returns to None, zeroes the operand count and the running result, and leaves the
        // pending operator as a single blank.
        QCOMPARE(f.calc.keys.State, EntryState::None);
        QCOMPARE(f.calc.keys.OperandCount, 0);
        QCOMPARE(f.calc.keys.PendingOperator.toText(), QStringLiteral(" "));
        QVERIFY(f.calc.keys.RunningResult.toNumber().isZero());
        f.keys("E");
        // CE moves to the CE state and clears the flag that records a keyed point.
        QCOMPARE(f.calc.keys.State, EntryState::CE);
        QCOMPARE(f.calc.keys.DecimalEntered, false);
    }

    void digitRefusedOnResultRow()
    {
        Fixture f;
        // Leave a result row as the last row, as an edit of the table can.
        CalcTable &g = f.calc.Grid;
        // Builds by hand a table of two rows, a "5." operand and a " = " result row, with the
        // cursor at 0,1.
        g.setRows(2);
        g.setRow(0);
        g.setCol(1);
        g.setText(QStringLiteral("5."));
        g.setRow(1);
        g.setText(QStringLiteral(" = "));
        g.setCol(2);
        g.setText(QStringLiteral(" 5. "));
        g.setCol(1);
        g.setRow(0);
        // The digit moves the cursor to the last row, 1,1, and is refused there: nothing is
        // written, the read-out stays "0." and the flag stays false.
        f.keys("7");
        QCOMPARE(tableRows(g), (QStringList{"|5.|", "| = | 5. "}));
        QCOMPARE(currentCell(g), QStringLiteral("1,1"));
        QCOMPARE(f.calc.ReadOut(), QStringLiteral("0."));
        QCOMPARE(f.calc.TableChanged(), false);
        // The refusal looks at the column last set: column 2 holds no " = ".
        g.setCol(2);
        f.keys("7");
        // With column 2 current, the same key writes "7." over row 1 column 1.
        QCOMPARE(g.cell(1, 1), QStringLiteral("7."));
    }

    void pointAndCEWriteOnlyTheEntryRow()
    {
        Fixture f;
        // After 5+3=, rows 0 to 2 hold the calculation and row 3 is the empty entry row.
        f.keys("5+3=");
        f.calc.Grid.setCurrentCell(1, 0);
        // A point keyed from 1,0 writes "0." into row 3 and moves the cursor there; row 1 keeps
        // "3.".
        f.keys(".");
        QCOMPARE(f.calc.Grid.cell(1, 1), QStringLiteral("3."));
        QCOMPARE(f.calc.Grid.cell(3, 1), QStringLiteral("0."));
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("3,1"));
        f.calc.Grid.setCurrentCell(0, 2);
        // CE keyed from 0,2 leaves row 0 as it was.
        f.keys("E");
        QCOMPARE(f.calc.Grid.cell(0, 1), QStringLiteral("5."));
        // The digit replaces the "0." left by the point, giving "4.".
        f.keys("4"); // a digit returns to the entry row
        QCOMPARE(f.calc.Grid.cell(3, 1), QStringLiteral("4."));
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("3,1"));
    }

    void overflowKeepsRunningResult()
    {
        Fixture f;
        // 1 is multiplied by 1e10 forty times. After thirty products the running result is 1e300,
        // and each of the ten products left would go out of range. Each of those logs TooLarge and
        // keeps 1E+300, hence the count of 10.
        QString keys = QStringLiteral("1");
        for (int i = 0; i < 40; ++i)
            keys += QStringLiteral("*10000000000");
        keys += u'=';
        f.keys(keys);
        QVERIFY(f.desk.messageLog().contains(TooLarge));
        QCOMPARE(f.desk.messageLog().count(TooLarge), 10);
        QCOMPARE(f.calc.ReadOut(), QStringLiteral("1E+300"));
        // The = row is second to last, because an empty entry row follows it.
        QCOMPARE(f.calc.Grid.cell(f.calc.Grid.Rows() - 2, 2), QStringLiteral(" 1E+300 "));
    }

    void commaLocale_data()
    {
        // clang-format off
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("readOut");
        // Under de_DE, both the . and , keys act as the decimal point, and numbers show a comma,
        // including the trailing separator in "10,".
        QTest::newRow("decimals") << "1.5+1.5=" << QStringList{"|1,5| + ", "|1,5|", "| = | 3 ", "||"} << "3";
        QTest::newRow("fraction result") << "10/4=" << QStringList{"|10,| / ", "|4,|", "| = | 2,5 ", "||"} << "2,5";
        QTest::newRow("comma key is the point") << "1,25+1=" << QStringList{"|1,25| + ", "|1,|", "| = | 2,25 ", "||"} << "2,25";
        // The start-up read-out is the literal "0." in every locale.
        QTest::newRow("sign") << "-.5" << QStringList{"| - 0.| - ", "|-0,5|"} << "-0,5";
        QTest::newRow("CE") << "7E" << QStringList{"|0,|"} << "0,";
        QTest::newRow("carried result") << "10/4=*2=" << QStringList{"|10,| / ", "|4,|", "| = | 2,5 ", "|2,5| X ", "|2,|", "| = | 5 ", "||"} << "5";
        // clang-format on
    }
    void commaLocale()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, rows);
        QFETCH(QString, readOut);
        // Set after init's reset and before the fixture is built, so the keypad sees the German
        // separators from the start.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Fixture f;
        f.keys(keys);
        QCOMPARE(tableRows(f.calc.Grid), rows);
        QCOMPARE(f.calc.ReadOut(), readOut);
    }

    // A paste replaces the number being keyed; group separators, a currency sign
    // and blanks are passed over, the other locale's point is taken as one; what
    // is no number changes nothing, and beeps. After a result it starts a new number.
    void paste_data()
    {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("readOut"); // empty: refused
        QTest::newRow("replaces the number keyed") << "en_US" << "5" << "12.34" << "" << "12.34";
        QTest::newRow("group separators") << "en_US" << "" << "1,234.56" << "" << "1234.56";
        QTest::newRow("currency before") << "en_US" << "" << " $5.00 " << "" << "5.00";
        QTest::newRow("currency after, comma locale") << "de_DE" << "" << "1.234,50 €" << "" << "1234,50";
        QTest::newRow("the other point") << "en_US" << "" << "3,5" << "" << "3.5";
        QTest::newRow("a point in a comma locale") << "de_DE" << "" << "2.5" << "" << "2,5";
        QTest::newRow("negative after a result") << "en_US" << "5+3=" << "-2" << "+1=" << "-1";
        // The pasted 12 replaces 9 and the keyed 5 is appended: 125 + 1 = 126.
        QTest::newRow("then keyed on") << "en_US" << "9" << "12" << "5+1=" << "126";
        QTest::newRow("no number") << "en_US" << "5" << "abc" << "" << "";
        QTest::newRow("two points") << "en_US" << "5" << "1.2.3" << "" << "";
        QTest::newRow("bad grouping") << "en_US" << "5" << "1,2,3" << "" << "";
        // Leading zeros are dropped and sixteen whole digits fit; the twenty digits of the next
        // row are refused.
        QTest::newRow("as many whole digits as the entry holds") << "en_US" << "" << "001234567890123456" << "" << "1234567890123456.";
        QTest::newRow("more whole digits than it holds") << "en_US" << "5" << "99999999999999999999" << "" << "";
        QTest::newRow("too many, with a fraction") << "en_US" << "5" << "123456789012345678.5" << "" << "";
        // clang-format on
    }
    void paste()
    {
        QFETCH(QString, locale);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, readOut);
        // QLocale is built from the name given, "en_US" or "de_DE".
        QLocale::setDefault(QLocale(locale));
        Fixture f;
        f.keys(before);
        // Rows and read-out are taken before the paste so that a refusal can be shown to leave
        // both untouched.
        const QStringList rows = tableRows(f.calc.Grid);
        const QString was = f.calc.ReadOut();
        f.desk.clipboard = pasted;
        f.keypad.pasteNumber();
        // A refused paste beeps exactly once, and an accepted one never beeps.
        QCOMPARE(f.desk.beeps, readOut.isEmpty() ? 1 : 0); // what is refused beeps, once
        if (readOut.isEmpty()) {
            QCOMPARE(f.calc.ReadOut(), was);
            QCOMPARE(tableRows(f.calc.Grid), rows);
            return;
        }
        // An accepted paste edits the entry row in place, so the row count matches what it was
        // before the paste.
        QCOMPARE(f.calc.Grid.Rows(), rows.size()); // no row of its own
        f.keys(after);
        QCOMPARE(f.calc.ReadOut(), readOut);
    }
};

// Provides a main that runs every private slot of tst_Keypad without a GUI application.
QTEST_GUILESS_MAIN(tst_Keypad)
#include "tst_keypad.moc"
