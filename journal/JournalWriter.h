#pragma once
// The recovery journal's writer: a thread of its own owns the journal's file and
// its errors. Commands are handed over as whole units and are in the file at
// once, on the disk within a second. A start writes a new file whole (a copy,
// of the journal's own, of the Calculator File the table equals, or a snapshot
// of the rows taken copy-on-write) and puts it in place of the old one only once it is on the
// disk, so that the journal is never without a table it can give back.

#include "codec/CalcFile.h"
#include "engine/RowStore.h"
#include "io/FileBuffer.h"
#include "io/WholeFile.h"
#include "journal/JournalFormat.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

struct JournalStart {
    RowStore rows;                                           // the table after the command below (none with a file)
    QString basePath;                                        // a file that equals the table but for `relative`
    std::optional<FileStamp> baseStamp;                      // as it was read or written
    std::shared_ptr<const FileBuffer> baseBytes;             // its bytes as read, where the table holds them
    std::shared_ptr<const std::vector<AlteredCell>> altered; // cells that file holds in another form
    QByteArray relative;                                     // records that make that file (as read) into the table
    QByteArray end;                                          // the command's End record
};

class JournalWriter
{
public:
    using Failed = std::function<void(const QString &reason)>;
    using Started = std::function<void()>;
    // Writes the journal `name` in the folder `folder` (a descriptor it now owns);
    // `failed` is told (on the writer's thread) when writing fails, `started` when
    // a start is on the disk and in place.
    JournalWriter(int folder, const QByteArray &name, Failed failed, Started started = {});
    // What was handed over is written and synced: the program did not end as it
    // should, and its journal stays.
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // Returns the start's number (from 1, in the order handed over).
    quint64 start(JournalStart job);
    // The number of the last start that is on the disk and in place (0: none).
    quint64 lastStarted() const { return lastStarted_; }
    // The number of the start whose file the last failure broke: it, or what was
    // appended after it, could not be written (0: none). What is appended before
    // a later start goes nowhere; what follows a later start builds on that.
    quint64 brokenStart() const { return brokenStart_; }
    // Records of one command, ending with its End record.
    void append(QByteArray unit);
    // Waits until everything handed over is in the file, and on the disk when
    // `durable`; false when the journal could not be written.
    bool sync(bool durable);
    // Stops at once and removes the journal; nothing is synced.
    void discard();

    // The system's word for the last failure.
    QString error() const;
    // Whether the journal's file is there (a start has succeeded).
    bool inPlace() const { return inPlace_; }
    // Bytes of the table the journal begins with (the linked file or the snapshot).
    quint64 baseBytes() const { return baseBytes_; }

private:
    struct Job {
        bool isStart = false;
        quint64 number = 0;
        JournalStart start;
        QByteArray unit;
    };
    void run();
    bool begin(JournalStart &job);
    // The first start's beginning: the file the table equals, copied into the
    // folder as `linkName`; none when it could not be written (`error` the errno)
    // or is no longer as it was read (`error` 0).
    std::optional<JournalFormat::LinkedFile> makeBase(const JournalStart &job, const QByteArray &linkName, int &error);
    bool copyBase(const QByteArray &base, const QByteArray &copyName, const FileStamp &want, struct stat &copied,
                  quint64 &check, int &error);
    bool writeBase(const FileBuffer &bytes, const QByteArray &copyName, struct stat &written);
    // The rows as the first unit's snapshot, written to `fd` a few megabytes at a
    // time; what is left is in `unit`, `crc` covers what was written, `bytes`
    // counts all of it.
    bool writeSnapshot(int fd, const RowStore &rows, QByteArray &unit, quint32 &crc, quint64 &bytes);
    bool write(const QByteArray &unit);
    bool fail(int error, const QString &reason = QString());
    void removeFiles();

    const int folder_;
    const QByteArray name_;
    const Failed failed_cb_;
    const Started started_cb_;
    int fd_ = -1;
    bool linked_ = false;
    std::atomic<bool> failed_{false}, inPlace_{false};
    std::atomic<quint64> baseBytes_{0}, lastStarted_{0}, brokenStart_{0};
    quint64 starts_ = 0;
    quint64 current_ = 0; // the start last taken up by the writer's thread

    mutable std::mutex m_;
    std::condition_variable cv_;
    QString error_;
    std::deque<Job> queue_;
    quint64 handed_ = 0, done_ = 0, synced_ = 0, syncTarget_ = 0;
    bool stop_ = false, discard_ = false;
    bool idle_ = false; // the writer waits for work
    std::thread thread_;
};
