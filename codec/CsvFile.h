#pragma once
// The Calculation Table as CSV for a spreadsheet (RFC 4180): a first line of
// the three column names in the user's language, then every row above the
// entry row, each cell as a copy gives it; UTF-8 after a byte-order mark (so
// that a spreadsheet's default import reads every letter right), lines ended by
// CRLF, a field quoted (its quotes doubled) where it holds a comma, a quote or a
// line break. A cell that is no number and begins as a formula would (=, +, -,
// the minus sign, @, a tab or a carriage return) is written after an
// apostrophe, so that no spreadsheet runs it; numbers stay numbers.

class CalcTable;
class QIODevice;

// False when the device refuses the bytes.
bool writeCsv(const CalcTable &table, QIODevice &out);
