#pragma once
// The About box: logo, title line, version, contact line, an etched separator,
// the legal warning and OK.

#include "ui/windows/FormDialog.h"

class frmAbout : public FormDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
