// Bytes as a recovery journal: reading never crashes, hangs or grows without
// bound, and what it gives back is a table with its entry row and a current
// cell inside it. The journal's base file reads as a small table, or not at all.

#include "files/Journal.h"

#include <QByteArray>
#include <cstdlib>

#define FUZZ_CHECK(c)                                                                                                  \
    do {                                                                                                               \
        if (!(c))                                                                                                      \
            std::abort();                                                                                              \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Most inputs get the journal's first line, so that the records are read.
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (size > 0 && data[0] % 4 != 0)
        bytes = QByteArrayLiteral("QCJOURNAL1\n") + bytes.mid(1);
    const JournalBase base = [](const QString &path, const std::optional<FileStamp> &, bool &partial) {
        std::optional<RowStore> rows;
        if (path.size() % 2 == 0) {
            rows.emplace();
            for (int i = 0; i < path.size() % 7 + 1; ++i)
                rows->emplace_back().setCellsUtf8("Lunch", "12.5", " + ");
        } else {
            partial = true;
        }
        return rows;
    };
    const std::optional<Recovered> r = readJournal(bytes, base);
    if (r) {
        FUZZ_CHECK(r->rows.size() >= 1);
        FUZZ_CHECK(r->row >= 0 && static_cast<size_t>(r->row) < r->rows.size());
        FUZZ_CHECK(r->col >= 0 && r->col < 3);
    }
    return 0;
}
