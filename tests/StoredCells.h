#pragma once
// What a cell of the table may read back as after a save and an open: the format
// trims spaces and cuts descriptions to their field, but a number longer than its
// field comes back as the same number in a shorter form, rounded only when no
// equal form fits.

#include "engine/Conversions.h"
#include "table/TextUtil.h"

#include <QString>
#include <cmath>

inline bool readsBackAs(const QString &cell, const QString &back, int col)
{
    static constexpr int Widths[] = {35, 20, 20};
    const int width = Widths[col];
    const QChar sep = DecimalSeparator().at(0);
    if (col == 0) { // a control character reads back as a blank
        const auto blanked = [](QString t) {
            for (QChar &c : t)
                if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                    c = u' ';
            return t;
        };
        return trimSpaces(blanked(back)) == trimSpaces(blanked(cell.left(width)));
    }
    QString inner = back;
    if (col == 2) {
        if (!back.startsWith(u' ') || !back.endsWith(u' ') || back.size() < 2)
            return false;
        inner = back.mid(1, back.size() - 2);
    }
    const QString stored = trimSpaces(cell);
    if (col == 1 && stored == u"=")
        return back == QStringLiteral(" = ");
    if (cell.size() <= width) {
        // A number written with the other of "." and "," reads back with this locale's.
        const QChar other = sep == u',' ? u'.' : u',';
        QString local = stored;
        if (stored.count(other) == 1 && !stored.contains(sep))
            local.replace(other, sep);
        return inner == stored || inner == local;
    }
    if (inner.size() > width)
        return false;
    // The same number, or (only when no equal form fits) the same rounded to the
    // 13 or more significant digits that a 20-character field always holds.
    const double was = TableNumber(cell, sep).toDouble(), is = TableNumber(inner, sep).toDouble();
    return is == was || std::abs(is - was) <= std::abs(was) * 1e-12;
}
