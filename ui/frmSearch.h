#pragma once
// The description search dialog: asks for the text to look for.

#include "ui/FormDialog.h"

class TextBox;

class frmSearch : public FormDialog
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 35;
    explicit frmSearch(QWidget *parent = nullptr);
    QString text() const;

private:
    TextBox *txt_;
};
