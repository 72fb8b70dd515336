/*
 * Tests of the number conversions: reading the leading number of a cell's text, locale-aware
 * parsing of typed text, formatting decimals to at most 15 significant digits, reading table cells
 * from UTF-8, the NumberView money display, and CalcValue. Several slots run long randomized loops
 * with fixed seeds and check one path against another: UTF-8 reading against QString reading,
 * formatting against reading back, and Decimal arithmetic against the bid128 functions of the
 * decimal library. init resets the default locale before each test, because some tests change it.
 */
#include "engine/CalcValue.h"
#include "engine/Conversions.h"
#include "engine/NumberView.h"

#include <bid_conf.h>
#include <bid_functions.h>

#include <QLocale>
#include <QRandomGenerator64>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

// Registers Decimal with QMetaType so it can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Decimal)

namespace {
// dec builds values from decimal text, so "0.1" is the decimal written. str always formats with
// '.', whatever the locale, for failure messages.
Decimal dec(const char *text) { return Decimal::fromAscii(text); }
QString str(const Decimal &d) { return NumberToText(d, u'.'); }
} // namespace

class tst_Conversions : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init before each test function and each data row, so a locale set by one row or
    // slot never leaks into the next.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // LeadingNumber reads what the text starts with. Blanks, tabs and line feeds between digits
    // are skipped. A carriage return, a second point, a comma or a letter ends the number. D and E
    // both mark an exponent, and an exponent without digits is ignored. Text without leading
    // digits reads as 0.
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
        // Underflow gives 0, and 400 nines after "0." give 1.0 once converted to double.
        QTest::newRow("underflow") << "1E-400" << 0.0;
        QTest::newRow("many digits") << QString(400, QLatin1Char('9')).prepend("0.") << 1.0;
        // clang-format on
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE on doubles is fuzzy, so values such as 1.2 and 1.5e-07 need not match bit for
        // bit.
        QCOMPARE(LeadingNumber(text).toDouble(), expected);
    }

    // Past a double's range is read as it stands and said to be out of range.
    void leadingNumberOverflow()
    {
        QVERIFY(!LeadingNumber(u"1E400").inRange());
        QVERIFY(LeadingNumber(u"-1E400").isNegative());
        QVERIFY(!LeadingNumber(QString(400, QLatin1Char('9'))).inRange());
        // The largest finite double is still in range; the next 17-digit value above it is not.
        QVERIFY(LeadingNumber(u"1.7976931348623157E308").inRange());
        QVERIFY(!LeadingNumber(u"1.7976931348623158E308").inRange());
    }

    // Unlike LeadingNumber, TextToNumber rejects leftover characters, a bare sign, " = " and
    // values past a double's range. The locale decides which of '.' and ',' is the decimal point
    // and which is the group separator.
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
        // The locale is set per row; init restores en_US before the next row.
        QLocale::setDefault(QLocale(locale));
        const auto v = TextToNumber(text);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(v->toDouble(), expected);
    }

    // Expected texts show the format: 15 significant digits rounded half away from zero, no
    // trailing zeros or point, -0 shown as 0, and E notation with a sign and at least two exponent
    // digits from 1E+15 upward and below 0.0001.
    void numberToText_data()
    {
        // clang-format off
        QTest::addColumn<Decimal>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quarter") << dec("10") / dec("4") << "2.5";
        QTest::newRow("negative") << dec("9") - dec("10") << "-1";
        QTest::newRow("1E15") << dec("1e15") << "1E+15";
        QTest::newRow("point three") << dec("0.1") + dec("0.2") << "0.3";
        QTest::newRow("integer") << dec("8.0") << "8";
        QTest::newRow("third") << dec("1") / dec("3") << "0.333333333333333";
        // 1/3 holds 34 threes. Times 3 that is 34 nines, which round to 1 at 15 digits.
        QTest::newRow("keyed third times three") << dec("1") / dec("3") * dec("3") << "1";
        QTest::newRow("1E20") << dec("1e20") << "1E+20";
        QTest::newRow("1E-05") << dec("0.00001") << "1E-05";
        QTest::newRow("1.5E-07") << dec("1.5e-07") << "1.5E-07";
        QTest::newRow("16 digits") << dec("1234567890123456") << "1.23456789012346E+15";
        QTest::newRow("15 digits") << dec("123456789012345") << "123456789012345";
        QTest::newRow("0.0001") << dec("0.0001") << "0.0001";
        QTest::newRow("negative zero") << dec("-0") << "0";
        // Worked example: 504.99 - 375 - 35 - 5 - 30 - 59.99 is exactly 0 in decimal, so no
        // remainder is printed.
        QTest::newRow("zero cents") << dec("504.99") - dec("375") - dec("35") - dec("5") - dec("30") - dec("59.99") << "0";
        QTest::newRow("a cent") << dec("1000000.01") - dec("1000000") << "0.01";
        QTest::newRow("rounds up to power") << dec("999999999999999.9") << "1E+15";
        // A 5 in the 16th digit rounds away from zero: 1.000000000000005 becomes 1.00000000000001.
        // 1.0000000000000049999 falls below the tie and becomes 1.
        QTest::newRow("tie away from zero") << dec("1.000000000000005") << "1.00000000000001";
        QTest::newRow("negative tie away from zero") << dec("-2.000000000000005") << "-2.00000000000001";
        QTest::newRow("below the tie") << dec("1.0000000000000049999") << "1";
        QTest::newRow("three digit exponent") << dec("1e300") << "1E+300";
        QTest::newRow("small negative") << dec("-2.5e-10") << "-2.5E-10";
        QTest::newRow("max") << Decimal::fromDouble(std::numeric_limits<double>::max()) << "1.79769313486232E+308";
        QTest::newRow("two thirds") << dec("2") / dec("3") << "0.666666666666667";
        QTest::newRow("hundreds") << dec("100") << "100";
        QTest::newRow("trailing zeros of a product") << dec("2.50") * dec("4.00") << "10";
        // clang-format on
    }
    void numberToText()
    {
        QFETCH(Decimal, value);
        QFETCH(QString, expected);
        // With no separator argument, NumberToText uses the default locale's decimal point, '.'
        // here after init.
        QCOMPARE(NumberToText(value), expected);
    }

    // Over decimals of every size: the text has at most 15 significant digits and
    // reads back as the value rounded to 15 digits (a recalculation carries that
    // value on unread).
    void numberTextReadsBackRounded_data()
    {
        // Each run writes with one separator through NumberToUtf8 and reads back with the same one
        // through TableNumberUtf8.
        QTest::addColumn<QString>("separator");
        QTest::newRow("point") << ".";
        QTest::newRow("comma") << ",";
    }
    void numberTextReadsBackRounded()
    {
        QFETCH(QString, separator);
        QRandomGenerator64 rng(20261209);
        const QByteArray sep = separator.toUtf8();
        const std::string_view sepView(sep.constData(), size_t(sep.size()));
        char got[NumberTextCapacity];
        for (int i = 0; i < 1000000; ++i) {
            // Coefficients of 1 to 34 random digits, random signs, and exponents from -340 to 299.
            const int digits = 1 + int(rng.bounded(34));
            Decimal::Coefficient c = 0;
            for (int d = 0; d < digits; ++d)
                c = c * 10 + rng.bounded(10);
            const Decimal v = Decimal::fromParts(rng.bounded(2) != 0, c, int(rng.bounded(-340, 300)));
            const size_t n = NumberToUtf8(v, sepView, got);
            const std::string_view text(got, n);
            const Decimal back = TableNumberUtf8(text, separator.at(0));
            int significant = 0;
            // Counts significant digits before any 'E'. Zeros count only after the first nonzero
            // digit, so "0.0105" counts 3.
            for (char ch : text.substr(0, text.find('E')))
                significant += (ch >= '1' && ch <= '9') || (ch == '0' && significant > 0);
            // The test fails if the read-back differs from v rounded to 15 digits, or if the text
            // shows more than 15 significant digits.
            if (!back.equals(v.rounded(15)) || significant > 15)
                QFAIL(qPrintable(QStringLiteral("%1 (%2 digits) gave %3")
                                     .arg(str(v))
                                     .arg(digits)
                                     .arg(QString::fromUtf8(got, qsizetype(n)))));
        }
    }

    // Sums, differences and products, worked out in place where they are exact,
    // are the decimal library's bit for bit: coefficients of every length (the
    // short ones of money and the long ones the library takes), signs, zeros and
    // exponents near and far apart.
    void arithmeticMatchesTheLibrary()
    {
        QRandomGenerator64 rng(49);
        const auto draw = [&rng] {
            // One draw in eight has a zero coefficient. Otherwise the coefficient has 1 to 19
            // digits three times in four, and 1 to 34 digits otherwise.
            const int digits = rng.bounded(8) == 0 ? 0 : 1 + int(rng.bounded(rng.bounded(4) ? 19 : 34));
            Decimal::Coefficient c = 0;
            for (int d = 0; d < digits; ++d)
                c = c * 10 + rng.bounded(10);
            // Exponents stay within -6..2 three times in four and otherwise range over -60..59, so
            // exponents are mostly near each other but sometimes far apart.
            const int exponent = rng.bounded(4) ? int(rng.bounded(-6, 3)) : int(rng.bounded(-60, 60));
            return Decimal::fromParts(rng.bounded(2) != 0, c, exponent);
        };
        // Repacks a Decimal's two 64-bit words into the library's 128-bit type, w[0] taking the
        // low word, so both sides start from the same bits.
        const auto bits = [](const Decimal &d) {
            BID_UINT128 b;
            b.w[0] = d.low();
            b.w[1] = d.high();
            return b;
        };
        for (int i = 0; i < 3000000; ++i) {
            // Every seventh pair uses the same value twice, so sums double it and differences
            // cancel.
            const Decimal a = draw(), b = i % 7 == 0 ? a : draw(); // x - x is +0
            _IDEC_flags flags = 0;
            BID_UINT128 want;
            Decimal got;
            switch (i % 3) {
            // Rounding is to nearest. flags are collected for the call, but only the result bits
            // are compared.
            case 0: got = a + b, want = bid128_add(bits(a), bits(b), BID_ROUNDING_TO_NEAREST, &flags); break;
            case 1: got = a - b, want = bid128_sub(bits(a), bits(b), BID_ROUNDING_TO_NEAREST, &flags); break;
            default: got = a * b, want = bid128_mul(bits(a), bits(b), BID_ROUNDING_TO_NEAREST, &flags); break;
            }
            // Comparing words rather than values also catches a different sign of zero or a
            // different kept exponent, such as 2.50 against 2.5.
            if (got.low() != want.w[0] || got.high() != want.w[1])
                QFAIL(qPrintable(QStringLiteral("%1 %2 %3").arg(str(a), QString("+-*").at(i % 3), str(b))));
        }
    }

    // Reading a cell's UTF-8 in place gives what reading its text gives, for numbers
    // as the table writes them and for anything else a file may hold.
    void tableNumberUtf8MatchesText()
    {
        QRandomGenerator random(7);
        // sizeof - 1 leaves out the terminating NUL. Texts are 0 to 11 characters drawn from
        // digits, blanks, signs, points, commas, exponent letters, a tab, a carriage return and a
        // letter.
        const char alphabet[] = "0123456789  --+..,,eE\t\rx";
        for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
            for (int i = 0; i < 200000; ++i) {
                std::string text;
                for (int n = int(random.bounded(12)); n > 0; --n)
                    text += alphabet[random.bounded(int(sizeof alphabet - 1))];
                const Decimal utf8 = TableNumberUtf8(text, sep);
                const Decimal qt = TableNumber(QString::fromStdString(text), sep);
                // The sign is checked on its own as well, so -0 against +0 also fails.
                if (!utf8.equals(qt) || utf8.isNegative() != qt.isNegative())
                    QFAIL(qPrintable(QStringLiteral("'%1': %2 instead of %3")
                                         .arg(QString::fromStdString(text), str(utf8), str(qt))));
            }
        }
        // Numbers as cells hold them are read exactly (to the correctly rounded double).
        for (int i = 0; i < 200000; ++i) {
            std::string text = random.bounded(4) ? "" : "-";
            // Up to 17 digits. The point goes before digit number point, or nowhere when point
            // equals digits; for example digits 3 and point 1 give "d.dd". A quarter of the texts
            // are negative.
            const int digits = 1 + int(random.bounded(17)), point = int(random.bounded(digits + 1));
            for (int d = 0; d < digits; ++d)
                text += (d == point ? "." : "") + std::to_string(random.bounded(10));
            // strtod gives the correctly rounded double of the same text. The result and its sign
            // bit, -0 included, must match.
            const double want = std::strtod(text.c_str(), nullptr), got = TableNumberUtf8(text, u'.').toDouble();
            if (got != want || std::signbit(got) != std::signbit(want))
                QFAIL(qPrintable(QStringLiteral("'%1': %2 instead of %3")
                                     .arg(QString::fromStdString(text))
                                     .arg(got, 0, 'g', 17)
                                     .arg(want, 0, 'g', 17)));
        }
    }

    // The money view over the texts the calculator writes: places, rounding and
    // grouping in three locales (each row written with "." and "," and read in
    // the locale's own separators); a text that is no number shows as it is.
    void numberView_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("places");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Short names for the view's settings used in the table below. For example, -2.5 at 0
        // places shows as -3 with H and -2 with C. -0.004 at 2 places shows 0.00 with H, dropping
        // the sign, but -0.01 with U.
        constexpr int F = NumberView::Float, H = NumberView::HalfAway, U = NumberView::Up, C = NumberView::Cut;
        const struct {
            int places, rounding;
            bool grouping;
            const char *text, *shown;
        } rows[] = {
            {F, H, false, "12.5", "12.5"},
            {F, H, true, "1234567.5", "1,234,567.5"},
            {F, H, true, "5.", "5."},
            {F, H, true, "-123", "-123"},
            {2, H, false, "12.5", "12.50"},
            {2, H, true, "1250.", "1,250.00"},
            {0, H, false, "1250.", "1250"},
            {0, H, true, "-2.5", "-3"},
            {0, C, true, "-2.5", "-2"},
            {2, H, true, "-1234.565", "-1,234.57"},
            {2, U, false, "-1234.561", "-1234.57"},
            {2, C, false, "-1234.569", "-1234.56"},
            {2, H, false, "0.125", "0.13"},
            {2, H, false, "0.124999", "0.12"},
            {2, C, false, "0.125", "0.12"},
            {2, U, false, "0.121", "0.13"},
            {2, U, false, "0.12", "0.12"},
            {2, H, false, "-0.004", "0.00"},
            {2, U, false, "-0.004", "-0.01"},
            {2, H, true, "999.995", "1,000.00"},
            {2, H, false, "0.333333333333333", "0.33"},
            {4, H, false, "0", "0.0000"},
            {3, H, true, "123456789012345", "123,456,789,012,345.000"},
            {4, U, false, "1.5E-06", "0.0001"},
            {2, H, false, "1.5E-06", "0.00"},
            {2, H, true, "1.5E+15", "1.5E+15"},
            {2, H, true, "-1E+20", "-1E+20"},
            {2, H, false, " 8 ", " 8.00 "},
            {2, H, true, " = ", " = "},
            {2, H, true, " + ", " + "},
            {2, H, true, "Rent 2024", "Rent 2024"},
            {2, H, true, "1.2.3", "1.2.3"},
            {2, H, true, "", ""},
        };
        // local first swaps '.' and ',' for placeholder characters and only then puts in the
        // locale's separators. In de_DE the two trade places, and a direct replacement would undo
        // itself.
        for (const char *locale : {"C", "de_DE", "fr_FR"}) {
            const QLocale l(QString::fromLatin1(locale));
            const auto local = [&l](QString t) {
                for (QChar &c : t)
                    c = c == u'.' ? QChar(u'\x1') : c == u',' ? QChar(u'\x2') : c;
                return t.replace(u'\x1', l.decimalPoint()).replace(u'\x2', l.groupSeparator());
            };
            // Row names carry the locale, settings and input text, so a failing row can be found
            // by name.
            for (const auto &r : rows)
                QTest::addRow("%s %d/%d/%d \"%s\"", locale, r.places, r.rounding, r.grouping, r.text)
                    << locale << r.places << r.rounding << r.grouping << local(QString::fromLatin1(r.text))
                    << local(QString::fromLatin1(r.shown));
        }
    }
    void numberView()
    {
        QFETCH(QString, locale);
        QFETCH(int, places);
        QFETCH(int, rounding);
        QFETCH(bool, grouping);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        NumberView view;
        view.places = places;
        view.rounding = NumberView::Rounding(rounding);
        view.grouping = grouping;
        // show reads the text in the default locale set just above.
        QCOMPARE(view.show(text), shown);
        // The bytes copies are made of say the same.
        const QByteArray utf8 = text.toUtf8();
        // The bytes result is compared while scratch and utf8 are still in scope.
        std::string scratch;
        const std::string_view bytes =
            view.showUtf8(std::string_view(utf8.constData(), size_t(utf8.size())), scratch, NumberView::separators());
        QCOMPARE(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), shown);
    }

    void commaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Under de_DE, numbers are written with ','. TableNumber given ',' still reads "2.5" with
        // '.' as the decimal point.
        QCOMPARE(DecimalSeparator(), QStringLiteral(","));
        QCOMPARE(NumberToText(dec("2.5")), QStringLiteral("2,5"));
        QCOMPARE(NumberToText(dec("1.5e-7")), QStringLiteral("1,5E-07"));
        QCOMPARE(TableNumber(u"2,5", u',').toDouble(), 2.5);
        QCOMPARE(TableNumber(u"2.5", u',').toDouble(), 2.5);
        // CalcValue reads keyed text through the locale as well, so " - 2,5" is -2.5.
        QCOMPARE(CalcValue(QStringLiteral(" - 2,5")).toNumber().toDouble(), -2.5);
    }

    void calcValue()
    {
        // A default CalcValue is zero as a number and empty as text. A number formats through
        // NumberToText, while a text value keeps its text, trailing point included.
        QVERIFY(CalcValue().toNumber().isZero());
        QCOMPARE(CalcValue().toText(), QString());
        QCOMPARE(CalcValue(dec("2.5")).toText(), QStringLiteral("2.5"));
        QCOMPARE(CalcValue(QStringLiteral(" - 5.")).toNumber().toDouble(), -5.0);
        QCOMPARE(CalcValue(QStringLiteral("8.")).toText(), QStringLiteral("8."));
    }
};

// As in the other test, this supplies main() and the moc code for the Q_OBJECT class declared in
// this .cpp file.
QTEST_GUILESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
