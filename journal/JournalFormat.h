#pragma once
// The recovery journal's file: the magic line, then units, one per command of the
// user's. A unit is records (each u32 length of type + payload, u8 type, payload;
// numbers little-endian, texts as u32 length + UTF-8) closed by an End record
// that holds the state the screen showed after the command and, last, a CRC-32
// of every byte of the unit. A reader applies whole units only: what it gives
// back was on the screen, or it says that part is missing.
//
// The first unit begins the table: empty, a snapshot of its rows, or a copy (in
// the journal's folder) of the Calculator File it equals, with the copy's stamp
// to prove it unchanged.

#include "engine/KeypadState.h"
#include "engine/RowStore.h"
#include "io/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

namespace JournalFormat {

extern const QByteArray Magic;
enum Type : quint8 { Begin = 1, Cell = 2, Rows = 3, Remove = 4, SnapshotRows = 5, End = 6, Insert = 7, Cells = 8 };
enum BaseKind : quint8 { LinkedBase = 1, SnapshotBase = 2 };

quint32 crc32(quint32 crc, const char *data, size_t size);

// The state after a command: what the End record holds.
struct State {
    QString readOut, description, fileName;
    std::optional<FileStamp> fileStamp; // of the file named, as last opened or saved
    int row = 0, col = 0;
    KeypadState keys;
    quint32 rows = 0;
    qint64 time = 0; // milliseconds since the epoch
    bool operator==(const State &o) const
    {
        return readOut == o.readOut && description == o.description && fileName == o.fileName &&
               fileStamp == o.fileStamp && row == o.row && col == o.col && keys == o.keys && rows == o.rows;
    }
};

// The copy of the file the journal begins with.
struct LinkedFile {
    QString name; // in the journal's folder
    FileStamp stamp;
    std::optional<quint64> check; // checkBytes of all its bytes (journals of before had none)
    bool operator==(const LinkedFile &o) const { return name == o.name && stamp == o.stamp && check == o.check; }
};

// The check a linked copy carries: XXH3 (64 bits) of its bytes.
quint64 checkBytes(const char *data, size_t size);

void appendCell(QByteArray &out, quint32 row, quint8 col, std::string_view utf8);
// Cells written one after another down the table (a recalculation's millions)
// go into one Cells record while nothing else comes between them and no row goes
// back up: its first row, then for each cell the step from the last cell's row
// times four plus the column, the text's length (both as 7-bit groups, the last
// without its high bit) and the text. `run` remembers the record left open.
struct CellRun {
    qsizetype start = -1, end = -1; // the open record's place in `out`
    quint32 row = 0;
};
void appendCell(QByteArray &out, CellRun &run, quint32 row, quint8 col, std::string_view utf8);
void appendRows(QByteArray &out, quint32 rows);
void appendRemove(QByteArray &out, quint32 first, quint32 count);
// Empty rows put in before row `first` (their cells follow as Cell records).
void appendInsert(QByteArray &out, quint32 first, quint32 count);
void appendBegin(QByteArray &out, BaseKind kind, const LinkedFile *link, quint32 snapshotRows);
// Rows [first, first + count) of `rows` as one record.
void appendSnapshotRows(QByteArray &out, const RowStore &rows, size_t first, size_t count);
// The End record, its CRC left for sealUnit.
void appendEnd(QByteArray &out, const State &state);
// Writes the CRC into a unit that ends with an End record: over `crc` (the unit's
// bytes written before `unit`) and every byte of `unit` before the CRC.
void sealUnit(QByteArray &unit, quint32 crc);

// What a journal's bytes hold.
struct Image {
    bool ours = false;            // begins with the magic line, or is cut inside it
    int units = 0;                // whole commands
    bool torn = false;            // bytes after the last whole command
    bool damaged = false;         // bytes after the last whole command that are no command cut short, or
                                  // a whole command that could not be applied
    State state;                  // after the last whole command
    std::optional<RowStore> rows; // when rebuilt
    QString problem;              // why the rows could not be rebuilt
};

// The file a journal's first command begins with, where it begins with one (the
// caller reads it and hands its rows to read()).
std::optional<LinkedFile> linkedFile(const char *data, size_t size);
// That file's rows as the caller read them; none, with `problem` said, when it is
// gone, unreadable or not as it was.
struct Base {
    LinkedFile link;
    std::optional<RowStore> rows;
    QString problem;
};

// Reads a journal; with `rebuild`, the table too (else only what the question
// needs), beginning with `base` where the journal begins with the file it names.
// Never crashes, hangs or allocates beyond what the bytes describe.
Image read(const char *data, size_t size, bool rebuild, Base *base = nullptr);

} // namespace JournalFormat
