/*
 * Packs a table row of three UTF-8 cells into 16 bytes, whose last byte is a tag. Short rows sit
 * inline. A result row (" = " in column 1) sits inline as a length byte, column 0, then column 2.
 * Longer rows go to a malloc'd block whose pointer fills bytes 0..7 and whose size fills bytes
 * 8..11. Borrowed rows point at bytes they do not own, with an offset and length byte per cell.
 * Outside the result form, the bytes are a length and column 0, a length and column 1, then column
 * 2 up to the end. Every writer packs into its own buffer before releasing the old bytes.
 */
#include "engine/PackedRow.h"

#include "engine/Operator.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// Reads a length in 7-bit groups, lowest first; a set high bit means more follow. For example,
// 0xAC 0x02 gives 0x2C + (2 << 7) = 300. `p` is left past the length, and if the bytes run out,
// what was gathered so far is returned.
size_t getLength(const char *&p, const char *end)
{
    size_t n = 0;
    int shift = 0;
    while (p < end) {
        const auto b = static_cast<unsigned char>(*p++);
        n |= static_cast<size_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            break;
        shift += 7;
    }
    return n;
}

} // namespace

// `memcpy` reads the 32-bit size from an offset that may not be aligned.
uint32_t PackedRow::heapSize() const
{
    uint32_t n;
    std::memcpy(&n, raw + 8, sizeof n);
    return n;
}

PackedRow::~PackedRow() { release(); }

// Takes the 16 bytes as they are, then resets `other`, which would otherwise still refer to the
// same block.
PackedRow::PackedRow(PackedRow &&other) noexcept
{
    std::memcpy(raw, other.raw, sizeof raw);
    other.reset();
}

PackedRow &PackedRow::operator=(PackedRow &&other) noexcept
{
    if (this != &other) {
        release();
        std::memcpy(raw, other.raw, sizeof raw);
        other.reset();
    }
    return *this;
}

const char *PackedRow::bytes() const { return tag() == HeapTag ? heapPtr() : raw; }

size_t PackedRow::byteSize() const { return tag() == HeapTag ? heapSize() : size_t(tag() & InlineSizeMask); }

size_t PackedRow::heapBytes() const
{
    // The borrowed extent is the largest offset plus length over the three cells. Each is one
    // byte, so the result is at most 510.
    if (tag() == BorrowTag) // up to the end of its last cell
        return std::max({uint8_t(raw[8]) + uint8_t(raw[9]), uint8_t(raw[10]) + uint8_t(raw[11]),
                         uint8_t(raw[12]) + uint8_t(raw[13])});
    return tag() == HeapTag ? heapSize() : 0;
}

// A borrowed row with byte 14 set, and every result row, gives column 1 as the static " = " text
// rather than bytes of the row.
std::array<PackedRow::Span, PackedRow::Columns> PackedRow::split() const
{
    if (tag() == BorrowTag) {
        const char *base = heapPtr();
        const auto at = [&](int c) { return Span{base + uint8_t(raw[8 + 2 * c]), uint8_t(raw[9 + 2 * c])}; };
        const std::string_view equals = Operators::utf8(Operator::Equals);
        return {at(0), raw[14] ? Span{equals.data(), equals.size()} : at(1), at(2)};
    }
    // Column 2 fills what the length byte and column 0 leave. For example, with "ab" and "12", n =
    // 5 and raw[0] = 2, so column 2 is 5 - 1 - 2 = 2 bytes.
    if ((tag() & ~InlineSizeMask) == ResultTag) {
        const size_t n = tag() & InlineSizeMask, first = uint8_t(raw[0]);
        const std::string_view equals = Operators::utf8(Operator::Equals);
        return {Span{raw + 1, first}, Span{equals.data(), equals.size()}, Span{raw + 1 + first, n - 1 - first}};
    }
    const char *p = bytes();
    const char *end = p + byteSize();
    std::array<Span, Columns> cells{};
    // Each length is clamped to the bytes left, so a bad length cannot reach past the end. The
    // last cell takes whatever remains.
    for (int c = 0; c < Columns - 1; ++c) {
        size_t n = getLength(p, end);
        n = std::min(n, static_cast<size_t>(end - p));
        cells[static_cast<size_t>(c)] = {p, n};
        p += n;
    }
    cells[Columns - 1] = {p, static_cast<size_t>(end - p)};
    return cells;
}

QString PackedRow::cell(int col) const
{
    const Span s = split()[static_cast<size_t>(col)];
    // An empty cell gives a null QString.
    return s.size == 0 ? QString() : QString::fromUtf8(s.data, static_cast<qsizetype>(s.size));
}

void PackedRow::copyFrom(const PackedRow &other)
{
    if (this == &other)
        return;
    // Borrowed and inline result rows are copied byte for byte, so a borrowed copy points at the
    // same outside bytes. Every other row goes through `assign`, which gives a heap row a block of
    // its own.
    if (other.tag() == BorrowTag || (other.tag() & ~InlineSizeMask) == ResultTag) {
        release();
        std::memcpy(raw, other.raw, sizeof raw);
        return;
    }
    assign(other.bytes(), other.byteSize());
}

// A borrowed row is repacked from its cells into storage this row owns; any other row is simply
// moved.
void PackedRow::takeOwned(PackedRow &other)
{
    if (other.tag() != BorrowTag) {
        *this = std::move(other);
        return;
    }
    const auto cells = other.cellsUtf8();
    setCellsUtf8(cells[0], cells[1], cells[2]);
    other.reset();
}

bool PackedRow::setCell(int col, const QString &text)
{
    // Short ASCII texts (numbers, operators) are converted on the stack.
    char small[64];
    QByteArray big;
    std::string_view utf8;
    // Texts of up to 64 characters, all below 0x80, are converted one byte per character; any
    // other text goes through `toUtf8`.
    bool ascii = text.size() <= qsizetype(sizeof small);
    for (qsizetype i = 0; ascii && i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        ascii = u < 0x80;
        small[i] = static_cast<char>(u);
    }
    if (ascii) {
        utf8 = std::string_view(small, static_cast<size_t>(text.size()));
    } else {
        big = text.toUtf8();
        utf8 = std::string_view(big.constData(), static_cast<size_t>(big.size()));
    }
    const auto cells = split();
    const Span &old = cells[static_cast<size_t>(col)];
    // Returns false when the cell already holds this text. The empty test keeps `memcmp` off data
    // that may be null.
    if (old.size == utf8.size() && (utf8.empty() || std::memcmp(old.data, utf8.data(), utf8.size()) == 0))
        return false;
    std::string_view parts[Columns];
    for (int c = 0; c < Columns; ++c)
        parts[c] =
            c == col ? utf8 : std::string_view(cells[static_cast<size_t>(c)].data, cells[static_cast<size_t>(c)].size);
    // The parts may point into this row's own bytes: pack them before replacing them.
    setCellsUtf8(parts[0], parts[1], parts[2]);
    return true;
}

bool PackedRow::setCellUtf8(int col, std::string_view utf8)
{
    std::array<std::string_view, Columns> parts = cellsUtf8();
    if (parts[static_cast<size_t>(col)] == utf8)
        return false;
    parts[static_cast<size_t>(col)] = utf8;
    setCellsUtf8(parts[0], parts[1], parts[2]); // packed into a buffer of its own before the row is written
    return true;
}

std::array<std::string_view, PackedRow::Columns> PackedRow::cellsUtf8() const
{
    const auto cells = split();
    return {std::string_view(cells[0].data, cells[0].size), std::string_view(cells[1].data, cells[1].size),
            std::string_view(cells[2].data, cells[2].size)};
}

std::string_view PackedRow::cellUtf8(int col) const
{
    if (col == 0 && tag() == BorrowTag)
        return std::string_view(heapPtr() + uint8_t(raw[8]), uint8_t(raw[9]));
    if (col == 0) { // the description, first in the bytes: no need to walk the others
        const char *p = bytes();
        const char *end = p + byteSize();
        const size_t n = std::min(getLength(p, end), static_cast<size_t>(end - p));
        return std::string_view(p, n);
    }
    const Span s = split()[static_cast<size_t>(col)];
    return std::string_view(s.data, s.size);
}

void PackedRow::setCellsUtf8(std::string_view c0, std::string_view c1, std::string_view c2)
{
    // A result row (" = " in column 1) keeps inline what would just miss otherwise.
    if (c1 == Operators::utf8(Operator::Equals) && 1 + c0.size() + c2.size() <= InlineCapacity) {
        char packed[InlineCapacity];
        packed[0] = static_cast<char>(c0.size());
        if (!c0.empty())
            std::memcpy(packed + 1, c0.data(), c0.size());
        if (!c2.empty())
            std::memcpy(packed + 1 + c0.size(), c2.data(), c2.size());
        const size_t n = 1 + c0.size() + c2.size();
        release();
        std::memset(raw, 0, sizeof raw);
        std::memcpy(raw, packed, n);
        raw[15] = static_cast<char>(ResultTag | n);
        return;
    }
    // Rows as files hold them are packed on the stack; only longer ones go through a buffer.
    char small[512];
    // Each of the two lengths takes at most 10 bytes for a 64-bit size, hence the 20.
    const size_t worst = c0.size() + c1.size() + c2.size() + 20;
    std::string big;
    char *out = small;
    if (worst > sizeof small) {
        big.resize(worst);
        out = big.data();
    }
    char *p = out;
    const auto putLen = [&p](size_t n) {
        while (n >= 0x80) {
            *p++ = static_cast<char>((n & 0x7F) | 0x80);
            n >>= 7;
        }
        *p++ = static_cast<char>(n);
    };
    const auto put = [&p](std::string_view v) {
        if (!v.empty())
            std::memcpy(p, v.data(), v.size());
        p += v.size();
    };
    putLen(c0.size());
    put(c0);
    putLen(c1.size());
    put(c1);
    // Column 2 has no length: it runs to the end of the bytes.
    put(c2);
    assign(out, static_cast<size_t>(p - out));
}

// `data` may point into this row's own bytes, so it is copied before `release` and the clearing of
// `raw`. On the heap path, the block is filled before `release`, so a failed `malloc` throws and
// leaves the row as it was.
void PackedRow::assign(const char *data, size_t size)
{
    if (size <= InlineCapacity) {
        char copy[InlineCapacity];
        std::memcpy(copy, data, size);
        release();
        std::memset(raw, 0, sizeof raw);
        std::memcpy(raw, copy, size);
        raw[15] = static_cast<char>(size);
        return;
    }
    char *block = static_cast<char *>(std::malloc(size));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block, data, size);
    release();
    // The size is stored in 32 bits, which `heapSize` reads back.
    const auto size32 = static_cast<uint32_t>(size);
    std::memset(raw, 0, sizeof raw);
    std::memcpy(raw, &block, sizeof block);
    std::memcpy(raw + 8, &size32, sizeof size32);
    raw[15] = static_cast<char>(HeapTag);
}
