// Bytes as a recovery journal: reading never crashes, hangs or grows without
// bound, and what it gives back is a table with its entry row, as many rows as
// its last whole command says, and a current cell inside it. The file a journal
// links to reads as a small table, or not at all.

#include "journal/JournalFormat.h"

#include <QByteArray>
#include <cstdlib>

#define FUZZ_CHECK(c)                                                                                                  \
    do {                                                                                                               \
        if (!(c))                                                                                                      \
            std::abort();                                                                                              \
    } while (0)

namespace {

// Every unit's CRC made right again, so that a mutated journal reaches what the
// reader does with whole units, not only their check: records are walked as the
// reader walks them, and each End record's last four bytes get the CRC-32 of the
// unit up to them.
void sealUnits(QByteArray &bytes)
{
    const qsizetype magic = JournalFormat::Magic.size();
    qsizetype at = magic, unitStart = magic;
    while (at + 5 <= bytes.size()) {
        const auto byte = [&bytes](qsizetype i) { return quint32(quint8(bytes[i])); };
        const quint32 length = byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
        if (length < 1 || qint64(length) > bytes.size() - at - 4)
            break;
        const qsizetype end = at + 4 + qsizetype(length);
        if (quint8(bytes[at + 4]) == JournalFormat::End && length >= 5) {
            const quint32 crc = JournalFormat::crc32(0, bytes.constData() + unitStart, size_t(end - 4 - unitStart));
            for (int i = 0; i < 4; ++i)
                bytes[end - 4 + i] = char(crc >> (8 * i));
            unitStart = end;
        }
        at = end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Most inputs get the journal's first line, so that the records are read, and
    // most of those CRCs that hold, so that whole units are applied.
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (size > 0 && data[0] % 4 != 0)
        bytes = JournalFormat::Magic + bytes.mid(1);
    if (size > 0 && data[0] % 4 >= 2)
        sealUnits(bytes);
    // The file a journal begins with, as its reader would find it: there, or gone.
    JournalFormat::Base base;
    if (const auto link = JournalFormat::linkedFile(bytes.constData(), size_t(bytes.size()))) {
        base.link = *link;
        if (link->name.size() % 2 == 0) {
            base.rows.emplace();
            for (int i = 0; i < link->name.size() % 7 + 1; ++i)
                base.rows->emplace_back().setCellsUtf8("Lunch", "12.5", " + ");
        } else {
            base.problem = QStringLiteral("gone");
        }
    }
    const JournalFormat::Image image = JournalFormat::read(bytes.constData(), size_t(bytes.size()), true, &base);
    if (image.rows && image.units > 0) {
        FUZZ_CHECK(image.rows->size() >= 1 && image.rows->size() == image.state.rows);
        FUZZ_CHECK(image.state.row >= 0 && static_cast<size_t>(image.state.row) < image.rows->size());
        FUZZ_CHECK(image.state.col >= 0 && image.state.col < 3);
    }
    // What the question needs reads the same whole commands.
    FUZZ_CHECK(JournalFormat::read(bytes.constData(), size_t(bytes.size()), false).units >= image.units);
    return 0;
}
