#pragma once
// A long tape for the benchmarks: calculations of two to four numbers, each
// followed by its result row, with a description on every calculation's first row.

#include "engine/CalcTable.h"

#include <QFile>
#include <QString>
#include <unistd.h>

// The process's resident memory, in MB.
inline double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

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
