#pragma once

class Calculator;

// Recomputes every calculation of the table from its numbers and operators, top
// to bottom, and rewrites each result row. The running value is kept as text
// after every step, so intermediate results are rounded as the table shows them.
// Division by an empty, unreadable or zero number warns and ends the run at once.
void GridCalculate(Calculator &calc);

// After a recorded row changed (Calculate, Delete Entry): the whole table
// recalculated from column 1 of the entry row, and the keypad following the
// tape (the recalculation may close the calculation being keyed).
void RecalculateTable(Calculator &calc);
