#include "FakeDesktop.h"
#include "KeyScript.h"
#include "session/CalcSession.h"

#include "files/FileCommands.h"
#include "files/PrintJob.h"
#include "ui/QtPrintSink.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList rowsOf(int count, bool results = false)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows << ((results && i % 3 == 0) ? QStringLiteral("| = | %1 ").arg(i)
                                         : QStringLiteral("Row %1|%1.| + ").arg(i));
    rows << "|777.|"; // the entry row, never printed
    return rows;
}

// What one row prints: the spacing line, the three texts, the line's end.
QStringList printedRow(const QString &c0, const QString &c1, const QString &c2)
{
    return {"font 8", "empty", "font 14", "at 10:" + c0, "at 50:" + c1, "at 70:" + c2, "end line"};
}

} // namespace

class tst_Print : public QObject
{
    Q_OBJECT
private slots:
    void job()
    {
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        fillTable(calc.Grid, {"Lunch|12.5| + ", "|7.25|", "| = | 19.75 ", "|3.|"});
        FileCommands &files = session.files;
        files.mnuFileItem_Click(FileCommands::Print);
        QStringList expected{"empty", "empty", "empty", "empty"};
        expected << printedRow("Lunch", "12.5", " + ") << printedRow("", "7.25", "") << printedRow("", " = ", " 19.75 ")
                 << "empty"
                 << "empty"
                 << "end document";
        QCOMPARE(desk.printLog, expected);
        QCOMPARE(currentCell(calc.Grid), QStringLiteral("3,2"));
        QCOMPARE(desk.pointer, Desktop::DefaultPointer);
        QVERIFY(desk.pointerLog.contains(Desktop::Hourglass));
    }

    void pages_data()
    {
        // clang-format off
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("results");
        QTest::addColumn<QList<int>>("rowsPerPage");
        QTest::newRow("entry row only") << 0 << false << QList<int>{0};
        QTest::newRow("19 rows") << 19 << false << QList<int>{19};
        QTest::newRow("20 rows") << 20 << false << QList<int>{20, 0};
        QTest::newRow("21 rows") << 21 << false << QList<int>{20, 1};
        QTest::newRow("results do not count extra") << 21 << true << QList<int>{20, 1};
        QTest::newRow("45 rows") << 45 << true << QList<int>{20, 20, 5};
        // clang-format on
    }
    void pages()
    {
        QFETCH(int, rows);
        QFETCH(bool, results);
        QFETCH(QList<int>, rowsPerPage);
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        fillTable(calc.Grid, rowsOf(rows, results));
        session.files.mnuFileItem_Click(FileCommands::Print);
        QList<int> counted{0};
        int empties = 0;
        for (const QString &entry : std::as_const(desk.printLog)) {
            if (entry == u"new page")
                counted << 0;
            else if (entry.startsWith(u"at 10:"))
                ++counted.last();
            else if (entry == u"empty")
                ++empties;
        }
        QCOMPARE(counted, rowsPerPage);
        // One spacing line a row, four at the top, two after each result row.
        const int resultRows = results ? rows / 3 : 0;
        QCOMPARE(empties, 4 + rows + 2 * resultRows);
        QVERIFY(!desk.printLog.join(u'\n').contains(u"777"));
        QCOMPARE(desk.printLog.last(), QStringLiteral("end document"));
    }

    void cancelledPrintsNothing()
    {
        FakeDesktop desk;
        desk.cancelPrinter = true;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        fillTable(calc.Grid, rowsOf(3));
        calc.Grid.setCurrentCell(1, 0);
        session.files.mnuFileItem_Click(FileCommands::Print);
        QCOMPARE(desk.printerDialogs, 1);
        QVERIFY(desk.printLog.isEmpty());
        QCOMPARE(currentCell(calc.Grid), QStringLiteral("1,0"));
        QCOMPARE(desk.pointer, Desktop::DefaultPointer);
    }

    void pdfHasTwentyRowsAPage()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QFAIL("pdftotext is missing: the install script brings poppler-utils");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        fillTable(calc.Grid, rowsOf(21));
        {
            QtPrintSink sink(std::move(printer));
            PrintJob(calc).printTable(sink);
        }
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        QVERIFY2(pages.size() >= 2, "two pages");
        const QRegularExpression line(QStringLiteral("^\\s*Row (\\d+)\\s+(\\d+)\\.\\s+\\+\\s*$"));
        QList<int> perPage;
        for (int i = 0; i < 2; ++i) {
            int n = 0;
            for (const QString &l : pages[i].split(u'\n')) {
                const auto m = line.match(l);
                if (m.hasMatch()) {
                    ++n;
                    QCOMPARE(m.captured(1), m.captured(2)); // three columns on one line
                }
            }
            perPage << n;
        }
        QCOMPARE(perPage, (QList<int>{20, 1}));
        QVERIFY(!pages.join(QString()).contains(u"777"));
    }
};

QTEST_MAIN(tst_Print)
#include "tst_print.moc"
