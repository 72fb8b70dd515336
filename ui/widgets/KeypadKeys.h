#pragma once
// The keypad as a table: caption, object name, what the key does and where it
// stands inside the calculator frame (twips). The window builds its keys from it.

#include <QString>
#include <vector>

struct KeypadKey {
    enum Kind { Digit, Operator, Decimal, Cancel, CancelEntry };
    Kind kind;
    int index; // digit or operator index; 0 for the others
    QString caption;
    QString objectName;
    int left, top, width, height;
    int tabIndex;
};

const std::vector<KeypadKey> &keypadKeys();
