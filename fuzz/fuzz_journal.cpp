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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Most inputs get the journal's first line, so that the records are read.
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (size > 0 && data[0] % 4 != 0)
        bytes = JournalFormat::Magic + bytes.mid(1);
    const JournalFormat::LinkedReader linked = [](const JournalFormat::LinkedFile &link, QString &problem) {
        std::optional<RowStore> rows;
        if (link.name.size() % 2 == 0) {
            rows.emplace();
            for (int i = 0; i < link.name.size() % 7 + 1; ++i)
                rows->emplace_back().setCellsUtf8("Lunch", "12.5", " + ");
        } else {
            problem = QStringLiteral("gone");
        }
        return rows;
    };
    const JournalFormat::Image image = JournalFormat::read(bytes.constData(), size_t(bytes.size()), true, linked);
    if (image.rows && image.units > 0) {
        FUZZ_CHECK(image.rows->size() >= 1 && image.rows->size() == image.state.rows);
        FUZZ_CHECK(image.state.row >= 0 && static_cast<size_t>(image.state.row) < image.rows->size());
        FUZZ_CHECK(image.state.col >= 0 && image.state.col < 3);
    }
    // What the question needs reads the same whole commands.
    FUZZ_CHECK(JournalFormat::read(bytes.constData(), size_t(bytes.size()), false).units >= image.units);
    return 0;
}
