/*
 * Holds the window's state with no widget. Each setter stores its value and signals only on a real
 * change. The table and keypad operations clear the tape or the keypad, or start the keypad again
 * from a result on the tape. Form_Load sets the start-up state.
 */
#include "engine/Calculator.h"

#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "engine/Operator.h"

Calculator::Calculator(Desktop &desktop, QObject *parent) : QObject(parent), desktop_(desktop) {}

void Calculator::Form_Load()
{
    setTableChanged(false);
    desktop_.setMousePointer(Desktop::DefaultPointer);
    Grid.setColWidth(0, 4500);
    Grid.setColWidth(1, 2300);
    Grid.setColWidth(2, 2300);
    setReadOut(QStringLiteral("0."));
    keys = KeypadState();
}

void Calculator::setTableChanged(bool changed)
{
    // markedClean goes out on every clean call, before the equality check, so it is sent even when
    // the flag was already false.
    if (!changed)
        emit markedClean();
    if (changed == tableChanged_)
        return;
    tableChanged_ = changed;
    emit tableChangedChanged(changed);
}

void Calculator::setReadOut(const QString &text)
{
    if (text == readOut_)
        return;
    readOut_ = text;
    emit readOutChanged(readOut_);
}

void Calculator::setDescription(const QString &text)
{
    // Cut to 35 characters before comparing: a longer text whose first 35 match the current
    // description emits nothing.
    const QString limited = text.left(DescriptionMaxLength);
    if (limited == description_)
        return;
    description_ = limited;
    emit descriptionChanged(description_);
}

void Calculator::setFileName(const QString &name)
{
    if (name == fileName_)
        return;
    fileName_ = name;
    emit titleChanged(Title());
}

QString Calculator::Title() const
{
    return tr("Quillomark Information Technology Calculator - ") + (fileName_.isEmpty() ? tr("Untitled") : fileName_);
}

void Calculator::resetTable()
{
    // The shrink and the three cell clears reach views as one reset.
    CalcTable::BulkUpdate bulk(Grid);
    Grid.setRows(1);
    Grid.setRow(0);
    for (int c = 0; c < CalcTable::Columns; ++c) {
        Grid.setCol(c);
        Grid.setText(QString());
    }
}

void Calculator::endPendingOperation()
{
    keys.RunningResult = CalcValue(Decimal());
    keys.SecondOperand = CalcValue(Decimal());
    keys.OperandCount = 0;
    keys.PendingOperator = CalcValue(QStringLiteral(" "));
}

void Calculator::endCalculation()
{
    setReadOut(ZeroReadOut());
    endPendingOperation();
    keys.DecimalEntered = false;
    keys.State = EntryState::None;
}

void Calculator::followTape(bool closed)
{
    // Example: after 5 + 3 =, State is Ops and the pending operator is "=", so even with closed
    // false the keypad takes the tape's result.
    const bool fromResult = keys.State == EntryState::Ops && keys.PendingOperator.toText() == Operators::equals();
    if (!closed && !fromResult)
        return;
    const int last = Grid.entryRow() - 1;
    // With no row above the entry row, or no result there, nothing can be carried on.
    if (last < 0 || !Grid.isResultRow(last)) {
        endCalculation();
        return;
    }
    const QString result = Grid.cell(last, 2).trimmed();
    keys.RunningResult = CalcValue(result);
    keys.OperandCount = 1;
    keys.DecimalEntered = false;
    keys.State = EntryState::Ops;
    keys.PendingOperator = CalcValue(Operators::equals());
    setReadOut(result);
}

void Calculator::setView(const NumberView &view)
{
    if (view == view_)
        return;
    view_ = view;
    emit viewChanged();
}

QString Calculator::shownReadOut() const { return keys.State == EntryState::Nums ? readOut_ : view_.show(readOut_); }
