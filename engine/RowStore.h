#pragma once
// The rows of a table in fixed chunks of 65,536 rows, so that appending a row
// never moves the rows already there: a keystroke on a tape of ten million rows
// costs what it costs on a tape of ten (a single vector would now and then copy
// the whole tape to grow). Indexing is a shift and a mask.
//
// Chunks are shared copy-on-write: share() gives another store of the same rows
// for the cost of the chunk pointers, and the first write to a shared chunk
// copies that chunk alone. A snapshot for the recovery journal's writer thread,
// or a step to take back, keeps the table as it was without copying it. A store
// may be read on one thread while its shares are written on another.

#include "engine/PackedRow.h"

#include <functional>
#include <memory>
#include <vector>

class RowStore
{
public:
    static constexpr size_t ChunkBits = 16;
    static constexpr size_t ChunkRows = size_t(1) << ChunkBits;
    static constexpr size_t FirstRows = 64;

    RowStore() = default;
    ~RowStore();
    // What a store is moved from is an empty store.
    RowStore(RowStore &&other) noexcept;
    RowStore &operator=(RowStore &&other) noexcept;

    // The same rows, sharing every chunk until one side writes to it.
    RowStore share() const;

    // A store of `count` rows made a chunk at a time, on this thread and one
    // more: `fill(rows, first, n)` writes the store's rows first..first+n-1
    // (rows[0..n-1], empty until then). Its returning false stops the making:
    // the store comes back empty.
    using ChunkFill = std::function<bool(PackedRow *rows, size_t first, size_t n)>;
    static RowStore build(size_t count, const ChunkFill &fill);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // Writing through this copies a shared chunk first.
    PackedRow &operator[](size_t i) { return own(i >> ChunkBits)[i & (ChunkRows - 1)]; }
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

    // Takes out the rows from `keep` on and returns them: a few are moved one by
    // one; many go as whole chunks (the chunk that also holds kept rows is
    // shared), without moving a row. `base` receives the row of the whole table
    // that is row 0 of what is returned.
    RowStore cutTail(size_t keep, size_t &base);
    // Puts back what cutTail took (this store has `keep` rows again, as then).
    void pasteTail(RowStore &&tail, size_t base);
    // Takes out `count` rows from `first` on (the rows below move up) and returns them.
    RowStore extract(size_t first, size_t count);
    // Puts `rows` in before row `first` (the rows from there move down).
    void insert(size_t first, RowStore &&rows);

    // Memory held by the chunks and the rows' own blocks (or the bytes borrowed);
    // beyond ExactRows rows, estimated from SampledRows of them.
    size_t bytesUsed() const;
    static constexpr size_t ExactRows = size_t(1) << 20, SampledRows = size_t(1) << 16;

    // Bytes that borrowed rows (PackedRow::borrow) of this store stand in: kept
    // alive for as long as this store, or any store its rows go to (a share, a
    // cut of whole chunks, a store they are put into). Rows cut or taken out a
    // few at a time go with bytes of their own.
    void keepAlive(std::shared_ptr<const void> bytes);
    // A store of few rows lets go of the bytes kept alive once none of its rows
    // borrows any (a table emptied, or its last borrowed rows written over);
    // a bigger one keeps them, rather than look through its rows.
    void letGoOfUnborrowed();
    // Hands the memory of rows let go of back to the system (the allocator keeps
    // it otherwise): after a command that dropped a table of millions of rows.
    static void giveBackFreedMemory();
    // The allocator's thresholds for a program of big tables, set once by its
    // main() (a process-wide setting, never by a library): blocks of 256 KB and
    // more are mapped and unmapped on their own, and the heap gives back what
    // passes 1 MB. Memory let go of goes back either way (giveBackFreedMemory
    // does it); the gain is speed: printing 100,000 rows takes 490 ms of CPU
    // with it and 600 ms without, the engine's buffers no longer trimmed and
    // grown again page after page.
    static void tuneAllocator();
    // Lets go of `doomed` (rows, or what holds them) on a thread of its own, then
    // gives the memory back: freeing millions of rows takes longer than the
    // command that dropped them should.
    static void letGoOfInBackground(std::shared_ptr<void> doomed);
    // Until what was handed over is gone (for measuring).
    static void waitForLetGo();

private:
    static constexpr size_t SmallCut = 256; // rows a cut moves one by one
    using Chunk = std::shared_ptr<PackedRow[]>;
    size_t capacity(size_t chunk) const { return chunk == 0 ? firstCapacity_ : ChunkRows; }
    PackedRow *own(size_t chunk);
    // Moves `count` rows from row `from` to row `to` as bytes; the places left
    // behind hold copies of the bytes, to be forgotten or overwritten.
    void moveRows(size_t to, size_t from, size_t count);
    void dropEmptyChunks();
    void keepAliveAll(const RowStore &from);

    std::vector<Chunk> chunks_;
    std::vector<std::shared_ptr<const void>> kept_;
    size_t size_ = 0;
    size_t firstCapacity_ = 0; // the first chunk grows; the others hold ChunkRows
};
