#include "files/CalcFile.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"
#include "engine/Operator.h"
#include "files/CodePage.h"
#include "files/NumberField.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

using R = CalcFileRecord;
constexpr int RecordsPerChunk = 8192;

std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

void appendField(std::string &out, std::string_view bytes)
{
    for (char c : bytes)
        appendCp1252AsUtf8(out, static_cast<unsigned char>(c));
}

size_t characters(std::string_view utf8)
{
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A cell of column 1 or 2 longer than its field loses its outer blanks first
// (reading trims them, and puts column 2's back); a number still too long is
// stored in an equal shorter form. Only other texts are cut.
void writeNumberField(char *out, size_t width, std::string_view utf8, char point)
{
    if (utf8.size() > width) {
        const std::string_view trimmed = trimSpaces(utf8);
        if (characters(trimmed) <= width) {
            writeCp1252Field(out, width, trimmed);
            return;
        }
        if (const auto fitted = fitNumber(utf8, width, point)) {
            writeCp1252Field(out, width, *fitted);
            return;
        }
    }
    writeCp1252Field(out, width, utf8);
}

} // namespace

bool writeCalcFile(const CalcTable &table, QIODevice &device, QString *error)
{
    const QString sep = DecimalSeparator();
    const char point = sep.size() == 1 && sep.at(0).unicode() < 0x80 ? static_cast<char>(sep.at(0).unicode()) : '.';
    const int records = table.Rows() - 1;
    std::string chunk;
    // A chunk of records at a time; a small table needs no more than itself.
    chunk.reserve(static_cast<size_t>(std::clamp(records, 0, RecordsPerChunk)) * CalcFileRecord::Size);
    for (int r = 0; r < records; ++r) {
        const PackedRow &row = table.rowAt(r);
        const size_t at = chunk.size();
        chunk.resize(at + CalcFileRecord::Size);
        char *rec = chunk.data() + at;
        writeCp1252Field(rec + R::DescriptionOffset, R::DescriptionWidth, row.cellUtf8(0));
        writeNumberField(rec + R::NumberOffset, R::NumberWidth, row.cellUtf8(1), point);
        writeNumberField(rec + R::OperatorOffset, R::OperatorWidth, row.cellUtf8(2), point);
        rec[R::LineEndOffset] = R::LineEnd;
        if (chunk.size() >= static_cast<size_t>(RecordsPerChunk) * CalcFileRecord::Size || r == records - 1) {
            if (device.write(chunk.data(), static_cast<qint64>(chunk.size())) != static_cast<qint64>(chunk.size())) {
                if (error)
                    *error = device.errorString();
                return false;
            }
            chunk.clear();
        }
    }
    return true;
}

std::optional<std::vector<PackedRow>> readCalcFile(QIODevice &device, QString *error)
{
    std::vector<PackedRow> rows;
    // Reserve for the records the file says it holds, but never more than a
    // plausible tape up front: a file that lies about its size costs no memory.
    constexpr qint64 MaxReserve = 16 * 1024 * 1024;
    if (!device.isSequential() && device.size() > 0)
        rows.reserve(static_cast<size_t>(std::min(device.size() / CalcFileRecord::Size + 1, MaxReserve)));

    // A chunk of records at a time, or the whole of a smaller file (one byte more
    // to see its end).
    qint64 chunkBytes = qint64(RecordsPerChunk) * CalcFileRecord::Size;
    if (!device.isSequential())
        chunkBytes = std::clamp(device.size() - device.pos() + 1, qint64(CalcFileRecord::Size), chunkBytes);
    std::string buffer(static_cast<size_t>(chunkBytes), '\0');
    size_t filled = 0;
    std::string c0, c1, c2;
    for (;;) {
        const qint64 got = device.read(buffer.data() + filled, static_cast<qint64>(buffer.size() - filled));
        if (got < 0) {
            if (error)
                *error = device.errorString();
            return std::nullopt;
        }
        filled += static_cast<size_t>(got);
        const size_t whole = filled / CalcFileRecord::Size;
        for (size_t k = 0; k < whole; ++k) {
            const std::string_view rec(buffer.data() + k * CalcFileRecord::Size, CalcFileRecord::Size);
            c0.clear();
            c1.clear();
            c2.clear();
            appendField(c0, trimSpaces(rec.substr(R::DescriptionOffset, R::DescriptionWidth)));
            const std::string_view number = trimSpaces(rec.substr(R::NumberOffset, R::NumberWidth));
            if (number == "=")
                c1 = Operators::utf8(Operator::Equals);
            else
                appendField(c1, number);
            c2.push_back(' ');
            appendField(c2, trimSpaces(rec.substr(R::OperatorOffset, R::OperatorWidth)));
            c2.push_back(' ');
            rows.emplace_back().setCellsUtf8(c0, c1, c2);
        }
        // Keep a partial record for the next read.
        const size_t used = whole * CalcFileRecord::Size;
        if (used > 0 && used < filled)
            std::memmove(buffer.data(), buffer.data() + used, filled - used);
        filled -= used;
        if (got == 0)
            break; // the end: whatever is left is shorter than a record
    }
    rows.emplace_back(); // the empty entry row
    return rows;
}
