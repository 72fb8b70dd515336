#pragma once
// A file's bytes read once into memory of the program's own, so that millions
// of records are read where they stand in it (rows borrow them) instead of
// being copied again. Whatever another program then does to the file (writes,
// cuts, replaces, removes it), these bytes stay as they were read.

#include <QString>
#include <cstddef>
#include <memory>

class QIODevice;

class FileBuffer
{
public:
    // Room for `size` bytes, on a page boundary; none where there is no memory for it.
    static std::shared_ptr<FileBuffer> make(size_t size);

    char *data() { return data_; }
    const char *data() const { return data_; }
    size_t size() const { return size_; }

    // Bytes at..at+count-1 from the file open on `fd`, read from its offset
    // `offset + at` (threads may read pieces of their own at once). False, with
    // the errno in `error` (0 when the file ended first), when not all came.
    bool readPiece(int fd, qint64 offset, size_t at, size_t count, int &error);
    // The same from a device, from where it stands to the buffer's end.
    bool readAll(QIODevice &device, QString &error);
    // Read-only from now on: a stray write to bytes that rows borrow is a crash
    // at the fault, never a silent change of the table.
    void seal();

    FileBuffer(const FileBuffer &) = delete;
    FileBuffer &operator=(const FileBuffer &) = delete;
    ~FileBuffer();

private:
    FileBuffer(char *mapping, size_t mapped, char *data, size_t size)
        : mapping_(mapping), mapped_(mapped), data_(data), size_(size)
    {
    }
    char *mapping_;
    size_t mapped_;
    char *data_;
    size_t size_;
};
