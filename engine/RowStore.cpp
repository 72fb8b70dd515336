#include "engine/RowStore.h"

#include <algorithm>

PackedRow &RowStore::emplace_back()
{
    const size_t chunk = size_ >> ChunkBits;
    if (chunk == chunks_.size()) {
        // The first chunk starts small, for the many short tapes; the others are whole.
        firstCapacity_ = chunk == 0 ? FirstRows : firstCapacity_;
        chunks_.push_back(std::make_unique<PackedRow[]>(chunk == 0 ? FirstRows : ChunkRows));
    } else if (chunk == 0 && size_ == firstCapacity_) {
        // The first chunk doubles until it is whole: at most 65,536 rows are moved, once.
        const size_t grown = std::min(ChunkRows, 2 * firstCapacity_);
        auto bigger = std::make_unique<PackedRow[]>(grown);
        std::move(chunks_[0].get(), chunks_[0].get() + size_, bigger.get());
        chunks_[0] = std::move(bigger);
        firstCapacity_ = grown;
    }
    return (*this)[size_++];
}

void RowStore::resize(size_t rows)
{
    while (size_ < rows)
        emplace_back();
    while (size_ > rows)
        (*this)[--size_] = PackedRow(); // frees a long row's block now
    dropEmptyChunks();
}

void RowStore::erase(size_t i)
{
    // Chunk by chunk: move the rest of the chunk up one, then bring the next
    // chunk's first row into its last place.
    while (i < size_) {
        PackedRow *chunk = chunks_[i >> ChunkBits].get();
        const size_t offset = i & (ChunkRows - 1);
        const size_t chunkEnd = std::min(ChunkRows, size_ - (i - offset)); // rows in use in this chunk
        std::move(chunk + offset + 1, chunk + chunkEnd, chunk + offset);
        const size_t last = (i - offset) + chunkEnd - 1;
        if (last + 1 < size_)
            chunk[chunkEnd - 1] = std::move((*this)[last + 1]);
        i = last + 1;
    }
    (*this)[--size_] = PackedRow();
    dropEmptyChunks();
}

void RowStore::dropEmptyChunks()
{
    // One spare chunk stays, so that a row removed and added again at a chunk's
    // edge does not free and allocate a chunk each time.
    const size_t needed = std::max<size_t>(1, (size_ + ChunkRows - 1) / ChunkRows);
    if (chunks_.size() > needed + 1)
        chunks_.resize(needed + 1);
}

size_t RowStore::bytesUsed() const
{
    size_t total = chunks_.capacity() * sizeof(chunks_[0]);
    if (!chunks_.empty())
        total += (firstCapacity_ + (chunks_.size() - 1) * ChunkRows) * sizeof(PackedRow);
    for (size_t i = 0; i < size_; ++i)
        total += (*this)[i].heapBytes();
    return total;
}
