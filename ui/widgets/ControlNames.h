#pragma once
// The object names of the controls the program gives the focus to by what they
// are (Desktop::Control): the one place that knows them. The window names its
// controls with these, and the desktop finds them by these.

#include "engine/Desktop.h"

#include <QString>

QString controlName(Desktop::Control control);
inline QString digitKeyName(int digit) { return controlName({Desktop::Control::DigitKey, digit}); }
inline QString operatorKeyName(int index) { return controlName({Desktop::Control::OperatorKey, index}); }
