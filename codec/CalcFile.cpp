#include "codec/CalcFile.h"

#include "codec/CodePage.h"
#include "codec/NumberField.h"
#include "engine/CalcTable.h"
#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Operator.h"

#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using R = CalcFileRecord;
constexpr int RecordsPerChunk = CalcFileRecord::RecordsPerChunk;

std::string_view trimSpaces(std::string_view s)
{
    // Fields are mostly padding: the blanks at the end go eight at a time.
    constexpr uint64_t Blanks = 0x2020202020202020ull;
    while (s.size() >= 8) {
        uint64_t tail;
        std::memcpy(&tail, s.data() + s.size() - 8, 8);
        if (tail != Blanks)
            break;
        s.remove_suffix(8);
    }
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

bool isAscii(std::string_view bytes)
{
    unsigned char any = 0; // no early exit: the loop vectorises
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// A field's code-page bytes as UTF-8: plain ASCII, the usual case, as it stands
// in the record; anything else converted into `out` (room for three bytes a byte).
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

std::string_view fieldAsUtf8(std::string_view bytes, char *out)
{
    if (isAscii(bytes))
        return bytes;
    std::string utf8;
    for (char c : bytes)
        appendCp1252AsUtf8(utf8, static_cast<unsigned char>(c));
    // A view with its length: no terminating null is wanted.
    std::memcpy(out, utf8.data(), utf8.size()); // NOLINT(bugprone-not-null-terminated-result)
    return std::string_view(out, utf8.size());
}

size_t characters(std::string_view utf8)
{
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A cell of column 1 or 2 longer than its field is cut like any text where the
// cut drops only blanks after a number; otherwise it loses its outer blanks
// (reading trims them, and puts column 2's back), and a number still too long is
// stored in an equal shorter form. Only other texts are cut.
void writeNumberField(char *out, size_t width, std::string_view utf8, char point)
{
    if (utf8.size() > width) {
        const auto fitted = fitNumber(utf8, width, point);
        const std::string_view trimmed = trimSpaces(utf8);
        if (fitted && (utf8.compare(0, width, *fitted) == 0 || characters(trimmed) > width)) {
            writeCp1252Field(out, width, *fitted);
            return;
        }
        if (characters(trimmed) <= width) {
            writeCp1252Field(out, width, trimmed);
            return;
        }
    }
    writeCp1252Field(out, width, utf8);
}

using DecodeScratch = RecordReader::Scratch;
using RecordCells = std::array<std::string_view, 3>;

// A number written where the other of "." and "," is the decimal separator (a
// file saved in another locale) is the same number: read with this locale's
// separator. Cells this program writes never hold group separators, so a single
// separator of the other kind can only be that number's decimal point.
template <size_t Room> std::string_view inLocale(std::string_view cell, char point, char (&out)[Room])
{
    const char other = point == ',' ? '.' : ',';
    if (cell.size() > Room)
        return cell;
    size_t at = std::string_view::npos;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == point || (cell[i] == other && at != std::string_view::npos))
            return cell;
        if (cell[i] == other)
            at = i;
    }
    if (at == std::string_view::npos)
        return cell;
    std::memcpy(out, cell.data(), cell.size());
    out[at] = point;
    const QString text = QString::fromLatin1(out, static_cast<qsizetype>(cell.size()));
    if (!TextToNumber(text, QString(QLatin1Char(point)), QString()))
        return cell;
    return std::string_view(out, cell.size());
}

// The cells a record reads back as, numbers with `point` as their separator.
RecordCells decodeRecord(std::string_view rec, DecodeScratch &scratch, char point)
{
    char *c0 = scratch.c0, *c1 = scratch.c1, *c2 = scratch.c2;
    // A description holds no control characters (a tab would move a copy's or a
    // CSV's columns): each is read as a blank, before the blanks around it go.
    std::string_view description = rec.substr(R::DescriptionOffset, R::DescriptionWidth);
    if (std::any_of(description.begin(), description.end(), isControl)) {
        std::replace_copy_if(description.begin(), description.end(), c0, isControl, ' ');
        description = std::string_view(c0, description.size());
    }
    const std::string_view cell0 = fieldAsUtf8(trimSpaces(description), c0);
    const std::string_view number = trimSpaces(rec.substr(R::NumberOffset, R::NumberWidth));
    const std::string_view cell1 =
        number == "=" ? Operators::utf8(Operator::Equals) : inLocale(fieldAsUtf8(number, c1), point, scratch.n1);
    // Column 2 is its text with one blank on each side: where the record has
    // those blanks around an ASCII text, the cell is read where it stands.
    const std::string_view field2 = rec.substr(R::OperatorOffset, R::OperatorWidth);
    const std::string_view op = trimSpaces(field2);
    std::string_view cell2;
    if (isAscii(op) && op.data() > field2.data() && op.data() + op.size() < field2.data() + field2.size()) {
        cell2 = std::string_view(op.data() - 1, op.size() + 2);
    } else {
        c2[0] = ' ';
        const std::string_view inner = fieldAsUtf8(op, c2 + 1);
        if (inner.data() != c2 + 1)
            std::memcpy(c2 + 1, inner.data(), inner.size());
        c2[inner.size() + 1] = ' ';
        cell2 = std::string_view(c2, inner.size() + 2);
    }
    return {cell0, cell1, inLocale(cell2, point, scratch.n2)};
}

} // namespace

RecordReader::RecordReader() : point_(filePoint()), other_(point_ == ',' ? '.' : ',') {}

void RecordReader::decode(PackedRow &row, const char *rec, Scratch &scratch) const
{
    const RecordCells cells = decodeRecord(std::string_view(rec, CalcFileRecord::Size), scratch, point_);
    row.setCellsUtf8(cells[0], cells[1], cells[2]);
}

bool RecordReader::borrow(PackedRow &row, const char *rec) const
{
    const char other = other_;
    unsigned char high = 0, others = 0; // no early exits: the loops vectorise
    for (int i = 0; i < R::LineEndOffset; ++i)
        high |= static_cast<unsigned char>(rec[i]);
    for (int i = R::DescriptionOffset; i < R::DescriptionOffset + R::DescriptionWidth; ++i)
        others |= static_cast<unsigned char>(rec[i]) < 0x20 || rec[i] == 0x7F; // read as blanks by decode
    for (int i = R::NumberOffset; i < R::LineEndOffset; ++i)
        others |= rec[i] == other;
    if ((high & 0x80) || others)
        return false;
    const auto cell = [rec](std::string_view v) {
        return PackedRow::BorrowedCell{static_cast<uint8_t>(v.data() - rec), static_cast<uint8_t>(v.size())};
    };
    const std::string_view field2(rec + R::OperatorOffset, R::OperatorWidth);
    const std::string_view op = trimSpaces(field2);
    PackedRow::BorrowedCell c2;
    if (op.empty())
        c2 = {R::OperatorOffset, 2};
    else if (op.data() > field2.data() && op.data() + op.size() < field2.data() + field2.size())
        c2 = cell(std::string_view(op.data() - 1, op.size() + 2));
    else
        return false;
    const std::string_view number = trimSpaces(std::string_view(rec + R::NumberOffset, R::NumberWidth));
    row.borrow(rec, cell(trimSpaces(std::string_view(rec, R::DescriptionWidth))), cell(number), c2, number == "=");
    return true;
}

namespace {

// Whether a record written from these cells reads back as them, seen without
// decoding it: printable ASCII cells that fit their fields verbatim, in the form
// reading gives (no outer blanks, column 2 with one on each side, no decimal
// point of the other kind). Anything else is decoded.
bool readsBackVerbatim(const std::array<std::string_view, 3> &cells, char point)
{
    const char other = point == ',' ? '.' : ',';
    const auto plain = [other](std::string_view v, size_t width, bool number) {
        if (v.size() > width)
            return false;
        for (const char c : v)
            if (c < 0x20 || c > 0x7E || (number && c == other))
                return false;
        return true;
    };
    const auto inner = [](std::string_view v) { return v.empty() || (v.front() != ' ' && v.back() != ' '); };
    const std::string_view c0 = cells[0], c1 = cells[1], c2 = cells[2];
    if (!plain(c0, R::DescriptionWidth, false) || !inner(c0))
        return false;
    if (!plain(c1, R::NumberWidth, true) || !(c1 == Operators::utf8(Operator::Equals) || (inner(c1) && c1 != "=")))
        return false;
    return plain(c2, R::OperatorWidth, true) && c2.size() >= 2 && c2.front() == ' ' && c2.back() == ' ' &&
           (c2.size() == 2 || inner(c2.substr(1, c2.size() - 2)));
}

} // namespace

// A description the window takes fills its field exactly.
static_assert(R::DescriptionWidth == Calculator::DescriptionMaxLength);

// The decimal separator numbers are written with, and read into.
char filePoint()
{
    const QString sep = DecimalSeparator();
    return sep.size() == 1 && sep.at(0).unicode() < 0x80 ? static_cast<char>(sep.at(0).unicode()) : '.';
}

bool writeCalcFile(const CalcTable &table, QIODevice &device, QString *error, std::vector<AlteredCell> *altered)
{
    DecodeScratch scratch;
    const char point = filePoint();
    const int records = table.entryRow();
    std::string chunk;
    // A chunk of records at a time; a small table needs no more than itself.
    chunk.reserve(static_cast<size_t>(std::clamp(records, 0, RecordsPerChunk)) * CalcFileRecord::Size);
    for (int r = 0; r < records; ++r) {
        if (r + PackedRow::PrefetchAhead < records)
            table.rowAt(r + PackedRow::PrefetchAhead).prefetch();
        const std::array<std::string_view, 3> cells = table.rowAt(r).cellsUtf8();
        const size_t at = chunk.size();
        chunk.resize(at + CalcFileRecord::Size);
        char *rec = chunk.data() + at;
        writeCp1252Field(rec + R::DescriptionOffset, R::DescriptionWidth, cells[0]);
        writeNumberField(rec + R::NumberOffset, R::NumberWidth, cells[1], point);
        writeNumberField(rec + R::OperatorOffset, R::OperatorWidth, cells[2], point);
        rec[R::LineEndOffset] = R::LineEnd;
        if (altered && !readsBackVerbatim(cells, point)) {
            // What the file will give back where that is not the cell itself.
            const RecordCells back = decodeRecord(std::string_view(rec, CalcFileRecord::Size), scratch, point);
            for (size_t c = 0; c < cells.size(); ++c)
                if (back[c] != cells[c])
                    altered->push_back({r, int(c), std::string(cells[c])});
        }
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
