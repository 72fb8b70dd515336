/*
 * Prints the rows above the entry row through a PrintSink in two passes. The first pass tells the
 * sink every text it will print so it can scale the job; the second prints the rows after the
 * leading empty lines and counts rows per page. Both passes ask progress every ProgressEvery rows,
 * and a false answer aborts the sink and returns false.
 */
#include "files/PrintJob.h"

#include "engine/BusyPointer.h"
#include "engine/Calculator.h"
#include "engine/Desktop.h"

void PrintJob::printRow(PrintSink &sink, int row)
{
    const CalcTable &g = c_.Grid;
    const NumberView &view = c_.view();
    sink.setFontSize(SpacingPoints);
    sink.emptyLine();
    sink.setFontSize(RowPoints);
    sink.printAt(DescriptionColumn, g.cell(row, 0));
    sink.printAt(NumberColumn, view.cell(g, row, 1));
    sink.printAt(OperatorColumn, view.cell(g, row, 2));
    sink.endLine();
    // The two empty lines after a result row are in the sink's current font, which is RowPoints at
    // this point.
    if (g.isResultRow(row)) {
        sink.emptyLine();
        sink.emptyLine();
    }
}

bool PrintJob::printTable(PrintSink &sink, const Progress &progress)
{
    const CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    const int rows = g.entryRow();
    {
        BusyPointer busy(desk);
        // Measuring calls progress with 0 rows done at r = 255, 511 and so on, since no row has
        // been printed yet.
        for (int r = 0; r < rows; ++r) {
            // The desktop is told now and then here too: it answers (a screen
            // reader, Cancel) while a long table is measured.
            if (progress && r % ProgressEvery == ProgressEvery - 1 && !progress(0, rows)) {
                sink.abort();
                desk.setMousePointer(Desktop::DefaultPointer);
                return false;
            }
            sink.reserveWidth(DescriptionColumn, g.cell(r, 0));
            sink.reserveWidth(NumberColumn, c_.view().cell(g, r, 1));
            sink.reserveWidth(OperatorColumn, c_.view().cell(g, r, 2));
        }
    }
    for (int i = 0; i < LeadingEmptyLines; ++i)
        sink.emptyLine();
    int onPage = 0;
    for (int r = 0; r < rows; ++r) {
        BusyPointer busy(desk);
        // Printing asks at r = 0, 256, 512 and so on, so even a short table asks once before its
        // first row.
        if (progress && r % ProgressEvery == 0 && !progress(r, rows)) {
            sink.abort();
            desk.setMousePointer(Desktop::DefaultPointer);
            return false;
        }
        const int page = sink.pagesBegun();
        printRow(sink, r);
        // A row that had to go to a new page is the first of that page.
        onPage = sink.pagesBegun() != page ? 1 : onPage + 1;
        // onPage counts the rows on the current page. When the sink began a page while printing
        // row r, that row counts as 1, so with RowsPerPage at 20 nineteen more rows follow before
        // the next newPage.
        if (onPage == RowsPerPage) {
            sink.newPage();
            onPage = 0;
        }
    }
    sink.endDocument();
    desk.setMousePointer(Desktop::DefaultPointer);
    return true;
}
