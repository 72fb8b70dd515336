#pragma once
// A long tape for the benchmarks: calculations of two to four numbers, each
// followed by its result row, with a description on every calculation's first row.

#include "engine/CalcTable.h"

#include <QString>

inline void fillCalculations(CalcTable &t, int rows)
{
    CalcTable::BulkUpdate bulk(t);
    t.setRows(rows);
    const char *ops[] = {" + ", " X ", " - ", " / "};
    int r = 0, k = 0;
    while (r < rows - 1) {
        const int numbers = 2 + k % 3;
        for (int i = 0; i < numbers && r < rows - 1; ++i, ++r) {
            t.setRow(r);
            if (i == 0) {
                t.setCol(0);
                t.setText(QStringLiteral("Invoice %1").arg(k));
            }
            t.setCol(1);
            t.setText(QString::number(1 + (r * 7) % 97) + QLatin1Char('.'));
            t.setCol(2);
            t.setText(i + 1 < numbers ? QString::fromLatin1(ops[(r + k) % 4]) : QString());
        }
        if (r < rows - 1) {
            t.setRow(r++);
            t.setCol(1);
            t.setText(QStringLiteral(" = "));
        }
        ++k;
    }
}
