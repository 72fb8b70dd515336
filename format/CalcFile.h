#pragma once
// Calculator Files: one 76-byte record per row above the entry row, no header.
//   offset  0, 35 bytes  DescriptionText  column 0
//   offset 35, 20 bytes  NumberText       column 1
//   offset 55, 20 bytes  OperatorText     column 2
//   offset 75,  1 byte   LineEnd          13
// Fields are left-aligned, space-padded, in Windows-1252. A text longer than its
// field is cut, except a number in column 1 or 2: that is stored in an equal,
// shorter form (fitNumber), so it never reads back as another number.
// Reading trims spaces only, turns "=" back into " = " and puts one space on
// each side of column 2; a trailing piece shorter than a record is ignored.

#include "engine/RowStore.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CalcTable;
class QIODevice;

struct CalcFileRecord {
    static constexpr int DescriptionOffset = 0;
    static constexpr int DescriptionWidth = 35;
    static constexpr int NumberOffset = DescriptionOffset + DescriptionWidth; // 35
    static constexpr int NumberWidth = 20;
    static constexpr int OperatorOffset = NumberOffset + NumberWidth; // 55
    static constexpr int OperatorWidth = 20;
    static constexpr int LineEndOffset = OperatorOffset + OperatorWidth; // 75
    static constexpr int Size = LineEndOffset + 1;
    static constexpr char LineEnd = 13;
};

// Writes every row of `table` above the entry row. False, with a reason, when the
// device refuses the bytes.
// A cell that the file holds in another form (a long number shortened, blanks
// trimmed, a character outside the code page): its row, column and whole text.
struct AlteredCell {
    int row, col;
    std::string text;
};
// `altered`, when given, receives every cell that will not read back as it stands.
bool writeCalcFile(const CalcTable &table, QIODevice &device, QString *error = nullptr,
                   std::vector<AlteredCell> *altered = nullptr);

// Told after every chunk read: bytes read so far and the device's size (0 when
// unknown); returns false to stop reading.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads every whole record into rows, followed by the empty entry row. No value,
// with a reason, when the device fails before its end or `progress` stops it.
// The bytes are read whole into memory of the program's own (FileBuffer) and
// turned into rows on two threads; rows borrow the records that read back as
// they stand. Nothing another program does to the file afterwards reaches them.
// `bytes`, when given, receives the file's bytes as read, where they were read
// whole (they stay alive for as long as a row borrows them, or a holder of them).
class FileBuffer;
std::optional<RowStore> readCalcFile(QIODevice &device, QString *error = nullptr, const ReadProgress &progress = {},
                                     std::shared_ptr<const FileBuffer> *bytes = nullptr);
