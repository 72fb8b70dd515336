#pragma once
// The hourglass for as long as one of these lives; the default pointer again on
// every way out of the scope, an early return or an exception included.

#include "engine/Desktop.h"

class BusyPointer
{
public:
    explicit BusyPointer(Desktop &desktop) : d_(desktop) { d_.setMousePointer(Desktop::Hourglass); }
    ~BusyPointer() { d_.setMousePointer(Desktop::DefaultPointer); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Desktop &d_;
};
