#pragma once
// Drives the keypad from a compact script and describes the resulting table:
//   digits . + - * / =   typed characters, through the dispatcher
//   C                    a click on "C"        E  a click on "CE"
//   b                    Backspace             k  Escape
//   {text}               the description box set to text
//   any other character  typed as it is (x, X, Enter...)

#include "engine/Calculator.h"
#include "engine/Keypad.h"

#include <QStringList>

inline void runKeys(Calculator &calc, Keypad &keypad, const QString &script)
{
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar ch = script.at(i);
        if (ch == u'{') {
            const qsizetype end = script.indexOf(u'}', i);
            calc.setDescription(script.mid(i + 1, end - i - 1));
            i = end;
        } else if (ch == u'C') {
            keypad.Cancel_Click();
        } else if (ch == u'E') {
            keypad.CancelEntry_Click();
        } else if (ch == u'b') {
            keypad.NumberPress(0, 8);
        } else if (ch == u'k') {
            keypad.NumberPress(0, 27);
        } else {
            keypad.NumberPress(0, ch.unicode());
        }
    }
}

// Each row as "description|number|operator".
inline QStringList tableRows(const CalcTable &t)
{
    QStringList rows;
    for (int r = 0; r < t.Rows(); ++r)
        rows << t.cell(r, 0) + QLatin1Char('|') + t.cell(r, 1) + QLatin1Char('|') + t.cell(r, 2);
    return rows;
}

inline QString currentCell(const CalcTable &t) { return QStringLiteral("%1,%2").arg(t.Row()).arg(t.Col()); }

// Fills `t` from rows written as "description|number|operator".
inline void fillTable(CalcTable &t, const QStringList &rows)
{
    t.setRows(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(u'|');
        t.setRow(r);
        for (int c = 0; c < 3; ++c) {
            t.setCol(c);
            t.setText(cells.value(c));
        }
    }
}
