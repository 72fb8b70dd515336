/*
 * Records edits of the calculator table as framed binary records in a file of its own, so that a
 * table can be rebuilt by readJournal when the program did not end as it should. Journal listens
 * to the table's signals and turns each change into a record in pending_; a 100 ms timer hands
 * them, with a state record whenever the screen and keypad state changed, to JournalWriter, which
 * writes them on its own thread and syncs them within about a second. activate creates the file
 * and writes its head, naming the base Calculator File and its stamp; rebase deletes it when the
 * table is marked clean. readJournal loads that base file, then applies cell, row, remove and
 * snapshot records to a RowStore and takes the last whole state record. A lock file beside each
 * journal tells a running program's journal from one whose program died.
 */
#include "files/Journal.h"

#include "engine/Calculator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <thread>
#include <unistd.h>

namespace {

// The file: the magic line, then records, each
//   u32 length of (type + payload), u8 type, payload, u16 checksum of (type + payload)
// with numbers little-endian and texts as u32 length + UTF-8.
const QByteArray Magic = QByteArrayLiteral("QCJOURNAL1\n");
// The first byte of every record body; readJournal passes over a record of any other value and
// marks the result partial.
enum Type : quint8 {
    BaseRecord = 1,
    CellRecord = 2,
    RowsRecord = 3,
    RemoveRecord = 4,
    SnapshotRecord = 5,
    StateRecord = 6
};
// A length at or above this is taken as the end of what can be read, so a damaged length never
// asks for a huge read.
constexpr quint32 MaxRecord = 1u << 30;
constexpr size_t MaxRows = 50'000'000; // no journal of ours holds more; a hostile one gets no further
constexpr int FlushMs = 100;

// Builds one record body starting with its type byte; frame() adds the length before it and the
// checksum after it. For example, cellRecord(3, 1, "ab") makes a body of 1 + 4 + 1 + 4 + 2 = 12
// bytes, framed as 4 + 12 + 2 = 18 bytes.
class Writer
{
public:
    explicit Writer(quint8 type) { bytes_.append(char(type)); }
    Writer &u8(quint8 v) { return raw(&v, 1); }
    Writer &u32(quint32 v)
    {
        // Lowest byte first: 0x01020304 is written as 04 03 02 01.
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return raw(b, 4);
    }
    Writer &i64(qint64 v)
    {
        for (int i = 0; i < 8; ++i)
            bytes_.append(char(quint64(v) >> (8 * i)));
        return *this;
    }
    Writer &f64(double v)
    {
        qint64 bits;
        // The bit pattern is copied as it is, so every double, NaN and -0 included, comes back
        // unchanged from Reader::f64.
        std::memcpy(&bits, &v, sizeof bits);
        return i64(bits);
    }
    Writer &text(std::string_view utf8)
    {
        u32(quint32(utf8.size()));
        return raw(utf8.data(), utf8.size());
    }
    // The temporary UTF-8 string lives to the end of the full expression, so the view stays valid
    // through the call.
    Writer &text(const QString &s) { return text(std::string_view(s.toUtf8().toStdString())); }
    QByteArray frame() const
    {
        QByteArray out;
        // The length counts only the type byte and payload, not itself or the checksum.
        const quint32 n = quint32(bytes_.size());
        const char len[4] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
        out.append(len, 4).append(bytes_);
        const quint16 sum = qChecksum(bytes_);
        out.append(char(sum)).append(char(sum >> 8));
        return out;
    }

private:
    Writer &raw(const void *p, size_t n)
    {
        bytes_.append(static_cast<const char *>(p), qsizetype(n));
        return *this;
    }
    QByteArray bytes_;
};

// Reads little-endian values from a byte range. Once a read runs past the end, ok_ stays false and
// every later read gives zero or empty, so a caller can read a whole record and check ok() once.
class Reader
{
public:
    Reader(const char *p, size_t n) : p_(p), end_(p + n) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == end_; }
    // take has already moved p_ past the byte, hence p_[-1].
    quint8 u8() { return quint8(take(1) ? p_[-1] : 0); }
    quint32 u32()
    {
        if (!take(4))
            return 0;
        const auto *b = reinterpret_cast<const unsigned char *>(p_ - 4);
        return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
    }
    qint64 i64()
    {
        if (!take(8))
            return 0;
        quint64 v = 0;
        // Builds the value from the highest byte (at p_ - 1) down to the lowest (at p_ - 8).
        for (int i = 7; i >= 0; --i)
            v = v << 8 | quint8(p_[i - 8]);
        return qint64(v);
    }
    double f64()
    {
        const qint64 bits = i64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string_view bytes(size_t n)
    {
        if (!take(n))
            return {};
        return {p_ - n, n};
    }
    std::string_view text()
    {
        const quint32 n = u32();
        // Also fails when u32 failed, since n is then 0 but ok_ is already false.
        if (!ok_ || size_t(end_ - p_) < n) {
            ok_ = false;
            return {};
        }
        p_ += n;
        return {p_ - n, n};
    }
    QString qtext()
    {
        const std::string_view t = text();
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }

private:
    // Moves p_ only when all n bytes remain, so a short read never leaves p_ in the middle.
    bool take(size_t n)
    {
        if (!ok_ || size_t(end_ - p_) < n) {
            ok_ = false;
            return false;
        }
        p_ += n;
        return true;
    }
    const char *p_, *end_;
    bool ok_ = true;
};

// The tag is the variant's index; readValue reads tag 1 as text and tag 2 as a number, any other
// tag as an empty value with no payload.
void writeValue(Writer &w, const CalcValue &v)
{
    const auto &var = v.variant();
    w.u8(quint8(var.index()));
    if (const auto *t = std::get_if<QString>(&var))
        w.text(*t);
    else if (const auto *d = std::get_if<double>(&var))
        w.f64(*d);
}

CalcValue readValue(Reader &r)
{
    switch (r.u8()) {
    case 1: return CalcValue(r.qtext());
    case 2: return CalcValue(r.f64());
    default: return CalcValue();
    }
}

QByteArray cellRecord(int row, int col, std::string_view utf8)
{
    return Writer(CellRecord).u32(quint32(row)).u8(quint8(col)).text(utf8).frame();
}

// PackedRow is set three cells at a time, so the other two are copied and set again; col must be 0
// to 2, which readJournal checks first.
void setCellUtf8(PackedRow &row, int col, std::string_view utf8)
{
    std::string cells[3] = {std::string(row.cellUtf8(0)), std::string(row.cellUtf8(1)), std::string(row.cellUtf8(2))};
    cells[col].assign(utf8);
    row.setCellsUtf8(cells[0], cells[1], cells[2]);
}

} // namespace

// Writes and syncs a journal's file off the user's path: bytes handed over are
// in the file at once, and on the disk within a second.
class JournalWriter
{
public:
    // thread_ is the last member, so the mutex, queue and counters exist before run starts.
    explicit JournalWriter(int fd) : fd_(fd), thread_([this] { run(); }) {}
    // After stop_ is set, run writes whatever is queued and syncs it, because stop_ forces the
    // sync, before it returns; the descriptor is closed only after that.
    ~JournalWriter()
    {
        {
            std::lock_guard<std::mutex> hold(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
        ::close(fd_);
    }
    void append(QByteArray bytes)
    {
        {
            std::lock_guard<std::mutex> hold(m_);
            queue_.push_back(std::move(bytes));
            // handed_ counts appended batches; written_ and synced_ catch up to it, and sync waits
            // on those counts.
            ++handed_;
        }
        cv_.notify_all();
    }
    // Waits until everything handed over is written, and synced when `durable`.
    void sync(bool durable)
    {
        std::unique_lock<std::mutex> hold(m_);
        syncWanted_ = syncWanted_ || durable;
        cv_.notify_all();
        // Only what was handed over before this call is waited for; later appends do not lengthen
        // the wait.
        const quint64 target = handed_;
        cv_.wait(hold, [&] { return (durable ? synced_ : written_) >= target || stop_; });
    }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        // Set a second back, so the first write can be synced at once.
        Clock::time_point lastSync = Clock::now() - std::chrono::seconds(1);
        std::unique_lock<std::mutex> hold(m_);
        for (;;) {
            const bool unsynced = synced_ < written_;
            const auto due = lastSync + std::chrono::seconds(1);
            // Sleeps when there is nothing to write and no sync is due; with unsynced bytes it
            // wakes when the second is up.
            if (queue_.empty() && !stop_ && !(unsynced && (syncWanted_ || Clock::now() >= due))) {
                if (unsynced)
                    cv_.wait_until(hold, due);
                else
                    cv_.wait(hold);
                continue;
            }
            std::vector<QByteArray> batch;
            // The queue is taken under the lock and written outside it, so append never waits on
            // the disk.
            batch.swap(queue_);
            const quint64 upTo = handed_;
            hold.unlock();
            for (const QByteArray &b : batch)
                writeAll(b);
            hold.lock();
            written_ = upTo;
            cv_.notify_all();
            // Syncs when a sync was asked for, on stopping, or when a second has passed since the
            // last sync.
            if (synced_ < written_ && (syncWanted_ || stop_ || Clock::now() >= due)) {
                hold.unlock();
                ::fdatasync(fd_);
                hold.lock();
                lastSync = Clock::now();
                synced_ = upTo;
                syncWanted_ = false;
                cv_.notify_all();
            }
            if (stop_ && queue_.empty())
                return;
        }
    }
    // Loops over short writes and retries a write interrupted by a signal.
    void writeAll(const QByteArray &b)
    {
        const char *p = b.constData();
        qsizetype left = b.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return; // a full disk: the journal stops growing, the program goes on
            p += n;
            left -= n;
        }
    }

    int fd_;
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<QByteArray> queue_;
    quint64 handed_ = 0, written_ = 0, synced_ = 0;
    bool stop_ = false, syncWanted_ = false;
    std::thread thread_;
};

// An empty folder turns the journal off for the whole session.
Journal::Journal(Calculator &calc, const QString &folder, QObject *parent)
    : QObject(parent), c_(calc), folder_(folder), disabled_(folder.isEmpty())
{
    if (disabled_)
        return;
    CalcTable &g = c_.Grid;
    connect(&g, &CalcTable::cellChanged, this,
            [this](int row, int col) { append(cellRecord(row, col, c_.Grid.rowAt(row).cellUtf8(col))); });
    // readJournal resizes the table to this count; inserting row 5 into a table of 5 rows records
    // 6.
    connect(&g, &CalcTable::rowsAboutToBeInserted, this, [this](int, int last) { rowsAfter_ = last + 1; });
    connect(&g, &CalcTable::rowsInserted, this,
            [this] { append(Writer(RowsRecord).u32(quint32(rowsAfter_)).frame()); });
    connect(&g, &CalcTable::rowsAboutToBeRemoved, this, [this](int first, int last) {
        removeFirst_ = first;
        removeCount_ = last - first + 1;
    });
    connect(&g, &CalcTable::rowsRemoved, this,
            [this] { append(Writer(RemoveRecord).u32(quint32(removeFirst_)).u32(quint32(removeCount_)).frame()); });
    // A reset can change every row, so the records before it are dropped and the next flush writes
    // the whole table.
    connect(&g, &CalcTable::resetDone, this, [this] {
        pending_.clear(); // all of it is in the snapshot
        snapshot_ = true;
    });
    connect(&c_, &Calculator::tableChangedChanged, this, [this](bool changed) {
        if (changed)
            activate();
    });
    // A clean table needs no journal: rebase removes the file and picks the new base.
    connect(&c_, &Calculator::markedClean, this, &Journal::rebase);
    flush_.setInterval(FlushMs);
    connect(&flush_, &QTimer::timeout, this, &Journal::flush);
}

Journal::~Journal()
{
    // Not discarded: the program did not end as it should; what is there stays.
    if (writer_) {
        // The file and its last records are written and synced; the file is not removed.
        flush();
        writer_.reset();
    }
}

// $XDG_STATE_HOME when it is set to an absolute path, else ~/.local/state, with the program's
// folder below it.
QString Journal::defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/quillocalc");
}

void Journal::setBase(const QString &path, const std::optional<FileStamp> &stamp, std::vector<AlteredCell> altered)
{
    // Kept until rebase, which takes it only if its path is the table's file name.
    nextBase_ = Base{path, stamp, std::move(altered)};
}

void Journal::append(const QByteArray &record)
{
    // While a snapshot is due, it covers every change, so the record is dropped.
    if (!snapshot_)
        pending_ += record;
}

void Journal::rebase()
{
    deactivate();
    // The base given by the open or save that made the table clean, if it is the
    // table's file; else the table was emptied (New, Clear Table, start).
    base_ = nextBase_.path == c_.FileName() && !c_.FileName().isEmpty() ? std::move(nextBase_) : Base{};
    nextBase_ = Base{};
    pending_.clear();
    // Without a base file, any rows besides the entry row exist only in the journal, so the first
    // flush writes a snapshot.
    snapshot_ = base_.path.isEmpty() && c_.Grid.Rows() > 1;
}

void Journal::activate()
{
    if (disabled_ || writer_)
        return;
    if (!QDir().mkpath(folder_)) {
        disabled_ = true;
        return;
    }
    // The process id and the time in milliseconds make the name differ from every other running
    // program's.
    const QString path = QDir(folder_).filePath(QStringLiteral("journal-%1-%2.qcj")
                                                    .arg(QCoreApplication::applicationPid())
                                                    .arg(QDateTime::currentMSecsSinceEpoch()));
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    const int fd = lock->tryLock(0)
                       ? ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)
                       : -1;
    if (fd < 0) {
        disabled_ = true; // a folder we cannot write: the program runs as without a journal
        return;
    }
    path_ = path;
    lock_ = std::move(lock);
    writer_ = std::make_unique<JournalWriter>(fd);
    Writer base(BaseRecord);
    // The base file's path, a flag for its stamp, then the stamp's five fields, in the order
    // readJournal reads them.
    base.text(base_.path).u8(base_.stamp.has_value());
    if (base_.stamp)
        base.i64(qint64(base_.stamp->device))
            .i64(qint64(base_.stamp->inode))
            .i64(base_.stamp->size)
            .i64(base_.stamp->seconds)
            .i64(base_.stamp->nanoseconds);
    head_ = Magic + base.frame();
    // Cells that the base file holds in another form are replayed after it is read.
    for (const AlteredCell &a : base_.altered)
        head_ += cellRecord(a.row, a.col, a.text);
    // The entry row is never in a file; as it stands now, after what came before.
    const int entry = c_.Grid.Rows() - 1;
    for (int col = 0; col < CalcTable::Columns; ++col)
        pending_ += cellRecord(entry, col, c_.Grid.rowAt(entry).cellUtf8(col));
    lastState_.clear();
    // Written once the command that changed the table is over, so that the journal
    // always holds a table as the screen showed it.
    QTimer::singleShot(0, this, &Journal::flush);
    flush_.start();
}

void Journal::deactivate()
{
    flush_.stop();
    if (!writer_)
        return;
    writer_.reset();
    // The file goes first, then the lock, so deadJournals never finds an unlocked journal that is
    // still about to be removed.
    QFile::remove(path_);
    lock_.reset();
    path_.clear();
}

void Journal::discard()
{
    deactivate();
    pending_.clear();
}

void Journal::flush()
{
    if (!writer_)
        return;
    // Written in the order readJournal replays: head, snapshot, changes, then state.
    QByteArray out = head_;
    head_.clear();
    if (snapshot_) {
        const CalcTable &g = c_.Grid;
        Writer snap(SnapshotRecord);
        snap.u32(quint32(g.Rows()));
        for (int r = 0; r < g.Rows(); ++r) {
            const PackedRow &row = g.rowAt(r);
            snap.text(row.cellUtf8(0)).text(row.cellUtf8(1)).text(row.cellUtf8(2));
        }
        out += snap.frame();
        snapshot_ = false;
        pending_.clear();
    }
    out += pending_;
    pending_.clear();
    const QByteArray state = stateRecord();
    // A state record is written only when it differs from the last one written.
    if (state != lastState_) {
        out += state;
        lastState_ = state;
    }
    if (!out.isEmpty())
        writer_->append(out);
}

void Journal::sync(bool durable)
{
    flush();
    if (writer_)
        writer_->sync(durable);
}

QByteArray Journal::stateRecord() const
{
    Writer w(StateRecord);
    // The fields' order must match readJournal's StateRecord case.
    w.text(c_.ReadOut()).text(c_.Description()).text(c_.FileName());
    w.u32(quint32(c_.Grid.Row())).u32(quint32(c_.Grid.Col()));
    const KeypadState &k = c_.keys;
    w.u8(quint8(k.State)).u8(k.DecimalEntered).u32(quint32(k.OperandCount));
    for (const CalcValue *v : {&k.RunningResult, &k.SecondOperand, &k.PendingOperator, &k.EnteredNumber})
        writeValue(w, *v);
    return w.frame();
}

std::vector<Journal::Dead> Journal::deadJournals(const QString &folder)
{
    std::vector<Dead> dead;
    if (folder.isEmpty())
        return dead;
    // Sorted by modification time, newest first.
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("journal-*.qcj")}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo &file : files) {
        auto lock = std::make_unique<QLockFile>(file.absoluteFilePath() + QStringLiteral(".lock"));
        // A lock of a program that still runs holds; one whose program died does not.
        if (lock->tryLock(0))
            dead.push_back({file.absoluteFilePath(), file.lastModified(), std::move(lock)});
    }
    return dead;
}

std::optional<RowStore> readJournalBase(const QString &path, const std::optional<FileStamp> &stamp, bool &partial)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        partial = true;
        return std::nullopt;
    }
    // A base file whose stamp differs from the one in the journal is still read, but the result is
    // marked partial.
    if (!stamp || fileStamp(file.handle()) != stamp)
        partial = true; // changed since: read as it is now
    try {
        return readCalcFile(file);
    } catch (const std::bad_alloc &) {
        partial = true;
        return std::nullopt;
    }
}

std::optional<Recovered> readJournal(const QByteArray &bytes, const JournalBase &base)
{
    if (!bytes.startsWith(Magic))
        return std::nullopt;
    Recovered rec;
    RowStore &rows = rec.rows;
    // One empty row, the entry row, is the table when there is no base.
    rows.emplace_back();
    bool stateSeen = false;
    Reader file(bytes.constData() + Magic.size(), size_t(bytes.size() - Magic.size()));
    const auto cellIn = [&rows](quint32 row, quint8 col) { return row < rows.size() && col < CalcTable::Columns; };
    try {
        while (!file.atEnd()) {
            // A record whole and as written, or the end of what can be read.
            const quint32 length = file.u32();
            // An over-long length, a body or checksum past the end, an empty body or a wrong
            // checksum ends the reading there.
            const std::string_view body = length < MaxRecord ? file.bytes(length) : std::string_view();
            const std::string_view sum = file.bytes(2);
            if (!file.ok() || body.empty() ||
                qChecksum(QByteArrayView(body.data(), qsizetype(body.size()))) !=
                    quint16(quint8(sum[0]) | quint8(sum[1]) << 8)) {
                rec.partial = true;
                break;
            }
            // The payload, after the type byte.
            Reader r(body.data() + 1, body.size() - 1);
            bool understood = true;
            switch (quint8(body[0])) {
            case BaseRecord: {
                const QString path = r.qtext();
                std::optional<FileStamp> stamp;
                if (r.u8()) {
                    FileStamp st{};
                    st.device = quint64(r.i64());
                    st.inode = quint64(r.i64());
                    st.size = r.i64();
                    st.seconds = r.i64();
                    st.nanoseconds = r.i64();
                    stamp = st;
                }
                // A broken base record or one without a path leaves the rows as they are.
                if (!r.ok() || path.isEmpty())
                    break;
                std::optional<RowStore> read = base(path, stamp, rec.partial);
                if (read && !read->empty())
                    rows = std::move(*read);
                else
                    rec.partial = true;
                break;
            }
            case CellRecord: {
                const quint32 row = r.u32();
                const quint8 col = r.u8();
                const std::string_view text = r.text();
                understood = r.ok() && cellIn(row, col);
                if (understood)
                    setCellUtf8(rows[row], col, text);
                break;
            }
            case RowsRecord: {
                const quint32 count = r.u32();
                understood = r.ok() && count >= 1 && count <= MaxRows;
                if (understood)
                    rows.resize(count);
                break;
            }
            case RemoveRecord: {
                const quint32 first = r.u32(), count = r.u32();
                // count < rows.size() keeps at least one row: from 5 rows, first 2 with count 3 is
                // applied, while first 0 with count 5 is passed over.
                understood = r.ok() && first < rows.size() && count <= rows.size() - first && count < rows.size();
                if (understood)
                    rows.erase(first, count);
                break;
            }
            case SnapshotRecord: {
                const quint32 count = r.u32();
                // Every row takes at least its three lengths.
                understood = r.ok() && count >= 1 && count <= MaxRows && count <= (body.size() - 5) / 12;
                if (!understood)
                    break;
                RowStore fresh;
                for (quint32 i = 0; i < count && r.ok(); ++i) {
                    const std::string_view c0 = r.text(), c1 = r.text(), c2 = r.text();
                    fresh.emplace_back().setCellsUtf8(c0, c1, c2);
                }
                understood = r.ok();
                if (understood)
                    rows = std::move(fresh);
                break;
            }
            case StateRecord: {
                // Read into s first, so a broken state record leaves the last whole one in place.
                Recovered s;
                s.readOut = r.qtext();
                s.description = r.qtext();
                s.fileName = r.qtext();
                // Clamped so that no journal, whatever its bytes, gives an out-of-range position
                // or keypad state.
                s.row = int(std::min<quint32>(r.u32(), MaxRows));
                s.col = int(std::min<quint32>(r.u32(), CalcTable::Columns - 1));
                KeypadState &k = s.keys;
                k.State = EntryState(std::min<quint8>(r.u8(), quint8(EntryState::Neg)));
                k.DecimalEntered = r.u8() != 0;
                k.OperandCount = int(std::min<quint32>(r.u32(), 1u << 30));
                k.RunningResult = readValue(r);
                k.SecondOperand = readValue(r);
                k.PendingOperator = readValue(r);
                k.EnteredNumber = readValue(r);
                understood = r.ok();
                if (understood) {
                    rec.readOut = s.readOut;
                    rec.description = s.description;
                    rec.fileName = s.fileName;
                    rec.row = s.row;
                    rec.col = s.col;
                    rec.keys = s.keys;
                    stateSeen = true;
                }
                break;
            }
            default: understood = false;
            }
            if (!understood)
                rec.partial = true; // passed over; the rest may still be read
        }
    } catch (const std::bad_alloc &) {
        rec.partial = true;
    }
    if (!stateSeen)
        rec.partial = true;
    if (rows.empty())
        rows.emplace_back();
    // The row is brought into range of the rows as they ended up, which may be fewer than when the
    // state was written.
    rec.row = std::clamp(rec.row, 0, int(rows.size()) - 1);
    return rec;
}
