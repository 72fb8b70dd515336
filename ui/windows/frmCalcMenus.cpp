// The three menus of the main window: File, Calculation Table and Help.

#include "ui/windows/frmCalc.h"

#include "engine/Calculator.h"
#include "session/CalcSession.h"
#include "ui/widgets/GridView.h"
#include "ui/windows/frmAbout.h"

#include <QMenuBar>
#include <functional>
#include <iterator>

namespace {

// A line of a menu: its caption (none: a separator), its shortcuts, its object
// name and what it runs.
struct MenuItem {
    const char *caption;
    QList<QKeySequence> shortcuts;
    QString objectName;
    std::function<void()> run;
};

void addItems(QMenu *menu, const QList<MenuItem> &items, QList<QAction *> *made = nullptr)
{
    for (const MenuItem &item : items) {
        QAction *a = item.caption ? menu->addAction(frmCalc::tr(item.caption)) : menu->addSeparator();
        a->setObjectName(item.objectName);
        a->setShortcuts(item.shortcuts);
        if (item.run)
            QObject::connect(a, &QAction::triggered, menu, item.run);
        if (made)
            made->append(a);
    }
}

} // namespace

void frmCalc::buildMenus()
{
    // File: each item runs the command of its index (separators count).
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    const struct {
        const char *caption;
        QKeySequence shortcut;
    } fileItems[] = {{QT_TR_NOOP("&New"), {}},
                     {QT_TR_NOOP("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O)},
                     {nullptr, {}},
                     {QT_TR_NOOP("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                     {QT_TR_NOOP("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_A)},
                     {nullptr, {}},
                     {QT_TR_NOOP("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
                     {nullptr, {}},
                     {QT_TR_NOOP("E&xit"), {}}};
    QList<MenuItem> items;
    for (int i = 0; i < int(std::size(fileItems)); ++i) {
        const auto &f = fileItems[i];
        items.append({f.caption, f.shortcut.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{f.shortcut},
                      QStringLiteral("mnuFileItem_%1").arg(i), [this, i] {
                          if (files_.mnuFileItem_Click(i)) {
                              exiting_ = true;
                              close();
                          }
                      }});
    }
    // After Save As, a command of its own (the items above keep their names and places).
    items.insert(
        5, {QT_TR_NOOP("&Export as CSV..."), {}, QStringLiteral("mnuFileExportCsv"), [this] { files_.ExportCsv(); }});
    addItems(file, items);

    // Calculation Table: Edit, Search, Clear Table, then Undo and Redo of whole
    // commands (after the items above, whose places stay).
    QMenu *grid = menuBar()->addMenu(tr("Calculation &Table"));
    grid->setObjectName(QStringLiteral("mnuGrid"));
    UndoHistory &history = session_.history;
    QList<QAction *> made;
    addItems(grid,
             {{QT_TR_NOOP("&Edit"),
               {QKeySequence(Qt::CTRL | Qt::Key_E)},
               QStringLiteral("mnuGridItem_0"),
               [this] { table_.EditCalc(); }},
              {QT_TR_NOOP("&Search"), {}, QStringLiteral("mnuGridItem_1"), [this] { table_.SearchDescription(); }},
              {QT_TR_NOOP("Clear &Table"),
               {QKeySequence(Qt::CTRL | Qt::Key_T)},
               QStringLiteral("mnuGridItem_2"),
               [this] { clearTable(); }},
              {nullptr, {}, QString(), {}},
              {QT_TR_NOOP("&Undo"),
               {QKeySequence(Qt::CTRL | Qt::Key_Z)},
               QStringLiteral("mnuGridUndo"),
               [&history] { history.undo(); }},
              {QT_TR_NOOP("&Redo"),
               {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
               QStringLiteral("mnuGridRedo"),
               [&history] { history.redo(); }},
              {nullptr, {}, QString(), {}},
              {QT_TR_NOOP("&Copy Result"),
               {QKeySequence(Qt::CTRL | Qt::Key_R)},
               QStringLiteral("mnuGridCopyResult"),
               [this] { table_.copyResult(); }}},
             &made);
    undo_ = made[4];
    redo_ = made[5];
    // Go To: the current cell moved from the keyboard, wherever the focus is (in
    // the description box its own Ctrl moves win); the table takes the focus.
    QMenu *goTo = grid->addMenu(tr("&Go To"));
    goTo->setObjectName(QStringLiteral("mnuGridGoTo"));
    using M = TableCommands::Move;
    const struct {
        const char *caption;
        Qt::Key key;
        const char *name;
        M move;
    } moves[] = {{QT_TR_NOOP("&Previous Row"), Qt::Key_Up, "Up", M::Up},
                 {QT_TR_NOOP("&Next Row"), Qt::Key_Down, "Down", M::Down},
                 {QT_TR_NOOP("Previous &Column"), Qt::Key_Left, "Left", M::Left},
                 {QT_TR_NOOP("Next C&olumn"), Qt::Key_Right, "Right", M::Right},
                 {QT_TR_NOOP("&First Row"), Qt::Key_Home, "First", M::First},
                 {QT_TR_NOOP("&Entry Row"), Qt::Key_End, "Entry", M::Entry}};
    QList<MenuItem> goToItems;
    for (const auto &m : moves)
        goToItems.append({m.caption,
                          {QKeySequence(Qt::CTRL | m.key)},
                          QStringLiteral("mnuGoTo") + QLatin1String(m.name),
                          [this, move = m.move] {
                              const bool landed = grid_->hasFocus();
                              table_.goTo(move);
                              if (landed)            // else the table's taking the focus says it
                                  grid_->sayWhere(); // its cell was focused as it moved
                          }});
    addItems(goTo, goToItems);
    const auto follow = [this, &history] {
        undo_->setEnabled(history.canUndo());
        undo_->setText(QLatin1Char('&') + history.undoText());
        redo_->setEnabled(history.canRedo());
        redo_->setText(QLatin1Char('&') + history.redoText());
    };
    connect(&history, &UndoHistory::changed, this, follow);
    follow();
    grid_->setMenuActions({grid->findChild<QAction *>(QStringLiteral("mnuGridCopyResult")), nullptr, undo_, redo_});
    grid_->setCopyCommands([this](int row, int col) { table_.copyCell(row, col); }, [this] { table_.copyTable(); });

    // Help.
    QMenu *help = menuBar()->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addItems(help, {{QT_TR_NOOP("&About"), {}, QStringLiteral("mnuHelpItem_0"), [this] {
                         frmAbout box(this);
                         box.exec();
                     }}});
}
