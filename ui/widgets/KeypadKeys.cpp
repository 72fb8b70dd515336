/*
 * Builds the keypad's table once: ten digits, Cancel, CancelEntry, five operators and the decimal
 * point, each with its caption, object name, place and size in twips, and tab index.
 */
#include "ui/widgets/KeypadKeys.h"

#include "engine/Operator.h"
#include "ui/widgets/ControlNames.h"

const std::vector<KeypadKey> &keypadKeys()
{
    static const std::vector<KeypadKey> keys = [] {
        // Columns stand 600 twips apart, so a Wide key (600 + 495 = 1095) spans two columns,
        // ending where a normal key in the next column would.
        constexpr int W = 495, H = 350, Wide = 1095;
        const int cols[] = {240, 840, 1440, 2040, 2640};
        const int rows[] = {1620, 2040, 2460, 2880};
        std::vector<KeypadKey> k;
        // A digit's tab index is the digit itself, so the digits take tab stops 0 to 9 in order.
        auto digit = [&](int d, int col, int row, int width) {
            k.push_back({KeypadKey::Digit, d, QString::number(d), digitKeyName(d), cols[col], rows[row], width, H, d});
        };
        digit(0, 0, 3, Wide);
        digit(1, 0, 2, W);
        digit(2, 1, 2, W);
        digit(3, 2, 2, W);
        digit(4, 0, 1, W);
        digit(5, 1, 1, W);
        digit(6, 2, 1, W);
        digit(7, 0, 0, W);
        digit(8, 1, 0, W);
        digit(9, 2, 0, W);
        k.push_back({KeypadKey::Cancel, 0, QStringLiteral("C"), QStringLiteral("Cancel"), cols[3], rows[0], W, H, 10});
        k.push_back({KeypadKey::CancelEntry, 0, QStringLiteral("CE"), QStringLiteral("CancelEntry"), cols[4], rows[0],
                     W, H, 11});
        // Operators are listed by place, not index, so their tab stops 12 to 16 follow the screen
        // rather than the operator order.
        auto op = [&](int i, int col, int row, int width, int tab) {
            k.push_back(
                {KeypadKey::Operator, i, Operators::text(i), operatorKeyName(i), cols[col], rows[row], width, H, tab});
        };
        op(1, 3, 1, W, 12);
        op(3, 4, 1, W, 13);
        op(2, 3, 2, W, 14);
        op(0, 4, 2, W, 15);
        op(4, 3, 3, Wide, 16);
        k.push_back({KeypadKey::Decimal, 0, QStringLiteral("."), controlName({Desktop::Control::DecimalKey}), cols[2],
                     rows[3], W, H, 21});
        return k;
    }();
    return keys;
}
