/*
 * Turns a Desktop::Control into its object name. Keys carry their index, so digit 7 gives
 * "Number_7", and a kind not listed gives an empty string.
 */
#include "ui/widgets/ControlNames.h"

QString controlName(Desktop::Control control)
{
    switch (control.kind) {
    case Desktop::Control::DigitKey: return QStringLiteral("Number_%1").arg(control.index);
    case Desktop::Control::OperatorKey: return QStringLiteral("Operator_%1").arg(control.index);
    case Desktop::Control::DecimalKey: return QStringLiteral("cmdDecimal");
    case Desktop::Control::NumberBox: return QStringLiteral("txtNumber");
    case Desktop::Control::Table: return QStringLiteral("Grid");
    }
    return QString();
}
