#pragma once
// Numbers live as text everywhere in the calculator; these are the only bridges
// between the texts of the read-out and the table and double arithmetic.

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

// The decimal separator of the user's locale (QLocale's default, so tests can pin
// it); "." where the locale's separator cannot be written to a Calculator File
// (Arabic and Persian use U+066B), as on a system without locale service.
QString DecimalSeparator();
// The locale's group separator; "," where DecimalSeparator gave up the locale's.
QString GroupSeparator();
// The locale of the numbers and dates inside the program's sentences: the user's
// where the program speaks the user's language (or English); otherwise English,
// so that no sentence mixes its words with another script's digits. QLocale's
// default until set.
QLocale TextLocale();
void SetTextLocale(const QLocale &locale);
// The read-out's zero: "0" and the decimal separator (CE, C, New, Open, Clear Table).
QString ZeroReadOut();

// Lenient reading: blanks, tabs and line feeds (not carriage returns) are skipped wherever they stand,
// then sign, digits, "." and digits, exponent (E or D). Stops at the first
// character that does not fit; no numeric start gives 0. Magnitudes past the
// range of a double give an infinity of the right sign.
// `altPoint`, when not null, is accepted as a decimal point besides ".".
double LeadingNumber(QStringView text, QChar altPoint = QChar());

// Strict reading in the locale's format: blanks around the text and between a
// leading sign and the digits, the locale's decimal and group separators, an
// exponent. Anything else (empty, " = ", letters, out of range) is no number.
std::optional<double> TextToNumber(QStringView text);
// The same with the locale's separators given, for bulk work.
std::optional<double> TextToNumber(QStringView text, QStringView point, QStringView group);

// The general form: 15 significant digits, no trailing zeros or separator,
// exponent form ("1E+20", "1.5E-07") below 1E-4 or from 1E15 up; never "-0".
QString NumberToText(double value);
QString NumberToText(double value, QChar separator);
// The same form as UTF-8 bytes written at `out` (NumberTextCapacity bytes), for
// bulk work that must not allocate; returns the length. `exact`, when given, is
// told whether reading the text back gives `value` itself (a recalculation
// then carries the value on instead of reading it again).
constexpr size_t NumberTextCapacity = 64;
size_t NumberToUtf8(double value, std::string_view separatorUtf8, char *out, bool *exact = nullptr);

// Reads a number stored in the table for arithmetic: both "." and the locale's
// separator count as decimal point, so a comma locale keeps its fractions.
double TableNumber(QStringView text, QChar separator);
double TableNumberUtf8(std::string_view text, QChar separator);
