#pragma once
// The two dialogs of the table commands: the Calculation dialog and the search.

#include <QString>
#include <optional>

class CalcDetails;

class TableDialogs
{
public:
    virtual ~TableDialogs() = default;

    // Shows the Calculation dialog over `details` modally until it is closed.
    virtual void showCalcDetails(CalcDetails &details) = 0;
    // Shows the search dialog; the text to look for when "Search" was pressed,
    // no value when it was cancelled or closed.
    virtual std::optional<QString> searchText() = 0;
};
