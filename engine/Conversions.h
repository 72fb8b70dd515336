#pragma once
// Numbers live as text everywhere in the calculator; these are the only bridges
// between the texts of the read-out and the table and decimal arithmetic.

#include "engine/Decimal.h"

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
// character that does not fit; no numeric start gives 0. A magnitude past the
// range of a double is read as it stands (Decimal::inRange tells).
// `altPoint`, when not null, is accepted as a decimal point besides ".".
Decimal LeadingNumber(QStringView text, QChar altPoint = QChar());

// Strict reading in the locale's format: blanks around the text and between a
// leading sign and the digits, the locale's decimal and group separators, an
// exponent. Anything else (empty, " = ", letters, past a double's range) is no number.
std::optional<Decimal> TextToNumber(QStringView text);
// The same with the locale's separators given, for bulk work.
std::optional<Decimal> TextToNumber(QStringView text, QStringView point, QStringView group);

// The general form: 15 significant digits (halves rounded away from zero), no
// trailing zeros or separator, exponent form ("1E+20", "1.5E-07") below 1E-4 or
// from 1E15 up; never "-0".
constexpr int NumberDigits = 15;
QString NumberToText(const Decimal &value);
QString NumberToText(const Decimal &value, QChar separator);
// The same form as UTF-8 bytes written at `out` (NumberTextCapacity bytes), for
// bulk work that must not allocate; returns the length.
constexpr size_t NumberTextCapacity = 64;
size_t NumberToUtf8(const Decimal &value, std::string_view separatorUtf8, char *out);

// Reads a number stored in the table for arithmetic: both "." and the locale's
// separator count as decimal point, so a comma locale keeps its fractions.
Decimal TableNumber(QStringView text, QChar separator);
Decimal TableNumberUtf8(std::string_view text, QChar separator);
