#include "files/PrintJob.h"

#include "engine/Calculator.h"
#include "engine/Desktop.h"

void PrintJob::PrintCalc(PrintSink &sink)
{
    CalcTable &g = c_.Grid;
    sink.setFontSize(8);
    sink.emptyLine();
    sink.setFontSize(14);
    QString cells[3];
    for (int c = 0; c < 3; ++c) {
        g.setCol(c);
        cells[c] = g.Text();
    }
    sink.printAt(DescriptionColumn, cells[0]);
    sink.printAt(NumberColumn, cells[1]);
    sink.printAt(OperatorColumn, cells[2]);
    sink.endLine();
    if (cells[1] == QLatin1String(" = ")) {
        sink.emptyLine();
        sink.emptyLine();
    }
}

void PrintJob::printTable(PrintSink &sink)
{
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    for (int i = 0; i < 4; ++i)
        sink.emptyLine();
    g.setRow(0);
    int onPage = 0;
    const int rows = g.Rows() - 1;
    for (int r = 0; r < rows; ++r) {
        desk.setMousePointer(Desktop::Hourglass);
        PrintCalc(sink);
        if (++onPage == RowsPerPage) {
            sink.newPage();
            onPage = 0;
        }
        g.setRow(g.Row() + 1);
        desk.setMousePointer(Desktop::DefaultPointer);
    }
    sink.endDocument();
    desk.setMousePointer(Desktop::DefaultPointer);
}
