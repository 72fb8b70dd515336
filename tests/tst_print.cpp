#include "FakeDesktop.h"
#include "KeyScript.h"
#include "session/CalcSession.h"

#include "files/FileCommands.h"
#include "files/PrintJob.h"
#include "print/QtPrintSink.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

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
    void initTestCase() { std::signal(SIGXFSZ, SIG_IGN); } // as the program's main() does
    void job()
    {
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        fillTable(calc.Grid, {"Lunch|12.5| + ", "|7.25|", "| = | 19.75 ", "|3.|"});
        FileCommands &files = session.files;
        files.PrintTable();
        QStringList expected{"empty", "empty", "empty", "empty"};
        expected << printedRow("Lunch", "12.5", " + ") << printedRow("", "7.25", "") << printedRow("", " = ", " 19.75 ")
                 << "empty"
                 << "empty"
                 << "end document";
        QCOMPARE(desk.printLog, expected);
        QCOMPARE(calc.told(), QStringLiteral("Printed 1 page")); // said to a screen reader at the end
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
        session.files.PrintTable();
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
        session.files.PrintTable();
        QCOMPARE(desk.printerDialogs, 1);
        QVERIFY(desk.printLog.isEmpty());
        QCOMPARE(currentCell(calc.Grid), QStringLiteral("1,0"));
        QCOMPARE(desk.pointer, Desktop::DefaultPointer);
    }

    // A long print tells its progress every few hundred rows; Cancel there stops
    // it: the sink is aborted (a PDF being written is removed, not left half
    // written), no failure is reported, and the current cell stays.
    void cancelMidway_data()
    {
        QTest::addColumn<bool>("pdf"); // a real PDF, else the recording sink
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<int>("progressCalls");
        // Three calls while the rows are measured (none done yet), four while printed.
        QTest::newRow("recorded, not cancelled") << false << 0 << 7;
        QTest::newRow("recorded, cancelled while measured") << false << 2 << 2;
        QTest::newRow("PDF, cancelled at the first") << true << 1 << 1;
        QTest::newRow("PDF, cancelled while printed") << true << 5 << 5;
        QTest::newRow("PDF, not cancelled") << true << 0 << 7;
    }
    void cancelMidway()
    {
        QFETCH(bool, pdf);
        QFETCH(int, cancelAt);
        QFETCH(int, progressCalls);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("job.pdf"));
        FakeDesktop desk;
        desk.cancelProgressAt = cancelAt;
        CalcSession session(desk);
        fillTable(session.calc.Grid, rowsOf(3 * PrintJob::ProgressEvery + 10));
        session.calc.Grid.setCurrentCell(5, 1);
        std::unique_ptr<PrintSink> sink;
        if (pdf) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            sink = std::make_unique<QtPrintSink>(std::move(printer));
        } else {
            sink = desk.openPrinter();
        }
        const bool whole = PrintJob(session.calc).printTable(*sink, [&desk](qint64 done, qint64 total) {
            return desk.printProgress(done, total);
        });
        QCOMPARE(whole, cancelAt == 0);
        const QStringList told{"0/778", "0/778", "0/778", "0/778", "256/778", "512/778", "768/778"};
        QCOMPARE(desk.progressLog, told.mid(0, progressCalls));
        QVERIFY(!sink->failed());
        if (pdf)
            QCOMPARE(QFile::exists(path), whole);
        else
            QCOMPARE(desk.printLog.last(), whole ? QStringLiteral("end document") : QStringLiteral("abort"));
        QCOMPARE(currentCell(session.calc.Grid), QStringLiteral("5,1")); // the job leaves it alone
        if (!pdf) { // the File menu's Print ends on the entry row; said to a screen reader
            desk.cancelProgressAt = cancelAt;
            desk.progressLog.clear();
            session.files.PrintTable();
            QCOMPARE(session.calc.told(),
                     whole ? QStringLiteral("Printed 1 page") : QStringLiteral("Printing cancelled"));
            QCOMPARE(currentCell(session.calc.Grid), whole ? QStringLiteral("778,2") : QStringLiteral("5,1"));
        }
        QCOMPARE(desk.pointer, Desktop::DefaultPointer);
    }

    // A print to a file takes the place of an earlier file only once it is whole:
    // cancelled or failed (a size limit, ignored as the program ignores it), the
    // earlier file stays byte for byte, no temporary file is left, and a failure
    // gives the system's reason. A name that is no regular file is refused before
    // it is opened (a FIFO would block the program).
    // Every write keeps what stands at its target: Save, Save As, Export and
    // Print over a FIFO nobody reads, a device, a folder or a link to a device
    // are refused before anything opens them, and over a full file system fail,
    // each said with its name or the system's reason; an export or a print over
    // the table's own Calculator File (or its hard link) is refused, and over
    // another Calculator File asked about (answered by its default, No). The
    // target is as it was, and nothing hangs: an alarm ends a write that waits.
    void writesKeepWhatIsThere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("said");
        for (const char *write : {"Save", "Save As", "Export", "Print"}) {
            QTest::addRow("FIFO nobody reads, %s", write) << "fifo" << write << "is a FIFO, not a regular file";
            QTest::addRow("device node, %s", write) << "device" << write << "is a device, not a regular file";
            QTest::addRow("folder, %s", write) << "folder" << write << "is a folder, not a regular file";
            QTest::addRow("link to a device, %s", write) << "device link" << write << "is a device, not a regular file";
            QTest::addRow("full file system, %s", write) << "full" << write << QString::fromLocal8Bit(strerror(EFBIG));
        }
        for (const char *write : {"Export", "Print"}) {
            QTest::addRow("the open file, %s", write) << "open" << write << "is the Calculator File of this table";
            QTest::addRow("its hard link, %s", write) << "hard link" << write << "is the Calculator File of this table";
        }
        QTest::addRow("another Calculator File, Export") << "other"
                                                         << "Export"
                                                         << "is a Calculator File. Replace it";
    }
    void writesKeepWhatIsThere()
    {
        QFETCH(QString, target);
        QFETCH(QString, write);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath(target == "hard link" ? QStringLiteral("link.cal") : "target.cal");
        const QString table = dir.filePath(QStringLiteral("target.cal"));
        const QByteArray earlier = QByteArray(76, 'x');
        const QByteArray node = QFile::encodeName(dir.filePath(QStringLiteral("node")));
        if (target == "fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (target == "device" || target == "device link") {
            const bool made = ::mknod(node.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; // as /dev/null
            if (!made && target == "device")
                QSKIP("making a device node needs root");
            QVERIFY(target == "device" ? QFile::rename(QString::fromLocal8Bit(node), path)
                                       : QFile::link(made ? QString::fromLocal8Bit(node) : "/dev/null", path));
        } else if (target == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile f(table);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
            if (target == "hard link")
                QVERIFY(::link(QFile::encodeName(table).constData(), QFile::encodeName(path).constData()) == 0);
        }
        // What stands at the target: its kind, and a file's bytes or a link's end.
        const auto standing = [&path] {
            struct stat st {
            };
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                return QStringLiteral("nothing");
            QFile f(path);
            const QString bytes = S_ISREG(st.st_mode) && f.open(QIODevice::ReadOnly) ? f.readAll().toHex() : QString();
            return QStringLiteral("%1 %2 %3").arg(st.st_mode & S_IFMT).arg(QFile::symLinkTarget(path), bytes);
        };
        const QString before = standing();
        struct PdfDesktop : FakeDesktop {
            QString pdf;
            std::unique_ptr<PrintSink> openPrinter() override
            {
                auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(pdf);
                return std::make_unique<QtPrintSink>(std::move(printer));
            }
        } desk;
        desk.pdf = path;
        CalcSession session(desk);
        FileCommands &files = session.files;
        if (target == "open" || target == "hard link")
            QCOMPARE(files.OpenPath(table), FileCommands::OpenResult::Opened);
        runKeys(session.calc, session.keypad, QStringLiteral("12.5+7.25="));
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = target == "full" ? 16 : old.rlim_cur;
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::alarm(20);
        if (write == "Save") {
            session.calc.setFileName(path);
            files.SaveTable();
        } else if (write == "Save As") {
            desk.files.push_back(path);
            if (target == "full")
                desk.answers.push_back(Desktop::Answer::Yes); // over the file there
            files.SaveTableAs();
        } else if (write == "Export") {
            desk.files.push_back(path);
            if (target == "full")
                desk.answers.push_back(Desktop::Answer::Yes); // over a Calculator File
            else if (target == "other")
                desk.answers.push_back(Desktop::Answer::No); // the question's default
            files.ExportCsv();
        } else {
            files.PrintTable();
        }
        ::alarm(0);
        ::setrlimit(RLIMIT_FSIZE, &old);
        QCOMPARE(standing(), before);
        const QString told = (desk.messageLog() + desk.reasons).join(u'\n');
        QVERIFY2(told.contains(said), qPrintable(told));
        if (target != "full")
            QVERIFY2(told.contains(QFileInfo(path).fileName()), qPrintable(told));
        if (target == "other")
            QVERIFY2(told.contains("YesNo, No first"), qPrintable(told));
    }

    void printOutcomes_data()
    {
        QTest::addColumn<QString>("target");  // new, earlier, fifo, device, no folder
        QTest::addColumn<QString>("outcome"); // whole, cancelled, full
        QTest::addColumn<QString>("said");    // part of the failure's reason
        const QString tooLarge = QString::fromLocal8Bit(strerror(EFBIG));
        QTest::newRow("new file") << "new"
                                  << "whole"
                                  << "";
        QTest::newRow("over an earlier file") << "earlier"
                                              << "whole"
                                              << "";
        QTest::newRow("new file, cancelled") << "new"
                                             << "cancelled"
                                             << "";
        QTest::newRow("earlier file, cancelled") << "earlier"
                                                 << "cancelled"
                                                 << "";
        QTest::newRow("new file, no room") << "new"
                                           << "full" << tooLarge;
        QTest::newRow("earlier file, no room") << "earlier"
                                               << "full" << tooLarge;
        QTest::newRow("a FIFO") << "fifo"
                                << "whole"
                                << "is a FIFO, not a regular file";
        QTest::newRow("a link to a device") << "device"
                                            << "whole"
                                            << "is a device, not a regular file";
        QTest::newRow("a folder not there") << "no folder"
                                            << "whole"
                                            << "No such file or directory";
    }
    void printOutcomes()
    {
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath(target == "no folder" ? QStringLiteral("none/job.pdf") : "job.pdf");
        const QByteArray earlier = "an earlier file, kept byte for byte";
        if (target == "earlier") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(earlier) == earlier.size());
        } else if (target == "fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (target == "device") {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        }
        FakeDesktop desk;
        desk.cancelProgressAt = outcome == "cancelled" ? 2 : 0;
        CalcSession session(desk);
        fillTable(session.calc.Grid, rowsOf(3 * PrintJob::ProgressEvery + 10));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        QtPrintSink sink(std::move(printer));
        bool whole;
        {
            rlimit old{};
            ::getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = outcome == "full" ? 8192 : old.rlim_cur;
            ::setrlimit(RLIMIT_FSIZE, &small);
            whole = PrintJob(session.calc).printTable(sink, [&desk](qint64 done, qint64 total) {
                return desk.printProgress(done, total);
            });
            sink.endDocument();
            ::setrlimit(RLIMIT_FSIZE, &old);
        }
        QCOMPARE(whole, outcome != "cancelled");
        QCOMPARE(sink.failed(), !said.isEmpty());
        QVERIFY2(said.isEmpty() || sink.error().contains(said), qPrintable(sink.error()));
        QFile file(path);
        if (outcome == "whole" && said.isEmpty()) { // a whole PDF
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("%PDF-") && bytes.right(16).contains("%%EOF"));
        } else if (target == "earlier") {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlier);
        } else if (target == "fifo" || target == "device") {
            QVERIFY(QFileInfo(path).isSymLink() || !QFileInfo(path).isFile());
        } else {
            QVERIFY(!file.exists());
        }
        const QStringList left =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QVERIFY2(left.size() <= 1, qPrintable(left.join(u' '))); // no temporary file beside it
        QCOMPARE(session.calc.Grid.Rows(), 3 * PrintJob::ProgressEvery + 11);
    }

    // Through a real PDF on A4 and Letter: every word inside its page, no page
    // without a row, 20 rows a page where they fit, fewer where the page is full;
    // the code page's letters read back as they stand in the table.
    void pdfPages_data()
    {
        QTest::addColumn<QPageLayout>("paper");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("perPage"); // empty: as many as fit, at most 20
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<bool>("readBack"); // every word read back as the table holds it
        const QString wide = QString(35, u'W') + "|-8.64197523086419E+15| -8.64197523086419E+15 ";
        QStringList keyed; // "1=2=3=...": a result after every number
        for (int i = 1; i <= 40; ++i)
            keyed << QStringLiteral("Row%1|%1.|").arg(i) << QStringLiteral("| = | %1 ").arg(i);
        keyed << "||";
        const auto layout = [](QPageSize::PageSizeId size, QPageLayout::Orientation o = QPageLayout::Portrait) {
            return QPageLayout(QPageSize(size), o, QMarginsF());
        };
        const QPageLayout a4 = layout(QPageSize::A4);
        for (const auto &[name, size] : {std::pair{"A4", a4}, std::pair{"Letter", layout(QPageSize::Letter)}}) {
            // clang-format off
            QTest::addRow("%s, 21 rows", name) << size << rowsOf(21) << QList<int>{20, 1} << false << true;
            QTest::addRow("%s, exactly 20 rows", name) << size << rowsOf(20) << QList<int>{20} << false << true;
            QTest::addRow("%s, 45 rows", name) << size << rowsOf(45) << QList<int>{20, 20, 5} << false << true;
            QTest::addRow("%s, results fill pages", name) << size << keyed << QList<int>{} << false << true;
            QTest::addRow("%s, too wide", name) << size << QStringList{wide, wide, "||"} << QList<int>{2} << true << true;
            // clang-format on
        }
        QTest::addRow("another script") << a4
                                        << QStringList{"Row1 \u0645\u0631\u062D\u0628\u0627|1.| + ",
                                                       "Row2 \u00E9\u00DF|2.|", "||"}
                                        << QList<int>{2} << false << false;
        QStringList latin; // more letters than one block of the file's character map holds
        for (char16_t c = 0xC0; c < 0x180; c += 24) {
            QString row = QStringLiteral("Row%1").arg(c);
            for (char16_t k = c; k < c + 24; ++k)
                row += ((k - c) % 6 ? QString() : QStringLiteral(" ")) + QChar(k);
            latin << row + "|1.| + ";
        }
        latin << "||";
        QTest::addRow("accents and signs")
            << a4 << QStringList{"Row1 \u00E9\u00DF\u00A9\u2013\u20AC|1.| + ", "Row2|2.|", "||"} << QList<int>{2}
            << false << true;
        QTest::addRow("many letters") << a4 << latin << QList<int>{8} << false << true;
        QTest::addRow("A4 landscape, 45 rows")
            << layout(QPageSize::A4, QPageLayout::Landscape) << rowsOf(45) << QList<int>{} << false << true;
    }
    void pdfPages()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, perPage);
        QFETCH(bool, scaled);
        QFETCH(bool, readBack);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QFAIL("pdftotext is missing: the install script brings poppler-utils");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageLayout(paper);
        FakeDesktop desk;
        CalcSession session(desk);
        fillTable(session.calc.Grid, rows);
        {
            QtPrintSink sink(std::move(printer));
            PrintJob(session.calc).printTable(sink);
            QCOMPARE(sink.scale() < 1, scaled);
            QVERIFY(!sink.failed());
        }
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">(.*?)</page>"),
                                        QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression wordRe(QStringLiteral(
            "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
        QList<int> counted;
        QStringList printed, words;
        for (auto page = pageRe.globalMatch(html); page.hasNext();) {
            const auto pm = page.next();
            const double width = pm.captured(1).toDouble(), height = pm.captured(2).toDouble();
            int rowsHere = 0;
            for (auto word = wordRe.globalMatch(pm.captured(3)); word.hasNext();) {
                const auto wm = word.next();
                // Inside margins of 10 mm (28.35 pt) that any printer can print in (less
                // a point: a word's box is its font's, a little above the line's top).
                const double margin = 27.3;
                QVERIFY2(wm.captured(1).toDouble() >= margin && wm.captured(2).toDouble() >= margin &&
                             wm.captured(3).toDouble() <= width - margin &&
                             wm.captured(4).toDouble() <= height - margin,
                         qPrintable("outside the margins: " + wm.captured(5) + " at " + wm.captured(1) + "," +
                                    wm.captured(2) + "-" + wm.captured(3) + "," + wm.captured(4)));
                const QString text = wm.captured(5);
                words << text;
                if (text.startsWith(QLatin1String("Row")) || text == u"=" || text.startsWith(u'W')) {
                    QVERIFY2(!text.contains(u'\uFFFD'), qPrintable(text)); // every character read back
                    ++rowsHere;
                    printed << text;
                }
            }
            QVERIFY2(rowsHere > 0, "a page without a row");
            QVERIFY(rowsHere <= 20);
            counted << rowsHere;
        }
        QCOMPARE(printed.size(), rows.size() - 1); // every row, the entry row excepted
        if (readBack) {
            QStringList expected;
            for (int r = 0; r + 1 < rows.size(); ++r)
                expected << rows[r].split(QRegularExpression(QStringLiteral("[| ]")), Qt::SkipEmptyParts);
            expected.sort();
            words.sort();
            QCOMPARE(words, expected);
        }
        if (!perPage.isEmpty()) {
            QCOMPARE(counted, perPage);
        } else {
            // A4 holds 18, 20, 20, 20, 2 and Letter 17, 19, 19, 19, 6: the first page is
            // full before its 20th row, and the count starts again on each new page.
            QVERIFY(counted.first() < 20);
            for (int i = 0; i + 1 < counted.size(); ++i)
                QVERIFY2(counted[i] >= 15, "a page broken by the row count, not by being full");
        }
        QVERIFY(!html.contains(u"777"));
    }
};

QTEST_MAIN(tst_Print)
#include "tst_print.moc"
