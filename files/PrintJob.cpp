#include "files/PrintJob.h"

#include "engine/BusyPointer.h"
#include "engine/Calculator.h"
#include "engine/Desktop.h"
#include "engine/Operator.h"

void PrintJob::PrintCalc(PrintSink &sink)
{
    CalcTable &g = c_.Grid;
    sink.setFontSize(SpacingPoints);
    sink.emptyLine();
    sink.setFontSize(RowPoints);
    QString cells[CalcTable::Columns];
    for (int c = 0; c < CalcTable::Columns; ++c) {
        g.setCol(c);
        cells[c] = g.Text();
    }
    sink.printAt(DescriptionColumn, cells[0]);
    sink.printAt(NumberColumn, cells[1]);
    sink.printAt(OperatorColumn, cells[2]);
    sink.endLine();
    if (cells[1] == Operators::text(Operator::Equals)) {
        sink.emptyLine();
        sink.emptyLine();
    }
}

void PrintJob::printTable(PrintSink &sink)
{
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    const int rows = g.Rows() - 1;
    {
        BusyPointer busy(desk);
        for (int r = 0; r < rows; ++r) {
            sink.reserveWidth(DescriptionColumn, g.cell(r, 0));
            sink.reserveWidth(NumberColumn, g.cell(r, 1));
            sink.reserveWidth(OperatorColumn, g.cell(r, 2));
        }
    }
    for (int i = 0; i < LeadingEmptyLines; ++i)
        sink.emptyLine();
    g.setRow(0);
    int onPage = 0;
    for (int r = 0; r < rows; ++r) {
        BusyPointer busy(desk);
        const int page = sink.pagesBegun();
        PrintCalc(sink);
        // A row that had to go to a new page is the first of that page.
        onPage = sink.pagesBegun() != page ? 1 : onPage + 1;
        if (onPage == RowsPerPage) {
            sink.newPage();
            onPage = 0;
        }
        g.setRow(g.Row() + 1);
    }
    sink.endDocument();
    desk.setMousePointer(Desktop::DefaultPointer);
}
