#pragma once
// The two dialogs of the table commands: the Calculation dialog and the search.

#include <QString>
#include <functional>

class CalcDetails;

class TableDialogs
{
public:
    virtual ~TableDialogs() = default;

    // Shows the Calculation dialog over `details` modally until it is closed.
    virtual void showCalcDetails(CalcDetails &details) = 0;
    // What "Search" runs, while the search dialog is still open: the text to look
    // for, and a call that closes the dialog (before an edit is shown).
    using SearchAction = std::function<void(const QString &text, const std::function<void()> &closeDialog)>;
    // Shows the search dialog modally; each press of "Search" runs `search`, after
    // which the dialog closes. Cancel or the close box close it untouched.
    virtual void showSearch(const SearchAction &search) = 0;
};
