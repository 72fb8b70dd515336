#include "FakeDesktop.h"
#include "KeyScript.h"
#include "session/CalcSession.h"

#include "files/FileCommands.h"
#include "files/PrintJob.h"
#include "ui/QtPrintSink.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <sys/resource.h>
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

// The bytes of a TrueType face of the system's, with its name.
QByteArray systemFace(QString *name)
{
    for (const QString &dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("fonts"),
                                                        QStandardPaths::LocateDirectory))
        for (QDirIterator it(dir, {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && QRawFont(f.peek(1 << 24), 12).fontTable("glyf").size() > 0) {
                *name = f.fileName();
                return f.readAll();
            }
        }
    return {};
}

// The pages of a PDF drawn in grey at a low resolution, as poppler draws them.
QList<QImage> renderedPages(const QString &pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return {};
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"), pdf, prefix});
    p.waitForFinished(30000);
    QList<QImage> pages;
    for (int i = 1;; ++i) {
        QImage page(prefix + QStringLiteral("-%1.pgm").arg(i));
        if (page.isNull())
            page.load(prefix + QStringLiteral("-%1.pgm").arg(i, 2, 10, QLatin1Char('0')));
        if (page.isNull())
            break;
        pages << page;
    }
    return pages;
}

// The share of pixels of two pages that differ by more than a quarter of the grey scale.
double differing(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1;
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64 ? 1 : 0;
    return double(count) / (double(a.width()) * a.height());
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

    // A long print tells its progress every few hundred rows; Cancel there stops
    // it: the sink is aborted (a PDF being written is removed, not left half
    // written), no failure is reported, and the current cell stays.
    void cancelMidway_data()
    {
        QTest::addColumn<bool>("pdf"); // a real PDF, else the recording sink
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<int>("progressCalls");
        QTest::newRow("recorded, not cancelled") << false << 0 << 4;
        QTest::newRow("recorded, cancelled at the second") << false << 2 << 2;
        QTest::newRow("PDF, cancelled at the first") << true << 1 << 1;
        QTest::newRow("PDF, cancelled at the third") << true << 3 << 3;
        QTest::newRow("PDF, not cancelled") << true << 0 << 4;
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
        QCOMPARE(desk.progressLog.size(), progressCalls);
        QCOMPARE(desk.progressLog.value(1, QStringLiteral("256/778")), QStringLiteral("256/778"));
        QVERIFY(!sink->failed());
        if (pdf)
            QCOMPARE(QFile::exists(path), whole);
        else
            QCOMPARE(desk.printLog.last(), whole ? QStringLiteral("end document") : QStringLiteral("abort"));
        QCOMPARE(currentCell(session.calc.Grid), whole ? QStringLiteral("778,2") : QStringLiteral("5,1"));
        QCOMPARE(desk.pointer, Desktop::DefaultPointer);
    }

    // Under a file-size limit (ignored as the program ignores it) a print to a
    // file fails: the job says so and the program lives on with its table.
    void printUnderSizeLimit()
    {
        QTemporaryDir dir;
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 8192;
            setrlimit(RLIMIT_FSIZE, &small);
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath(QStringLiteral("job.pdf")));
            FakeDesktop desk;
            CalcSession session(desk);
            fillTable(session.calc.Grid, rowsOf(200));
            QtPrintSink sink(std::move(printer));
            PrintJob(session.calc).printTable(sink);
            _exit(sink.failed() && session.calc.Grid.Rows() == 201 ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("killed by signal %1").arg(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    // A file that cannot be made is a print that failed, by either way of writing it.
    void printToAFolderNotThere_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("written directly") << true;
        QTest::newRow("through the engine") << false;
    }
    void printToAFolderNotThere()
    {
        QFETCH(bool, direct);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("not there/job.pdf"));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        FakeDesktop desk;
        CalcSession session(desk);
        fillTable(session.calc.Grid, rowsOf(30));
        QtPrintSink sink(std::move(printer), direct);
        QVERIFY(PrintJob(session.calc).printTable(sink));
        QVERIFY(sink.failed());
        QVERIFY(!sink.wroteDirectly());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(session.calc.Grid.Rows(), 31);
    }

    // A face goes into a PDF written directly only where its licence lets it be
    // embedded (the OS/2 table's usage bits) and it has TrueType outlines.
    void embeddable_data()
    {
        QTest::addColumn<int>("fsType");
        QTest::addColumn<bool>("embeddable");
        QTest::newRow("installable") << 0x0000 << true;
        QTest::newRow("restricted licence") << 0x0002 << false;
        QTest::newRow("preview and print") << 0x0004 << true;
        QTest::newRow("editable") << 0x0008 << true;
        QTest::newRow("bitmaps only") << 0x0200 << false;
        QTest::newRow("no subsetting, installable") << 0x0100 << true;
    }
    void embeddable()
    {
        QFETCH(int, fsType);
        QFETCH(bool, embeddable);
        QString name;
        QByteArray face = systemFace(&name);
        if (face.isEmpty())
            QSKIP("no TrueType face is installed");
        const int tables = qFromBigEndian<quint16>(face.constData() + 4);
        bool patched = false;
        for (int i = 0; i < tables; ++i) {
            const char *entry = face.constData() + 12 + 16 * i;
            if (QByteArray(entry, 4) == "OS/2") {
                qToBigEndian<quint16>(quint16(fsType), face.data() + qFromBigEndian<quint32>(entry + 8) + 8);
                patched = true;
            }
        }
        QVERIFY2(patched, qPrintable(name + " has no OS/2 table"));
        QCOMPARE(PdfFile::canEmbed(QRawFont(face, 12)), embeddable);
        QVERIFY(!PdfFile::canEmbed(QRawFont())); // no face at all
    }

    // Through a real PDF on A4 and Letter: every word inside its page, no page
    // without a row, 20 rows a page where they fit, fewer where the page is full.
    // A file of texts that need no shaping is written without the printer's engine,
    // and its pages look as the engine's would (same glyphs at the same places).
    void pdfPages_data()
    {
        QTest::addColumn<QPageLayout>("paper");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("perPage"); // empty: as many as fit, at most 20
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<bool>("direct");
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
        QTest::addRow("another script, through the engine")
            << a4 << QStringList{"Row1 \u0645\u0631\u062D\u0628\u0627|1.| + ", "Row2 \u00E9\u00DF|2.|", "||"}
            << QList<int>{2} << false << false;
        QStringList latin; // more letters than one block of the file's character map holds
        for (char16_t c = 0xC0; c < 0x180; c += 24) {
            QString row = QStringLiteral("Row%1").arg(c);
            for (char16_t k = c; k < c + 24; ++k)
                row += ((k - c) % 6 ? QString() : QStringLiteral(" ")) + QChar(k);
            latin << row + "|1.| + ";
        }
        latin << "||";
        QTest::addRow("accents and signs, directly")
            << a4 << QStringList{"Row1 \u00E9\u00DF\u00A9\u2013\u20AC|1.| + ", "Row2|2.|", "||"} << QList<int>{2}
            << false << true;
        QTest::addRow("many letters, directly") << a4 << latin << QList<int>{8} << false << true;
        QTest::addRow("A4 landscape, 45 rows")
            << layout(QPageSize::A4, QPageLayout::Landscape) << rowsOf(45) << QList<int>{} << false << true;
    }
    void pdfPages()
    {
        QFETCH(QPageLayout, paper);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, perPage);
        QFETCH(bool, scaled);
        QFETCH(bool, direct);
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
        const QString byEngine = dir.filePath(QStringLiteral("engine.pdf"));
        for (const bool allowDirect : {true, false}) {
            if (!allowDirect) {
                printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(byEngine);
                printer->setPageLayout(paper);
            }
            QtPrintSink sink(std::move(printer), allowDirect);
            PrintJob(session.calc).printTable(sink);
            QCOMPARE(sink.scale() < 1, scaled);
            QCOMPARE(sink.wroteDirectly(), allowDirect && direct);
            QVERIFY(!sink.failed());
        }
        const QList<QImage> pages = renderedPages(pdf), enginePages = renderedPages(byEngine);
        QVERIFY2(!pages.isEmpty(), "pdftoppm drew nothing");
        QCOMPARE(pages.size(), enginePages.size());
        for (int i = 0; i < pages.size(); ++i) {
            const double share = differing(pages[i], enginePages[i]);
            QVERIFY2(share < 0.002,
                     qPrintable(QStringLiteral("page %1: %2 of the pixels differ").arg(i + 1).arg(share)));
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
        if (direct) {                              // every word read back as it stands in the table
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
