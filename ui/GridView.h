#pragma once
// The view of the Calculation Table. Its current cell and the table's are one and
// the same; every key that goes down in it moves it as Page Down does, and typed
// characters are handed on to the keypad.

#include <QTableView>

class CalcTable;
class CalcTableModel;

class GridView : public QTableView
{
    Q_OBJECT
public:
    GridView(CalcTable &table, QWidget *parent = nullptr);

    // Column widths and row height follow the table's twips at the screen's DPI.
    void applyColumnWidths();

signals:
    void characterTyped(int keyAscii);
    void gridDoubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void followTable(int row, int col);

    CalcTable &table_;
    CalcTableModel *model_;
    bool syncing_ = false;
};
