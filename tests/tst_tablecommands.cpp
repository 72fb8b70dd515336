/*
 * Data-driven Qt Test cases for the calculator table's commands: copy table, copy result, edit
 * through the Calculation dialog, delete, clear, search, and what each says to a screen reader.
 * Each case builds a Fixture from rows written as pipe-separated cells, picks a current cell and
 * queues scripted replies on the fake desktop (answers, file names, search texts, dialog scripts).
 * It then runs one command and compares the rows, the current cell, the message log, the pointer
 * and the changed flag. Two randomized cases check that money tapes come out to the exact cent and
 * that every locale gives the same numbers as C.
 */
#include "FakeDesktop.h"
#include "SessionFixture.h"

#include "codec/CalcFile.h"
#include "engine/Conversions.h"
#include "files/FileCommands.h"
#include "io/CalcFileReader.h"
#include "table/CalcDetails.h"
#include "table/TableCommands.h"

#include <QBuffer>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Answer = Desktop::Answer;
// Expected message-log entries: the text, caption, icon kind and buttons, joined by "|" in the
// same way desk.messageLog() reports them.
const QString SelectValue = QStringLiteral("Select a Value Calculation From the Table|Edit Calculation|information|OK");
const QString SelectCalc = QStringLiteral("Select Calculation From the Table|Edit Calculation|information|OK");
const QString NoNumber = QStringLiteral("Number must have a value.|Calculation|information|OK");
const QString SelectDelete =
    QStringLiteral("A Calculation must be selected from the Table to Delete.|Delete Calculation|information|OK");
const QString ConfirmDelete = QStringLiteral("Delete the this Calculation?|Delete?|question|YesNo");
const QString Prompt = QStringLiteral("Save Calculator Table?| Quillomark Save Table?|question|YesNo");
const QString NotFound = QStringLiteral("No Calculation Description Found|Quillomark Calclator Search|question|OK");

// Two finished calculations, 5 + 3 = 8 and 2 X 4 = 8, then an empty entry row. Cell 1 holds the
// number or " = ", and cell 2 holds the operator or the result.
const QStringList Two{"|5.| + ", "|3.|", "| = | 8 ", "|2.| X ", "|4.|", "| = | 8 ", "||"};

// Dialog script that does nothing, so the Calculation dialog closes without Calculate and the
// table stays as it was.
void cancel(CalcDetails &) {}

} // namespace

// QTest runs every private slot as a test. A slot ending in _data supplies the rows for the test
// slot of the same name.
class tst_TableCommands : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init before each test row. numberFilter and sameNumbersInEveryLocale change the
    // process-wide default locale, so it is reset here to keep later tests on en_US.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Copy Table: every row above the entry row, each cell as QString::trimmed
    // gives it, tab-separated, a line a row; the busy pointer while it runs.
    void copyTable_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a calculation") << QStringList{"Lunch|12.5| + ", "|7.25|", "| = | 19.75 ", "||"};
        // The edges hold no-break spaces, a tab and an em space. The expected text is built with
        // QString::trimmed, so whatever trimmed removes must be gone from the clipboard too.
        QTest::newRow("blanks of every kind at the ends") << QStringList{
            QStringLiteral("\u00a0caf\u00e9\u00a0|\t1.|  + "), QStringLiteral("\u2003x y\u2003|| = "), "||"};
        QTest::newRow("other letters and blanks inside")
            << QStringList{QStringLiteral(" x\u00e9\u00a0y |2.| + "), "||"};
        // With only the entry row there is nothing above it, so the expected clipboard is the
        // empty string.
        QTest::newRow("an empty table") << QStringList{"||"};
    }
    void copyTable()
    {
        QFETCH(QStringList, rows);
        Fixture f(rows);
        QString want;
        // The loop stops one row short, leaving out the entry row. Column 2 ends each line and the
        // earlier columns end with a tab, so "Lunch|12.5| + " becomes "Lunch\t12.5\t+\n".
        for (int r = 0; r + 1 < rows.size(); ++r)
            for (int c = 0; c < CalcTable::Columns; ++c)
                want += f.calc.Grid.cell(r, c).trimmed() + (c < 2 ? u'\t' : u'\n');
        // The log is cleared so that first() is the first pointer change copyTable itself makes.
        f.desk.pointerLog.clear();
        f.table.copyTable();
        QCOMPARE(f.desk.clipboard, want);
        QCOMPARE(f.desk.pointerLog.first(), Desktop::Hourglass);
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
    }

    // Copy Result: the result of the calculation holding the current row, as its
    // result row shows it without blanks, said to a screen reader; where there is
    // none yet, the beep and the clipboard as it was.
    void copyResult_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        // A null string means a beep is expected, with no copy and nothing told.
        QTest::addColumn<QString>("copied"); // null: the beep
        const QStringList tape{"Lunch|12.5| + ", "|7.25|", "| = | 19.75 ", "Tip|3.| X ", "|2.|", "||"};
        QTest::newRow("its first row") << tape << 0 << "19.75";
        QTest::newRow("its result row") << tape << 2 << "19.75";
        // Row 3 starts "Tip 3 X 2" but no result row follows before the entry row, so there is no
        // result to copy yet.
        QTest::newRow("a calculation without a result yet") << tape << 3 << QString();
        QTest::newRow("the entry row") << tape << 5 << QString();
        QTest::newRow("a negative result") << QStringList{"|5.| - ", "|8.|", "| = | -3 ", "||"} << 1 << "-3";
        QTest::newRow("an empty table") << QStringList{"||"} << 0 << QString();
    }
    void copyResult()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        QFETCH(QString, copied);
        Fixture f(rows);
        // The clipboard is preset so a refused copy can be told apart from a copy of an empty
        // string.
        f.desk.clipboard = QStringLiteral("before");
        f.select(row, 1);
        f.table.copyResult();
        QCOMPARE(f.desk.clipboard, copied.isNull() ? QStringLiteral("before") : copied);
        QCOMPARE(f.desk.beeps, copied.isNull() ? 1 : 0);
        // On success the screen reader is told "Copied " followed by the result without its
        // padding blanks, for example "Copied 19.75".
        QCOMPARE(f.calc.told(), copied.isNull() ? QString() : "Copied " + copied);
        // Copying must not move the current cell away from where the test put it.
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("%1,1").arg(row));
    }

    void editOpensByKindOfRow_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        // shown is the line the fake desktop records for the opened dialog, compared as a whole.
        // Empty means no dialog should open.
        QTest::addColumn<QString>("shown"); // empty: no dialog
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("current");
        const QStringList tape{"Lunch|5.| + ", "|3.|", "| = | 8 ", "||"};
        // On the entry row, a message asks for a value calculation instead, and the current cell
        // moves to column 0.
        QTest::newRow("entry row") << tape << 3 << "" << QStringList{SelectValue} << "3,0";
        QTest::newRow("only the entry row") << QStringList{"||"} << 0 << "" << QStringList{SelectValue} << "0,0";
        QTest::newRow("row with an operator") << tape << 0 << "Lunch|5.|on|on|on|1000|1111" << QStringList{} << "0,2";
        QTest::newRow("last row of a calculation") << tape << 1 << "|3.|on|on|on|0000|0000" << QStringList{} << "1,1";
        QTest::newRow("result row") << tape << 2 << "||off|off|off|0000|0000" << QStringList{} << "2,1";
        QTest::newRow("row without a number") << QStringList{"Note||", "||"} << 0 << "Note||on|on|on|0000|1111"
                                              << QStringList{} << "0,1";
        QTest::newRow("only an operator cell") << QStringList{"|| x ", "||"} << 0 << "||on|on|on|0000|1111"
                                               << QStringList{} << "0,1";
        // A row with no description, number or operator that is not the entry row gets the other
        // message, and the cursor goes to column 2.
        QTest::newRow("empty row") << QStringList{"||", "||"} << 0 << "" << QStringList{SelectCalc} << "0,2";
        // A lower-case x is accepted as an operator cell, as well as the upper-case X the table
        // writes.
        QTest::newRow("lower-case x") << QStringList{"|5.| x ", "||"} << 0 << "|5.|on|on|on|0000|0000"
                                      << QStringList{} << "0,1";
        QTest::newRow("each operator")
            << QStringList{"|1.| - ", "|2.| X ", "|3.| / ", "|4.|", "| = |", "||"} << 2 << "|3.|on|on|on|0001|1111"
            << QStringList{} << "2,2";
        // clang-format on
    }
    void editOpensByKindOfRow()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(QString, current);
        Fixture f(rows);
        f.select(row, 1);
        if (!shown.isEmpty())
            f.desk.detailScripts.push_back(cancel);
        f.table.EditCalc();
        QCOMPARE(f.desk.shownDetails, shown.isEmpty() ? QStringList{} : QStringList{shown});
        QCOMPARE(f.desk.messageLog(), messages);
        QCOMPARE(currentCell(f.calc.Grid), current);
        QCOMPARE(tableRows(f.calc.Grid), rows); // cancelled: unchanged
    }

    void numberFilter_data()
    {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        const QString en = QStringLiteral("en_US");
        // An empty text refuses 0 as its first key, so no number starts with a leading zero.
        QTest::newRow("leading zero") << en << "" << 0 << 0 << int('0') << false;
        QTest::newRow("ten") << en << "1" << 1 << 0 << int('0') << true;
        QTest::newRow("decimals") << en << "1." << 2 << 0 << int('5') << true;
        QTest::newRow("past the maximum") << en << "9999999999" << 10 << 0 << int('9') << false;
        QTest::newRow("first decimal at the maximum") << en << "9999999999." << 11 << 0 << int('9') << true;
        QTest::newRow("second decimal") << en << "9999999999.9" << 12 << 0 << int('9') << true;
        QTest::newRow("third decimal") << en << "9999999999.99" << 13 << 0 << int('9') << false;
        QTest::newRow("replaces the selection") << en << "25" << 0 << 2 << int('7') << true;
        // Typing over the whole selection counts as typing into empty text, so 0 is refused just
        // as a leading zero is.
        QTest::newRow("selection replaced by zero") << en << "25" << 0 << 2 << int('0') << false;
        // A number below one, such as ".5", is refused, as is "0,5" in the German locale.
        QTest::newRow("below one") << en << "." << 1 << 0 << int('5') << false;
        QTest::newRow("inside the text") << en << "15" << 1 << 0 << int('0') << true;
        QTest::newRow("negative text") << en << "-5" << 2 << 0 << int('1') << false;
        // With two points in the text, the digit after the second is counted as a decimal of the
        // first, and one decimal is still allowed.
        QTest::newRow("second point reads to the first") << en << "1.2." << 4 << 0 << int('3') << true;
        // Key 8 is backspace and is accepted. Key 13 (Enter), a space, a minus and a letter are
        // all refused.
        QTest::newRow("backspace") << en << "" << 0 << 0 << 8 << true;
        QTest::newRow("point") << en << "1.2" << 3 << 0 << int('.') << true;
        QTest::newRow("minus") << en << "" << 0 << 0 << int('-') << false;
        QTest::newRow("letter") << en << "" << 0 << 0 << int('a') << false;
        QTest::newRow("space") << en << "1" << 1 << 0 << int(' ') << false;
        QTest::newRow("enter") << en << "1" << 1 << 0 << 13 << false;
        QTest::newRow("comma in a point locale") << en << "1" << 1 << 0 << int(',') << false;
        // In de_DE the comma is the separator, so it is accepted there but refused in en_US.
        QTest::newRow("comma locale separator") << "de_DE" << "1" << 1 << 0 << int(',') << true;
        QTest::newRow("comma locale decimals") << "de_DE" << "0," << 2 << 0 << int('5') << false;
        QTest::newRow("comma locale value") << "de_DE" << "1," << 2 << 0 << int('5') << true;
        QTest::newRow("comma locale maximum") << "de_DE" << "9999999999,99" << 13 << 0 << int('9') << false;
        // A point key is accepted even in a comma locale. The check below then requires that it
        // matches the first character of DecimalSeparator().
        QTest::newRow("point typed in a comma locale") << "de_DE" << "1" << 1 << 0 << int('.') << true;
        QTest::newRow("unstorable separator: point") << "ar_EG" << "1" << 1 << 0 << int('.') << true;
        // clang-format on
    }
    void numberFilter()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, key);
        QFETCH(bool, accepted);
        // This sets the default locale that DecimalSeparator() and numberKeyAccepted see. init
        // resets it for the next row.
        QLocale::setDefault(QLocale(locale));
        // A key counts as a point when it is '.' or the first character of the current separator.
        const bool point = key == '.' || key == DecimalSeparator().at(0).unicode();
        // Arguments are the text, the selection start and length, and the key code. The result
        // says whether the box takes the key.
        QCOMPARE(CalcDetails::numberKeyAccepted(text, selStart, selLength, key), accepted);
        // A point goes in as the separator the table's numbers are written with.
        if (accepted && point)
            QCOMPARE(QChar(key), DecimalSeparator().at(0));
    }

    // A thousand money tapes keyed on the keypad (amounts in cents, + and -, every
    // other one balancing out to 0 or a few cents, now and then X a short
    // factor), then recalculated by Calculate: each total, as keyed and as
    // recalculated, is the exact sum a model in thousandths gives.
    void moneyTapesAddUpToTheCent()
    {
        // An empty fixture. All thousand tapes are keyed into one table, one after another.
        Fixture f;
        // A fixed seed, so every run keys the same tapes.
        QRandomGenerator rng(4911);
        // Thousandths as the table writes them: no trailing zeros, no lone point.
        const auto text = [](qint64 m) {
            QString t = QString::number(std::abs(m) / 1000);
            QString frac = QString::number(std::abs(m) % 1000).rightJustified(3, u'0');
            while (frac.endsWith(u'0'))
                frac.chop(1);
            if (!frac.isEmpty())
                t += u'.' + frac;
            return (m < 0 && m != 0 ? QStringLiteral("-") : QString()) + t;
        };
        // Cents as typed on the keypad, always with two decimals: 1234 becomes "12.34" and 5
        // becomes "0.05".
        const auto amount = [](qint64 cents) {
            return QString::number(cents / 100) + u'.' + QString::number(cents % 100).rightJustified(2, u'0');
        };
        QStringList totals;
        for (int tape = 0; tape < 1000; ++tape) {
            // Each tape has two to eight items.
            const int count = 2 + int(rng.bounded(7));
            // About one tape in four puts an X factor at position 1 to count-1, never first. The
            // others use -1, which no index matches.
            const int timesAt = rng.bounded(4) == 0 ? int(rng.bounded(1, count)) : -1;
            // Thousandths make each product of cents and tenths a whole number, so the model needs
            // no rounding.
            qint64 total = 0; // thousandths
            QString keys;
            for (int i = 0; i < count; ++i) {
                // Amounts run from 0 to 9999.99, and the first item is never subtracted.
                qint64 cents = rng.bounded(1000000);
                bool minus = i > 0 && rng.bounded(2) == 0;
                // On even tapes without a factor, the last amount brings the total to between 0
                // and 3 cents.
                if (i == count - 1 && tape % 2 == 0 && timesAt < 0) {
                    // Balance out to 0 or a few cents.
                    const qint64 left = total / 10 - qint64(rng.bounded(4));
                    minus = left > 0;
                    cents = std::abs(left);
                }
                if (i == timesAt) {
                    // 5 to 120 tenths is a factor of 0.5 to 12.0, typed as "*1.5".
                    const int tenths = 5 + int(rng.bounded(116)); // 0.5 to 12
                    keys += u'*' + QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
                    // Before the factor, total is a multiple of 10, so total / 10 is exact cents.
                    // Cents times tenths is thousandths: 1250 cents times 15 tenths is 18750,
                    // which is 18.75. The factor replaces this item's amount, hence the continue.
                    total = total / 10 * tenths; // an exact number of cents times tenths
                    continue;
                }
                if (i > 0)
                    keys += minus ? u'-' : u'+';
                keys += amount(cents);
                // A cent is ten thousandths, and a minus subtracts.
                total += (minus ? -10 : 10) * cents;
            }
            // "=" ends the tape, so the read-out shows its total and a result row is written.
            f.keys(keys + u'=');
            QCOMPARE(f.calc.ReadOut(), text(total));
            // Result cells keep one blank on each side, so the expected list pads them the same
            // way.
            totals << u' ' + text(total) + u' ';
        }
        // Column 2 of every result row, top to bottom, giving one total per tape.
        const auto results = [&g = f.calc.Grid] {
            QStringList r;
            for (int row = 0; row < g.Rows(); ++row)
                if (g.isResultRow(row))
                    r << g.cell(row, 2);
            return r;
        };
        QCOMPARE(results(), totals);
        // The first calculation is opened and Calculate is pressed. Afterwards every result in the
        // table must still equal the model, so the recalculation must not drift by a cent.
        f.select(0);
        f.desk.detailScripts.push_back([](CalcDetails &d) { QVERIFY(d.cmdCalculate_Click()); });
        f.table.EditCalc();
        QCOMPARE(results(), totals);
    }

    void calculateWritesAndRecalculates()
    {
        // The description and number are trimmed before they are written. " 10 " is stored as
        // "10", and operator choice 1 writes " - ", so 10 - 3 gives 7.
        Fixture f({"Lunch|5.| + ", "|3.|", "| = | 8 ", "||"});
        f.select(0);
        f.desk.detailScripts.push_back([](CalcDetails &d) {
            d.txtDescription = QStringLiteral("  Dinner  ");
            d.txtNumber = QStringLiteral(" 10 ");
            d.selectOperator(1);
            QVERIFY(d.cmdCalculate_Click());
        });
        f.table.EditCalc();
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"Dinner|10| - ", "|3.|", "| = | 7 ", "||"}));
        // After Calculate the current cell moves to column 2 of the entry row, and the table is
        // marked changed.
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("3,2"));
        QCOMPARE(f.calc.TableChanged(), true);
    }

    void calculateNeedsANumber()
    {
        Fixture f({"|5.| + ", "|3.|", "| = | 8 ", "||"});
        f.select(1);
        f.desk.detailScripts.push_back([&f](CalcDetails &d) {
            d.txtDescription = QStringLiteral("Tip");
            d.txtNumber = QStringLiteral("   ");
            // A number box holding only blanks is refused: a message appears, focus returns to the
            // number box, and false keeps the dialog open.
            QVERIFY(!d.cmdCalculate_Click()); // the dialog stays open
            QCOMPARE(f.desk.messageLog(), QStringList{NoNumber});
            QCOMPARE(f.desk.focus, QStringLiteral("number box"));
            // The description is already in the row at this point, yet the table is not yet marked
            // changed.
            QCOMPARE(f.calc.Grid.cell(1, 0), QStringLiteral("Tip"));
            QCOMPARE(f.calc.TableChanged(), false);
            d.txtNumber = QStringLiteral("4");
            // A second Calculate with 4 succeeds, and the result is written again as 5 + 4 = 9.
            QVERIFY(d.cmdCalculate_Click());
        });
        f.table.EditCalc();
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"|5.| + ", "Tip|4|", "| = | 9 ", "||"}));
    }

    void calculateOnResultRow()
    {
        Fixture f({"|5.| + ", "|3.|", "| = | 8 ", "||"});
        f.select(2);
        f.desk.detailScripts.push_back([](CalcDetails &d) {
            // On a result row only the description can be set, and it goes into column 0 of that
            // row. The result stays 8.
            d.txtDescription = QStringLiteral("Total");
            QVERIFY(d.cmdCalculate_Click());
        });
        f.table.EditCalc();
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"|5.| + ", "|3.|", "Total| = | 8 ", "||"}));
    }

    void calculateWithoutChoiceWritesDivide()
    {
        // The first row has no operator. When a number is typed and no operator is chosen, " / "
        // is written, giving 8 / 4 = 2.
        Fixture f({"Note||", "|4.|", "| = |", "||"});
        f.select(0);
        f.desk.detailScripts.push_back([](CalcDetails &d) {
            d.txtNumber = QStringLiteral("8");
            QVERIFY(d.cmdCalculate_Click());
        });
        f.table.EditCalc();
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"Note|8| / ", "|4.|", "| = | 2 ", "||"}));
    }

    void cancelKeepsTableAndFlag_data()
    {
        // clang-format off
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged table") << false;
        QTest::newRow("changed table") << true;
        // clang-format on
    }
    // Cancelling the dialog after typing a description must leave the rows alone and keep the
    // changed flag as it was, whether true or false.
    void cancelKeepsTableAndFlag()
    {
        QFETCH(bool, changed);
        Fixture f({"Lunch|5.| + ", "|3.|", "| = | 8 ", "||"});
        f.calc.setTableChanged(changed);
        f.select(0);
        f.desk.detailScripts.push_back([](CalcDetails &d) { d.txtDescription = QStringLiteral("changed"); });
        f.table.EditCalc();
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"Lunch|5.| + ", "|3.|", "| = | 8 ", "||"}));
        QCOMPARE(f.calc.TableChanged(), changed);
    }

    void deleteCalc_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        // -1 means no Yes/No question is expected. The "must be selected" message is expected
        // instead, and no answer is queued.
        QTest::addColumn<int>("answer"); // -1: no question expected
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("changed");
        const int yes = int(Answer::Yes), no = int(Answer::No);
        // Any row of a calculation, including its result row, removes the whole calculation. The
        // cursor lands on column 1 of the row that takes its place.
        QTest::newRow("second calculation")
            << Two << 4 << yes << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "||"} << "3,1" << true;
        QTest::newRow("its result row") << Two << 5 << yes << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "||"} << "3,1"
                                        << true;
        QTest::newRow("first calculation") << Two << 1 << yes << QStringList{"|2.| X ", "|4.|", "| = | 8 ", "||"}
                                           << "0,1" << true;
        // Deleting the only calculation leaves just an empty entry row, with the cursor in column
        // 2.
        QTest::newRow("only calculation") << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "||"} << 0 << yes
                                          << QStringList{"||"} << "0,2" << true;
        QTest::newRow("single number first")
            << QStringList{"|5.|", "| = | 5. ", "|2.| X ", "|4.|", "| = | 8 ", "||"} << 0 << yes
            << QStringList{"|2.| X ", "|4.|", "| = | 8 ", "||"} << "0,1" << true;
        // In a calculation still being entered, the selected row goes and "|4.|" stays as the last
        // row.
        QTest::newRow("being entered")
            << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|2.| X ", "|4.|"} << 3 << yes
            << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|4.|"} << "3,1" << true;
        // A number on the entry row below a result is asked about. The rows come out as they were,
        // yet the table is marked changed.
        QTest::newRow("entry row below a result")
            << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|7.|"} << 3 << yes
            << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|7.|"} << "3,1" << true;
        // Answering No leaves rows, cursor and flag as they were.
        QTest::newRow("answered No") << Two << 1 << no << Two << "1,1" << false;
        QTest::newRow("empty entry row") << Two << 6 << -1 << Two << "6,1" << false;
        QTest::newRow("description only") << QStringList{"Note||", "||"} << 0 << -1
                                          << QStringList{"Note||", "||"} << "0,1" << false;
        // A lone entry row holding a number can be deleted, leaving an empty entry row.
        QTest::newRow("only the entry row, holding a number")
            << QStringList{"|7.|"} << 0 << yes << QStringList{"||"} << "0,2" << true;
        // clang-format on
    }
    void deleteCalc()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        QFETCH(QString, current);
        QFETCH(bool, changed);
        Fixture f(rows);
        f.select(row);
        // The answer is queued only when the question is expected, so an unexpected question would
        // find no scripted reply.
        if (answer >= 0)
            f.desk.answers.push_back(Answer(answer));
        f.table.DeleteCalc();
        QCOMPARE(f.desk.messageLog(), answer >= 0 ? QStringList{ConfirmDelete} : QStringList{SelectDelete});
        QCOMPARE(tableRows(f.calc.Grid), after);
        QCOMPARE(currentCell(f.calc.Grid), current);
        QCOMPARE(f.calc.TableChanged(), changed);
        // The pointer must be back to the default once DeleteCalc returns, whichever path it took.
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
    }

    // What a command that changed the tape says it did, for a screen reader's
    // user: steps separated by commas (delete ROW ANSWER, edit ROW NUMBER, clear,
    // undo, redo, keys SCRIPT, save NAME, open NAME, export NAME); what the last one told.
    void commandsSayWhatTheyDid_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("told");
        QTest::newRow("delete") << Two << "delete 4 yes"
                                << "Calculation deleted";
        QTest::newRow("delete answered No") << Two << "delete 4 no"
                                            << "";
        QTest::newRow("clear table") << Two << "clear"
                                     << "Table cleared";
        // Editing row 3 of Two to 2.5 recalculates 2.5 X 4, and the result, 10, is what is told.
        QTest::newRow("calculate: the edited calculation's result") << Two << "edit 3 2.5"
                                                                    << "10";
        // In an unfinished 5 + 3 +, editing the 5 to 10 tells the running total, 13.
        QTest::newRow("calculate in the calculation not finished: its total")
            << QStringList{"|5.| + ", "|3.| + ", "||"} << "edit 0 10"
            << "13";
        QTest::newRow("undo, the read-out as it was") << Two << "edit 3 2.5,undo"
                                                      << "Undo Edit";
        // Undoing the last keyed digit tells the step's name followed by the read-out after the
        // undo, here 7.
        QTest::newRow("undo, the read-out changed") << Two << "keys 7+3,undo"
                                                    << "Undo Digit 3: 7.";
        QTest::newRow("undo of a result") << Two << "keys 1+1=,undo"
                                          << "Undo Equals: 1.";
        QTest::newRow("redo") << Two << "edit 3 2.5,undo,redo"
                              << "Redo Edit";
        // The row count leaves out the empty entry row: Two has seven rows, and six are reported.
        QTest::newRow("open: the file's name and its rows") << Two << "save t.cal,clear,open t.cal"
                                                            << "Opened t.cal, 6 rows";
        // One row is reported in the singular.
        QTest::newRow("open of one row") << QStringList{"|5.| + ", "||"} << "save one.cal,open one.cal"
                                         << "Opened one.cal, 1 row";
        QTest::newRow("export: its rows") << Two << "export t.csv"
                                          << "Exported 6 rows";
        // A digit key alone tells nothing, so told stays empty.
        QTest::newRow("a key says nothing of its own") << Two << "keys 7"
                                                       << "";
    }
    void commandsSayWhatTheyDid()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, steps);
        QFETCH(QString, told);
        Fixture f(rows);
        // File steps write into this temporary folder, which is removed when the test ends.
        QTemporaryDir dir;
        for (const QString &step : steps.split(u',')) {
            // Each step is one command word and its arguments separated by single spaces, for
            // example "delete 4 yes".
            const QStringList w = step.split(u' ');
            if (w[0] == QLatin1String("save") || w[0] == QLatin1String("open") || w[0] == QLatin1String("export")) {
                // The path is queued for the next file dialog the command shows.
                f.desk.files.push_back(dir.filePath(w[1]));
                // A No is queued for a save question the command may ask. Any answer left over is
                // cleared so it cannot reach a later step.
                f.desk.answers.push_back(Answer::No); // the question before an open
                if (w[0] == QLatin1String("save"))
                    f.files.SaveTableAs();
                else if (w[0] == QLatin1String("open"))
                    f.files.OpenFile();
                else
                    f.files.ExportCsv();
                f.desk.answers.clear();
            } else if (w[0] == QLatin1String("delete")) {
                f.select(w[1].toInt());
                f.desk.answers.push_back(w[2] == QLatin1String("yes") ? Answer::Yes : Answer::No);
                f.table.DeleteCalc();
            } else if (w[0] == QLatin1String("edit")) {
                f.select(w[1].toInt());
                // The number is captured by value, so the script holds its own copy of the word
                // when EditCalc runs it.
                f.desk.detailScripts.push_back([number = w[2]](CalcDetails &d) {
                    d.txtNumber = number;
                    QVERIFY(d.cmdCalculate_Click());
                });
                f.table.EditCalc();
            } else if (w[0] == QLatin1String("clear")) {
                QVERIFY(f.table.ClearGrid());
            } else if (w[0] == QLatin1String("undo")) {
                f.session.history.undo();
            } else if (w[0] == QLatin1String("redo")) {
                f.session.history.redo();
            } else {
                // The remaining command is "keys", whose argument is typed as a key script.
                f.keys(w[1]);
            }
        }
        // Only what the last step told is compared.
        QCOMPARE(f.calc.told(), told);
    }

    void deleteRefusedWhileBusy()
    {
        Fixture f(Two);
        f.select(1);
        // With the busy pointer showing, DeleteCalc shows the "must be selected" message, asks no
        // question and deletes nothing.
        f.desk.pointer = Desktop::Hourglass;
        f.table.DeleteCalc();
        QCOMPARE(f.desk.messageLog(), QStringList{SelectDelete});
        QCOMPARE(tableRows(f.calc.Grid), Two);
    }

    void clearGrid_data()
    {
        // clang-format off
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::newRow("unchanged") << false << -1;
        QTest::newRow("changed, No") << true << int(Answer::No);
        // clang-format on
    }
    void clearGrid()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        Fixture f;
        // Leaves a pending 5 + entry, so the check after the clear can see that it was dropped.
        f.keys("5+{Rent}");
        // A file name is set so the test can check that the clear resets the title to Untitled.
        f.calc.setFileName(QStringLiteral("/somewhere/a.cal"));
        f.calc.setTableChanged(changed);
        // Only a changed table asks to be saved. The No answer lets the clear go ahead without
        // saving.
        if (answer >= 0)
            f.desk.answers.push_back(Answer(answer));
        QVERIFY(f.table.ClearGrid());
        QCOMPARE(f.desk.messageLog(), answer >= 0 ? QStringList{Prompt} : QStringList{});
        // After a clear, the table is a single entry row reading 0, with the cursor in column 1
        // and the key state reset.
        QCOMPARE(tableRows(f.calc.Grid), QStringList{"|0.|"});
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("0,1"));
        QCOMPARE(f.calc.Title(), QStringLiteral("Quillomark Information Technology Calculator - Untitled"));
        QCOMPARE(f.calc.ReadOut(), QStringLiteral("0."));
        QCOMPARE(f.calc.Description(), QString());
        QCOMPARE(f.calc.TableChanged(), false);
        QCOMPARE(f.calc.keys.State, EntryState::None);
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
        // The pending calculation ends with the table, as C ends it.
        f.keys("3=");
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"|3.|", "| = | 3. ", "||"}));
    }

    void clearGridKeepsTableWhenSaveFails()
    {
        Fixture f;
        QTemporaryDir dir;
        // 5 + 3 = gives three rows plus the entry row, and the table is changed.
        f.keys("5+3=");
        // The folder named in the path does not exist, so the save that the Yes answer asks for
        // fails.
        f.calc.setFileName(dir.filePath("missing/a.cal"));
        f.desk.answers.push_back(Answer::Yes);
        // When the save fails, ClearGrid returns false and keeps all four rows and the changed
        // flag.
        QVERIFY(!f.table.ClearGrid());
        QCOMPARE(f.calc.Grid.Rows(), 4);
        QCOMPARE(f.calc.TableChanged(), true);
    }

    void search_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("current");
        const QStringList rent{"|1.| + ", "Rent March|2.|", "| = | 3 ", "Rent April|5.|", "| = | 5. ", "||"};
        // Matching ignores case and finds the first row whose description holds the text. The
        // expected cursor row is one past the matched row, and the cancelled dialog leaves it
        // there.
        QTest::newRow("lower case") << rent << "rent" << "Rent March|2.|on|on|on|0000|0000" << QStringList{}
                                    << "2,1";
        QTest::newRow("upper case") << rent << "MARCH" << "Rent March|2.|on|on|on|0000|0000" << QStringList{}
                                    << "2,1";
        // The search text is trimmed first, so " nt ma" matches inside "Rent March".
        QTest::newRow("trimmed") << rent << " nt ma" << "Rent March|2.|on|on|on|0000|0000" << QStringList{}
                                 << "2,1";
        QTest::newRow("second row") << rent << "april" << "Rent April|5.|on|on|on|0000|0000" << QStringList{}
                                    << "4,1";
        // Inner blanks are not collapsed, and the number column is not searched. Either miss shows
        // the not-found message and leaves the cursor on column 0 of the entry row.
        QTest::newRow("two spaces") << rent << "Rent  March" << "" << QStringList{NotFound} << "5,0";
        QTest::newRow("number column") << rent << "2." << "" << QStringList{NotFound} << "5,0";
        // A blank search text shows nothing and puts the cursor at 0,0.
        QTest::newRow("empty text") << rent << "   " << "" << QStringList{} << "0,0";
        // When the only row before the entry row matches, no dialog opens and nothing is said.
        QTest::newRow("two rows") << QStringList{"Rent|1.|", "||"} << "rent" << "" << QStringList{} << "0,0";
        // Plain ASCII is searched as stored; anything else as Unicode lower case.
        const QStringList umlauts{QStringLiteral("\u00d6l M\u00c4RZ|1.| + "), QStringLiteral("\u212a|2.|"), "| = | 3 ", "||"};
        QTest::newRow("not ASCII") << umlauts << QStringLiteral("m\u00e4rz") << QStringLiteral("\u00d6l M\u00c4RZ|1.|on|on|on|1000|1111")
                                   << QStringList{} << "1,2";
        QTest::newRow("an ASCII text in a text that is not") << umlauts << "L m" << QStringLiteral("\u00d6l M\u00c4RZ|1.|on|on|on|1000|1111")
                                                             << QStringList{} << "1,2";
        QTest::newRow("an ASCII text in a Kelvin sign") << umlauts << "k" << QStringLiteral("\u212a|2.|on|on|on|0000|0000")
                                                        << QStringList{} << "2,1";
        // The last row is the entry row and is never searched, even when its description matches.
        QTest::newRow("entry row not searched") << QStringList{"|1.|", "| = | 1. ", "Rent|"} << "rent" << ""
                                                << QStringList{NotFound} << "2,0";
        // clang-format on
    }
    void search()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QStringList, messages);
        QFETCH(QString, current);
        Fixture f(rows);
        // The fake search dialog returns this text.
        f.desk.searches.push_back(text);
        if (!shown.isEmpty())
            f.desk.detailScripts.push_back(cancel);
        f.table.SearchDescription();
        QCOMPARE(f.desk.shownDetails, shown.isEmpty() ? QStringList{} : QStringList{shown});
        // Where it was found is said before the row opens.
        QCOMPARE(f.desk.said, shown.isEmpty() ? QStringList{}
                                              : QStringList{QStringLiteral("Found in row %1 of %2")
                                                                .arg(current.section(u',', 0, 0).toInt())
                                                                .arg(rows.size())});
        QCOMPARE(f.desk.messageLog(), messages);
        QCOMPARE(currentCell(f.calc.Grid), current);
        QCOMPARE(f.desk.pointer, Desktop::DefaultPointer);
        // "Not found" is said over the open search dialog; an edit opens after it closed.
        QCOMPARE(f.desk.messagesOverSearch, int(messages.size()));
        QCOMPARE(f.desk.detailsOverSearch, 0);
    }

    void searchCancelled()
    {
        Fixture f(Two);
        f.select(3, 2);
        // A null string stands for the search dialog being cancelled. The cursor stays put and no
        // message appears.
        f.desk.searches.push_back(QString());
        f.table.SearchDescription();
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("3,2"));
        QVERIFY(f.desk.messages.empty());
    }

    // The same keys, edits and round trips give the same numbers in every locale,
    // once each cell's separator is read as ".": a few thousand random sessions of
    // digits, the point key, operators, CE, C, New and Clear Table (answered No),
    // and edits in the Calculation dialog, replayed in each locale against C.
    void sameNumbersInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        // Locales with a comma separator, other separators and other digit forms, each compared
        // against C.
        for (const char *name : {"en_US", "de_DE", "fr_FR", "de_CH", "ar_EG", "fa_IR", "hi_IN"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void sameNumbersInEveryLocale()
    {
        QFETCH(QString, locale);
        // Runs one seeded session of 40 random steps in one locale. It returns the read-out,
        // whether the save and reload worked, and the rows before and after that round trip, with
        // each separator written as ".".
        const auto session = [](const QLocale &in, quint32 seed) {
            QLocale::setDefault(in);
            QRandomGenerator random(seed);
            Fixture f;
            for (int step = 0; step < 40; ++step) {
                // Of 24 actions, 18 type one character of the key string, 2 run New Table or Clear
                // Table, and 4 edit a row.
                const int action = random.bounded(24);
                if (action < 18) {
                    f.keys(QString(QChar(u"0123456789.+-*/=CE"[action])));
                } else if (action < 20) {
                    // A No is queued for any save question, and leftover answers are cleared
                    // afterwards.
                    f.desk.answers.push_back(Answer::No);
                    action == 18 ? f.files.NewTable() : void(f.table.ClearGrid());
                    f.desk.answers.clear();
                } else {
                    // An edit of some row: keys typed into the number box, then Calculate.
                    f.select(random.bounded(f.calc.Grid.Rows()));
                    const QString keys =
                        QString::number(random.bounded(1000)) + u'.' + QString::number(random.bounded(100));
                    f.desk.detailScripts.push_back([keys](CalcDetails &d) {
                        d.txtNumber.clear();
                        for (QChar c : keys) {
                            int key = c.unicode();
                            const int at = static_cast<int>(d.txtNumber.size());
                            if (CalcDetails::numberKeyAccepted(d.txtNumber, at, 0, key))
                                d.txtNumber += QChar(key);
                        }
                        // Calculate is pressed only when the box is enabled and holds something.
                        // Its result is ignored because refusals are part of the session.
                        if (d.txtNumberEnabled && !d.txtNumber.isEmpty())
                            d.cmdCalculate_Click();
                    });
                    f.table.EditCalc();
                    // Scripts left over when no dialog opened are dropped so they cannot run on a
                    // later edit.
                    f.desk.detailScripts.clear();
                }
            }
            // Read with "." for the separator, and through a save and an open.
            const QString sep = DecimalSeparator();
            // An in-memory file lets the save and the read run without touching disk.
            QBuffer file;
            file.open(QIODevice::ReadWrite);
            const bool saved = writeCalcFile(f.calc.Grid, file);
            file.seek(0);
            std::optional<RowStore> back = readCalcFile(file);
            CalcTable reopened;
            if (back)
                reopened.replaceRows(std::move(*back), 0, 0);
            QStringList out{QString(f.calc.ReadOut()).replace(sep, QLatin1String(".")),
                            saved && back ? "saved" : "lost"};
            for (const CalcTable *t : {&f.calc.Grid, &reopened})
                out << tableRows(*t).join(u'/').replace(sep, QLatin1String("."));
            // Any digit outside ASCII 0-9 turns the whole result into one line naming the cell, so
            // the comparison with C fails and shows it.
            for (const QString &cell : out)
                for (QChar c : cell)
                    if (c.isDigit() && (c < u'0' || c > u'9'))
                        return QStringList{QStringLiteral("a digit other than 0-9: ") + cell};
            return out;
        };
        // The same 2000 seeds run in C and in the locale. The first mismatch fails with both
        // outputs, one line per item.
        for (quint32 seed = 1; seed <= 2000; ++seed) {
            const QStringList inC = session(QLocale::c(), seed);
            const QStringList there = session(QLocale(locale), seed);
            if (there != inC)
                QFAIL(qPrintable(QStringLiteral("seed %1:\n  C: %2\n  %3: %4")
                                     .arg(seed)
                                     .arg(inC.join(u'\n'), locale, there.join(u'\n'))));
        }
    }

    void searchThenCalculateStaysOnLastRow()
    {
        // Search finds "Rent" on row 1, and the edit opened from the search changes its 2 to 5, so
        // the total becomes 6.
        Fixture f({"|1.| + ", "Rent|2.|", "| = | 3 ", "||"});
        f.desk.searches.push_back(QStringLiteral("rent"));
        f.desk.detailScripts.push_back([](CalcDetails &d) {
            d.txtNumber = QStringLiteral("5");
            QVERIFY(d.cmdCalculate_Click());
        });
        f.table.SearchDescription();
        QCOMPARE(tableRows(f.calc.Grid), (QStringList{"|1.| + ", "Rent|5|", "| = | 6 ", "||"}));
        // After the Calculate the cursor goes to column 2 of the entry row rather than staying at
        // the search result, and no message appears.
        QCOMPARE(currentCell(f.calc.Grid), QStringLiteral("3,2"));
        QVERIFY(f.desk.messages.empty());
    }
};

// Generates main() with a QCoreApplication, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(tst_TableCommands)
#include "tst_tablecommands.moc"
