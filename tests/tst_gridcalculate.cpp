/*
 * Checks that GridCalculate recalculates a table of rows. Each data row gives the table before and
 * after, as pipe-separated columns; column 2 holds an operator or " = " and its result. It also
 * gives the expected current cell as "row,column" counted from zero, and the messages the fake
 * desktop logged. The data covers operators, refused divisions, rounding, overflow and number
 * parsing under two locales. A second test fills 3001 rows and counts the view signals the table
 * emits.
 */
#include "FakeDesktop.h"
#include "KeyScript.h"
#include "session/CalcSession.h"

#include "table/GridCalculate.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {
// One refused division, as an entry of desk.messageLog(), whose fields are joined by '|'.
const QString DivZero = QStringLiteral("Can't divide by zero|Calculator Division|exclamation|OK");
}

class tst_GridCalculate : public QObject
{
    Q_OBJECT
private slots:
    void recalculation_data()
    {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QString en = QStringLiteral("en_US");

        // On success the current cell is column 2 of the last row ("3,2" here). The old "x|y" row
        // is overwritten by the result.
        QTest::newRow("addition") << en << QStringList{"|5.| + ", "|3.|", "|x|y", "||"}
                                  << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "||"} << "3,2" << none;
        QTest::newRow("later number subtracted") << en << QStringList{"|10.| - ", "|4.|", "||", "||"}
                                                 << QStringList{"|10.| - ", "|4.|", "| = | 6 ", "||"} << "3,2" << none;
        QTest::newRow("division") << en << QStringList{"|7.| / ", "|2.|", "||", "||"}
                                  << QStringList{"|7.| / ", "|2.|", "| = | 3.5 ", "||"} << "3,2" << none;
        // 1/3 is kept as 0.333333333333333; times 3 that gives 0.999999999999999, not 1.
        QTest::newRow("rounded after every step")
            << en << QStringList{"|1.| / ", "|3.| X ", "|3.|", "||", "||"}
            << QStringList{"|1.| / ", "|3.| X ", "|3.|", "| = | 0.999999999999999 ", "||"} << "4,2" << none;
        // The first calculation is computed, then work stops at the zero. Its cell "4,1" becomes
        // current, and every later " old " result is left untouched. Column 0's "a" survives the
        // rewrite.
        QTest::newRow("zero divisor stops")
            << en << QStringList{"a|2.| + ", "|2.|", "| = | old ", "|8.| / ", "|0.|", "| = | old ", "|1.|", "| = | old ", "||"}
            << QStringList{"a|2.| + ", "|2.|", "| = | 4 ", "|8.| / ", "|0.|", "| = | old ", "|1.|", "| = | old ", "||"}
            << "4,1" << QStringList{DivZero};
        // The trailing empty row counts as the divisor, so the row is refused rather than appended
        // to.
        QTest::newRow("empty divisor stops") << en << QStringList{"|8.| / ", "||"} << QStringList{"|8.| / ", "||"}
                                             << "1,1" << QStringList{DivZero};
        QTest::newRow("unreadable divisor stops") << en << QStringList{"|8.| / ", "|1.2.3|", "||", "||"}
                                                  << QStringList{"|8.| / ", "|1.2.3|", "||", "||"} << "1,1"
                                                  << QStringList{DivZero};
        QTest::newRow("negative divisor") << en << QStringList{"|10.| / ", "| - 5.|", "| = |", "||"}
                                          << QStringList{"|10.| / ", "| - 5.|", "| = | -2 ", "||"} << "3,2" << none;
        // Existing " = " rows are reused, so the row count stays the same.
        QTest::newRow("two calculations, no rows added")
            << en << QStringList{"|5.| + ", "|3.|", "| = | 0 ", "|2.| X ", "|4.|", "| = | 0 ", "||"}
            << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "|2.| X ", "|4.|", "| = | 8 ", "||"} << "6,2" << none;
        // With no result row, one result row and a new empty row are appended.
        QTest::newRow("calculation still being entered")
            << en << QStringList{"|5.| + ", "|3.|"} << QStringList{"|5.| + ", "|3.|", "| = | 8 ", "||"} << "3,2"
            << none;
        // A lone number's result keeps its text as entered ("5."), not reformatted.
        QTest::newRow("single number") << en << QStringList{"|5.|", "| = | 9 ", "||"}
                                       << QStringList{"|5.|", "| = | 5. ", "||"} << "2,2" << none;
        QTest::newRow("lower-case x is no operator")
            << en << QStringList{"|5.| x ", "|3.| + ", "|2.|", "| = |", "||"}
            << QStringList{"|5.| x ", "|3.| + ", "|2.|", "| = | 7 ", "||"} << "4,2" << none;
        QTest::newRow("plus without spaces is no operator")
            << en << QStringList{"|5.|+", "|3.|", "| = |", "||"}
            << QStringList{"|5.|+", "|3.|", "| = | 5. ", "||"} << "3,2" << none;
        // 1E+300 squared overflows, so the running value stays at 1E+300. Adding 1 is then lost at
        // 15 digits.
        QTest::newRow("overflow leaves the running value")
            << en << QStringList{"|1E+300| X ", "|1E+300| + ", "|1.|", "| = |", "||"}
            << QStringList{"|1E+300| X ", "|1E+300| + ", "|1.|", "| = | 1E+300 ", "||"} << "4,2" << none;
        // The row after a blank operator is replaced by the result, but its column 0 ("d") is
        // kept.
        QTest::newRow("row after a blank operator becomes the result")
            << en << QStringList{"|5.|", "d|9.| + ", "||"} << QStringList{"|5.|", "d| = | 5. ", "||"} << "2,2" << none;
        QTest::newRow("blank operator of spaces") << en << QStringList{"|5.|  ", "| = |", "||"}
                                                  << QStringList{"|5.|  ", "| = | 5. ", "||"} << "2,2" << none;
        QTest::newRow("comma locale keeps fractions")
            << "de_DE" << QStringList{"|2,5| X ", "|2,|", "| = |", "|1,| / ", "|2,| X ", "|2,|", "| = |", "||"}
            << QStringList{"|2,5| X ", "|2,|", "| = | 5 ", "|1,| / ", "|2,| X ", "|2,|", "| = | 1 ", "||"} << "7,2"
            << none;
        // Both separators are read, but output uses the locale's comma.
        QTest::newRow("comma locale reads points too")
            << "de_DE" << QStringList{"|12.5| + ", "|0,25|", "| = |", "||"}
            << QStringList{"|12.5| + ", "|0,25|", "| = | 12,75 ", "||"} << "3,2" << none;
        // clang-format on
    }
    void recalculation()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, current);
        QFETCH(QStringList, messages);
        // The default locale stays process-wide, so viewToldOnce runs under the last row's de_DE.
        // Its "5." still parses there.
        QLocale::setDefault(QLocale(locale));
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        calc.Form_Load();
        fillTable(calc.Grid, before);
        calc.setReadOut(QStringLiteral("42."));
        GridCalculate(calc);
        QCOMPARE(tableRows(calc.Grid), after);
        QCOMPARE(currentCell(calc.Grid), current);
        QCOMPARE(desk.messageLog(), messages);
        QCOMPARE(calc.TableChanged(), false);
        QCOMPARE(calc.ReadOut(), QStringLiteral("42."));
    }

    // 1000 calculations of three rows plus the empty row make 3001 rows. The last result lands at
    // row 3*999+2 = 2999. All updates must reach views as one reset and no per-cell signals.
    void viewToldOnce()
    {
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        QStringList rows;
        for (int i = 0; i < 1000; ++i)
            rows << "|5.| + "
                 << "|3.|"
                 << "| = |";
        rows << "||";
        fillTable(calc.Grid, rows);
        QSignalSpy resets(&calc.Grid, &CalcTable::resetDone);
        QSignalSpy cells(&calc.Grid, &CalcTable::cellChanged);
        GridCalculate(calc);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(cells.count(), 0);
        QCOMPARE(calc.Grid.cell(2999, 2), QStringLiteral(" 8 "));
    }
};

QTEST_GUILESS_MAIN(tst_GridCalculate)
#include "tst_gridcalculate.moc"
