/*
 * Keeps a running sum of the tape's results in blocks of rows, fed by the table's signals. Just
 * before a result cell in an up-to-date block is rewritten, its old value leaves the block's sum
 * and the total, and the new value joins right after. Other writes only mark their block, and
 * inserted, erased or resized rows lower the row from which everything is recounted. update then
 * recounts the marked and moved blocks, finds where the open calculation starts, and sends changed
 * when any figure moved.
 */
#include "table/TapeTotals.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"

#include <algorithm>

namespace {

// True for an empty text or one of spaces only, which is how a row without a number reads.
bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

TapeTotals::TapeTotals(const CalcTable &table, QObject *parent) : QObject(parent), table_(table)
{
    connect(&table, &CalcTable::cellAboutToBeWritten, this, &TapeTotals::resultLeaving);
    connect(&table, &CalcTable::cellWritten, this, &TapeTotals::written);
    // Recounts from the last row that both the old and the new size hold: growing from 5 to 8 rows
    // marks from row 4, and markFrom clamps a negative row to 0.
    connect(&table, &CalcTable::rowCountSet, this, [this](int rows) { markFrom(std::min(rows, rows_) - 1); });
    connect(&table, &CalcTable::rowsErased, this, [this](int first, int) { markFrom(first); });
    connect(&table, &CalcTable::rowsInsertedAt, this, [this](int first, int) { markFrom(first); });
    connect(&table, &CalcTable::rowsReplaced, this, [this] { markFrom(0); });
    // dirtyFrom_ starts at 0, so this first update counts every block.
    update();
}

bool TapeTotals::counted(int row) const
{
    // A block's stored sum may be adjusted in place only when its block lies before the dirty
    // start and is not already waiting for a recount; any other block is recounted by update
    // anyway.
    const auto block = size_t(row / Block);
    return row < table_.entryRow() && block < blocks_.size() && block < size_t(dirtyFrom_ / Block) &&
           !(block < isMarked_.size() && isMarked_[block]);
}

Decimal TapeTotals::result(int row) const { return TableNumberUtf8(table_.rowAt(row).cellUtf8(2), separator_); }

// A result that a recalculation rewrites leaves its block's sum, and the new one
// comes in (written): a tape whose every calculation is worked again costs the
// results it changed, not a count of its rows.
void TapeTotals::resultLeaving(int row, int col)
{
    if (col != 2 || !counted(row) || !table_.isResultRow(row))
        return;
    const Decimal old = result(row);
    Decimal &sum = blocks_[size_t(row / Block)].sum;
    sum = sum - old;
    total_ = total_ - old;
    leaving_ = row;
}

void TapeTotals::written(int row, int col)
{
    if (col == 0)
        return; // a description counts in neither total
    // The write that follows resultLeaving: the new result joins the sums, unless the block
    // stopped counting in between.
    if (col == 2 && row == leaving_) {
        leaving_ = -1;
        if (counted(row) && table_.isResultRow(row)) {
            const Decimal now = result(row);
            Decimal &sum = blocks_[size_t(row / Block)].sum;
            sum = sum + now;
            total_ = total_ + now;
        }
        return;
    }
    if (col == 2 && row < table_.Rows() && !table_.isResultRow(row))
        return; // an operator
    // Anything else may change a sum or the item count, so the block waits for update.
    mark(row);
}

void TapeTotals::mark(int row)
{
    if (row >= table_.entryRow())
        return; // the number being keyed: no part of either total
    // Each block enters marked_ only once; isMarked_ grows on demand.
    const auto block = size_t(row / Block);
    if (block >= isMarked_.size())
        isMarked_.resize(block + 1, false);
    if (!isMarked_[block]) {
        isMarked_[block] = true;
        marked_.push_back(int(block));
    }
}

TapeTotals::Counted TapeTotals::count(int block, int entry) const
{
    Counted c;
    const QChar sep = separator_;
    // The block stops at the entry row: with entry 5000, block 1 covers rows 4096 to 4999.
    const int end = std::min((block + 1) * Block, entry);
    for (int r = block * Block; r < end; ++r) {
        const PackedRow &row = table_.rowAt(r);
        if (table_.isResultRow(r)) {
            c.sum = c.sum + TableNumberUtf8(row.cellUtf8(2), sep);
            c.lastResult = r;
            // A result closes the numbers counted so far, so only the numbers after the block's
            // last result remain.
            c.numbersAfter = 0;
        } else if (!isBlank(row.cellUtf8(1))) {
            ++c.numbersAfter;
        }
    }
    return c;
}

void TapeTotals::update()
{
    const int entry = table_.entryRow();
    separator_ = DecimalSeparator().at(0);
    // Nothing written, moved or resized since the last update leaves nothing to recount.
    if (marked_.empty() && dirtyFrom_ == INT_MAX && rows_ == table_.Rows())
        return;
    leaving_ = -1;
    const Decimal before = total_;
    const int lastBefore = lastResult_, openBefore = openNumbers_;
    // Blocks above the entry row, rounded up: entry 10000 gives 3.
    const int blocks = (entry + Block - 1) / Block;
    // Every block from the first moved row's on, counted again.
    const size_t from = std::min(blocks_.size(), size_t(std::min(dirtyFrom_, entry) / Block));
    for (size_t b = from; b < blocks_.size(); ++b)
        total_ = total_ - blocks_[b].sum;
    blocks_.resize(from);
    for (int b = int(from); b < blocks; ++b) {
        blocks_.push_back(count(b, entry));
        total_ = total_ + blocks_.back().sum;
    }
    // The blocks before it whose cells were written.
    for (const int b : marked_) {
        // Blocks at or after from were just counted.
        if (size_t(b) < from) {
            const Counted now = count(b, entry);
            total_ = total_ - blocks_[size_t(b)].sum + now.sum;
            blocks_[size_t(b)] = now;
        }
    }
    for (const int b : marked_)
        isMarked_[size_t(b)] = false;
    marked_.clear();
    if (blocks_.empty())
        total_ = Decimal(); // no rows: exactly nothing
    // The calculation being keyed: from the last result on.
    lastResult_ = -1;
    openNumbers_ = 0;
    // Walking back from the last block, numbers add up until a block holding a result, which gives
    // lastResult_; with no result anywhere, every number counts as open.
    for (size_t b = blocks_.size(); b-- > 0;) {
        openNumbers_ += blocks_[b].numbersAfter;
        if (blocks_[b].lastResult >= 0) {
            lastResult_ = blocks_[b].lastResult;
            break;
        }
    }
    dirtyFrom_ = INT_MAX;
    rows_ = table_.Rows();
    if (!total_.equals(before) || lastResult_ != lastBefore || openNumbers_ != openBefore)
        emit changed();
}

int TapeTotals::items(int row) const
{
    if (row > lastResult_)
        return openNumbers_; // the calculation being keyed
    // Otherwise the calculation's rows are counted directly, skipping result rows and blank
    // numbers.
    const CalcTable::Calculation calc = table_.calculationOf(row);
    int numbers = 0;
    for (int r = calc.first; r < calc.end; ++r)
        if (!table_.isResultRow(r) && !isBlank(table_.rowAt(r).cellUtf8(1)))
            ++numbers;
    return numbers;
}
