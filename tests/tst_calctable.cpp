/*
 * Unit tests for the calculator tape. They cover CalcTable's cell texts, current cell, row count
 * and calculation lookup, the CalcTableModel signals that mirror table edits,
 * CalcTable::BulkUpdate batching, and the chunked RowStore underneath. The RowStore tests build a
 * store and a std::vector<std::string> with the same descriptions through storeAndModel. They
 * apply every edit to both and compare them with holds after each step. Data-driven slots pair an
 * X_data function, which adds named columns and rows, with a slot X that fetches those columns by
 * name.
 */
#include "engine/CalcTable.h"
#include "engine/CalcTableModel.h"

#include "KeyScript.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// A store of `rows` rows whose descriptions are text(i), and the same as a vector.
template <typename Text> std::pair<RowStore, std::vector<std::string>> storeAndModel(size_t rows, Text text)
{
    // text(i) is called once for the store and once for the vector, so text must return the same
    // string for the same index or the two sides start out different.
    std::pair<RowStore, std::vector<std::string>> both;
    for (size_t i = 0; i < rows; ++i) {
        // emplace_back returns the new row. Only cell 0 gets text(i) and the other two cells are
        // set empty; cell 0 is the only cell holds compares.
        both.first.emplace_back().setCellsUtf8(text(i), "", "");
        both.second.push_back(text(i));
    }
    return both;
}

// Whether a store's descriptions are the model's.
bool holds(const RowStore &s, const std::vector<std::string> &m)
{
    // A size mismatch returns before any indexing, so the loop below never reads past the end of
    // either side.
    if (s.size() != m.size())
        return false;
    // Only cell 0 is compared, so texts in cells 1 and 2 can differ without failing.
    for (size_t i = 0; i < m.size(); ++i)
        if (s[i].cellUtf8(0) != m[i])
            return false;
    return true;
}

} // namespace

// QTest runs each private slot as a test function; a slot named X_data supplies the data rows that
// X is run with.
class tst_CalcTable : public QObject
{
    Q_OBJECT
private slots:
    // The row names mark texts at and just past an inline limit, plus very long texts, multibyte
    // UTF-8, control bytes and blanks. Every one must read back unchanged.
    void cellTexts_data()
    {
        // clang-format off
        QTest::addColumn<QString>("c0");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("c2");
        QTest::newRow("keypad row") << "" << "5." << " + ";
        QTest::newRow("all empty") << "" << "" << "";
        QTest::newRow("inline limit") << "abcdefghij" << "12" << "x";
        QTest::newRow("just past inline") << "abcdefghijk" << "12" << "x";
        QTest::newRow("long description") << QString(35, QLatin1Char('D')) << "1234567890.12" << " 19.75 ";
        QTest::newRow("long cell") << "" << QString(300, QLatin1Char('9')) << "";
        QTest::newRow("very long cell") << QString(70000, QLatin1Char('a')) << "1" << "2";
        QTest::newRow("unicode") << QStringLiteral("Caf\u00e9 \u20ac \U0001F600") << "1." << " = ";
        // The explicit length of 5 keeps the embedded NUL; a conversion that stops at the first
        // NUL would drop it.
        QTest::newRow("control chars") << QString::fromUtf8("a\0b\r\n", 5) << "\x01" << "\x7f";
        QTest::newRow("blanks kept") << "  pad  " << "  " << "  ";
        QTest::newRow("result row") << "" << " = " << " 200429.17 ";
        QTest::newRow("result row at the inline limit") << "ab" << " = " << " 123456789. ";
        QTest::newRow("result row just past it") << "abc" << " = " << " 123456789. ";
        QTest::newRow("result row, empty result") << "" << " = " << "";
        // clang-format on
    }
    void cellTexts()
    {
        QFETCH(QString, c0);
        QFETCH(QString, c1);
        QFETCH(QString, c2);
        // Three rows with only the middle one written, so the checks can see that the rows above
        // and below stay empty.
        CalcTable t;
        t.setRows(3);
        t.setRow(1);
        const QString cells[] = {c0, c1, c2};
        // Write in every order so that rewriting one cell never disturbs the others.
        for (int c : {2, 0, 1}) {
            t.setCol(c);
            t.setText(cells[c]);
        }
        // Each written cell must read back exactly, empty strings and blanks included, while rows
        // 0 and 2 stay empty.
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(t.cell(1, c), cells[c]);
            QCOMPARE(t.cell(0, c), QString());
            QCOMPARE(t.cell(2, c), QString());
        }
        // Rewriting the middle cell with a different-length text must leave both neighbouring
        // cells as they were.
        t.setCol(1);
        t.setText(QStringLiteral("7"));
        QCOMPARE(t.cell(1, 0), c0);
        QCOMPARE(t.cell(1, 2), c2);
        // Moving rows around keeps their texts.
        t.removeRows(0, 1);
        // After row 0 goes, the written row is row 0 and still holds c0 and the rewritten "7".
        QCOMPARE(t.cell(0, 0), c0);
        QCOMPARE(t.cell(0, 1), QStringLiteral("7"));
    }

    // The tape's words: the entry row, result rows, the calculation holding a row
    // (rows first..end-1) and its result.
    void calculations_data()
    {
        // In each row string the cells are separated by '|', so a result row starts with "| = |".
        // 'two' holds two calculations, 500 + 25 = 525 and 2 X 3 = 6, each closed by its result
        // row, followed by the empty entry row.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("result");
        const QStringList two = {"Rent|500.| + ", "|25.| = ", "| = | 525 ", "Tea|2.| X ", "|3.| = ", "| = | 6 ", "||"};
        // Worked example: rows 0 and 2 both belong to rows 0..2, so first is 0, end is 3 and the
        // result is the third cell of row 2, " 525 " with its blanks.
        QTest::newRow("first row") << two << 0 << 0 << 3 << " 525 ";
        QTest::newRow("its result row") << two << 2 << 0 << 3 << " 525 ";
        QTest::newRow("below a result") << two << 3 << 3 << 6 << " 6 ";
        // A calculation without a result row yet covers only its entered row, 2..3 here, and has
        // an empty result. The entry row on its own gives the empty range first == end.
        QTest::newRow("unfinished") << QStringList{"a|1.| + ", "| = | 1 ", "b|2.| + ", "||"} << 2 << 2 << 3 << "";
        QTest::newRow("the entry row") << two << 6 << 6 << 6 << "";
        QTest::newRow("empty table") << QStringList{"||"} << 0 << 0 << 0 << "";
    }
    void calculations()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, row);
        CalcTable t;
        // The last row string must become the entry row. Exactly the rows written with "| = |"
        // must be result rows.
        fillTable(t, rows);
        QCOMPARE(t.entryRow(), rows.size() - 1);
        for (int r = 0; r < t.Rows(); ++r)
            QCOMPARE(t.isResultRow(r), rows[r].startsWith(QStringLiteral("| = |")));
        // QTEST compares against the current data row's column of the given name, so first, end
        // and result need no QFETCH.
        const CalcTable::Calculation c = t.calculationOf(row);
        QTEST(c.first, "first");
        QTEST(c.end, "end");
        QTEST(t.resultOf(row), "result");
    }

    // Checks how CalcTable clamps itself: there is never less than one row, setRow and setCol past
    // the end snap to the last valid index, and a removal with a bad start, or one that would
    // empty the table, changes nothing.
    void rowsAndCurrentCell()
    {
        CalcTable t;
        QCOMPARE(t.Rows(), 1);
        QCOMPARE(t.Row(), 0);
        QCOMPARE(t.Col(), 0);
        t.setRows(5);
        t.setRow(4);
        t.setCol(2);
        t.setText(QStringLiteral("last"));
        t.setRows(3); // shrinking past the current row keeps a valid current row
        QCOMPARE(t.Rows(), 3);
        // Row 4 no longer exists, so the current row moves to the new last row, 2.
        QCOMPARE(t.Row(), 2);
        t.setRows(0);
        QCOMPARE(t.Rows(), 1);
        t.setRow(7);
        QCOMPARE(t.Row(), 0);
        t.setCol(9);
        QCOMPARE(t.Col(), 2);
        t.removeRows(0, 1); // the last row stays
        QCOMPARE(t.Rows(), 1);
        t.setRows(4);
        t.setRow(3);
        // Removing row 1, above the current row 3, shifts the current row down to 2 and leaves
        // three rows.
        t.removeRows(1, 1);
        QCOMPARE(t.Rows(), 3);
        QCOMPARE(t.Row(), 2);
        t.removeRows(-1, 1);
        t.removeRows(3, 1);
        QCOMPARE(t.Rows(), 3);
    }

    void modelFollowsTable()
    {
        CalcTable t;
        CalcTableModel model(t);
        // QAbstractItemModelTester fails the test on any inconsistent model signal or answer; the
        // spies count what the model emits.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // Growing from 1 to 4 rows must arrive as a single rowsInserted. Its arguments are parent,
        // first and last, so at(1) is 1 and at(2) is 3.
        t.setRows(4);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 3);
        t.setRow(2);
        t.setCol(1);
        // One setText gives one dataChanged whose top-left index is the edited cell. The model
        // shows the text but does not let views edit it.
        t.setText(QStringLiteral("5."));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(2, 1));
        QCOMPARE(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("5."));
        QVERIFY(!(model.flags(model.index(2, 1)) & Qt::ItemIsEditable));
        t.removeRows(0, 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("5."));

        {
            // While the BulkUpdate is alive, 1000 inserts, 1000 edits and the shrink to 10 rows
            // must reach the model as one modelReset when it is destroyed. The insert and change
            // counts stay where they were.
            CalcTable::BulkUpdate bulk(t);
            t.setRows(1000);
            for (int r = 0; r < 1000; ++r) {
                t.setRow(r);
                t.setText(QString::number(r));
            }
            t.setRows(10);
        }
        QCOMPARE(reset.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(), 10);
        // Row 9 keeps the number written into it, because shrinking kept the first ten rows.
        QCOMPARE(model.index(9, 1).data().toString(), QStringLiteral("9"));
    }

    void bulkUpdateReportsCurrentCellOnce()
    {
        CalcTable t;
        QSignalSpy current(&t, &CalcTable::currentCellChanged);
        {
            // Within the BulkUpdate, 50 row moves and a column move must give a single
            // currentCellChanged carrying the final cell, row 49 and column 2.
            CalcTable::BulkUpdate bulk(t);
            t.setRows(50);
            for (int r = 0; r < 50; ++r)
                t.setRow(r);
            t.setCol(2);
        }
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.at(0).at(0).toInt(), 49);
        QCOMPARE(current.at(0).at(1).toInt(), 2);
    }

    // Rows across the store's chunk edges: appending, removing and truncating keep
    // every row's text and order, as a plain list would.
    void rowStoreAcrossChunks_data()
    {
        QTest::addColumn<QList<qsizetype>>("erase"); // positions removed in turn
        QTest::addColumn<qsizetype>("truncateTo");
        // C is RowStore::ChunkRows, and the store starts with 3*C+5 rows. Erased positions are
        // list positions, taken after the earlier erasures.
        constexpr qsizetype C = qsizetype(RowStore::ChunkRows);
        // clang-format off
        QTest::newRow("first row") << QList<qsizetype>{0} << 3 * C;
        // Erasing C-1 twice removes the last row of the first chunk and then the row that moved
        // into its place.
        QTest::newRow("chunk edges") << QList<qsizetype>{C - 1, C - 1, C, 2 * C} << C + 1;
        QTest::newRow("inside the growing first chunk") << QList<qsizetype>{10, 63, 64, 65} << qsizetype(100);
        // 3C+4 is the last row. After it goes, 3C+2 is the row before the new last one. Truncating
        // to 5 then drops all but the first five rows.
        QTest::newRow("last row") << QList<qsizetype>{3 * C + 4, 3 * C + 2} << qsizetype(5);
        // clang-format on
    }
    void rowStoreAcrossChunks()
    {
        QFETCH(QList<qsizetype>, erase);
        QFETCH(qsizetype, truncateTo);
        // Every seventh row, row 0 included, gets a 40-character tail, so short and long texts are
        // mixed.
        const auto text = [](size_t i) { return std::to_string(i) + (i % 7 == 0 ? std::string(40, 'x') : ""); };
        auto [store, model] = storeAndModel(3 * RowStore::ChunkRows + 5, text);
        // The init-captures bind the structured bindings by reference, which capturing them by
        // name does not allow before C++20. same() therefore sees every later edit.
        const auto same = [&store = store, &model = model] { return holds(store, model); };
        for (qsizetype at : erase) {
            store.erase(size_t(at));
            model.erase(model.begin() + at);
            QVERIFY(same());
        }
        store.resize(size_t(truncateTo));
        model.resize(size_t(truncateTo));
        QVERIFY(same());
        store.resize(size_t(truncateTo) + RowStore::ChunkRows); // grown again with empty rows
        // The regrown rows from truncateTo to the end must come back empty, not holding texts from
        // before the truncation, and the last kept row must be unchanged.
        QVERIFY(store[size_t(truncateTo)].cellUtf8(0).empty());
        QVERIFY(store[store.size() - 1].cellUtf8(0).empty());
        QCOMPARE(store[size_t(truncateTo) - 1].cellUtf8(0), std::string_view(model.back()));
    }

    // Random edits of a store across chunks, with shares taken along the way: the
    // store always holds what a plain vector would, and every share keeps the rows
    // it was taken with (copy-on-write, rows moved as bytes, tails cut and put back).
    void rowStoreSharesAndMoves()
    {
        const auto text = [](size_t i) { return std::to_string(i) + (i % 5 == 0 ? std::string(30, 'y') : ""); };
        // A fixed seed makes the 60 steps the same on every run, so a failing step number can be
        // reproduced.
        QRandomGenerator random(7);
        auto [store, model] = storeAndModel(2 * RowStore::ChunkRows + 300, text);
        std::vector<std::pair<RowStore, std::vector<std::string>>> shares;
        for (int step = 0; step < 60; ++step) {
            const size_t n = model.size(), at = random.bounded(quint32(n));
            // count is 1 to 5 half the time; otherwise it is 0 up to n - at - 1.
            const size_t count = random.bounded(2) ? random.bounded(5u) + 1 : random.bounded(quint32(n - at));
            // bounded(7) picks 0 to 6: take a share, rewrite a row, extract and reinsert, cut a
            // tail, erase, append (the default, 5), or move out and back (6).
            switch (random.bounded(7)) {
            // The share is stored with a copy of the vector as it is now, so the final loop can
            // check that later edits never reached it.
            case 0: shares.emplace_back(store.share(), model); break;
            case 6: { // moved away and back: what it was moved from is an empty store, fit for use
                RowStore moved(std::move(store));
                QVERIFY(store.empty() && store.size() == 0 && store.emplace_back().cellUtf8(0).empty());
                store = std::move(moved);
                QVERIFY(moved.empty() && moved.emplace_back().cellUtf8(0).empty());
                break;
            }
            case 1:
                // The "w" prefix makes the rewritten text differ from every generated one.
                store[at].setCellsUtf8("w" + text(step), "", "");
                model[at] = "w" + text(step);
                break;
            case 2: {
                // extract removes count rows from at and returns them as their own store. Both
                // parts are checked before insert puts them back in place.
                RowStore out = store.extract(at, count);
                std::vector<std::string> gone(model.begin() + long(at), model.begin() + long(at + count));
                model.erase(model.begin() + long(at), model.begin() + long(at + count));
                QVERIFY(holds(out, gone) && holds(store, model));
                store.insert(at, std::move(out)); // and back
                model.insert(model.begin() + long(at), gone.begin(), gone.end());
                break;
            }
            case 3: {
                size_t base = 0;
                // cutTail keeps the first n - count rows. It returns a store whose row 0 is old
                // row base, at or below the cut, so its last row is the old last row.
                RowStore tail = store.cutTail(n - count, base);
                const std::vector<std::string> kept(model.begin(), model.end() - long(count));
                QVERIFY(holds(store, kept));
                QVERIFY(base <= n - count && tail.size() == n - base && tail[n - 1 - base].cellUtf8(0) == model.back());
                // Half the time the tail is pasted back at base, which restores every row.
                // Otherwise the cut stands and the vector is shortened to match.
                if (random.bounded(2))
                    store.pasteTail(std::move(tail), base);
                else
                    model = kept;
                break;
            }
            case 4:
                store.erase(at, count);
                model.erase(model.begin() + long(at), model.begin() + long(at + count));
                break;
            default:
                for (size_t i = 0; i < count; ++i) {
                    PackedRow &row = store.emplace_back();
                    QVERIFY(row.cellUtf8(0).empty()); // a new row is empty, whatever was there before
                    // Appended texts use indices from n upward, so they may repeat texts of erased
                    // rows. Only content and order are compared.
                    row.setCellsUtf8(text(n + i), "", "");
                    model.push_back(text(n + i));
                }
            }
            // The step number in the message shows where the store and vector first differ.
            QVERIFY2(holds(store, model), qPrintable(QStringLiteral("step %1").arg(step)));
        }
        // Each share must still hold exactly what the vector held when the share was taken.
        for (const auto &[share, was] : shares)
            QVERIFY(holds(share, was));
    }

    void compactRows()
    {
        // A tape of keypad rows stays small: the per-row cost is what makes a
        // million-row tape fit.
        CalcTable t;
        t.setRows(10000);
        for (int r = 0; r < 10000; ++r) {
            t.setRow(r);
            t.setCol(1);
            t.setText(QStringLiteral("%1.").arg(r));
            t.setCol(2);
            t.setText(QStringLiteral(" + "));
        }
        // On average 10000 keypad rows may take at most 32 bytes each; on failure the message
        // shows the actual figure.
        QVERIFY2(t.bytesUsed() <= 10000 * 32, qPrintable(QString::number(t.bytesUsed())));

        // Past a million rows the count is estimated: within 2 % on a tape whose
        // long rows come every third and every eighth row.
        RowStore big, plain;
        size_t heap = 0;
        // Rows whose index is a multiple of 8 or of 3 get a 20 to 27 character description and two
        // short cells; the others stay empty. The count runs past RowStore::ExactRows.
        for (size_t r = 0; r < RowStore::ExactRows + 4099; ++r) {
            PackedRow &row = big.emplace_back();
            if (r % 8 == 0 || r % 3 == 0)
                row.setCellsUtf8(std::string(20 + r % 8, 'd'), "12.5", " + ");
            heap += row.heapBytes();
        }
        // plain has as many rows as big, all empty. Its bytesUsed plus the summed heapBytes of
        // big's rows is taken as the exact figure for big.
        plain.resize(big.size());
        const double exact = double(plain.bytesUsed() + heap);
        QVERIFY2(std::abs(double(big.bytesUsed()) - exact) <= 0.02 * exact,
                 qPrintable(QStringLiteral("%1 for %2").arg(big.bytesUsed()).arg(exact)));
    }
};

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication. The moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_CalcTable)
#include "tst_calctable.moc"
