// Bytes as a user's session on the document: keys, descriptions, clicks in the
// table, Edit, Delete, Clear Table, Search, New, Open, Save and Save As, with a
// desktop whose answers come from the same bytes. After every action the table
// has a row and a current cell inside it, the hourglass is off, and a save or an
// open that succeeded leaves TableChanged false and the file holding the table.

#include "FuzzDesktop.h"
#include "TableText.h"

#include "../tests/StoredCells.h"
#include "session/CalcSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <set>

namespace {

QTemporaryDir *workDir()
{
    // Files in memory where the system keeps a tmpfs for them: a session's saves
    // then cost no disk syncs, and an hour runs a million sessions.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/fuzz_session-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_session-XXXXXX"));
    return &dir;
}

// The file holds the table, up to the format's trimming and long-number storage.
bool fileHolds(const QString &path, const CalcTable &table)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const Rows back = rowsOf(readBytes(f.readAll()));
    if (back.size() != static_cast<size_t>(table.Rows()))
        return false;
    for (int r = 0; r + 1 < table.Rows(); ++r)
        for (int c = 0; c < 3; ++c)
            if (!readsBackAs(table.cell(r, c), back[static_cast<size_t>(r)][static_cast<size_t>(c)], c))
                return false;
    return true;
}

// Rows `first` to `last` - 1 of `grid`, saved alone, read back as the format promises.
void checkStored(const CalcTable &grid, int first, int last)
{
    CalcTable part;
    RowStore rows;
    for (int r = first; r < last; ++r)
        rows.emplace_back().setCellsUtf8(grid.rowAt(r).cellUtf8(0), grid.rowAt(r).cellUtf8(1),
                                         grid.rowAt(r).cellUtf8(2));
    rows.emplace_back();
    part.replaceRows(std::move(rows), 0, 0);
    const Rows back = rowsOf(readBytes(fileOf(part)));
    FUZZ_CHECK(back.size() == static_cast<size_t>(part.Rows()));
    for (int r = 0; r + 1 < part.Rows(); ++r)
        for (int c = 0; c < 3; ++c)
            FUZZ_CHECK(readsBackAs(part.cell(r, c), back[static_cast<size_t>(r)][static_cast<size_t>(c)], c));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString dir = workDir()->path();
    QDir(dir).removeRecursively();
    QDir().mkpath(dir + QStringLiteral("/folder.cal"));
    ByteStream in(data, size);
    static const QLocale locales[] = {QLocale::c(),
                                      QLocale(QStringLiteral("en_US")),
                                      QLocale(QStringLiteral("de_DE")),
                                      QLocale(QStringLiteral("fr_FR")),
                                      QLocale(QStringLiteral("de_CH")),
                                      QLocale(QStringLiteral("ar_EG")),
                                      QLocale(QStringLiteral("fa_IR")),
                                      QLocale(QStringLiteral("hi_IN"))};
    QLocale::setDefault(locales[in.pick(8)]);
    FuzzDesktop desk(in, dir);
    CalcSession session(desk);
    Calculator &calc = session.calc;
    CalcTable &grid = calc.Grid;
    calc.Form_Load();
    std::set<int> touched;
    bool rewritten = false;
    QObject::connect(&grid, &CalcTable::cellChanged, [&touched](int row, int) { touched.insert(row); });
    QObject::connect(&grid, &CalcTable::resetDone, [&rewritten] { rewritten = true; });
    for (int steps = 0; !in.empty() && steps < 400; ++steps) {
        desk.forget();
        const int action = in.pick(32);
        if (action < 16) {
            session.keypad.NumberPress(0, "0123456789.+-*/="[action]);
        } else if (action < 20) {
            session.keypad.NumberPress(0, "\b\x1b,x"[action - 16]);
        } else if (action == 20) {
            session.keypad.Cancel_Click();
        } else if (action == 21) {
            calc.setDescription(in.description(40));
        } else if (action == 22) {
            grid.setCurrentCell(in.pick(grid.Rows()), in.pick(3));
        } else if (action == 23) {
            session.table.EditCalc();
        } else if (action == 24) {
            session.table.DeleteCalc();
        } else if (action == 25) {
            session.table.ClearGrid();
        } else if (action == 26) {
            session.table.SearchDescription();
        } else if (action == 27) {
            session.files.NewTable();
        } else if (action == 28) {
            session.files.OpenFile();
            const bool readable =
                desk.lastFile && desk.lastFile->endsWith(QLatin1String(".cal")) && QFileInfo(*desk.lastFile).isFile();
            if (readable && !desk.failed && !desk.declined) {
                FUZZ_CHECK(!calc.TableChanged());
                FUZZ_CHECK(calc.FileName() == *desk.lastFile);
                FUZZ_CHECK(fileHolds(*desk.lastFile, grid));
            }
        } else if (action == 29 || action == 30) {
            const bool changed = calc.TableChanged();
            if (action == 29)
                session.files.SaveTable();
            else
                session.files.SaveTableAs();
            if (!desk.failed && !desk.declined) {
                FUZZ_CHECK(!calc.TableChanged());
                FUZZ_CHECK(fileHolds(calc.FileName(), grid));
            }
            if (desk.failed && changed)
                FUZZ_CHECK(calc.TableChanged()); // a failed save never passes for a saved table
        } else {
            session.keypad.DecimalPoint();
        }
        FUZZ_CHECK(grid.Rows() >= 1);
        FUZZ_CHECK(grid.Row() >= 0 && grid.Row() < grid.Rows());
        FUZZ_CHECK(grid.Col() >= 0 && grid.Col() < 3);
        FUZZ_CHECK(desk.mousePointer() == Desktop::DefaultPointer);
        // Whatever the action wrote reads back as the format promises: the rows it
        // changed, or all of them after a command that rewrote the table.
        if (rewritten) {
            checkStored(grid, 0, grid.Rows() - 1);
        } else {
            for (const int r : touched)
                if (r + 1 < grid.Rows())
                    checkStored(grid, r, r + 1);
        }
        touched.clear();
        rewritten = false;
    }
    checkStored(grid, 0, grid.Rows() - 1);
    return 0;
}
