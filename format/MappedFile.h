#pragma once
// A file's bytes mapped where they stand, so that millions of records are read
// without being copied first. While its pages are the file's, the file is leased:
// a program that opens it to write, or cuts it, waits. At once a background job
// copies the pages into the program's own memory at the same addresses, a piece
// at a time, and then gives the lease up: whoever reads the bytes, on any
// thread, never sees the change, and the file is free again (half a second for
// a file of ten million records).

#include <cstddef>
#include <memory>

class MappedFile
{
public:
    // The file open for reading on `fd` (not taken over), from its start; none
    // where it cannot be held that way (a network or user-space filesystem, a
    // file open for writing elsewhere, a lease refused, an empty file, a file of
    // more than a quarter of the memory): read it.
    static std::shared_ptr<const MappedFile> map(int fd);

    const char *data() const { return data_; }
    size_t size() const { return size_; }
    // Maps the pages of bytes from..from+bytes-1 at once, ahead of their reading
    // (one call instead of a fault every few pages).
    void prefault(size_t from, size_t bytes) const;
    // Starts the copy into the program's memory (once the bytes have been read:
    // until then it would only slow the reading down).
    void copyInBackground() const;

    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile();

    // How many mapped files are held (for tests and measurements).
    static int held();

private:
    MappedFile(int lease, char *data, size_t size);
    // Copies the next piece of pages still the file's; gives the lease up once
    // all are copied. False where there was no memory for the piece.
    bool copyIn();
    void letGoOfLease();

    std::weak_ptr<MappedFile> self_;
    int lease_; // -1 once given up
    char *data_;
    size_t size_;
    size_t copiedBytes_ = 0; // the background job's alone
};
