#include "engine/CalcTable.h"

#include <algorithm>

CalcTable::CalcTable(QObject *parent) : QObject(parent) { rows_.emplace_back(); }

void CalcTable::setRows(int rows)
{
    rows = std::max(rows, 1);
    const int old = Rows();
    if (rows > old) {
        if (!quiet())
            emit rowsAboutToBeInserted(old, rows - 1);
        rows_.resize(static_cast<size_t>(rows));
        emit rowCountSet(rows);
        if (!quiet())
            emit rowsInserted();
    } else if (rows < old) {
        if (!quiet())
            emit rowsAboutToBeRemoved(rows, old - 1);
        rows_.resize(static_cast<size_t>(rows));
        emit rowCountSet(rows);
        if (!quiet())
            emit rowsRemoved();
        if (row_ >= rows)
            moveCurrent(rows - 1, col_);
    }
}

void CalcTable::setRow(int row) { moveCurrent(std::clamp(row, 0, Rows() - 1), col_); }

void CalcTable::setCol(int col) { moveCurrent(row_, std::clamp(col, 0, Columns - 1)); }

void CalcTable::setCurrentCell(int row, int col)
{
    moveCurrent(std::clamp(row, 0, Rows() - 1), std::clamp(col, 0, Columns - 1));
}

void CalcTable::moveCurrent(int row, int col)
{
    if (row == row_ && col == col_)
        return;
    row_ = row;
    col_ = col;
    if (!quiet())
        emit currentCellChanged(row_, col_);
}

void CalcTable::setText(const QString &text)
{
    if (!rows_[static_cast<size_t>(row_)].setCell(col_, text))
        return;
    emit cellWritten(row_, col_);
    if (!quiet())
        emit cellChanged(row_, col_);
}

void CalcTable::removeRows(int first, int count)
{
    if (first < 0 || first >= Rows())
        return;
    count = std::min(count, Rows() - first);
    if (count == Rows())
        --count; // the last remaining row stays
    if (count <= 0)
        return;
    if (!quiet())
        emit rowsAboutToBeRemoved(first, first + count - 1);
    rows_.erase(static_cast<size_t>(first), static_cast<size_t>(count));
    emit rowsErased(first, count);
    if (!quiet())
        emit rowsRemoved();
    if (row_ >= Rows())
        moveCurrent(Rows() - 1, col_);
}

void CalcTable::setColWidth(int col, int twips)
{
    widths_[static_cast<size_t>(col)] = twips;
    emit columnWidthChanged(col, twips);
}

void CalcTable::replaceRows(RowStore &&rows, int row, int col)
{
    BulkUpdate bulk(*this);
    rows_ = std::move(rows);
    if (rows_.empty())
        rows_.emplace_back();
    emit rowsReplaced();
    setCurrentCell(row, col);
}

size_t CalcTable::bytesUsed() const { return rows_.bytesUsed(); }

CalcTable::BulkUpdate::BulkUpdate(CalcTable &table) : table_(table)
{
    if (table_.bulkDepth_++ == 0)
        emit table_.aboutToReset();
}

CalcTable::BulkUpdate::~BulkUpdate()
{
    if (--table_.bulkDepth_ == 0) {
        emit table_.resetDone();
        emit table_.currentCellChanged(table_.row_, table_.col_);
    }
}
