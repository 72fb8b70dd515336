#include "table/TableCommands.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "files/FileCommands.h"
#include "table/CalcDetails.h"
#include "table/TextUtil.h"

namespace {
const QString Equals = QStringLiteral(" = ");
}

void TableCommands::EditCalc()
{
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    g.setCol(0);
    if (g.Row() == g.Rows() - 1) {
        desk.messageBox(QStringLiteral("Select a Value Calculation From the Table"),
                        QStringLiteral("Edit Calculation"), Desktop::Icon::Information,
                        Desktop::Buttons::Ok);
        return;
    }
    if (g.Text().isEmpty()) {
        g.setCol(1);
        if (g.Text().isEmpty()) {
            g.setCol(2);
            if (g.Text().isEmpty()) {
                desk.messageBox(QStringLiteral("Select Calculation From the Table"),
                                QStringLiteral("Edit Calculation"), Desktop::Icon::Information,
                                Desktop::Buttons::Ok);
                return;
            }
        }
    }
    CalcDetails details(c_);
    g.setCol(0);
    details.txtDescription = g.Text();
    g.setCol(1);
    details.txtNumber = g.Text();
    g.setCol(2);
    const QString op = g.Text();
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
        if (op == CalcDetails::OperatorText(i))
            chosen = i;
    if (chosen >= 0) {
        details.selectOperator(chosen);
    } else {
        g.setCol(1);
        const QString number = g.Text();
        if (!number.isEmpty()) {
            if (number == Equals) {
                details.txtNumberEnabled = false;
                details.txtNumber.clear();
                details.lblNumberEnabled = false;
                details.FrameEnabled = false;
            }
            details.OptEnabled.fill(false);
            details.OptValue.fill(false);
        }
    }
    desk.showCalcDetails(details);
}

void TableCommands::DeleteCalc()
{
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    g.setCol(1);
    if (desk.mousePointer() != Desktop::DefaultPointer || trimSpaces(g.Text()).isEmpty()) {
        desk.messageBox(QStringLiteral("A Calculation must be selected from the Table to Delete."),
                        QStringLiteral("Delete Calculation"), Desktop::Icon::Information,
                        Desktop::Buttons::Ok);
        return;
    }
    if (desk.messageBox(QStringLiteral("Delete the this Calculation?"), QStringLiteral("Delete?"),
                        Desktop::Icon::Question, Desktop::Buttons::YesNo) != Desktop::Answer::Yes)
        return;
    desk.setMousePointer(Desktop::Hourglass);
    // The calculation begins below the nearest result row above the current row.
    int first = 0;
    for (int r = g.Row() - 1; r >= 0; --r) {
        if (g.cell(r, 1) == Equals) {
            first = r + 1;
            break;
        }
    }
    while (first < g.Rows() - 1 && g.cell(first, 1) != Equals)
        g.RemoveItem(first);
    if (first < g.Rows() - 1 && g.cell(first, 1) == Equals)
        g.RemoveItem(first);
    if (g.Rows() == 1) {
        // The table is down to its entry row (or held nothing else): empty it.
        for (int c = 0; c < 3; ++c) {
            g.setCurrentCell(0, c);
            g.setText(QString());
        }
    } else {
        g.setCurrentCell(first, 1);
    }
    c_.TableChanged = true;
    desk.setMousePointer(Desktop::DefaultPointer);
}

bool TableCommands::ClearGrid()
{
    if (!files_.SaveFirst())
        return false;
    Desktop &desk = c_.desktop();
    desk.setMousePointer(Desktop::Hourglass);
    c_.setFileName(QString());
    c_.resetTable();
    c_.setDescription(QString());
    c_.setReadOut(QStringLiteral("0") + DecimalSeparator());
    c_.Grid.setCol(1);
    c_.Grid.setText(c_.ReadOut());
    c_.DecimalEntered = false;
    c_.State = EntryState::CE;
    c_.TableChanged = false;
    desk.setMousePointer(Desktop::DefaultPointer);
    return true;
}

void TableCommands::SearchDescription()
{
    if (const auto text = c_.desktop().searchText())
        searchFor(*text);
}

void TableCommands::searchFor(const QString &text)
{
    CalcTable &g = c_.Grid;
    Desktop &desk = c_.desktop();
    desk.setMousePointer(Desktop::Hourglass);
    bool found = false;
    g.setCol(0);
    g.setRow(0);
    const QString needle = trimSpaces(text).toLower();
    const bool searched = !needle.isEmpty() && g.Rows() > 2;
    if (searched) {
        do {
            const QString cell = g.Text();
            if (!cell.isEmpty() && cell.toLower().contains(needle)) {
                desk.setMousePointer(Desktop::DefaultPointer);
                EditCalc();
                found = true;
            }
            // After an edit that recalculated, the last row is already current and stays so.
            g.setRow(g.Row() + 1);
        } while (g.Row() != g.Rows() - 1 && !found);
        if (!found)
            desk.messageBox(QStringLiteral("No Calculation Description Found"),
                            QStringLiteral("Quillomark Calclator Search"), Desktop::Icon::Question,
                            Desktop::Buttons::Ok);
    }
    desk.setMousePointer(Desktop::DefaultPointer);
}
