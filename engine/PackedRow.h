#pragma once
// One row of the Calculation Table in 16 bytes: the three cell texts packed as
// UTF-8 (length of cell 0, cell 0, length of cell 1, cell 1, cell 2). Rows as the
// keypad writes them ("", "5.", " + ") fit inline; longer ones hold one exact
// heap block. This keeps a tape of a million rows in a few tens of megabytes.

#include <QString>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

class PackedRow
{
public:
    static constexpr int Columns = 3;

    PackedRow() noexcept { reset(); }
    ~PackedRow();
    PackedRow(PackedRow &&other) noexcept;
    PackedRow &operator=(PackedRow &&other) noexcept;
    PackedRow(const PackedRow &) = delete;
    PackedRow &operator=(const PackedRow &) = delete;

    // A copy of another row (rows are not copied by accident: only this way).
    void copyFrom(const PackedRow &other);
    // Takes the other row's cells (moves them), with bytes of its own where the
    // other row borrows them.
    void takeOwned(PackedRow &other);
    // Rows may move as bytes (memmove): a row whose bytes were moved away is
    // then let go of with forget(), which frees nothing.
    void forget() noexcept { reset(); }

    QString cell(int col) const;
    // False when the cell already held this text (nothing was written).
    bool setCell(int col, const QString &text);

    // The cells as UTF-8, for readers and writers that convert whole files.
    std::string_view cellUtf8(int col) const;
    void setCellsUtf8(std::string_view c0, std::string_view c1, std::string_view c2);
    // One cell as UTF-8, the others kept; false when it held this text already.
    bool setCellUtf8(int col, std::string_view utf8);
    // All three cells at once (one walk over the row's bytes).
    std::array<std::string_view, Columns> cellsUtf8() const;

    // Bytes this row holds outside the table's own array, or borrows (for memory
    // accounting).
    size_t heapBytes() const;

    // A row whose cells stand in bytes that outlive it (a record of a file read
    // whole): nothing is copied. Each cell is an offset into `base` and a size,
    // all within its first 255 bytes; `equalsNumber` makes column 1 read as the
    // equals operator's text instead. Writing to the row gives it bytes of its own.
    struct BorrowedCell {
        uint8_t offset, size;
    };
    void borrow(const char *base, BorrowedCell c0, BorrowedCell c1, BorrowedCell c2, bool equalsNumber)
    {
        release();
        std::memcpy(raw, &base, sizeof base);
        const uint8_t cells[] = {c0.offset, c0.size, c1.offset, c1.size, c2.offset, c2.size};
        std::memcpy(raw + 8, cells, sizeof cells);
        raw[14] = equalsNumber ? 1 : 0;
        raw[15] = static_cast<char>(BorrowTag);
    }
    bool borrowed() const { return tag() == BorrowTag; }

    // Asks the processor for the row's outside bytes ahead of their reading: a
    // walk over millions of rows waits on memory otherwise, not on its work.
    void prefetch() const
    {
        if (tag() == HeapTag) {
            __builtin_prefetch(heapPtr());
        } else if (tag() == BorrowTag) { // the cells' bytes lie on up to three lines
            const char *p = heapPtr();
            __builtin_prefetch(p);
            __builtin_prefetch(p + 64);
            __builtin_prefetch(p + uint8_t(raw[12]) + uint8_t(raw[13]));
        }
    }
    // The same for a walk that reads only cell 0.
    void prefetchFirstCell() const
    {
        if (tag() == HeapTag)
            __builtin_prefetch(heapPtr());
        else if (tag() == BorrowTag && raw[9] != 0)
            __builtin_prefetch(heapPtr() + uint8_t(raw[8]));
    }
    // How far ahead of the row being read such a walk asks.
    static constexpr int PrefetchAhead = 16;

private:
    static constexpr uint8_t HeapTag = 0xFF;
    static constexpr uint8_t BorrowTag = 0xFE;
    static constexpr size_t InlineCapacity = 15;
    // Inline, a result row: column 1 is the equals operator's text and is not
    // stored; bytes 0..14 hold the length of cell 0, cell 0 and cell 2, byte 15
    // ResultTag and their length (a result row as a recalculation writes it fits).
    static constexpr uint8_t ResultTag = 0x40;
    static constexpr uint8_t InlineSizeMask = 0x0F;

    struct Span {
        const char *data;
        size_t size;
    };
    std::array<Span, Columns> split() const;
    const char *bytes() const;
    size_t byteSize() const;
    void assign(const char *data, size_t size);
    void release() noexcept
    {
        if (tag() == HeapTag)
            std::free(heapPtr());
    }

    // Inline: bytes 0..14 hold the packed cells, byte 15 their length.
    // Heap: bytes 0..7 a pointer, 8..11 the block size, byte 15 HeapTag.
    // Borrowed: bytes 0..7 a pointer, 8..13 offset and size of each cell, byte 14
    // 1 where column 1 is the equals operator, byte 15 BorrowTag.
    uint8_t tag() const { return static_cast<uint8_t>(raw[15]); }
    char *heapPtr() const
    {
        char *p;
        std::memcpy(&p, raw, sizeof p);
        return p;
    }
    uint32_t heapSize() const;
    void reset() noexcept
    {
        // Two zero lengths and an empty third cell.
        std::memset(raw, 0, sizeof raw);
        raw[15] = 2;
    }

    alignas(8) char raw[16];
};
