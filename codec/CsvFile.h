#pragma once
// The Calculation Table as CSV for a spreadsheet (RFC 4180): a first line of
// the three column names in the user's language, then every row above the
// entry row, each cell as a copy gives it; UTF-8 without a byte-order mark,
// lines ended by CRLF, a field quoted (its quotes doubled) where it holds a
// comma, a quote or a line break.

class CalcTable;
class QIODevice;

// False when the device refuses the bytes.
bool writeCsv(const CalcTable &table, QIODevice &out);
