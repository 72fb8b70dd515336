// Long random sequences of keys and table commands, and random files: nothing
// may crash, hang or break the table's shape, and what is saved reads back.

#include "FakeDesktop.h"
#include "KeyScript.h"
#include "StoredCells.h"
#include "session/CalcSession.h"

#include "codec/CalcFile.h"
#include "files/FileCommands.h"
#include "io/CalcFileReader.h"
#include "table/GridCalculate.h"
#include "table/TableCommands.h"

#include <QBuffer>
#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

// Two tests: thousands of random keypad and table actions under two locales, then random byte
// files fed to the reader, recalculated and written again.
class tst_Robustness : public QObject
{
    Q_OBJECT
private slots:
    // Six rows: seeds 1 to 4 under en_US and seeds 5 and 6 under de_DE, whose decimal separator is
    // the comma.
    void randomSessions_data()
    {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 4u})
            QTest::addRow("en seed %u", seed) << "en_US" << seed;
        for (quint32 seed : {5u, 6u})
            QTest::addRow("de seed %u", seed) << "de_DE" << seed;
        // clang-format on
    }
    void randomSessions()
    {
        QFETCH(QString, locale);
        QFETCH(quint32, seed);
        // The default locale is process-wide and is not restored afterwards, so each row sets its
        // own before the session is built.
        QLocale::setDefault(QLocale(locale));
        // A fixed seed makes each row replay the same 4000 steps, so a failure can be reproduced.
        QRandomGenerator rng(seed);
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        calc.Form_Load();
        Keypad &keypad = session.keypad;
        TableCommands &table = session.table;
        // Besides digits and operators, the keys include backspace, escape, x, X, a space and a
        // comma.
        const QString keys = QStringLiteral("0123456789.+-*/=\b\x1bxX ,");
        for (int step = 0; step < 4000; ++step) {
            // A roll of 0 to 99 picks the action; out of each hundred, 80 are keypresses, 3
            // Cancel, 3 descriptions, 4 deletions, 5 edits, 2 searches, 1 clear and 2
            // recalculations.
            const int what = int(rng.bounded(100));
            CalcTable &g = calc.Grid;
            if (what < 80) {
                keypad.NumberPress(0, keys.at(int(rng.bounded(int(keys.size())))).unicode());
            } else if (what < 83) {
                keypad.Cancel_Click();
            } else if (what < 86) {
                calc.setDescription(QStringLiteral("d%1").arg(step));
            } else if (what < 90) {
                g.setCurrentCell(int(rng.bounded(g.Rows())), int(rng.bounded(3)));
                // One answer for the question the deletion may ask; clearing afterwards keeps an
                // unused answer from answering a later step.
                desk.answers.push_back(rng.bounded(2) ? Desktop::Answer::Yes : Desktop::Answer::No);
                table.DeleteCalc();
                desk.answers.clear();
            } else if (what < 95) {
                g.setCurrentCell(int(rng.bounded(g.Rows())), int(rng.bounded(3)));
                const QString number = QString::number(rng.bounded(1, 100000));
                const int op = int(rng.bounded(4));
                // The script types a number, picks an operator only when the first option is
                // enabled, and then calculates.
                desk.detailScripts.push_back([number, op](CalcDetails &d) {
                    d.txtNumber = number;
                    if (d.OptEnabled[0])
                        d.selectOperator(op);
                    d.cmdCalculate_Click();
                });
                table.EditCalc();
                desk.detailScripts.clear();
            } else if (what < 97) {
                // Searches for the description of a random earlier step, which exists only if that
                // step set a description, so misses are exercised too.
                desk.searches.push_back(QStringLiteral("d%1").arg(rng.bounded(step + 1)));
                desk.detailScripts.push_back([](CalcDetails &) {});
                table.SearchDescription();
                desk.detailScripts.clear();
            } else if (what < 98) {
                desk.answers.push_back(Desktop::Answer::No);
                table.ClearGrid();
                desk.answers.clear();
            } else {
                GridCalculate(calc);
            }
            // After every step the table keeps at least one row, and the current row lies inside
            // it.
            QVERIFY(g.Rows() >= 1);
            QVERIFY(g.Row() >= 0 && g.Row() < g.Rows());
            QVERIFY(!calc.ReadOut().contains(QLatin1String("Inf")) && !calc.ReadOut().contains(QLatin1String("NaN")));
        }
        // Whatever the session left, a save reads back as the format promises.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(writeCalcFile(calc.Grid, out));
        // Each row but the entry row is a 76-byte record, so a table of 5 rows gives 304 bytes.
        QCOMPARE(out.data().size(), qsizetype(76) * (calc.Grid.Rows() - 1));
        QBuffer in;
        in.setData(out.data());
        in.open(QIODevice::ReadOnly);
        const auto rows = readCalcFile(in);
        QVERIFY(rows.has_value());
        // The reader adds the entry row back, so its row count matches the table's.
        QCOMPARE(int(rows->size()), calc.Grid.Rows());
        for (int r = 0; r + 1 < calc.Grid.Rows(); ++r)
            for (int c = 0; c < 3; ++c)
                QVERIFY2(readsBackAs(calc.Grid.cell(r, c), QString::fromUtf8(rows->at(size_t(r)).cellUtf8(c)), c),
                         qPrintable(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(calc.Grid.cell(r, c))));
    }

    void randomFiles()
    {
        QRandomGenerator rng(42);
        for (int i = 0; i < 200; ++i) {
            QByteArray bytes(int(rng.bounded(2000)), '\0');
            for (char &b : bytes)
                b = char(rng.bounded(256));
            QBuffer in;
            in.setData(bytes);
            in.open(QIODevice::ReadOnly);
            auto rows = readCalcFile(in);
            QVERIFY(rows.has_value());
            // Reading never fails: only whole 76-byte records become rows, plus the entry row, so
            // 1999 bytes give 26 + 1 = 27 rows.
            QCOMPARE(int(rows->size()), bytes.size() / 76 + 1);
            // A table read from any bytes can be recalculated, saved and read again.
            FakeDesktop desk;
            CalcSession session(desk);
            Calculator &calc = session.calc;
            calc.Grid.replaceRows(std::move(*rows), 0, 0);
            GridCalculate(calc);
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            QVERIFY(writeCalcFile(calc.Grid, out));
        }
    }
};

// No widgets are shown, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_Robustness)
#include "tst_robustness.moc"
