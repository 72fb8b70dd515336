#include "engine/CalcValue.h"
#include "engine/Conversions.h"

#include "NumberTextReference.h"

#include <QLocale>
#include <QRandomGenerator64>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

class tst_Conversions : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void leadingNumber_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("signed keyed") << " - 5." << -5.0;
        QTest::newRow("joined sign") << "-53." << -53.0;
        QTest::newRow("equals") << " = " << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("leading zero") << "05." << 5.0;
        QTest::newRow("trailing junk") << "12.5abc" << 12.5;
        QTest::newRow("inner blank") << "1 2" << 12.0;
        QTest::newRow("tabs and feeds") << "\t1\n2.5" << 12.5;
        QTest::newRow("carriage return ends it") << "1\r2" << 1.0;
        QTest::newRow("leading carriage return") << "\r5" << 0.0;
        QTest::newRow("two points") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1E+20" << 1e20;
        QTest::newRow("D exponent") << "2d3" << 2000.0;
        QTest::newRow("lower e negative") << "1.5e-07" << 1.5e-07;
        QTest::newRow("exponent without digits") << "12E" << 12.0;
        QTest::newRow("exponent sign only") << "12E-" << 12.0;
        QTest::newRow("point only") << "." << 0.0;
        QTest::newRow("comma stops") << "2,5" << 2.0;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("underflow") << "1E-400" << 0.0;
        QTest::newRow("many digits") << QString(400, QLatin1Char('9')).prepend("0.") << 1.0;
        // clang-format on
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    void leadingNumberOverflow()
    {
        QVERIFY(std::isinf(LeadingNumber(u"1E400")));
        QVERIFY(LeadingNumber(u"-1E400") < 0);
        QVERIFY(std::isinf(LeadingNumber(QString(400, QLatin1Char('9')))));
    }

    void textToNumber_data()
    {
        // clang-format off
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        QTest::newRow("signed keyed") << "en_US" << " - 5." << true << -5.0;
        QTest::newRow("keyed") << "en_US" << "5." << true << 5.0;
        QTest::newRow("point first") << "en_US" << ".5" << true << 0.5;
        QTest::newRow("equals") << "en_US" << " = " << false << 0.0;
        QTest::newRow("empty") << "en_US" << "" << false << 0.0;
        QTest::newRow("letters") << "en_US" << "abc" << false << 0.0;
        QTest::newRow("trailing junk") << "en_US" << "5x" << false << 0.0;
        QTest::newRow("zero") << "en_US" << "0." << true << 0.0;
        QTest::newRow("exponent") << "en_US" << "1E+20" << true << 1e20;
        QTest::newRow("group separator") << "en_US" << "1,234.5" << true << 1234.5;
        QTest::newRow("out of range") << "en_US" << "1E999" << false << 0.0;
        QTest::newRow("sign alone") << "en_US" << " - " << false << 0.0;
        QTest::newRow("comma locale decimals") << "de_DE" << "2,5" << true << 2.5;
        QTest::newRow("comma locale keyed") << "de_DE" << " - 5," << true << -5.0;
        QTest::newRow("comma locale point is grouping") << "de_DE" << "1.234,5" << true << 1234.5;
        // clang-format on
    }
    void textToNumber()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        QLocale::setDefault(QLocale(locale));
        const auto v = TextToNumber(text);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, expected);
    }

    void numberToText_data()
    {
        // clang-format off
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quarter") << 10.0 / 4 << "2.5";
        QTest::newRow("negative") << 9.0 - 10 << "-1";
        QTest::newRow("1E15") << 1e15 << "1E+15";
        QTest::newRow("point three") << 0.1 + 0.2 << "0.3";
        QTest::newRow("integer") << 8.0 << "8";
        QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("1E20") << 1e20 << "1E+20";
        QTest::newRow("1E-05") << 0.00001 << "1E-05";
        QTest::newRow("1.5E-07") << 1.5e-07 << "1.5E-07";
        QTest::newRow("16 digits") << 1234567890123456.0 << "1.23456789012346E+15";
        QTest::newRow("15 digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("0.0001") << 0.0001 << "0.0001";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("rounds up to power") << 999999999999999.9 << "1E+15";
        QTest::newRow("three digit exponent") << 1e300 << "1E+300";
        QTest::newRow("small negative") << -2.5e-10 << "-2.5E-10";
        QTest::newRow("max") << std::numeric_limits<double>::max() << "1.79769313486232E+308";
        QTest::newRow("two thirds") << 2.0 / 3 << "0.666666666666667";
        QTest::newRow("hundreds") << 100.0 << "100";
        // clang-format on
    }
    void numberToText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberToText(value), expected);
    }

    // The formatter over ten million doubles of every kind gives exactly the bytes
    // of the digit-by-digit formatter it replaced.
    void numberTextMatchesReference_data()
    {
        // clang-format off
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("separator");
        // Each family draws its values from the index and a generator.
        QTest::addColumn<int>("family");
        QTest::newRow("random bits") << 4000000 << "." << 0;
        QTest::newRow("money") << 2000000 << "." << 1;
        QTest::newRow("powers of two and ten, with neighbours") << 20000 << "." << 2;
        QTest::newRow("ties at the 16th digit") << 2000000 << "." << 3;
        QTest::newRow("denormals") << 1000000 << "." << 4;
        QTest::newRow("random bits, comma") << 1000000 << "," << 0;
        // clang-format on
    }
    void numberTextMatchesReference()
    {
        QFETCH(int, count);
        QFETCH(QString, separator);
        QFETCH(int, family);
        QRandomGenerator64 rng(quint32(20261207 + family));
        const auto fromBits = [](quint64 bits) {
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        };
        const std::function<double(int)> draw[] = {
            [&](int) { return fromBits(rng.generate()); },
            [&](int) { return double(qint64(rng.generate() % (quint64(1) << 50)) - (qint64(1) << 49)) / 100.0; },
            [&](int i) {
                const int k = i / 4;
                const double base = k % 2 ? std::pow(10.0, k / 2 % 650 - 325) : std::ldexp(1.0, k / 2 % 2100 - 1075);
                const double near = i % 4 < 2 ? base : std::nextafter(base, i % 4 == 2 ? 0.0 : HUGE_VAL);
                return i % 8 < 4 ? near : -near;
            },
            [&](int) {
                // 15 significant digits then a 5: the rounding tie as written in decimal.
                const QByteArray text = QByteArray::number(100000000000000 + rng.generate() % 900000000000000) + "5e" +
                                        QByteArray::number(int(rng.bounded(-330, 300)));
                return std::strtod(text.constData(), nullptr);
            },
            [&](int) {
                return fromBits((rng.generate() & ((quint64(1) << 52) - 1)) | (rng.generate() & (quint64(1) << 63)));
            },
        };
        const QByteArray sep = separator.toUtf8();
        const std::string_view sepView(sep.constData(), size_t(sep.size()));
        char got[NumberTextCapacity], want[NumberTextCapacity];
        for (int i = 0; i < count; ++i) {
            const double v = draw[family](i);
            bool exact = false;
            const size_t n = NumberToUtf8(v, sepView, got, &exact);
            const size_t m = referenceNumberToUtf8(v, sepView, want);
            if (n != m || std::memcmp(got, want, n) != 0)
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                     .arg(QString::number(v, 'g', 17), QString::fromUtf8(got, qsizetype(n)),
                                          QString::fromUtf8(want, qsizetype(m)))));
            // Said to read back as the value itself: it does, sign and all.
            const double back = TableNumberUtf8(std::string_view(got, n), separator.at(0));
            if (exact && (back != v || std::signbit(back) != std::signbit(v)))
                QFAIL(qPrintable(QStringLiteral("%1 read back as %2").arg(v, 0, 'g', 17).arg(back, 0, 'g', 17)));
        }
    }

    // Reading a cell's UTF-8 in place gives what reading its text gives, for numbers
    // as the table writes them and for anything else a file may hold.
    void tableNumberUtf8MatchesText()
    {
        QRandomGenerator random(7);
        const char alphabet[] = "0123456789  --+..,,eE\t\rx";
        for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
            for (int i = 0; i < 200000; ++i) {
                std::string text;
                for (int n = int(random.bounded(12)); n > 0; --n)
                    text += alphabet[random.bounded(int(sizeof alphabet - 1))];
                const double utf8 = TableNumberUtf8(text, sep);
                const double qt = TableNumber(QString::fromStdString(text), sep);
                if (!(utf8 == qt || (std::isnan(utf8) && std::isnan(qt))) || std::signbit(utf8) != std::signbit(qt))
                    QFAIL(qPrintable(
                        QStringLiteral("'%1': %2 instead of %3").arg(QString::fromStdString(text)).arg(utf8).arg(qt)));
            }
        }
        // Numbers as cells hold them are read to the correctly rounded double.
        for (int i = 0; i < 200000; ++i) {
            std::string text = random.bounded(4) ? "" : "-";
            const int digits = 1 + int(random.bounded(17)), point = int(random.bounded(digits + 1));
            for (int d = 0; d < digits; ++d)
                text += (d == point ? "." : "") + std::to_string(random.bounded(10));
            const double want = std::strtod(text.c_str(), nullptr), got = TableNumberUtf8(text, u'.');
            if (got != want || std::signbit(got) != std::signbit(want))
                QFAIL(qPrintable(QStringLiteral("'%1': %2 instead of %3")
                                     .arg(QString::fromStdString(text))
                                     .arg(got, 0, 'g', 17)
                                     .arg(want, 0, 'g', 17)));
        }
    }

    void commaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(DecimalSeparator(), QStringLiteral(","));
        QCOMPARE(NumberToText(2.5), QStringLiteral("2,5"));
        QCOMPARE(NumberToText(1.5e-7), QStringLiteral("1,5E-07"));
        QCOMPARE(TableNumber(u"2,5", u','), 2.5);
        QCOMPARE(TableNumber(u"2.5", u','), 2.5);
        QCOMPARE(CalcValue(QStringLiteral(" - 2,5")).toNumber(), -2.5);
    }

    void calcValue()
    {
        QCOMPARE(CalcValue().toNumber(), 0.0);
        QCOMPARE(CalcValue().toText(), QString());
        QCOMPARE(CalcValue(2.5).toText(), QStringLiteral("2.5"));
        QCOMPARE(CalcValue(QStringLiteral(" - 5.")).toNumber(), -5.0);
        QCOMPARE(CalcValue(QStringLiteral("8.")).toText(), QStringLiteral("8."));
    }
};

QTEST_GUILESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
