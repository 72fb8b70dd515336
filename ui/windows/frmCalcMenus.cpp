// The window's commands, each a named action made once: the menu bar's File,
// Calculation Table and Help menus and the table's context menu are lists of
// those names, so a command keeps its caption, keys and object name wherever it
// shows, and nothing is found by its place.

#include "ui/windows/frmCalc.h"

#include "engine/Calculator.h"
#include "session/CalcSession.h"
#include "ui/widgets/GridView.h"
#include "ui/windows/frmAbout.h"

#include <QMenuBar>
#include <functional>

namespace {

// A command: its object name, its caption, its keys and what it runs.
struct Command {
    const char *name;
    const char *caption;
    QList<QKeySequence> keys;
    std::function<void()> run;
};

QList<QKeySequence> ctrl(Qt::Key key) { return {QKeySequence(Qt::CTRL | key)}; }

} // namespace

void frmCalc::fill(QMenu *menu, std::initializer_list<const char *> names) const
{
    for (const char *name : names) {
        if (name[0] != '-') { // "-", or "-NAME": a separator
            menu->addAction(command(name));
            continue;
        }
        QAction *line = menu->addSeparator();
        line->setObjectName(QLatin1String(name + 1));
    }
}

QAction *frmCalc::command(const char *name) const
{
    auto *a = findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(a);
    return a;
}

void frmCalc::buildMenus()
{
    UndoHistory &history = session_.history;
    const auto file = [this](FileCommands::Item item) {
        return [this, item] {
            if (files_.mnuFileItem_Click(item)) {
                exiting_ = true;
                close();
            }
        };
    };
    using M = TableCommands::Move;
    const auto goTo = [this](M move) {
        return [this, move] {
            const bool landed = grid_->hasFocus();
            table_.goTo(move);
            if (landed)            // else the table's taking the focus says it
                grid_->sayWhere(); // its cell was focused as it moved
        };
    };
    const Command commands[] = {
        {"mnuFileItem_0", QT_TR_NOOP("&New"), {}, file(FileCommands::New)},
        {"mnuFileItem_1", QT_TR_NOOP("&Open"), ctrl(Qt::Key_O), file(FileCommands::Open)},
        {"mnuFileItem_3", QT_TR_NOOP("&Save"), ctrl(Qt::Key_S), file(FileCommands::Save)},
        {"mnuFileItem_4", QT_TR_NOOP("Save &As"), ctrl(Qt::Key_A), file(FileCommands::SaveAs)},
        {"mnuFileExportCsv", QT_TR_NOOP("&Export as CSV..."), {}, file(FileCommands::ExportAsCsv)},
        {"mnuFileItem_6", QT_TR_NOOP("&Print"), ctrl(Qt::Key_P), file(FileCommands::Print)},
        {"mnuFileItem_8", QT_TR_NOOP("E&xit"), {}, file(FileCommands::Exit)},
        {"mnuGridItem_0", QT_TR_NOOP("&Edit"), ctrl(Qt::Key_E), [this] { table_.EditCalc(); }},
        {"mnuGridItem_1", QT_TR_NOOP("&Search"), {}, [this] { table_.SearchDescription(); }},
        {"mnuGridItem_2", QT_TR_NOOP("Clear &Table"), ctrl(Qt::Key_T), [this] { clearTable(); }},
        {"mnuGridDeleteEntry", QT_TR_NOOP("&Delete Entry"), ctrl(Qt::Key_D), [this] { table_.DeleteEntry(); }},
        {"mnuGridInsertEntry", QT_TR_NOOP("&Insert Entry"), ctrl(Qt::Key_I), [this] { table_.InsertEntry(); }},
        {"mnuGridUndo", QT_TR_NOOP("&Undo"), ctrl(Qt::Key_Z), [&history] { history.undo(); }},
        {"mnuGridRedo",
         QT_TR_NOOP("&Redo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         [&history] { history.redo(); }},
        {"mnuGridCopyResult", QT_TR_NOOP("&Copy Result"), ctrl(Qt::Key_R), [this] { table_.copyResult(); }},
        {"mnuGoToUp", QT_TR_NOOP("&Previous Row"), ctrl(Qt::Key_Up), goTo(M::Up)},
        {"mnuGoToDown", QT_TR_NOOP("&Next Row"), ctrl(Qt::Key_Down), goTo(M::Down)},
        {"mnuGoToLeft", QT_TR_NOOP("Previous &Column"), ctrl(Qt::Key_Left), goTo(M::Left)},
        {"mnuGoToRight", QT_TR_NOOP("Next C&olumn"), ctrl(Qt::Key_Right), goTo(M::Right)},
        {"mnuGoToFirst", QT_TR_NOOP("&First Row"), ctrl(Qt::Key_Home), goTo(M::First)},
        {"mnuGoToEntry", QT_TR_NOOP("&Entry Row"), ctrl(Qt::Key_End), goTo(M::Entry)},
        // The table's context menu: the cell it was opened on, and every row.
        {"GridCopy",
         QT_TR_NOOP("Copy"),
         {},
         [this] {
             const QModelIndex at = grid_->menuCell();
             table_.copyCell(at.row(), at.column());
         }},
        {"GridCopyTable",
         QT_TR_NOOP("Copy Table"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         [this] { table_.copyTable(); }},
        {"mnuHelpItem_0",
         QT_TR_NOOP("&About"),
         {},
         [this] {
             frmAbout box(this);
             box.exec();
         }},
    };
    for (const Command &c : commands) {
        auto *a = new QAction(tr(c.caption), this);
        a->setObjectName(QLatin1String(c.name));
        a->setShortcuts(c.keys);
        connect(a, &QAction::triggered, this, c.run);
        addAction(a); // its keys work wherever the focus is in the window
    }

    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    // The separators keep the names of the places they have always had.
    fill(fileMenu, {"mnuFileItem_0", "mnuFileItem_1", "-mnuFileItem_2", "mnuFileItem_3", "mnuFileItem_4",
                    "mnuFileExportCsv", "-mnuFileItem_5", "mnuFileItem_6", "-mnuFileItem_7", "mnuFileItem_8"});
    QMenu *grid = menuBar()->addMenu(tr("Calculation &Table"));
    grid->setObjectName(QStringLiteral("mnuGrid"));
    fill(grid, {"mnuGridItem_0", "mnuGridItem_1", "mnuGridItem_2", "mnuGridDeleteEntry", "mnuGridInsertEntry", "-",
                "mnuGridUndo", "mnuGridRedo", "-", "mnuGridCopyResult"});
    // Go To: the current cell moved from the keyboard, wherever the focus is (in
    // the description box its own Ctrl moves win); the table takes the focus.
    QMenu *goToMenu = grid->addMenu(tr("&Go To"));
    goToMenu->setObjectName(QStringLiteral("mnuGridGoTo"));
    fill(goToMenu, {"mnuGoToUp", "mnuGoToDown", "mnuGoToLeft", "mnuGoToRight", "mnuGoToFirst", "mnuGoToEntry"});
    QMenu *help = menuBar()->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    fill(help, {"mnuHelpItem_0"});
    grid_->setMenuCommands([this](QMenu *menu) {
        fill(menu, {"GridCopy", "GridCopyTable", "mnuGridCopyResult", "-", "mnuGridDeleteEntry", "mnuGridInsertEntry",
                    "-", "mnuGridUndo", "mnuGridRedo"});
    });
    connect(grid_, &GridView::menuOpening, this, [this](const QModelIndex &at) {
        command("GridCopy")->setEnabled(at.isValid());
        command("GridCopyTable")->setEnabled(calc_.Grid.Rows() > 1);
    });

    QAction *undo = command("mnuGridUndo"), *redo = command("mnuGridRedo");
    const auto follow = [&history, undo, redo] {
        undo->setEnabled(history.canUndo());
        undo->setText(QLatin1Char('&') + history.undoText());
        redo->setEnabled(history.canRedo());
        redo->setText(QLatin1Char('&') + history.redoText());
    };
    connect(&history, &UndoHistory::changed, this, follow);
    follow();
}
