#include "table/CalcDetails.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "engine/Keypad.h"
#include "table/GridCalculate.h"
#include "table/TextUtil.h"

void CalcDetails::selectOperator(int index)
{
    for (int i = 0; i < Choices; ++i)
        OptValue[static_cast<size_t>(i)] = i == index;
}

bool CalcDetails::numberKeyAccepted(const QString &text, int selStart, int selLength, int &keyAscii)
{
    if (keyAscii == Keypad::KeyBackspace)
        return true;
    selStart = std::clamp(selStart, 0, static_cast<int>(text.size()));
    selLength = std::clamp(selLength, 0, static_cast<int>(text.size()) - selStart);
    if (text.size() - selLength >= NumberMaxLength)
        return false; // the box is full
    const QChar sep = DecimalSeparator().at(0);
    if (keyAscii < '0' || keyAscii > '9') {
        if (keyAscii != '.' && keyAscii != sep.unicode())
            return false;
        // The point key types the locale's separator, as on the keypad, so that
        // the box never holds a "." where numbers are written with another.
        keyAscii = sep.unicode();
        return true;
    }
    const QString result = text.left(selStart) + QChar(keyAscii) + text.mid(selStart + selLength);
    const double value = TableNumber(result, sep).toDouble();
    return value >= 1 && value <= NumberMaximum;
}

bool CalcDetails::numberInsertAccepted(const QString &text, int selStart, int selLength, QString &inserted)
{
    QString t = text;
    for (QChar &ch : inserted) {
        int key = ch.unicode();
        if (key == Keypad::KeyBackspace || !numberKeyAccepted(t, selStart, selLength, key))
            return false;
        ch = QChar(key);
        t = t.left(selStart) + ch + t.mid(selStart + selLength);
        ++selStart;
        selLength = 0;
    }
    return true;
}

bool CalcDetails::cmdCalculate_Click()
{
    CalcTable &g = c_.Grid;
    const QString number = trimSpaces(txtNumber);
    const auto askForNumber = [this] {
        c_.desktop().messageBox(tr("Number must have a value."), tr("Calculation"), Desktop::Icon::Information,
                                Desktop::Buttons::Ok);
        c_.desktop().setFocus({Desktop::Control::NumberBox});
        return false;
    };
    if (insertAbove) { // nothing goes in without its number
        if (number.isEmpty())
            return askForNumber();
        g.insertEmptyRow(g.Row()); // the current row's index is now the new row's
        insertAbove = false;
    }
    const int edited = g.Row();
    g.setCol(0);
    // No control character in a description (a pasted tab would move its row's
    // cells in a copy or a CSV): each is written as a blank.
    QString description = trimSpaces(txtDescription);
    for (QChar &c : description)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    g.setText(description);
    g.setCol(1);
    if (number.isEmpty() && txtNumberEnabled)
        return askForNumber();
    g.setText(number);
    g.setCol(2);
    int chosen = 0;
    while (chosen < Choices - 1 && !OptValue[static_cast<size_t>(chosen)])
        ++chosen;
    if (OptEnabled[static_cast<size_t>(chosen)])
        g.setText(Operators::text(Operators::choice(chosen)));
    RecalculateTable(c_);
    c_.setTableChanged(true);
    // The edited calculation's result; one not finished yet has its total in the read-out.
    c_.tell([&calc = c_, edited] {
        const QString result = calc.Grid.resultOf(edited).trimmed();
        return result.isEmpty() ? calc.ReadOut().trimmed() : result;
    });
    return true;
}
