#pragma once
// The description search dialog: asks for the text to look for and runs the
// search on "Search" while it is still open, then closes.

#include "table/TableDialogs.h"
#include "ui/windows/FormDialog.h"

class TextBox;

class frmSearch : public FormDialog
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 35;
    explicit frmSearch(TableDialogs::SearchAction search, QWidget *parent = nullptr);
    QString text() const;

private:
    void runSearch();

    TableDialogs::SearchAction search_;
    TextBox *txt_;
};
