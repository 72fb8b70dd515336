#pragma once
// The tape's totals as a desk machine keeps them: the grand total (the sum of
// every result on the tape, exactly, from the results as the tape shows them)
// and the item count (the numbers keyed in a calculation). Kept as the rows
// change: a change marks where it fell, and `update` works again only from the
// block of rows it fell in, so a key at the end of a tape of ten million rows
// costs what it costs on a short one. A command that rewrote the whole tape (a
// recalculation, an open) costs a pass over it.

#include "engine/Decimal.h"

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
    void changedFrom(int row) { dirtyFrom_ = std::min(dirtyFrom_, row); }

    static constexpr int Block = 4096;
    // What the rows before a block's first row add up to.
    struct Mark {
        Decimal sum;
        int lastResult = -1; // the last result row before it
        int numbers = 0;     // numbers since that result row
    };
    const CalcTable &table_;
    std::vector<Mark> marks_{Mark{}};
    Decimal total_;
    int lastResult_ = -1; // of the rows above the entry row
    int openNumbers_ = 0; // numbers keyed since it
    int dirtyFrom_ = 0;   // the first row changed since the last update
    int rows_ = 0;        // the rows at the last update
};
