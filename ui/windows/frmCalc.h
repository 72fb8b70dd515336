#pragma once
// The main window: the calculator frame (description box, read-out, keypad) and
// the Calculation Table. A thin view over Calculator: it forwards events to the
// operations and redraws from Calculator's and CalcTable's signals.

#include "session/CalcSession.h"

#include <QMainWindow>
#include <QMap>
#include <QSet>
#include <functional>

class FrameBox;
class GridView;
class QLabel;
class QMenu;
class TextBox;
class QPushButton;

class frmCalc : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmCalc(CalcSession &session, QWidget *parent = nullptr);

    CalcSession &session() const { return session_; }

    // The desktop session is ending: the save prompt runs as when the window is
    // closed. False when the offered save failed and the logout should stop.
    bool sessionEnding();
    // The read-out's context menu (Copy), owned by the caller.
    std::unique_ptr<QMenu> readOutMenu();
    GridView *grid() const { return grid_; }

    // The client area in twips as designed, and the grid's place in it.
    static constexpr int ClientWidth = 9975;
    static constexpr int ClientHeight = 7845;
    static constexpr int GridLeft = 180, GridTop = 3600, GridWidth = 9615, GridHeight = 4035;
    static constexpr qreal ReadOutPoints = 12, MinReadOutPoints = 8;
    static constexpr int ReadOutIndent = 3; // pixels between the read-out's frame and its text

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildCalculatorFrame(QWidget *client);
    void buildGrid(QWidget *client);
    void buildMenus();
    // The command (a QAction of the window's own) of that object name.
    QAction *command(const char *name) const;
    // Adds the command of this name to `menu`; "-" is a separator, "-NAME" one
    // with that object name.
    void addTo(QMenu *menu, const char *name) const;
    void buildPictures(QWidget *client);
    void clearTable();
    // The status bar: the item count of the current row's calculation and the grand total.
    void buildStatusBar();
    void showTotals();
    // Changes the money view and keeps it for the next start.
    void changeView(const std::function<void(NumberView &)> &change);
    void loadView();
    // Ctrl+C: the read-out's number, or the current cell when the table has the focus.
    void copyNumber();
    // Ctrl+V: a number on the clipboard typed into the keypad.
    void pasteNumber();
    void showReadOut(const QString &text);
    void showTitle(const QString &title);
    void setTabOrderByIndex();
    void layoutGrid();
    void keepOnScreen();

    CalcSession &session_;
    Calculator &calc_;
    Keypad &keypad_;
    FileCommands &files_;
    TableCommands &table_;
    bool exiting_ = false;           // Exit has run the save prompt already
    bool readOutToSay_ = false;      // the read-out changed in the command running
    bool answeredForLogout_ = false; // so has a logout, and the table is unchanged since
    FrameBox *frame_ = nullptr;
    TextBox *description_ = nullptr;
    QLabel *readOut_ = nullptr;
    QLabel *items_ = nullptr, *grandTotal_ = nullptr;
    GridView *grid_ = nullptr;
    QMap<QObject *, int> keyIndex_; // keypad key -> index handed to the dispatcher
    QSet<QObject *> typedOn_;       // the window's other buttons, whose typing is keyed too
    QList<QPair<int, QWidget *>> tabOrder_;
};
