#include "engine/RowStore.h"

#include "engine/Background.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// A chunk found to be one store's alone again: what the stores that let go of it
// read happened before (they let go with a release; the count was read plainly).
// ThreadSanitizer does not follow a fence, so there the stores say it themselves.
inline void acquiredAlone([[maybe_unused]] const void *chunk)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(chunk));
#else
    std::atomic_thread_fence(std::memory_order_acquire);
#endif
}

} // namespace

RowStore RowStore::share() const
{
    RowStore copy;
    copy.chunks_ = chunks_;
    copy.size_ = size_;
    copy.firstCapacity_ = firstCapacity_;
    copy.kept_ = kept_;
    return copy;
}

RowStore RowStore::build(size_t count, const ChunkFill &fill)
{
    RowStore store;
    if (count == 0)
        return store;
    store.firstCapacity_ = FirstRows; // as emplace_back grows it
    while (store.firstCapacity_ < std::min(count, ChunkRows))
        store.firstCapacity_ *= 2;
    const size_t chunks = (count + ChunkRows - 1) >> ChunkBits;
    store.chunks_.resize(chunks);
    // The chunks' memory comes from this thread (the allocator keeps memory by
    // the thread that asked for it, and gives back another thread's less
    // readily); the rows are made in it by the thread that fills them.
    std::vector<PackedRow *> memory(chunks);
    try {
        for (size_t c = 0; c < chunks; ++c)
            memory[c] = static_cast<PackedRow *>(::operator new[](store.capacity(c) * sizeof(PackedRow)));
    } catch (...) {
        for (PackedRow *m : memory)
            ::operator delete[](m);
        throw;
    }
    std::atomic<size_t> next{1};
    std::atomic<bool> stop{false};
    std::exception_ptr failure[2];
    // Each thread takes the next chunk not taken: they finish together. This
    // thread makes the first, whenever the other starts (what it tells of its
    // progress comes from the first rows on).
    const auto work = [&](int thread) {
        try {
            for (size_t c = thread == 0 ? 0 : next++; !stop && c < chunks; c = next++) {
                const size_t first = c << ChunkBits;
                const size_t n = std::min(ChunkRows, count - first);
                const size_t capacity = store.capacity(c);
                PackedRow *rows = memory[c];
                memory[c] = nullptr;
                for (size_t i = 0; i < capacity; ++i)
                    new (rows + i) PackedRow;
                Chunk chunk(rows, [capacity](PackedRow *made) {
                    std::destroy_n(made, capacity);
                    ::operator delete[](made);
                });
                if (!fill(chunk.get(), first, n))
                    stop = true;
                store.chunks_[c] = std::move(chunk); // each thread its own elements
            }
        } catch (...) {
            failure[thread] = std::current_exception();
            stop = true;
        }
    };
    std::thread helper;
    try {
        if (chunks > 1)
            helper = std::thread(work, 1);
    } catch (const std::system_error &) {
        // No second thread: this one makes every chunk.
    }
    work(0);
    if (helper.joinable())
        helper.join();
    for (PackedRow *m : memory) // chunks not reached after a stop
        ::operator delete[](m);
    for (const std::exception_ptr &e : failure)
        if (e)
            std::rethrow_exception(e);
    if (stop)
        return RowStore();
    store.size_ = count;
    return store;
}

void RowStore::keepAlive(std::shared_ptr<const void> bytes)
{
    if (std::find(kept_.begin(), kept_.end(), bytes) == kept_.end())
        kept_.push_back(std::move(bytes));
}

void RowStore::letGoOfUnborrowed()
{
    if (kept_.empty() || size_ > SmallCut)
        return;
    for (size_t i = 0; i < size_; ++i)
        if ((*this)[i].borrowed())
            return;
    kept_.clear();
}

void RowStore::keepAliveAll(const RowStore &from)
{
    for (const std::shared_ptr<const void> &k : from.kept_)
        keepAlive(k);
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
        acquiredAlone(c.get());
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
        letGoOfUnborrowed();
    }
    dropEmptyChunks();
}

void RowStore::moveRows(size_t to, size_t from, size_t count)
{
    // As bytes, a stretch at a time within one chunk on each side; downwards from
    // the first row, upwards from the last, so that no row is overwritten unread.
    const auto stretch = [&](size_t d, size_t s, size_t left) {
        const size_t n = std::min({left, ChunkRows - (d & (ChunkRows - 1)), ChunkRows - (s & (ChunkRows - 1))});
        return n;
    };
    for (size_t c = std::min(to, from) >> ChunkBits; c <= (std::max(to, from) + count - 1) >> ChunkBits; ++c)
        own(c);
    const auto at = [this](size_t i) { return &chunks_[i >> ChunkBits][i & (ChunkRows - 1)]; };
    if (to < from) {
        for (size_t done = 0; done < count;) {
            const size_t n = stretch(to + done, from + done, count - done);
            // A row holds no pointer into itself, and the one left behind is overwritten,
            // never destroyed. NOLINTNEXTLINE(bugprone-undefined-memory-manipulation)
            std::memmove(static_cast<void *>(at(to + done)), at(from + done), n * sizeof(PackedRow));
            done += n;
        }
    } else {
        for (size_t left = count; left > 0;) {
            // The last stretch that ends at `left`: within one chunk on each side.
            const size_t d = to + left - 1, s = from + left - 1;
            const size_t n = std::min({left, (d & (ChunkRows - 1)) + 1, (s & (ChunkRows - 1)) + 1});
            // NOLINTNEXTLINE(bugprone-undefined-memory-manipulation): as above
            std::memmove(static_cast<void *>(at(d + 1 - n)), at(s + 1 - n), n * sizeof(PackedRow));
            left -= n;
        }
    }
}

void RowStore::erase(size_t first, size_t count)
{
    count = std::min(count, size_ - std::min(first, size_));
    if (count == 0)
        return;
    for (size_t i = first; i < first + count; ++i)
        (*this)[i] = PackedRow();
    const size_t below = size_ - first - count;
    if (below > 0)
        moveRows(first, first + count, below);
    // The last `count` places hold bytes now moved up: nothing of theirs to free.
    for (size_t i = size_ - count; i < size_; ++i)
        (*this)[i].forget();
    resize(size_ - count);
}

RowStore RowStore::cutTail(size_t keep, size_t &base)
{
    RowStore tail;
    keep = std::min(keep, size_);
    if (size_ - keep <= SmallCut) {
        // A few rows go with bytes of their own: they must not hold a whole file.
        base = keep;
        for (size_t i = keep; i < size_; ++i)
            tail.emplace_back().takeOwned((*this)[i]);
        resize(keep);
        return tail;
    }
    tail.kept_ = kept_;
    const size_t chunk = keep >> ChunkBits;
    base = chunk << ChunkBits;
    tail.firstCapacity_ = capacity(chunk);
    tail.size_ = size_ - base;
    const bool keepsSome = keep > base;
    for (size_t c = chunk; c < chunks_.size() && (c << ChunkBits) < size_; ++c)
        tail.chunks_.push_back(c == chunk && keepsSome ? chunks_[c] : std::move(chunks_[c]));
    chunks_.resize(keepsSome ? chunk + 1 : chunk);
    if (keepsSome) {
        // The kept chunk is shared with the tail: emptying its other rows copies it.
        PackedRow *p = own(chunk);
        for (size_t i = keep; i < std::min(size_, base + capacity(chunk)); ++i)
            p[i - base] = PackedRow();
    }
    size_ = keep;
    letGoOfUnborrowed();
    tail.letGoOfUnborrowed();
    return tail;
}

void RowStore::pasteTail(RowStore &&tail, size_t base)
{
    keepAliveAll(tail);
    if (tail.size() <= SmallCut && base == size_) {
        for (size_t i = 0; i < tail.size(); ++i)
            emplace_back() = std::move(tail[i]);
        return;
    }
    const size_t chunk = base >> ChunkBits;
    chunks_.resize(chunk);
    for (Chunk &c : tail.chunks_)
        chunks_.push_back(std::move(c));
    if (chunk == 0)
        firstCapacity_ = tail.firstCapacity_;
    size_ = base + tail.size_;
    tail = RowStore();
}

RowStore RowStore::extract(size_t first, size_t count)
{
    RowStore out;
    count = std::min(count, size_ - std::min(first, size_));
    for (size_t i = first; i < first + count; ++i) // with bytes of their own, as for a cut
        out.emplace_back().takeOwned((*this)[i]);
    erase(first, count);
    return out;
}

void RowStore::insert(size_t first, RowStore &&rows)
{
    const size_t n = rows.size();
    keepAliveAll(rows);
    first = std::min(first, size_);
    const size_t below = size_ - first;
    resize(size_ + n);
    if (below > 0) {
        moveRows(first + n, first, below);
        for (size_t i = first; i < first + std::min(n, below); ++i)
            (*this)[i].forget(); // moved down as bytes
    }
    for (size_t j = 0; j < n; ++j)
        (*this)[first + j] = std::move(rows[j]);
}

void RowStore::dropEmptyChunks()
{
    // One spare chunk stays, so that a row removed and added again at a chunk's
    // edge does not free and allocate a chunk each time.
    const size_t needed = std::max<size_t>(1, (size_ + ChunkRows - 1) / ChunkRows);
    if (chunks_.size() > needed + 1)
        chunks_.resize(needed + 1);
}

void RowStore::tuneAllocator()
{
#ifdef __GLIBC__
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

void RowStore::giveBackFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

void RowStore::letGoOfInBackground(std::shared_ptr<void> doomed)
{
    Background::post([doomed = std::move(doomed)]() mutable {
        doomed.reset();
        giveBackFreedMemory();
    });
}

void RowStore::waitForLetGo() { Background::wait(); }

size_t RowStore::bytesUsed() const
{
    size_t total = chunks_.capacity() * sizeof(chunks_[0]);
    for (size_t c = 0; c < chunks_.size(); ++c)
        total += chunks_[c] ? capacity(c) * sizeof(PackedRow) : 0;
    // Up to a million rows, every row's own bytes; beyond, those of evenly spread
    // rows, scaled: a step of ten million rows is weighed in a millisecond.
    // The stride shares no small factor with the periods tapes repeat in
    // (calculations of two, three, four rows; a description every so often).
    size_t every = size_ > ExactRows ? size_ / SampledRows : 1;
    while (every > 1 && (every % 2 == 0 || every % 3 == 0 || every % 5 == 0 || every % 7 == 0))
        ++every;
    size_t sampled = 0;
    for (size_t i = 0; i < size_; i += every)
        sampled += (*this)[i].heapBytes();
    return total + sampled * every;
}

RowStore::RowStore(RowStore &&other) noexcept
    : chunks_(std::move(other.chunks_)), kept_(std::move(other.kept_)), size_(std::exchange(other.size_, 0)),
      firstCapacity_(std::exchange(other.firstCapacity_, 0))
{
    other.chunks_.clear();
    other.kept_.clear();
}

RowStore &RowStore::operator=(RowStore &&other) noexcept
{
    if (this != &other) {
        RowStore old(std::move(*this)); // what this store held is let go of as a store's rows are
        chunks_ = std::move(other.chunks_);
        kept_ = std::move(other.kept_);
        size_ = std::exchange(other.size_, 0);
        firstCapacity_ = std::exchange(other.firstCapacity_, 0);
        other.chunks_.clear();
        other.kept_.clear();
    }
    return *this;
}

RowStore::~RowStore()
{
#if defined(__SANITIZE_THREAD__)
    for (const Chunk &c : chunks_)
        __tsan_release(c.get());
#endif
}
