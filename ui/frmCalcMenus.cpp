// The three menus of the main window: File, Calculation Table and Help.

#include "ui/frmCalc.h"

#include "engine/Calculator.h"
#include "session/CalcSession.h"
#include "ui/GridView.h"
#include "ui/frmAbout.h"

#include <QMenuBar>

// The File, Calculation Table and Help menus; each action gets an object name made from its menu
// and its place in that menu.
void frmCalc::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    struct Item {
        const char *caption;
        QKeySequence shortcut;
    };
    // A null caption is a separator, and separators still take an index. So mnuFileItem_N and the
    // index passed to mnuFileItem_Click both count them: Open is 1, Save 3, Print 6 and Exit 8.
    const Item items[] = {{QT_TR_NOOP("&New"), {}},
                          {QT_TR_NOOP("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O)},
                          {nullptr, {}},
                          {QT_TR_NOOP("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                          {QT_TR_NOOP("Save &As"), QKeySequence(Qt::CTRL | Qt::Key_A)},
                          {nullptr, {}},
                          {QT_TR_NOOP("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)},
                          {nullptr, {}},
                          {QT_TR_NOOP("E&xit"), {}}};
    constexpr int ItemCount = sizeof items / sizeof items[0];
    for (int i = 0; i < ItemCount; ++i) {
        QAction *a = items[i].caption ? file->addAction(tr(items[i].caption)) : file->addSeparator();
        a->setObjectName(QStringLiteral("mnuFileItem_%1").arg(i));
        if (!items[i].shortcut.isEmpty())
            a->setShortcut(items[i].shortcut);
        // The handler gets the item's index. When mnuFileItem_Click returns true, exiting_ is set
        // before close(), so the close that follows sees it.
        connect(a, &QAction::triggered, this, [this, i] {
            if (files_.mnuFileItem_Click(i)) {
                exiting_ = true;
                close();
            }
        });
    }

    QMenu *grid = menuBar()->addMenu(tr("Calculation &Table"));
    grid->setObjectName(QStringLiteral("mnuGrid"));
    QAction *edit =
        grid->addAction(tr("&Edit"), QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] { table_.EditCalc(); });
    // The three items are named mnuGridItem_0 to _2 by place; Undo and Redo are named apart from
    // them.
    edit->setObjectName(QStringLiteral("mnuGridItem_0"));
    QAction *search = grid->addAction(tr("&Search"), this, [this] { table_.SearchDescription(); });
    search->setObjectName(QStringLiteral("mnuGridItem_1"));
    QAction *clear =
        grid->addAction(tr("Clear &Table"), QKeySequence(Qt::CTRL | Qt::Key_T), this, &frmCalc::clearTable);
    clear->setObjectName(QStringLiteral("mnuGridItem_2"));
    // Undo and Redo of whole commands, after the items above (their places stay).
    grid->addSeparator();
    // The Undo and Redo lambdas and follow hold a reference to session_.history, so it must live
    // as long as these actions can trigger.
    UndoHistory &history = session_.history;
    undo_ = grid->addAction(tr("&Undo"), this, [&history] { history.undo(); });
    undo_->setObjectName(QStringLiteral("mnuGridUndo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = grid->addAction(tr("&Redo"), this, [&history] { history.redo(); });
    redo_->setObjectName(QStringLiteral("mnuGridRedo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Refreshes both actions from the history. The leading '&' makes the first letter of the
    // history's text the access key.
    const auto follow = [this, &history] {
        undo_->setEnabled(history.canUndo());
        undo_->setText(QLatin1Char('&') + history.undoText());
        redo_->setEnabled(history.canRedo());
        redo_->setText(QLatin1Char('&') + history.redoText());
    };
    connect(&history, &UndoHistory::changed, this, follow);
    // Called once here so the captions and enabled states are right before the history first
    // changes.
    follow();
    // The grid is given the same Undo and Redo actions, and commands to copy one cell by row and
    // column or the whole table.
    grid_->setMenuActions({undo_, redo_});
    grid_->setCopyCommands([this](int row, int col) { table_.copyCell(row, col); }, [this] { table_.copyTable(); });

    QMenu *help = menuBar()->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction *about = help->addAction(tr("&About"), this, [this] {
        // The About box is modal and lives on the stack, so it is destroyed when exec() returns.
        frmAbout box(this);
        box.exec();
    });
    about->setObjectName(QStringLiteral("mnuHelpItem_0"));
}
