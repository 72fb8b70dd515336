#pragma once
// Printing the table: one line per row above the entry row, its description,
// number and operator or result at print columns 10, 50 and 70, with an 8-point
// spacing line before every row, two empty lines after a result row and a new
// page after every 20 rows (or sooner, when a page is physically full: the count
// then starts again on the new page). The job speaks to a PrintSink, so it runs
// and is tested without a printer.

#include <QString>
#include <functional>

class Calculator;

class PrintSink
{
public:
    virtual ~PrintSink() = default;
    virtual void setFontSize(int points) = 0;
    virtual void emptyLine() = 0;
    // Prints `text` from print column `column` (1 = the left edge) of the current
    // line, or of the next line when the current one is already past it.
    virtual void printAt(int column, const QString &text) = 0;
    virtual void endLine() = 0;
    // Asks for a new page; it begins with the next line that holds text, so a job
    // never ends on a blank page.
    virtual void newPage() = 0;
    virtual void endDocument() = 0;

    // Told before the first line: a text that will be printed at `column` in the
    // row font. A sink whose page is too narrow for the widest of them scales the
    // whole job down so that nothing is cut.
    virtual void reserveWidth(int column, const QString &text) = 0;
    // Pages begun so far, including those the sink began itself because a page was
    // physically full (the two empty lines after a result row that do not fit at
    // the foot of a page are dropped, not carried over).
    virtual int pagesBegun() const = 0;
    // Whether the job could not be written whole (a full disk, a file-size limit,
    // a printer that refused it); known after endDocument.
    virtual bool failed() const { return false; }
    // The system's word for the failure, where there is one.
    virtual QString error() const { return QString(); }
    // The file a print to a file writes; empty for a printer.
    virtual QString outputFile() const { return QString(); }
    // The user cancelled: the job ends and nothing of it is kept (a file being
    // printed to is removed).
    virtual void abort() {}
};

class PrintJob
{
public:
    static constexpr int RowsPerPage = 20;
    static constexpr int DescriptionColumn = 10;
    static constexpr int NumberColumn = 50;
    static constexpr int OperatorColumn = 70;
    static constexpr int SpacingPoints = 8; // the empty line before every row
    static constexpr int RowPoints = 14;
    static constexpr int LeadingEmptyLines = 4;

    explicit PrintJob(Calculator &calc) : c_(calc) {}

    // The whole job: the four empty lines, every row above the entry row, the end.
    // `progress` is told the rows printed of all, now and then; when it answers
    // false (cancelled) the job is aborted. The table's current cell is left
    // alone. Returns false when cancelled.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    bool printTable(PrintSink &sink, const Progress &progress = {});
    static constexpr int ProgressEvery = 256; // rows

private:
    void printRow(PrintSink &sink, int row);

    Calculator &c_;
};
