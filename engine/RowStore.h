#pragma once
// The rows of a table in fixed chunks of 65,536 rows, so that appending a row
// never moves the rows already there: a keystroke on a tape of ten million rows
// costs what it costs on a tape of ten (a single vector would now and then copy
// the whole tape to grow). Indexing is a shift and a mask.

#include "engine/PackedRow.h"

#include <memory>
#include <vector>

class RowStore
{
public:
    static constexpr size_t ChunkBits = 16;
    static constexpr size_t ChunkRows = size_t(1) << ChunkBits;
    static constexpr size_t FirstRows = 64;

    RowStore() = default;
    RowStore(RowStore &&) noexcept = default;
    RowStore &operator=(RowStore &&) noexcept = default;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    PackedRow &operator[](size_t i) { return chunks_[i >> ChunkBits][i & (ChunkRows - 1)]; }
    const PackedRow &operator[](size_t i) const { return chunks_[i >> ChunkBits][i & (ChunkRows - 1)]; }
    const PackedRow &at(size_t i) const { return (*this)[i]; }

    // Appends an empty row and returns it.
    PackedRow &emplace_back();
    // Grows with empty rows or drops rows from the end.
    void resize(size_t rows);
    // Removes one row; the rows below move up.
    void erase(size_t i) { erase(i, 1); }
    // Removes `count` rows from row `first` on, moving the rows below up once.
    void erase(size_t first, size_t count);

    // Memory held by the chunks and the rows' own blocks.
    size_t bytesUsed() const;

private:
    void dropEmptyChunks();

    std::vector<std::unique_ptr<PackedRow[]>> chunks_;
    size_t size_ = 0;
    size_t firstCapacity_ = 0; // the first chunk grows; the others hold ChunkRows
};
