#pragma once
// The Calculation dialog: shows a CalcDetails and hands the user's changes and
// the Calculate command back to it.

#include "ui/windows/FormDialog.h"

#include <array>

class CalcDetails;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmCalcDetails : public FormDialog
{
    Q_OBJECT
public:
    explicit frmCalcDetails(CalcDetails &details, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void store();
    void calculate();

    CalcDetails &details_;
    QLabel *lblDescription_;
    QLineEdit *txtDescription_;
    QLabel *lblNumber_;
    QLineEdit *txtNumber_;
    QPushButton *cmdCalculate_;
    QPushButton *cmdCancel_;
    QGroupBox *frame_;
    std::array<QRadioButton *, 4> options_{};
};
