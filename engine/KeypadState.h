#pragma once
// The keypad's state between keys: where number entry stands and the running
// calculation. A plain value, so it can be copied, compared and restored whole.

#include "engine/CalcValue.h"

enum class EntryState { Empty, Nums, Ops, None, CE, Neg };

struct KeypadState {
    EntryState State = EntryState::Empty;
    bool DecimalEntered = false;
    int OperandCount = 0;
    CalcValue RunningResult;
    CalcValue SecondOperand;
    CalcValue PendingOperator;
    CalcValue EnteredNumber;

    bool operator==(const KeypadState &o) const
    {
        return State == o.State && DecimalEntered == o.DecimalEntered && OperandCount == o.OperandCount &&
               RunningResult == o.RunningResult && SecondOperand == o.SecondOperand &&
               PendingOperator == o.PendingOperator && EnteredNumber == o.EnteredNumber;
    }
    bool operator!=(const KeypadState &o) const { return !(*this == o); }
};
