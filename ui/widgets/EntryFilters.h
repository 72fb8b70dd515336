#pragma once
// Filters that keep what the user keys into a line edit to what the program can
// hold, whichever way it arrives: typed, pasted or dropped. A text the program
// puts into the box before the filter is installed is taken as it is.

#include <QValidator>

class QLineEdit;

// The number box of the Calculation dialog: every change must pass the number
// key filter as if its characters had been typed in turn.
class NumberFilter : public QValidator
{
    Q_OBJECT
public:
    explicit NumberFilter(QLineEdit *box);
    State validate(QString &input, int &pos) const override;

private:
    QString before_; // the box's text before the change being checked
};

// A description box: characters a Calculator File cannot hold are dropped.
class CodePageFilter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
