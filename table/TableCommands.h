#pragma once
// Working on the recorded calculations: editing a row in the Calculation dialog,
// deleting a whole calculation, clearing the table and finding a row by its
// description.

#include <QCoreApplication>
#include <QString>
#include <functional>

class Calculator;
class FileCommands;
class TableDialogs;

class TableCommands
{
    Q_DECLARE_TR_FUNCTIONS(TableCommands)
public:
    TableCommands(Calculator &calc, FileCommands &files, TableDialogs &dialogs)
        : c_(calc), files_(files), dialogs_(dialogs)
    {
    }

    // Opens the Calculation dialog for the current row, restricted to what that
    // kind of row may change.
    void EditCalc();
    // Removes the calculation holding the current row, after asking.
    void DeleteCalc();
    // One number of a calculation, the current row's: it goes, with its operator
    // (the last one's goes to the row before, which becomes the last), and the
    // table is recalculated as after Calculate; the only number of a calculation
    // takes the calculation with it, as Delete does. A result row, the entry row
    // or a row without a number: a beep, and the reason said.
    void DeleteEntry();
    // A number put in above the current calculation row, joined to it by " + ":
    // the Calculation dialog opens on the new row (Calculate puts it in and
    // recalculates; Cancel takes the row out again). Refused on the entry row as
    // Edit refuses it, and like Delete Entry on a row without a number.
    void InsertEntry();
    // Offers to save, then empties the table. False when the offered save failed
    // and the table was kept.
    bool ClearGrid();
    // Asks for a text and edits the first row above the entry row whose
    // description contains it, ignoring case.
    void SearchDescription();
    // The search itself, for a text already given; `closeDialog` closes the
    // search dialog before an edit opens, or after the not-found message.
    void searchFor(const QString &text, const std::function<void()> &closeDialog = {});

    // Copying out of the tape: one cell without its padding blanks, and every row
    // above the entry row as tab-separated lines (description, number, operator
    // or result, each trimmed), which a spreadsheet takes as three columns.
    void copyCell(int row, int col);
    void copyTable();
    // The result of the calculation holding the current row, as its result row
    // shows it without blanks; a calculation without one yet gives the beep and
    // leaves the clipboard as it was.
    void copyResult();

    // Go To: the current cell one row up or down, one column left or right, to
    // the first row or to the entry row (its column kept), always within the
    // table; the focus then goes to the table.
    enum class Move { Up, Down, Left, Right, First, Entry };
    void goTo(Move move);

private:
    // Removes rows [first, end), a whole calculation, and leaves the keypad as it
    // must be after: the calculation being keyed loses its pending operation.
    void removeCalculation(int first, int end);
    // Whether `row` is a calculation row holding a number.
    bool isNumberRow(int row) const;
    // A Delete Entry or Insert Entry that cannot be: the beep, and why.
    void refuseEntry();
    Calculator &c_;
    FileCommands &files_;
    TableDialogs &dialogs_;
};
