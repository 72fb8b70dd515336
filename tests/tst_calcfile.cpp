#include "FakeDesktop.h"
#include "KeyScript.h"
#include "StoredCells.h"
#include "fuzz/TableText.h"
#include "session/CalcSession.h"

#include "codec/CalcFile.h"
#include "codec/NumberField.h"
#include "engine/Background.h"
#include "engine/CalcTable.h"
#include "io/CalcFileReader.h"
#include "io/FileBuffer.h"

#include <QBuffer>
#include <QLocale>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Whether the page holding `address` is mapped in this process (msync says
// ENOMEM of a page that is not).
bool mapped(const void *address)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    void *start = reinterpret_cast<void *>(reinterpret_cast<uintptr_t>(address) / uintptr_t(page) * uintptr_t(page));
    return ::msync(start, size_t(page), MS_ASYNC) == 0;
}

QByteArray save(const CalcTable &t)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    const bool ok = writeCalcFile(t, buf);
    if (!ok)
        qWarning("write failed");
    return buf.data();
}

QByteArray saveRows(const QStringList &rows)
{
    CalcTable t;
    fillTable(t, rows);
    return save(t);
}

QStringList load(const QByteArray &bytes)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    auto rows = readCalcFile(buf);
    if (!rows)
        return {QStringLiteral("<failed>")};
    CalcTable t;
    t.replaceRows(std::move(*rows), 0, 0);
    return tableRows(t);
}

// The same bytes read as a file on a local disk is, its records borrowed where
// they stand; `borrowed` counts the rows that were.
QStringList loadFromFile(const QByteArray &bytes, int *borrowed = nullptr)
{
    RowStore rows = readFileBytes(bytes);
    for (size_t i = 0; borrowed && i < rows.size(); ++i)
        *borrowed += rows.at(i).borrowed();
    CalcTable t;
    t.replaceRows(std::move(rows), 0, 0);
    return tableRows(t);
}

QByteArray field(const QByteArray &text, int width) { return text.leftJustified(width, ' ', true); }

QByteArray record(const QByteArray &a, const QByteArray &b, const QByteArray &c)
{
    return field(a, 35) + field(b, 20) + field(c, 20) + '\r';
}

// A device that accepts or hands out only so many bytes and then fails.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(QByteArray data, qint64 failAt) : data_(std::move(data)), failAt_(failAt) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        if (pos_ >= failAt_)
            return -1;
        const qint64 n = std::min({max, failAt_ - pos_, qint64(data_.size()) - pos_});
        memcpy(out, data_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char *, qint64 len) override
    {
        if (pos_ + len > failAt_)
            return -1;
        pos_ += len;
        return len;
    }

private:
    QByteArray data_;
    qint64 failAt_;
    qint64 pos_ = 0;
};

} // namespace

class tst_CalcFile : public QObject
{
    Q_OBJECT
private slots:
    void workedExample()
    {
        const QByteArray bytes = saveRows({"Lunch|12.5| + ", "|7.25|", "| = | 19.75 ", "||"});
        QCOMPARE(bytes.size(), 228);
        QCOMPARE(bytes.mid(0, 76),
                 "Lunch" + QByteArray(30, ' ') + "12.5" + QByteArray(16, ' ') + " + " + QByteArray(17, ' ') + '\r');
        QCOMPARE(bytes.mid(76, 76), QByteArray(35, ' ') + "7.25" + QByteArray(16, ' ') + QByteArray(20, ' ') + '\r');
        QCOMPARE(bytes.mid(152, 76),
                 QByteArray(35, ' ') + " = " + QByteArray(17, ' ') + " 19.75" + QByteArray(14, ' ') + '\r');
        QCOMPARE(load(bytes), (QStringList{"Lunch|12.5| + ", "|7.25|  ", "| = | 19.75 ", "||"}));
        // A result one character too long loses its last blank, as any text is cut.
        const QByteArray third = saveRows({"|1.| / ", "|300.|", "| = | 0.00333333333333333 ", "||"});
        QCOMPARE(third.mid(152 + 55, 21), " 0.00333333333333333\r");
    }

    void roundTrip_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("entry row only") << QStringList{"||"} << QStringList{"||"};
        QTest::newRow("entry row not stored")
            << QStringList{"|5.| + ", "Tip|3.|"} << QStringList{"|5.| + ", "||"};
        QTest::newRow("keypad tape")
            << QStringList{"| - 0.| - ", "| - 5.| + ", "|3.|", "| = | -2 ", "|-2| X ", "|1E+20|",
                           "| = | -2E+20 ", "||"}
            << QStringList{"|- 0.| - ", "|- 5.| + ", "|3.|  ", "| = | -2 ", "|-2| X ", "|1E+20|  ",
                           "| = | -2E+20 ", "||"};
        QTest::newRow("35-character description")
            << QStringList{QString(35, u'D') + "|1.|", "||"} << QStringList{QString(35, u'D') + "|1.|  ", "||"};
        // A description is cut; a long number is stored in an equal shorter form
        // (column 2 " 0." + 18 threes + " " loses only its blanks), and rounded only
        // when no equal form fits (25 nines).
        QTest::newRow("long texts")
            << QStringList{QString(40, u'd') + "|" + QString(25, u'9') + "| 0." + QString(18, u'3') + " ", "||"}
            << QStringList{QString(35, u'd') + "|1E25| 0." + QString(18, u'3') + " ", "||"};
        QTest::newRow("long keypad numbers keep their value")
            << QStringList{"|-8.64197523086419E+15| + ", "|1.|", "| = | 8.64197523086419E+15 ",
                           "|-0.000142857142857143| X ", "| - 1234567890123456.7|", "| = | -1.23456789012346E-05 ", "||"}
            << QStringList{"|-8.64197523086419E15| + ", "|1.|  ", "| = | 8.64197523086419E+15 ",
                           "|-1.42857142857143E-4| X ", "|- 1234567890123456.7|  ", "| = | -1.23456789012346E-5 ", "||"};
        QTest::newRow("a result cut of its last blank")
            << QStringList{"|1.| / ", "|300.|", "| = | 0.00333333333333333 ", "||"}
            << QStringList{"|1.| / ", "|300.|  ", "| = | 0.00333333333333333 ", "||"};
        QTest::newRow("a long text that is no number is cut")
            << QStringList{"|abcdefghijklmnopqrstuvwxyz|", "||"} << QStringList{"|abcdefghijklmnopqrst|  ", "||"};
        QTest::newRow("outer blanks go before anything is cut")
            << QStringList{"| +                 1 | +                 1\" ", "||"}
            << QStringList{"|+                 1| +                 1\" ", "||"};
        QTest::newRow("spaces around a description")
            << QStringList{"  Rent  |5.|", "||"} << QStringList{"Rent|5.|  ", "||"};
        QTest::newRow("code page characters")
            << QStringList{QStringLiteral("Caf\u00e9 \u20ac5 \u201cok\u201d \u00ff|1.|"), "||"}
            << QStringList{QStringLiteral("Caf\u00e9 \u20ac5 \u201cok\u201d \u00ff|1.|  "), "||"};
        QTest::newRow("characters outside the code page")
            << QStringList{QStringLiteral("\u4e2d\U0001F600x|1.|"), "||"} << QStringList{"??x|1.|  ", "||"};
        QTest::newRow("comma locale numbers, read in a point locale")
            << QStringList{"|2,5| / ", "|0,5|", "| = | 5 ", "||"}
            << QStringList{"|2.5| / ", "|0.5|  ", "| = | 5 ", "||"};
        // clang-format on
    }
    void roundTrip()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        const QByteArray bytes = saveRows(rows);
        QCOMPARE(bytes.size(), 76 * (rows.size() - 1));
        QCOMPARE(load(bytes), expected);
        // What was read once reads back the same after another save.
        QCOMPARE(load(saveRows(expected)), expected);
    }

    void keypadTapesSurvive()
    {
        // Any table the keypad makes comes back exactly, up to the cutting to field
        // widths and the trimming that the format documents.
        FakeDesktop desk;
        CalcSession session(desk);
        Calculator &calc = session.calc;
        calc.Form_Load();
        Keypad &keypad = session.keypad;
        runKeys(calc, keypad, "{Rent March}1234567890123456.5-{x}.25=*-3/7=-5+C-2=5/0=k9E+1==");
        const QByteArray bytes = save(calc.Grid);
        const QStringList back = load(bytes);
        QCOMPARE(back.size(), calc.Grid.Rows());
        QVERIFY(calc.Grid.Rows() > 20);
        for (int r = 0; r < calc.Grid.Rows() - 1; ++r) {
            const QStringList cells = back[r].split(u'|');
            for (int c = 0; c < 3; ++c)
                QVERIFY2(readsBackAs(calc.Grid.cell(r, c), cells[c], c), qPrintable(back[r]));
        }
    }

    // Each step of fitting a number into its field, and where it stops.
    void fitNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected"); // null: left to be cut as any text
        // clang-format off
        QTest::newRow("fits already") << "12.5" << 20 << QString();
        QTest::newRow("cut drops a blank") << " 0.00333333333333333 " << 20 << " 0.00333333333333333";
        QTest::newRow("cut drops blanks after a sign") << " -0.0333333333333333  " << 20 << " -0.0333333333333333";
        QTest::newRow("cut drops the trailing blank") << "12345678901234567890 " << 20 << "12345678901234567890";
        QTest::newRow("cut would change it") << " 1.23456789012346E+15 " << 20 << "1.23456789012346E+15";
        QTest::newRow("blanks dropped") << " 8.64197523086419E+15 " << 20 << "8.64197523086419E+15";
        QTest::newRow("signed blanks dropped") << " - 123456789012345678" << 20 << "-123456789012345678";
        QTest::newRow("exponent shortened") << "-8.64197523086419E+15" << 20 << "-8.64197523086419E15";
        QTest::newRow("exponent zeros dropped") << "-1.23456789012346E-05" << 20 << "-1.23456789012346E-5";
        QTest::newRow("exponent form") << "-0.000142857142857143" << 20 << "-1.42857142857143E-4";
        QTest::newRow("comma point") << "-0,000142857142857143" << 20 << "-1,42857142857143E-4";
        QTest::newRow("rounded") << "1234567890123456.7891" << 20 << "1234567890123456.789";
        QTest::newRow("rounding carries") << "0.99999999999999999999" << 20 << "1";
        QTest::newRow("narrow field") << "123456.75" << 8 << "123456.8";
        QTest::newRow("no number") << "abcdefghijklmnopqrstuvwxyz" << 20 << QString();
        QTest::newRow("inner blank") << " 888888888888885 758888 " << 20 << QString();
        QTest::newRow("two points") << "1.2.3.4.5.6.7.8.9.10.11" << 20 << QString();
        QTest::newRow("huge exponent") << "1.5E+99999999999999999999" << 20 << "1.5E100000";
        // clang-format on
    }
    void fitNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        const auto fitted = ::fitNumber(text.toStdString(), size_t(width), ',');
        QCOMPARE(fitted.has_value(), !expected.isNull());
        if (fitted)
            QCOMPARE(QString::fromStdString(*fitted), expected);
    }

    void anyBytesLoad_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty file") << QByteArray() << 1;
        QTest::newRow("short piece only") << QByteArray(75, 'x') << 1;
        QTest::newRow("76 N + 10") << (record("a", "1.", " + ") + record("", "2.", "") + QByteArray(10, 'z')) << 3;
        QByteArray nul(76, '\0');
        QTest::newRow("NUL bytes") << nul << 2;
        QByteArray high;
        for (int i = 0; i < 76 * 2; ++i)
            high.append(char(0x80 + i % 128));
        QTest::newRow("high bytes") << high << 3;
        QByteArray noCr = record("a", "1.", "") ;
        noCr[75] = 'Q';
        QTest::newRow("no carriage return") << noCr << 2;
        QByteArray controls;
        for (int i = 0; i < 76 * 3; ++i)
            controls.append(char(i % 32));
        QTest::newRow("control bytes") << controls << 4;
        QTest::newRow("all spaces") << QByteArray(76 * 2, ' ') << 3;
        // clang-format on
    }
    void anyBytesLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        const QStringList t = load(bytes);
        QCOMPARE(loadFromFile(bytes), t);
        QCOMPARE(t.size(), rows);
        QCOMPARE(t.last(), QStringLiteral("||"));
        // Nothing but spaces is trimmed (and a description's control bytes, read as
        // spaces): every other byte of a record shows up in the table.
        for (int r = 0; r + 1 < rows; ++r) {
            const QByteArray rec = bytes.mid(r * 76, 76);
            int spaces = 0;
            for (int i = 0; i < 75; ++i)
                spaces += rec[i] == ' ' || (i < 35 && (uchar(rec[i]) < 0x20 || rec[i] == 0x7F));
            const QString row = t[r];
            QCOMPARE(row.count(u'|'), 2 + int(rec.left(75).count('|')));
            QVERIFY(row.size() >= 75 - spaces + 2);
        }
    }

    // A record borrowed where it stands in the file reads as one decoded: fields
    // of every kind (blanks in every place, full fields, "=", the other decimal
    // point, code-page and control bytes), in both kinds of locale.
    void fileReadsAsBytes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("point") << QStringLiteral("en_US");
        QTest::newRow("comma") << QStringLiteral("de_DE");
    }
    void fileReadsAsBytes()
    {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        const QByteArrayList descriptions = {"",        "Lunch",     "  two leading", QByteArray(35, 'd'),
                                             "caf\xe9", "tab\there", "a,b.c"};
        const QByteArrayList numbers = {"",   "12.5", "=",  " = ", "12,5", "1.234,5", "12345678901234567890",
                                        "-3", "\x80", " 7 "};
        const QByteArrayList operators = {
            "",      " + ",  "+",   " 19.75", "19.75", QByteArray(20, 'x'), " " + QByteArray(19, 'y'),
            " \x85", " 1,5", " - ", "  "};
        QRandomGenerator random(7);
        QByteArray bytes;
        for (int r = 0; r < 3000; ++r) {
            if (r % 97 == 0) { // any bytes at all
                for (int i = 0; i < CalcFileRecord::Size; ++i)
                    bytes.append(char(random.bounded(256)));
                continue;
            }
            const auto pick = [&random](const QByteArrayList &from) { return from[random.bounded(int(from.size()))]; };
            bytes += record(pick(descriptions), pick(numbers), pick(operators));
        }
        int borrowed = 0;
        const QStringList fromFile = loadFromFile(bytes, &borrowed);
        QCOMPARE(fromFile, load(bytes));
        // Both ways were taken: rows borrowed and rows decoded.
        QVERIFY2(borrowed > 300 && borrowed < 2700, qPrintable(QString::number(borrowed)));
    }

    // The bytes read are the program's own at once: another program's write or
    // cut after the read changes no row; they go when the last row borrowing
    // them goes.
    void fileWrittenOverAfterReading()
    {
        const QByteArray bytes = record("Lunch", "12.5", " + ").repeated(70000) + record("", " = ", " 875000");
        const int fd = readOnlyMemoryFile(bytes);
        const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
        QFile f;
        QVERIFY(f.open(fd, QIODevice::ReadOnly));
        std::optional<RowStore> rows = readCalcFile(f);
        QVERIFY(rows && rows->size() == 70002);
        QVERIFY(rows->at(0).borrowed());
        const char *const held = rows->at(0).cellUtf8(0).data();
        QVERIFY(mapped(held));
        // Cut, shared and moved about, the rows still read what the file held.
        RowStore shared = rows->share();
        size_t base = 0;
        RowStore tail = rows->cutTail(3, base);  // whole chunks, borrowed still
        RowStore taken = tail.extract(65536, 2); // a few rows: their own bytes
        QVERIFY(tail.at(0).borrowed() && !taken.at(0).borrowed());
        rows.reset();
        QFile writer(path);
        QVERIFY(writer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        writer.write(QByteArray(76, '#'));
        writer.close();
        f.close();
        ::close(fd);
        const std::array<std::string_view, 3> want = {"Lunch", "12.5", " + "};
        QCOMPARE(shared.at(69999).cellsUtf8(), want);
        QCOMPARE(QString::fromUtf8(shared.at(70000).cellUtf8(2)), QStringLiteral(" 875000 "));
        shared = RowStore();
        QCOMPARE(tail.at(0).cellsUtf8(), want);
        // A store of few rows lets the bytes go once none of its rows borrows them.
        RowStore few = tail.share();
        few.resize(2);
        tail = RowStore();
        QCOMPARE(few.at(1).cellsUtf8(), want);
        QCOMPARE(taken.at(1).cellsUtf8(), want);
        QVERIFY(mapped(held));
        few[0].setCellUtf8(0, "written");
        few[1].setCellUtf8(0, "over");
        few.letGoOfUnborrowed();
        QVERIFY(!mapped(held)); // given back to the system
    }

    void highBytesDecodeAsCodePage()
    {
        QByteArray rec = record("\x80\x99\xe9\x81", "=", "\x85");
        QCOMPARE(load(rec).first(), QStringLiteral("\u20ac\u2122\u00e9\u0081| = | \u2026 "));
        QCOMPARE(saveRows({QStringLiteral("\u20ac\u2122\u00e9\u0081| = | \u2026 "), "||"}),
                 record("\x80\x99\xe9\x81", " =", " \x85"));
    }

    void failingDevices()
    {
        CalcTable t;
        fillTable(t, {"a|1.| + ", "|2.|", "| = | 3 ", "||"});
        FailingDevice out({}, 100);
        out.open(QIODevice::WriteOnly);
        QVERIFY(!writeCalcFile(t, out));

        const QByteArray bytes = save(t);
        FailingDevice in(bytes, 150);
        in.open(QIODevice::ReadOnly);
        QVERIFY(!readCalcFile(in).has_value());

        // A file read whole, on two threads, and stopped part way by its progress
        // gives nothing.
        QFile mapped;
        QVERIFY(
            mapped.open(readOnlyMemoryFile(bytes.repeated(30000)), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        int told = 0;
        QVERIFY(!readCalcFile(mapped, nullptr, [&told](qint64, qint64) { return ++told < 2; }));
        QCOMPARE(told, 2);

        // Room for bytes is memory the system promises, or none: never a mapping
        // that a read fills until the program is killed.
        QFile overcommit(QStringLiteral("/proc/sys/vm/overcommit_memory"));
        if (overcommit.open(QIODevice::ReadOnly) && overcommit.readAll().trimmed() == "0")
            QVERIFY(!FileBuffer::make(size_t(1) << 46)); // more than any machine's memory and swap
    }

    void hugeFile()
    {
        // A file of a few hundred megabytes loads in bounded memory and time.
        QTemporaryDir dir;
        QFile f(dir.filePath("big.cal"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray chunk = record("Groceries", "12.5", " + ").repeated(100000);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(f.write(chunk), chunk.size());
        f.write("tail");
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        auto rows = readCalcFile(f);
        QVERIFY(rows.has_value());
        QCOMPARE(rows->size(), size_t(3000001));
        QCOMPARE(QString::fromUtf8(rows->at(2999999).cellUtf8(0)), QStringLiteral("Groceries"));
        QCOMPARE(QString::fromUtf8(rows->at(2999999).cellUtf8(2)), QStringLiteral(" + "));
    }
};

QTEST_GUILESS_MAIN(tst_CalcFile)
#include "tst_calcfile.moc"
