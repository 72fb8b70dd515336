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

void RowStore::erase(size_t first, size_t count)
{
    count = std::min(count, size_ - std::min(first, size_));
    if (count == 0)
        return;
    for (size_t i = first; i + count < size_; ++i)
        (*this)[i] = std::move((*this)[i + count]);
    resize(size_ - count);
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
