#include "engine/RowStore.h"

#include <algorithm>
#include <atomic>

RowStore RowStore::share() const
{
    RowStore copy;
    copy.chunks_ = chunks_;
    copy.size_ = size_;
    copy.firstCapacity_ = firstCapacity_;
    return copy;
}

PackedRow *RowStore::own(size_t chunk)
{
    Chunk &c = chunks_[chunk];
    if (c.use_count() != 1) {
        // Another store still reads these rows: this one writes to its own copy.
        const size_t first = chunk << ChunkBits;
        const size_t used = first < size_ ? std::min(capacity(chunk), size_ - first) : 0;
        Chunk mine(new PackedRow[capacity(chunk)]);
        for (size_t i = 0; i < used; ++i)
            mine[i].copyFrom(c[i]);
        c = std::move(mine);
    } else {
        // The other store's last reads happened before it let go of the chunk.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return c.get();
}

PackedRow &RowStore::emplace_back()
{
    const size_t chunk = size_ >> ChunkBits;
    if (chunk == chunks_.size() || !chunks_[chunk]) {
        // The first chunk starts small, for the many short tapes; the others are whole.
        if (chunk == 0)
            firstCapacity_ = FirstRows;
        Chunk fresh(new PackedRow[capacity(chunk)]);
        if (chunk == chunks_.size())
            chunks_.push_back(std::move(fresh));
        else
            chunks_[chunk] = std::move(fresh);
    } else if (chunk == 0 && size_ == firstCapacity_) {
        // The first chunk doubles until it is whole: at most 65,536 rows are moved, once.
        const size_t grown = std::min(ChunkRows, 2 * firstCapacity_);
        Chunk bigger(new PackedRow[grown]);
        if (chunks_[0].use_count() == 1)
            std::move(chunks_[0].get(), chunks_[0].get() + size_, bigger.get());
        else
            for (size_t i = 0; i < size_; ++i)
                bigger[i].copyFrom(chunks_[0][i]);
        chunks_[0] = std::move(bigger);
        firstCapacity_ = grown;
    }
    return (*this)[size_++];
}

void RowStore::resize(size_t rows)
{
    while (size_ < rows)
        emplace_back();
    if (size_ > rows) {
        // Rows past the end are empty, ready for emplace_back. A chunk left with no
        // row is let go of when shared (not copied only to be emptied).
        for (size_t c = chunks_.size(); c-- > 0;) {
            const size_t first = c << ChunkBits;
            if (first >= size_ || !chunks_[c])
                continue;
            const size_t end = std::min(size_, first + capacity(c));
            if (first + (rows > first ? rows - first : 0) >= end)
                break;
            if (rows <= first && chunks_[c].use_count() != 1) {
                chunks_[c].reset();
                continue;
            }
            PackedRow *p = own(c);
            for (size_t i = std::max(rows, first); i < end; ++i)
                p[i - first] = PackedRow(); // frees a long row's block now
        }
        size_ = rows;
    }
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
    for (size_t c = 0; c < chunks_.size(); ++c)
        total += chunks_[c] ? capacity(c) * sizeof(PackedRow) : 0;
    for (size_t i = 0; i < size_; ++i)
        total += (*this)[i].heapBytes();
    return total;
}
