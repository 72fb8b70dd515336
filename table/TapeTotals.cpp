#include "table/TapeTotals.h"

#include "engine/CalcTable.h"
#include "engine/Conversions.h"

#include <algorithm>

namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

TapeTotals::TapeTotals(const CalcTable &table, QObject *parent) : QObject(parent), table_(table)
{
    connect(&table, &CalcTable::cellWritten, this, [this](int row, int, std::string_view) { changedFrom(row); });
    connect(&table, &CalcTable::rowCountSet, this, [this](int rows) { changedFrom(std::min(rows, rows_) - 1); });
    connect(&table, &CalcTable::rowsErased, this, [this](int first, int) { changedFrom(first); });
    connect(&table, &CalcTable::rowsInsertedAt, this, [this](int first, int) { changedFrom(first); });
    connect(&table, &CalcTable::rowsReplaced, this, [this] { changedFrom(0); });
    update();
}

void TapeTotals::update()
{
    const int entry = table_.entryRow();
    if (dirtyFrom_ >= entry && rows_ == table_.Rows())
        return; // only the entry row changed: it is no part of either total
    // From the last block whose start is known and unchanged (a block that
    // began at the entry row has no mark yet).
    const size_t block = std::min(size_t(std::max(0, std::min(dirtyFrom_, entry)) / Block), marks_.size() - 1);
    marks_.resize(block + 1);
    Mark at = marks_.back();
    const QChar sep = DecimalSeparator().at(0);
    for (int r = int(block) * Block; r < entry; ++r) {
        if (r % Block == 0 && size_t(r / Block) == marks_.size())
            marks_.push_back(at);
        const PackedRow &row = table_.rowAt(r);
        if (table_.isResultRow(r)) {
            at.sum = at.sum + TableNumberUtf8(row.cellUtf8(2), sep);
            at.lastResult = r;
            at.numbers = 0;
        } else if (!isBlank(row.cellUtf8(1))) {
            ++at.numbers;
        }
    }
    const bool moved = at.sum != total_ || at.lastResult != lastResult_ || at.numbers != openNumbers_;
    total_ = at.sum;
    lastResult_ = at.lastResult;
    openNumbers_ = at.numbers;
    dirtyFrom_ = INT_MAX;
    rows_ = table_.Rows();
    if (moved)
        emit changed();
}

int TapeTotals::items(int row) const
{
    if (row > lastResult_)
        return openNumbers_; // the calculation being keyed
    const CalcTable::Calculation calc = table_.calculationOf(row);
    int numbers = 0;
    for (int r = calc.first; r < calc.end; ++r)
        if (!table_.isResultRow(r) && !isBlank(table_.rowAt(r).cellUtf8(1)))
            ++numbers;
    return numbers;
}
