/*
 * Holds the Calculation Table's rows in a RowStore together with the current cell and column
 * widths, and tells listeners of every change by signals. When log_ is set, each change appends a
 * Change that revert() later undoes newest first with the inverse call: Grew by setRows, Cut by
 * pasteRows, Removed by insertRows, Inserted by removeRows, Replaced by replaceRows, Cells by
 * rewriting the old texts. The row signals for views are held back while quiet(), but rowCountSet,
 * rowsErased, rowsInsertedAt and cellWritten always go out. BulkUpdate nests and frames large
 * changes as one reset.
 */
#include "engine/CalcTable.h"

#include "engine/Operator.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

QString CalcTable::columnName(int col)
{
    static const char *const names[Columns] = {QT_TRANSLATE_NOOP("CalcTable", "Description"),
                                               QT_TRANSLATE_NOOP("CalcTable", "Number"),
                                               QT_TRANSLATE_NOOP("CalcTable", "Operator or result")};
    // An index outside 0..Columns-1 gives an empty name instead of reading past the array.
    return col >= 0 && col < Columns ? QCoreApplication::translate("CalcTable", names[col]) : QString();
}

std::string_view CalcTable::copiedCell(std::string_view cell, std::string &scratch)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!cell.empty() && blank(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && blank(cell.back()))
        cell.remove_suffix(1);
    // Almost every cell ends in ASCII at both sides: trimmed already.
    if (cell.empty() ||
        (static_cast<unsigned char>(cell.front()) < 0x80 && static_cast<unsigned char>(cell.back()) < 0x80))
        return cell;
    // Only when an end is non-ASCII does QString trimming run, which also drops Unicode blanks;
    // the result lives in scratch, so the returned view holds only until scratch next changes.
    scratch = QString::fromUtf8(cell.data(), qsizetype(cell.size())).trimmed().toStdString();
    return scratch;
}

CalcTable::CalcTable(QObject *parent) : QObject(parent) { rows_.emplace_back(); }

void CalcTable::setRows(int rows)
{
    // At least one row always remains, so setRows(0) keeps one; growing logs the old count so that
    // revert can cut back to it.
    rows = std::max(rows, 1);
    const int old = Rows();
    if (rows > old) {
        if (log_) {
            Change c(Change::Grew);
            c.count = old;
            log_->push_back(std::move(c));
        }
        if (!quiet())
            emit rowsAboutToBeInserted(old, rows - 1);
        rows_.resize(static_cast<size_t>(rows));
        emit rowCountSet(rows);
        if (!quiet())
            emit rowsInserted();
    } else if (rows < old) {
        if (!quiet())
            emit rowsAboutToBeRemoved(rows, old - 1);
        if (log_) {
            Change c(Change::Cut);
            c.count = old;
            // cutTail hands back the dropped rows together with a base, which revert passes to
            // pasteRows to put them back.
            c.rows = rows_.cutTail(static_cast<size_t>(rows), c.base);
            log_->push_back(std::move(c));
        } else {
            rows_.resize(static_cast<size_t>(rows));
        }
        emit rowCountSet(rows);
        if (!quiet())
            emit rowsRemoved();
        // The current row follows the cut: with 3 rows left and the cursor on row 7, it moves to
        // row 2.
        if (row_ >= rows)
            moveCurrent(rows - 1, col_);
    }
}

void CalcTable::setCurrentCell(int row, int col)
{
    moveCurrent(std::clamp(row, 0, Rows() - 1), std::clamp(col, 0, Columns - 1));
}

void CalcTable::setText(const QString &text)
{
    std::string old;
    if (log_)
        old = std::string(rows_.at(static_cast<size_t>(row_)).cellUtf8(col_));
    // A false answer means the cell did not change, so nothing is logged and no signal goes out.
    if (!rows_[static_cast<size_t>(row_)].setCell(col_, text))
        return;
    rows_.letGoOfUnborrowed();
    if (log_)
        logCell(row_, col_, old);
    emit cellWritten(row_, col_, rows_[static_cast<size_t>(row_)].cellUtf8(col_));
    if (!quiet())
        emit cellChanged(row_, col_);
}

void CalcTable::setTextUtf8(std::string_view text) { writeCell(row_, col_, text); }

void CalcTable::removeRows(int first, int count)
{
    if (first < 0 || first >= Rows())
        return;
    count = std::min(count, Rows() - first);
    // Example: with 5 rows, removeRows(0, 10) clamps count to 5, then to 4, keeping row 0.
    if (count == Rows())
        --count; // the last remaining row stays
    if (count <= 0)
        return;
    if (!quiet())
        emit rowsAboutToBeRemoved(first, first + count - 1);
    if (log_) {
        Change c(Change::Removed);
        c.row = first, c.count = count;
        c.rows = rows_.extract(static_cast<size_t>(first), static_cast<size_t>(count));
        log_->push_back(std::move(c));
    } else {
        rows_.erase(static_cast<size_t>(first), static_cast<size_t>(count));
    }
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
    if (log_) {
        Change c(Change::Replaced);
        c.row = row_, c.col = col_;
        c.rows = std::move(rows_);
        log_->push_back(std::move(c));
    }
    rows_ = std::move(rows);
    // An empty store still gets one row, so the table never ends up with none.
    if (rows_.empty())
        rows_.emplace_back();
    emit rowsReplaced();
    setCurrentCell(row, col);
}

void CalcTable::writeCell(int row, int col, std::string_view utf8)
{
    std::array<std::optional<std::string_view>, Columns> cells;
    cells[static_cast<size_t>(col)] = utf8;
    writeCells(row, cells);
}

void CalcTable::setResultUtf8(int row, std::string_view result)
{
    // A result row carries the Equals operator's text in column 1 and the result in column 2;
    // column 0 is left as it stands.
    writeCells(row, {std::nullopt, Operators::utf8(Operator::Equals), result});
}

void CalcTable::writeCells(int row, std::array<std::optional<std::string_view>, Columns> cells)
{
    PackedRow &r = rows_[static_cast<size_t>(row)];
    std::array<std::string_view, Columns> parts = r.cellsUtf8();
    bool changed[Columns] = {};
    bool any = false;
    for (size_t c = 0; c < Columns; ++c) {
        // Columns passed as nullopt, or equal to what is already there, are skipped, so an
        // unchanged write logs and signals nothing.
        if (!cells[c] || parts[c] == *cells[c])
            continue;
        if (log_)
            logCell(row, int(c), parts[c]);
        parts[c] = *cells[c];
        changed[c] = any = true;
    }
    if (!any)
        return;
    // cellAboutToBeWritten for each changed column comes before the row is rewritten, and
    // cellWritten with the new text comes after.
    for (size_t c = 0; c < Columns; ++c)
        if (changed[c])
            emit cellAboutToBeWritten(row, int(c));
    r.setCellsUtf8(parts[0], parts[1], parts[2]);
    rows_.letGoOfUnborrowed();
    for (size_t c = 0; c < Columns; ++c)
        if (changed[c])
            emit cellWritten(row, int(c), *cells[c]);
    if (!quiet())
        for (size_t c = 0; c < Columns; ++c)
            if (changed[c])
                emit cellChanged(row, int(c));
}

void CalcTable::logCell(int row, int col, std::string_view old)
{
    // Consecutive cell writes share one Cells change; any other kind of change in between starts a
    // new one.
    if (log_->empty() || log_->back().kind != Change::Cells)
        log_->emplace_back(Change::Cells);
    std::string &cells = log_->back().text;
    const quint32 length = quint32(old.size()), at = quint32(row);
    const quint8 column = quint8(col);
    // One append a cell: its old text, then its length, column and row.
    const size_t start = cells.size();
    // Nine bytes follow each old text so that revert can walk back from the end: old "ab" at row
    // 3, column 1 takes 2 + 4 + 1 + 4 = 11 bytes, with the row last.
    cells.resize(start + old.size() + 9);
    char *p = cells.data() + start;
    if (!old.empty())
        std::memcpy(p, old.data(), old.size());
    p += old.size();
    std::memcpy(p, &length, 4);
    std::memcpy(p + 4, &column, 1);
    std::memcpy(p + 5, &at, 4);
}

// Rows that came back whole are told cell by cell to those that keep a record.
void CalcTable::tellRowsWritten(int first, int count)
{
    for (int r = first; r < first + count; ++r)
        for (int col = 0; col < Columns; ++col)
            if (const std::string_view text = rows_.at(static_cast<size_t>(r)).cellUtf8(col); !text.empty())
                emit cellWritten(r, col, text);
}

void CalcTable::insertEmptyRow(int row)
{
    RowStore one;
    one.resize(1);
    insertRows(std::clamp(row, 0, Rows()), std::move(one));
}

void CalcTable::insertRows(int first, RowStore &&rows)
{
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return;
    if (!quiet())
        emit rowsAboutToBeInserted(first, first + count - 1);
    rows_.insert(static_cast<size_t>(first), std::move(rows));
    if (log_) {
        Change c(Change::Inserted);
        c.row = first, c.count = count;
        log_->push_back(std::move(c));
    }
    emit rowsInsertedAt(first, count);
    tellRowsWritten(first, count);
    if (!quiet())
        emit rowsInserted();
}

void CalcTable::pasteRows(RowStore &&tail, size_t base)
{
    const int old = Rows();
    const size_t count = base + tail.size() - static_cast<size_t>(old);
    if (log_) {
        Change c(Change::Grew);
        c.count = old;
        log_->push_back(std::move(c));
    }
    // Example: from 10 rows, with base 10 and a tail of 300, count is 300, above 256, so views get
    // one reset instead of 300 row insertions.
    if (count > 256) {
        // Many rows: told as a table of its own.
        BulkUpdate bulk(*this);
        rows_.pasteTail(std::move(tail), base);
        emit rowsReplaced();
        return;
    }
    if (!quiet())
        emit rowsAboutToBeInserted(old, old + static_cast<int>(count) - 1);
    rows_.pasteTail(std::move(tail), base);
    emit rowCountSet(Rows());
    tellRowsWritten(old, Rows() - old);
    if (!quiet())
        emit rowsInserted();
}

void CalcTable::revert(ChangeLog &&log)
{
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        Change &c = *it;
        switch (c.kind) {
        case Change::Cells: {
            // Last written, first taken back.
            const std::string &cells = c.text;
            // Each step reads row, column and length from the last nine bytes, then moves end back
            // over them and over the text, which reverses logCell's layout.
            for (size_t end = cells.size(); end > 0;) {
                quint32 length = 0, at = 0;
                quint8 column = 0;
                std::memcpy(&at, cells.data() + end - 4, 4);
                std::memcpy(&column, cells.data() + end - 5, 1);
                std::memcpy(&length, cells.data() + end - 9, 4);
                end -= 9 + length;
                writeCell(int(at), int(column), std::string_view(cells.data() + end, length));
            }
            break;
        }
        case Change::Grew: setRows(c.count); break;
        case Change::Cut: pasteRows(std::move(c.rows), c.base); break;
        case Change::Removed: insertRows(c.row, std::move(c.rows)); break;
        case Change::Inserted: removeRows(c.row, c.count); break;
        case Change::Replaced: replaceRows(std::move(c.rows), c.row, c.col); break;
        }
    }
    // The log is emptied once it has been replayed, since its rows have been moved back into the
    // table.
    log.clear();
}

size_t CalcTable::bytesUsed() const { return rows_.bytesUsed(); }

CalcTable::BulkUpdate::BulkUpdate(CalcTable &table) : table_(table)
{
    // Only the outermost BulkUpdate announces the reset; nested ones only count depth.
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

bool CalcTable::isResultRow(int row) const
{
    return rows_[static_cast<size_t>(row)].cellUtf8(1) == Operators::utf8(Operator::Equals);
}

// A calculation runs from the row after the nearest result row above `row` to its own result row,
// or to the entry row when none has been entered yet: with a result in row 2 and the entry row at
// 5, calculationOf(1) is {0, 3} and calculationOf(4) is {3, 5}.
CalcTable::Calculation CalcTable::calculationOf(int row) const
{
    int first = 0;
    for (int r = row - 1; r >= 0; --r) {
        if (isResultRow(r)) {
            first = r + 1;
            break;
        }
    }
    int end = first;
    while (end < entryRow() && !isResultRow(end))
        ++end;
    if (end < entryRow())
        ++end; // its result row
    return {first, end};
}

QString CalcTable::resultOf(int row) const
{
    const Calculation calculation = calculationOf(row);
    const int last = calculation.end - 1;
    // Without a result row closing the calculation, as for calculationOf(4) above, the answer is
    // an empty text.
    return last >= calculation.first && isResultRow(last) ? cell(last, 2) : QString();
}
