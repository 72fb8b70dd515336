#pragma once
// The document over a scripted desktop, as the headless tests use it: started as
// the window starts it, optionally filled with rows, driven by key scripts.

#include "FakeDesktop.h"
#include "KeyScript.h"

#include "session/CalcSession.h"

struct Fixture {
    FakeDesktop desk;
    CalcSession session{desk};
    Calculator &calc = session.calc;
    Keypad &keypad = session.keypad;
    FileCommands &files = session.files;
    TableCommands &table = session.table;
    explicit Fixture(const QStringList &rows = {})
    {
        calc.Form_Load();
        if (!rows.isEmpty())
            fillTable(calc.Grid, rows);
    }
    void select(int row, int col = 0) { calc.Grid.setCurrentCell(row, col); }
    void keys(const QString &script) { runKeys(calc, keypad, script); }
};
