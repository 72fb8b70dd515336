#pragma once
// The Calculation Table: three columns of text cells, 0-based rows, and a current
// cell through which the program reads and writes. The last row is the entry row.
// Views follow it through the signals; bulk operations (recalculation, loading,
// clearing) run inside a BulkUpdate so that a view is told once, at the end.

#include "engine/RowStore.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

class CalcTable : public QObject
{
    Q_OBJECT
public:
    static constexpr int Columns = 3;

    // The table's words that copies, exports and screen readers share: a
    // column's name in the user's language ("Description", "Number", "Operator
    // or result"), and a cell as a copy gives it: without the blanks around it
    // (ASCII blanks, and Unicode's spaces where it begins or ends beyond ASCII),
    // a piece of `cell` or, where Unicode's spaces went, the text in `scratch`.
    static QString columnName(int col);
    static std::string_view copiedCell(std::string_view cell, std::string &scratch);

    // What a change took away, so that it can be taken back: a cell's old text,
    // rows added, rows cut from the end or from the middle, or every row. Rows go
    // to the record as they are, moved or shared, never copied.
    struct Change {
        enum Kind { Cells, Grew, Cut, Removed, Inserted, Replaced } kind;
        explicit Change(Kind k) : kind(k) {}
        int row = 0, col = 0, count = 0; // Grew: rows before; Removed/Inserted: first, count
        // Cells: cells written one after another, each as its old text followed by
        // its length (4 bytes), column (1) and row (4), so that they are read back
        // from the end. A recalculation that rewrites millions of cells costs
        // their texts and 9 bytes each, not a Change each.
        std::string text;
        RowStore rows; // Cut: the rows cut (from `base`); Removed, Replaced: the rows
        size_t base = 0;
    };
    using ChangeLog = std::vector<Change>;
    // While a log is given, every change to the rows is noted in it.
    void recordInto(ChangeLog *log) { log_ = log; }
    // Takes back the changes of `log`, last first; they are noted (when a log is
    // given) as the changes that would make them again.
    void revert(ChangeLog &&log);

    explicit CalcTable(QObject *parent = nullptr);

    int Rows() const { return static_cast<int>(rows_.size()); }

    // The tape's own words. The entry row is the last row, where the number
    // being keyed goes; it is never saved or printed.
    int entryRow() const { return Rows() - 1; }
    // A result row holds " = " in column 1 and the result in column 2.
    bool isResultRow(int row) const;
    // The calculation holding `row`: from below the nearest result row above it
    // down to its own result row, or (not finished) to the last row above the
    // entry row. `end` is one past its last row.
    struct Calculation {
        int first, end;
    };
    Calculation calculationOf(int row) const;
    // The result of the calculation holding `row` (its result row's column 2);
    // empty while it has none.
    QString resultOf(int row) const;
    // Appends empty rows at the end or removes rows from the end; at least one row stays.
    void setRows(int rows);

    int Row() const { return row_; }
    void setRow(int row) { moveCurrent(std::clamp(row, 0, Rows() - 1), col_); } // kept within 0..Rows-1
    int Col() const { return col_; }
    void setCol(int col) { moveCurrent(row_, std::clamp(col, 0, Columns - 1)); } // kept within 0..2

    QString Text() const { return rows_[static_cast<size_t>(row_)].cell(col_); }
    void setText(const QString &text);
    // The same with the text as UTF-8 (no QString made for a cell written in bulk).
    void setTextUtf8(std::string_view text);
    // Makes `row` a result row: " = " in column 1 and `result` (UTF-8) in column
    // 2, packed once however many of the two change.
    void setResultUtf8(int row, std::string_view result);

    // Removes `count` rows from `first` on in one step (views are told once); at
    // least one row always stays.
    void removeRows(int first, int count);
    // Puts one empty row in before `row` (views and records told as of any insert).
    void insertEmptyRow(int row);

    int ColWidth(int col) const { return widths_[static_cast<size_t>(col)]; }
    void setColWidth(int col, int twips);

    // Read-only access for views and printing; does not move the current cell.
    QString cell(int row, int col) const { return rows_[static_cast<size_t>(row)].cell(col); }
    // Moves the current cell in one step (for a view's click).
    void setCurrentCell(int row, int col);

    // The rows themselves, for file readers and writers that work on whole tables.
    const PackedRow &rowAt(int row) const { return rows_[static_cast<size_t>(row)]; }
    // Replaces every row at once (an empty vector leaves one empty row); the
    // current cell moves to `row`, `col`. Views are told once.
    void replaceRows(RowStore &&rows, int row, int col);

    // The rows as they are now, shared copy-on-write: a snapshot that costs no copy.
    RowStore shareRows() const { return rows_.share(); }

    // Memory held by the rows, for the benchmarks.
    size_t bytesUsed() const;

    // While one is alive, row and cell signals are held back and one reset is sent at the end.
    class BulkUpdate
    {
    public:
        explicit BulkUpdate(CalcTable &table);
        ~BulkUpdate();
        BulkUpdate(const BulkUpdate &) = delete;
        BulkUpdate &operator=(const BulkUpdate &) = delete;

    private:
        CalcTable &table_;
    };

signals:
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void cellChanged(int row, int col);
    void aboutToReset();
    void resetDone();
    void currentCellChanged(int row, int col);
    void columnWidthChanged(int col, int twips);
    // Every change to the rows, told at once even inside a bulk update, for those
    // that keep a record of changes (the recovery journal), with the cell's new
    // text (valid until the next change). A cell written with the text it already
    // held is no change.
    void cellWritten(int row, int col, std::string_view text);
    // Told before cellWritten of a cell written as UTF-8 (a recalculation's
    // results), while its old text still stands: those who keep a sum take the
    // old value out.
    void cellAboutToBeWritten(int row, int col);
    void rowCountSet(int rows);
    void rowsErased(int first, int count);
    void rowsInsertedAt(int first, int count);
    void rowsReplaced();

private:
    bool quiet() const { return bulkDepth_ > 0; }
    // Inline: a recalculation walks the current cell over every row.
    void moveCurrent(int row, int col)
    {
        if (row == row_ && col == col_)
            return;
        row_ = row;
        col_ = col;
        if (!quiet())
            emit currentCellChanged(row_, col_);
    }
    void writeCell(int row, int col, std::string_view utf8);
    void insertRows(int first, RowStore &&rows);
    void pasteRows(RowStore &&tail, size_t base);
    void tellRowsWritten(int first, int count);

    RowStore rows_;
    int row_ = 0;
    int col_ = 0;
    std::array<int, Columns> widths_{{0, 0, 0}};
    int bulkDepth_ = 0;
    ChangeLog *log_ = nullptr;
    // Notes the old text of a cell about to be written.
    void logCell(int row, int col, std::string_view old);
    // Writes the cells of `row` given (the others keep theirs), logging and
    // telling each that changes.
    void writeCells(int row, std::array<std::optional<std::string_view>, Columns> cells);
};
