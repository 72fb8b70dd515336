#pragma once
// Base of the program's modal dialogs: a fixed client area given in twips,
// centred on the screen when shown, and no default or cancel button, so Enter
// and Escape act on the focused control only: Enter clicks a focused command
// button and does nothing elsewhere.

#include <QDialog>

class FormDialog : public QDialog
{
    Q_OBJECT
public:
    FormDialog(int clientWidthTwips, int clientHeightTwips, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
