#pragma once
// A file's bytes read once into memory of the program's own, so that millions
// of records are read where they stand in it (rows borrow them) instead of
// being copied again. Whatever another program then does to the file (writes,
// cuts, replaces, removes it), these bytes stay as they were read.

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

class QIODevice;

class FileBuffer
{
public:
    // Told after every piece read: bytes so far and in all; false stops the read.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // The device's bytes from where it stands to its end, as its size says now;
    // none where they cannot be held (no memory for them: `error` stays empty) or
    // read (an error, said in `error`), or when `progress` stopped it ("cancelled").
    // A device that ends sooner gives fewer bytes.
    static std::shared_ptr<const FileBuffer> read(QIODevice &device, QString *error, const Progress &progress);

    const char *data() const { return data_; }
    size_t size() const { return size_; }

    FileBuffer(const FileBuffer &) = delete;
    FileBuffer &operator=(const FileBuffer &) = delete;
    ~FileBuffer();

private:
    FileBuffer(char *mapping, size_t mapped, char *data) : mapping_(mapping), mapped_(mapped), data_(data) {}
    char *mapping_;
    size_t mapped_;
    char *data_;
    size_t size_ = 0;
};
