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
    // Records are written, read and told a chunk at a time.
    static constexpr int RecordsPerChunk = 8192;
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

// Turns records into rows, with the decimal separator of the user's locale.
class RecordReader
{
public:
    // Room for the three cells of a record as UTF-8; column 2 with a blank on each side.
    struct Scratch {
        char c0[3 * CalcFileRecord::DescriptionWidth], c1[3 * CalcFileRecord::NumberWidth],
            c2[3 * CalcFileRecord::OperatorWidth + 2];
        char n1[CalcFileRecord::NumberWidth], n2[CalcFileRecord::OperatorWidth + 2];
    };
    RecordReader();
    // Gives `row` the cells record `rec` reads back as (trimmed, " = " for "=",
    // column 2 with a blank on each side, numbers in the locale's separator).
    void decode(PackedRow &row, const char *rec, Scratch &scratch) const;
    // A record whose cells stand in it as decode() gives them is borrowed where
    // it lies: every byte ASCII, no decimal point of the other kind in columns 1
    // and 2, and column 2's text with a blank on each side within its field (or
    // none, read as two blanks). False, leaving the row alone, for the others.
    bool borrow(PackedRow &row, const char *rec) const;

private:
    char point_, other_;
};

// The decimal separator numbers are written with, and read into.
char filePoint();
