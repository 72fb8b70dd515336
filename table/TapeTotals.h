#pragma once
// The tape's totals as a desk machine keeps them: the grand total (the sum of
// every result on the tape, exactly, from the results as the tape shows them)
// and the item count (the numbers keyed in a calculation). Kept by blocks of
// rows as the rows change: a written cell marks its block, and `update` counts
// again only the blocks marked, so a key at the end of a tape of ten million
// rows, or a recalculation that changed one result, costs what it costs on a
// short tape. Rows put in or taken out in the middle (or a new table) mark every
// block from there on.

#include "engine/Decimal.h"

#include <QChar>
#include <QObject>
#include <climits>
#include <vector>

class CalcTable;

class TapeTotals : public QObject
{
    Q_OBJECT
public:
    explicit TapeTotals(const CalcTable &table, QObject *parent = nullptr);

    // Brings the totals up to the rows as they are (at the end of a command);
    // changed() is sent when they moved.
    void update();
    const Decimal &grandTotal() const { return total_; }
    // The numbers keyed in the calculation holding `row`.
    int items(int row) const;

signals:
    void changed();

private:
    static constexpr int Block = 4096;
    // What the rows of one block (of those above the entry row) hold.
    struct Counted {
        Decimal sum;          // of its results
        int lastResult = -1;  // its last result row
        int numbersAfter = 0; // numbers after that (all of its numbers, without one)
    };
    Counted count(int block, int entry) const;
    void mark(int row);
    // Whether `row`'s block stands counted (not to be counted again at the update).
    bool counted(int row) const;
    Decimal result(int row) const;
    void resultLeaving(int row, int col);
    void written(int row, int col);
    void markFrom(int row) { dirtyFrom_ = std::min(dirtyFrom_, std::max(row, 0)); }

    const CalcTable &table_;
    std::vector<Counted> blocks_;
    std::vector<int> marked_;    // blocks whose rows were written
    std::vector<bool> isMarked_; // by block
    Decimal total_;
    int lastResult_ = -1; // of the rows above the entry row
    int openNumbers_ = 0; // numbers keyed since it
    int dirtyFrom_ = 0;   // every block from this row's on is counted again
    int rows_ = 0;        // the rows at the last update
    int leaving_ = -1;
    QChar separator_ = u'.'; // the table's decimal separator, as of the last update    // the row whose result was
                             // taken out, until the new one comes in
};
