/*
 * Encodes and decodes the journal's bytes. After the magic line come records, each a 4-byte
 * little-endian length, a type byte and a payload. They are grouped into units, each closed by an
 * End record that carries the screen's state and a CRC-32 over the whole unit. Writers append
 * records to a QByteArray through Out, appendCell merges consecutive cells into one Cells record,
 * and sealUnit fills in the CRC once the End is written. read walks the units and takes one only
 * when its CRC and state are sound; with rebuild, fits checks and apply replays its row changes
 * onto rows begun from a snapshot or a linked Calculator File.
 */
#include "journal/JournalFormat.h"

#include "engine/CalcTable.h"
#include "io/SystemError.h"

#include <cstring>
#include <new>
#include <vector>
#include <xxhash.h>
#include <zlib.h>

namespace JournalFormat {

const QByteArray Magic = QByteArrayLiteral("QCJOURNAL2\n");

namespace {

// With nextRecord, this accepts lengths from 1 up to but not including 2^30; any other length
// marks the journal damaged.
constexpr quint32 MaxRecord = 1u << 30;
constexpr size_t MaxRows = 50'000'000; // no journal of ours holds more; a hostile one gets no further

// Appends one record to `out`; its length is written when it goes out of scope.
class Out
{
public:
    // Reserves four bytes for the length, then writes the type. The length counts the type and the
    // payload but not itself: a Rows record gets 5, one type byte and a u32.
    Out(QByteArray &out, Type type) : out_(out), start_(out.size())
    {
        out_.append(4, '\0');
        out_.append(char(type));
    }
    // The length is filled in only here, so an Out must end, by its full expression or scope,
    // before `out` is inspected or extended by other means; appendCell relies on this.
    ~Out()
    {
        const quint32 n = quint32(out_.size() - start_ - 4);
        char *p = out_.data() + start_;
        p[0] = char(n), p[1] = char(n >> 8), p[2] = char(n >> 16), p[3] = char(n >> 24);
    }
    Out(const Out &) = delete;
    Out &operator=(const Out &) = delete;
    Out &u8(quint8 v)
    {
        out_.append(char(v));
        return *this;
    }
    Out &u32(quint32 v)
    {
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        out_.append(b, 4);
        return *this;
    }
    // Little-endian whatever the host order, like u32.
    Out &i64(qint64 v)
    {
        char b[8];
        for (int i = 0; i < 8; ++i)
            b[i] = char(quint64(v) >> (8 * i));
        out_.append(b, 8);
        return *this;
    }
    // Stores the double's bit pattern through i64; In::f64 reverses it.
    Out &f64(double v)
    {
        qint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return i64(bits);
    }
    // A u32 byte count, then the UTF-8 bytes with no terminator.
    Out &text(std::string_view utf8)
    {
        u32(quint32(utf8.size()));
        out_.append(utf8.data(), qsizetype(utf8.size()));
        return *this;
    }
    Out &text(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        return text(std::string_view(utf8.constData(), size_t(utf8.size())));
    }
    Out &stamp(const FileStamp &s)
    {
        return i64(qint64(s.device)).i64(qint64(s.inode)).i64(s.size).i64(s.seconds).i64(s.nanoseconds);
    }
    Out &value(const CalcValue &v)
    {
        // Any other alternative of the variant is written as empty, tag 0.
        const auto &var = v.variant();
        // 0 empty, 1 a text, 3 a decimal number (2 was a double, still read).
        if (const auto *t = std::get_if<QString>(&var))
            u8(1).text(*t);
        else if (const auto *d = std::get_if<Decimal>(&var))
            u8(3).i64(qint64(d->low())).i64(qint64(d->high()));
        else
            u8(0);
        return *this;
    }

private:
    QByteArray &out_;
    qsizetype start_;
};

// Reads the same encodings from a bounded span. The first read past the end clears ok() for good,
// and every later read yields zero or empty, so a parser can read a whole structure and test ok()
// once.
class In
{
public:
    In(const char *p, size_t n) : p_(p), end_(p + n) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == end_; }
    size_t left() const { return size_t(end_ - p_); }
    quint8 u8() { return take(1) ? quint8(p_[-1]) : 0; }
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
        // Bytes are combined from last to first, so the first byte read ends up lowest, which is
        // little-endian.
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
    std::string_view bytes(size_t n) { return take(n) ? std::string_view(p_ - n, n) : std::string_view(); }
    // A number in 7-bit groups, low first, the high bit on all but the last.
    quint64 varint()
    {
        // Example: bytes 0xAC 0x02 give 0x2C | 2 << 7 = 300. An eleventh group (shift reaching 64)
        // fails.
        quint64 v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const quint8 b = u8();
            if (!ok_)
                return 0;
            v |= quint64(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        ok_ = false;
        return 0;
    }
    std::string_view text() { return bytes(u32()); }
    QString qtext()
    {
        const std::string_view t = text();
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    FileStamp stamp()
    {
        FileStamp s{};
        s.device = quint64(i64());
        s.inode = quint64(i64());
        s.size = i64();
        s.seconds = i64();
        s.nanoseconds = i64();
        return s;
    }
    CalcValue value()
    {
        switch (u8()) {
        case 1: return CalcValue(qtext());
        // Tag 2 holds a double's bits, turned into a Decimal; an unknown tag reads as empty.
        case 2: return CalcValue(Decimal::fromDouble(f64()));
        case 3: {
            // The low half comes first in the bytes but fromBits takes the high half first, so the
            // named local fixes the order of reading.
            const auto low = quint64(i64());
            return CalcValue(Decimal::fromBits(quint64(i64()), low));
        }
        default: return CalcValue();
        }
    }

private:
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

State readState(In &r)
{
    // The fields come in exactly the order appendEnd writes them. Numbers out of range are clamped
    // rather than refused (row to MaxRows, column to the last one, entry state to Neg); read then
    // checks row and column against the row count.
    State s;
    s.readOut = r.qtext();
    s.description = r.qtext();
    s.fileName = r.qtext();
    // A flag byte says whether a stamp follows.
    if (r.u8())
        s.fileStamp = r.stamp();
    s.row = int(std::min<quint32>(r.u32(), MaxRows));
    s.col = int(std::min<quint32>(r.u32(), CalcTable::Columns - 1));
    KeypadState &k = s.keys;
    k.State = EntryState(std::min<quint8>(r.u8(), quint8(EntryState::Neg)));
    k.DecimalEntered = r.u8() != 0;
    k.OperandCount = int(std::min<quint32>(r.u32(), 1u << 30));
    k.RunningResult = r.value();
    k.SecondOperand = r.value();
    k.PendingOperator = r.value();
    k.EnteredNumber = r.value();
    s.rows = r.u32();
    s.time = r.i64();
    return s;
}

// The payload views into the caller's bytes, and stays valid only while those bytes do.
struct Record {
    quint8 type;
    std::string_view payload;
};

// Whether a command's records fit rows that number `size` (what they would do,
// counted without doing it), so that a unit not as written is never half applied.
bool fits(size_t size, const std::vector<Record> &unit, size_t expected)
{
    // Only the row count is tracked: Rows sets it, Remove and Insert change it, SnapshotRows adds
    // to it, and it must end equal to the End's count. Example: 10 rows, Insert 2 at 10, then
    // Remove 3 at 0 gives 10, then 12, then 9, so `expected` must be 9.
    for (const Record &rec : unit) {
        In r(rec.payload.data(), rec.payload.size());
        switch (rec.type) {
        case Begin: break; // applied before
        case Cell: {
            const quint32 row = r.u32();
            const quint8 col = r.u8();
            r.text();
            if (!r.ok() || row >= size || col >= CalcTable::Columns)
                return false;
            break;
        }
        case Cells: {
            // A first row, then for each cell a varint step whose upper bits add to the row and
            // whose low two bits are the column, then a varint length and that many bytes.
            quint64 row = r.u32();
            while (r.ok() && !r.atEnd()) {
                const quint64 step = r.varint();
                row += step >> 2;
                r.bytes(size_t(r.varint()));
                if (!r.ok() || row >= size || (step & 3) >= CalcTable::Columns)
                    return false;
            }
            if (!r.ok())
                return false;
            break;
        }
        case Rows:
            size = r.u32();
            if (!r.ok() || size < 1 || size > MaxRows)
                return false;
            break;
        case Remove: {
            const quint32 first = r.u32(), count = r.u32();
            // count >= size refuses removing every row, so a table always keeps at least one, as
            // Rows also requires.
            if (!r.ok() || first >= size || count > size - first || count >= size)
                return false;
            size -= count;
            break;
        }
        case Insert: {
            const quint32 first = r.u32(), count = r.u32();
            if (!r.ok() || first > size || count > MaxRows - size)
                return false;
            size += count;
            break;
        }
        case SnapshotRows: {
            const quint32 count = r.u32();
            if (!r.ok() || size + count > MaxRows)
                return false;
            for (quint32 i = 0; i < count && r.ok(); ++i)
                r.text(), r.text(), r.text();
            if (!r.ok())
                return false;
            size += count;
            break;
        }
        // An unknown type fails the unit, End included; read never puts End into a unit.
        default: return false;
        }
    }
    return size == expected;
}

// The next record's body (its type, then its payload): empty where its length is
// none a writer of ours gives; `file` not ok where the bytes end first.
std::string_view nextRecord(In &file)
{
    const quint32 length = file.u32();
    return length >= 1 && length < MaxRecord ? file.bytes(length) : std::string_view();
}

// The file a Begin record names, read after its kind.
std::optional<LinkedFile> readLink(In &r)
{
    LinkedFile link;
    link.name = r.qtext();
    link.stamp = r.stamp();
    // The byte check is there only when bytes remain after the stamp, because appendBegin writes
    // it only when the link has one.
    if (!r.atEnd())
        link.check = quint64(r.i64());
    return r.ok() ? std::optional<LinkedFile>(link) : std::nullopt;
}

// Applies one whole command's records; false (nothing changed but a beginning)
// where they do not fit the rows.
bool apply(std::optional<RowStore> &rows, const std::vector<Record> &unit, size_t expected, Base *base,
           QString &problem)
{
    // A unit that begins the table anew builds it aside: a unit that cannot be
    // applied leaves the rows of the whole commands before it as they were.
    std::optional<RowStore> fresh;
    // Every Begin starts `fresh` over. A linked one moves in the rows the caller read for that
    // link and clears base->link, so a second linked Begin no longer matches and fails.
    for (const Record &rec : unit) {
        if (rec.type != Begin)
            continue;
        In r(rec.payload.data(), rec.payload.size());
        const quint8 kind = r.u8();
        fresh.emplace();
        if (kind == LinkedBase) {
            // Only the first command begins with a file: the one the caller read.
            const std::optional<LinkedFile> link = readLink(r);
            if (!link || !base || !(*link == base->link) || !base->rows) {
                // The problem met while reading the linked file is passed on only when the link
                // matched; a link that does not match fails with no problem set.
                if (link && base && *link == base->link)
                    problem = base->problem;
                return false;
            }
            *fresh = std::move(*base->rows);
            base->rows.reset();
            base->link = {}; // taken
        } else if (kind != SnapshotBase) {
            return false;
        }
    }
    // Records go onto the fresh table when the unit begins one, otherwise onto the rows built so
    // far; with neither, as in a first unit without a Begin, the unit fails.
    RowStore *target = fresh ? &*fresh : rows ? &*rows : nullptr;
    if (!target || !fits(target->size(), unit, expected))
        return false;
    // The rows change only after fits has walked the same bytes, which is why the replay below
    // reads without testing ok().
    if (fresh)
        rows = std::move(fresh);
    RowStore &t = *rows;
    for (const Record &rec : unit) {
        In r(rec.payload.data(), rec.payload.size());
        switch (rec.type) {
        case Cell: {
            const quint32 row = r.u32();
            const quint8 col = r.u8();
            t[row].setCellUtf8(col, r.text());
            break;
        }
        case Cells: {
            size_t row = r.u32();
            while (!r.atEnd()) {
                const quint64 step = r.varint();
                row += size_t(step >> 2);
                t[row].setCellUtf8(int(step & 3), r.bytes(size_t(r.varint())));
            }
            break;
        }
        case Rows: t.resize(r.u32()); break;
        case Remove: {
            const quint32 first = r.u32();
            t.erase(first, r.u32());
            break;
        }
        case Insert: {
            const quint32 first = r.u32(), count = r.u32();
            // Insert puts `count` empty rows at `first`.
            RowStore empty;
            empty.resize(count);
            t.insert(first, std::move(empty));
            break;
        }
        case SnapshotRows: {
            const quint32 count = r.u32();
            for (quint32 i = 0; i < count; ++i) {
                const std::string_view c0 = r.text(), c1 = r.text(), c2 = r.text();
                // Snapshot rows are appended after the rows already there, three cell texts each.
                t.emplace_back().setCellsUtf8(c0, c1, c2);
            }
            break;
        }
        default: break;
        }
    }
    return true;
}

} // namespace

// The 64-bit XXH3 hash, compared with a linked file's stored check.
quint64 checkBytes(const char *data, size_t size) { return XXH3_64bits(data, size); }

quint32 crc32(quint32 crc, const char *data, size_t size)
{
    // zlib's crc32 takes a uInt length, so large buffers go in pieces of at most 2^30 bytes, each
    // continuing the running CRC.
    uLong c = crc;
    while (size > 0) {
        const uInt n = uInt(std::min<size_t>(size, 1u << 30));
        c = ::crc32(c, reinterpret_cast<const Bytef *>(data), n);
        data += n;
        size -= n;
    }
    return quint32(c);
}

void appendCell(QByteArray &out, quint32 row, quint8 col, std::string_view utf8)
{
    Out(out, Cell).u32(row).u8(col).text(utf8);
}

void appendCell(QByteArray &out, CellRun &run, quint32 row, quint8 col, std::string_view utf8)
{
    // Still the record this run opened, last in `out` (a unit handed on or
    // cleared meanwhile is not).
    const auto stillOpen = [&] {
        // The run is reused only when nothing follows it in `out`, its type byte is Cells and its
        // stored length still matches; otherwise `out` has changed since the run was opened.
        if (run.start < 0 || run.end != out.size() || run.start + 9 > out.size() ||
            out.at(run.start + 4) != char(Cells))
            return false;
        const auto *b = reinterpret_cast<const unsigned char *>(out.constData() + run.start);
        const quint32 n = quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
        return qsizetype(n) == run.end - run.start - 4;
    };
    // A new Cells record is opened when the row goes back, since steps cannot be negative, or when
    // the old run is gone. run.start then points at its length field, 9 bytes back: the length,
    // the type and the u32 start row.
    if (row < run.row || !stillOpen()) {
        {
            Out(out, Cells).u32(row);
        }
        run.start = out.size() - 4 - 1 - 4;
        run.row = row;
    }
    // One append a cell: its step and length, then its text.
    char head[20];
    int h = 0;
    // Two varints: the row step shifted left two with the column in the low bits, then the text
    // length. Example: row 7 after run.row 5, column 2 gives (2 << 2) | 2 = 10, the single byte
    // 0x0A; two varints of at most 10 bytes each fit in head.
    for (quint64 v : {(quint64(row - run.row) << 2) | col, quint64(utf8.size())}) {
        while (v >= 0x80) {
            head[h++] = char((v & 0x7F) | 0x80);
            v >>= 7;
        }
        head[h++] = char(v);
    }
    const qsizetype at = out.size();
    out.resize(at + h + qsizetype(utf8.size()));
    std::memcpy(out.data() + at, head, size_t(h));
    if (!utf8.empty())
        std::memcpy(out.data() + at + h, utf8.data(), utf8.size());
    // Later steps count from this cell's row, and the record's length is rewritten so that it
    // covers the cell just appended.
    run.row = row;
    run.end = out.size();
    const quint32 n = quint32(out.size() - run.start - 4);
    char *p = out.data() + run.start;
    p[0] = char(n), p[1] = char(n >> 8), p[2] = char(n >> 16), p[3] = char(n >> 24);
}

void appendRows(QByteArray &out, quint32 rows) { Out(out, Rows).u32(rows); }

void appendRemove(QByteArray &out, quint32 first, quint32 count) { Out(out, Remove).u32(first).u32(count); }

void appendInsert(QByteArray &out, quint32 first, quint32 count) { Out(out, Insert).u32(first).u32(count); }

void appendBegin(QByteArray &out, BaseKind kind, const LinkedFile *link, quint32 snapshotRows)
{
    Out rec(out, Begin);
    rec.u8(kind);
    // A linked Begin carries the name and the stamp, and the byte check when one is known; a
    // snapshot Begin carries a row count instead.
    if (kind == LinkedBase && link)
        rec.text(link->name).stamp(link->stamp);
    if (kind == LinkedBase && link && link->check)
        rec.i64(qint64(*link->check));
    else if (kind == SnapshotBase)
        rec.u32(snapshotRows);
}

void appendSnapshotRows(QByteArray &out, const RowStore &rows, size_t first, size_t count)
{
    // Taking `first` and `count` lets one snapshot be written as several such records.
    Out rec(out, SnapshotRows);
    rec.u32(quint32(count));
    for (size_t i = first; i < first + count; ++i) {
        const PackedRow &row = rows[i];
        rec.text(row.cellUtf8(0)).text(row.cellUtf8(1)).text(row.cellUtf8(2));
    }
}

void appendEnd(QByteArray &out, const State &s)
{
    Out rec(out, End);
    rec.text(s.readOut).text(s.description).text(s.fileName).u8(s.fileStamp.has_value());
    if (s.fileStamp)
        rec.stamp(*s.fileStamp);
    rec.u32(quint32(s.row)).u32(quint32(s.col));
    const KeypadState &k = s.keys;
    rec.u8(quint8(k.State)).u8(k.DecimalEntered).u32(quint32(k.OperandCount));
    rec.value(k.RunningResult).value(k.SecondOperand).value(k.PendingOperator).value(k.EnteredNumber);
    // The final u32 zero reserves the four bytes sealUnit overwrites with the CRC.
    rec.u32(s.rows).i64(s.time).u32(0);
}

void sealUnit(QByteArray &unit, quint32 crc)
{
    // The CRC covers the unit up to its last four bytes, which must be appendEnd's placeholder;
    // read checks it from 0 over the unit's first record onward.
    const quint32 sum = crc32(crc, unit.constData(), size_t(unit.size() - 4));
    char *p = unit.data() + unit.size() - 4;
    p[0] = char(sum), p[1] = char(sum >> 8), p[2] = char(sum >> 16), p[3] = char(sum >> 24);
}

std::optional<LinkedFile> linkedFile(const char *data, size_t size)
{
    const size_t magic = size_t(Magic.size());
    if (size <= magic || std::memcmp(data, Magic.constData(), magic) != 0)
        return std::nullopt;
    In file(data + magic, size - magic);
    // Only the first unit is looked at: the first Begin met decides, and an End, damage or running
    // out of bytes before one means no link.
    while (!file.atEnd()) { // the first command's records
        const std::string_view body = nextRecord(file);
        if (!file.ok() || body.empty() || quint8(body[0]) == End)
            break;
        if (quint8(body[0]) != Begin)
            continue;
        In r(body.data() + 1, body.size() - 1);
        return r.u8() == LinkedBase ? readLink(r) : std::nullopt;
    }
    return std::nullopt;
}

Image read(const char *data, size_t size, bool rebuild, Base *base)
{
    Image image;
    const size_t magic = size_t(Magic.size());
    // Compares at most the magic's length, so a file shorter than the magic that agrees with its
    // start counts as ours and is torn; an empty file is ours and not torn.
    if (std::memcmp(data, Magic.constData(), std::min(size, magic)) != 0)
        return image;
    image.ours = true;
    if (size <= magic) {
        image.torn = size > 0;
        return image;
    }
    In file(data + magic, size - magic);
    std::vector<Record> unit;
    const char *unitStart = data + magic;
    try {
        while (!file.atEnd()) {
            const std::string_view body = nextRecord(file);
            if (!file.ok())
                break; // cut short: the program died while it was written
            if (body.empty()) {
                image.damaged = true; // no length a writer of ours gives
                break;
            }
            const Record rec{quint8(body[0]), body.substr(1)};
            // Records other than End are only collected; nothing of a unit counts until its End
            // passes the CRC and state checks.
            if (rec.type != End) {
                if (rebuild)
                    unit.push_back(rec);
                continue;
            }
            // The unit is whole when its CRC says so: only then is any of it taken.
            const char *unitEnd = body.data() + body.size();
            // The CRC runs from the unit's first record to four bytes before the End body's end,
            // where it is stored; fewer than 5 body bytes leave no room for type and CRC.
            if (body.size() < 5 || crc32(0, unitStart, size_t(unitEnd - 4 - unitStart)) != In(unitEnd - 4, 4).u32()) {
                image.damaged = true; // whole, and not as written
                break;
            }
            // The state is parsed without the CRC at its end.
            In r(rec.payload.data(), rec.payload.size() - 4);
            const State state = readState(r);
            // A state no screen showed (no entry row, a current cell outside the
            // table) ends what is read, as a unit cut short does.
            if (!r.ok() || state.rows == 0 || state.row < 0 || quint32(state.row) >= state.rows || state.col < 0 ||
                state.col >= 3) {
                image.damaged = true;
                break;
            }
            // Without rebuild, only the states and the unit count are read.
            if (rebuild) {
                if (!apply(image.rows, unit, state.rows, base, image.problem)) {
                    image.damaged = true;
                    break;
                }
                unit.clear();
            }
            image.state = state;
            ++image.units;
            unitStart = unitEnd;
        }
    } catch (const std::bad_alloc &) {
        // Running out of memory drops the rows but keeps the last whole state and unit count.
        image.rows.reset();
        image.problem = systemError(ENOMEM);
        image.damaged = true;
    }
    // Torn whenever bytes follow the last whole unit, whether they were cut short or damaged.
    image.torn = unitStart != data + size;
    // Keeps the current row inside the rebuilt rows.
    if (image.rows && !image.rows->empty())
        image.state.row = std::clamp(image.state.row, 0, int(image.rows->size()) - 1);
    return image;
}

} // namespace JournalFormat
