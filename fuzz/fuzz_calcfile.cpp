// Any bytes as a Calculator File: read (from memory and as a file on the disk),
// recalculated, written and read again.
// Nothing crashes or leaks, and after one round the format is stable: writing
// what was read and reading it again gives back the same table.

#include "FuzzDesktop.h"
#include "TableText.h"

#include "session/CalcSession.h"
#include "table/GridCalculate.h"

#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QLocale::setDefault(QLocale(size % 2 ? QLocale::German : QLocale::English));
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    RowStore first = readBytes(bytes);
    FUZZ_CHECK(first.size() == size / CalcFileRecord::Size + 1);
    FUZZ_CHECK(rowsOf(readFileBytes(bytes)) == rowsOf(first)); // read where it stands, or copied: the same

    ByteStream none(nullptr, 0);
    FuzzDesktop desk(none, QString());
    CalcSession session(desk);
    CalcTable &grid = session.calc.Grid;
    grid.replaceRows(std::move(first), 0, 0);
    GridCalculate(session.calc);
    FUZZ_CHECK(grid.Rows() >= 1);

    const QByteArray once = fileOf(grid);
    FUZZ_CHECK(once.size() == qsizetype(CalcFileRecord::Size) * (grid.Rows() - 1));
    const RowStore second = readBytes(once);
    FUZZ_CHECK(second.size() == static_cast<size_t>(grid.Rows()));

    CalcTable again;
    again.replaceRows(readBytes(once), 0, 0);
    // Bytes may differ (a text's extra leading blanks go at the first reading);
    // the table read a second time is the one read the first time.
    FUZZ_CHECK(rowsOf(readBytes(fileOf(again))) == rowsOf(second));
    return 0;
}
