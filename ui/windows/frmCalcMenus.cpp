// The window's commands, each a named action made once from one entry of one
// list: its name, where it shows (the menus of the menu bar, the table's
// context menu), its caption, its keys and what it runs. A command keeps its
// caption, keys and object name wherever it shows, and nothing is found by
// its place.

#include "ui/windows/frmCalc.h"

#include "engine/Calculator.h"
#include "session/CalcSession.h"
#include "ui/widgets/GridView.h"
#include "ui/windows/frmAbout.h"

#include <QActionGroup>
#include <QMenuBar>
#include <functional>
#include <map>
#include <vector>

namespace {

// Where a command shows: in which menus of the menu bar, and whether in the
// table's context menu; in each, in the order of the list below.
enum Place : unsigned {
    FileMenu = 1,
    TableMenu = 2,
    GoToMenu = 4,
    ViewMenu = 8,
    PlacesMenu = 16,
    RoundingMenu = 32,
    HelpMenu = 64,
    Context = 128,
};

// A command: its object name, where it shows, its caption, its keys and what it
// runs; for a setting, whether it is checked (the items of a submenu of
// settings are choices of one). A name "-" (or "-NAME", a named one) is a
// separator there.
struct Command {
    const char *name;
    unsigned where;
    const char *caption;
    QList<QKeySequence> keys;
    std::function<void()> run;
    std::function<bool()> checked = {};
};

QList<QKeySequence> ctrl(Qt::Key key) { return {QKeySequence(Qt::CTRL | key)}; }

} // namespace

void frmCalc::addTo(QMenu *menu, const char *name) const
{
    if (name[0] != '-') {
        menu->addAction(command(name));
        return;
    }
    QAction *line = menu->addSeparator();
    line->setObjectName(QLatin1String(name + 1));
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
    using M = TableCommands::Move;
    const auto goTo = [this](M move) {
        return [this, move] {
            const bool landed = grid_->hasFocus();
            table_.goTo(move);
            if (landed)            // else the table's taking the focus says it
                grid_->sayWhere(); // its cell was focused as it moved
        };
    };
    constexpr unsigned TableAndContext = TableMenu | Context;
    const auto places = [this](const char *name, const char *caption, int count) {
        return Command{name,
                       PlacesMenu,
                       caption,
                       {},
                       [this, count] { changeView([count](NumberView &v) { v.places = count; }); },
                       [this, count] { return calc_.view().places == count; }};
    };
    const auto rounding = [this](const char *name, const char *caption, NumberView::Rounding mode) {
        return Command{name,
                       RoundingMenu,
                       caption,
                       {},
                       [this, mode] { changeView([mode](NumberView &v) { v.rounding = mode; }); },
                       [this, mode] { return calc_.view().rounding == mode; }};
    };
    // The separators of the File menu keep the names of the places they have always had.
    const Command commands[] = {
        {"mnuFileItem_0", FileMenu, QT_TR_NOOP("&New"), {}, [this] { files_.NewTable(); }},
        {"mnuFileItem_1", FileMenu, QT_TR_NOOP("&Open"), ctrl(Qt::Key_O), [this] { files_.OpenFile(); }},
        {"-mnuFileItem_2", FileMenu, nullptr, {}, {}},
        {"mnuFileItem_3", FileMenu, QT_TR_NOOP("&Save"), ctrl(Qt::Key_S), [this] { files_.SaveTable(); }},
        {"mnuFileItem_4", FileMenu, QT_TR_NOOP("Save &As"), ctrl(Qt::Key_A), [this] { files_.SaveTableAs(); }},
        {"mnuFileExportCsv", FileMenu, QT_TR_NOOP("&Export as CSV..."), {}, [this] { files_.ExportCsv(); }},
        {"-mnuFileItem_5", FileMenu, nullptr, {}, {}},
        {"mnuFileItem_6", FileMenu, QT_TR_NOOP("&Print"), ctrl(Qt::Key_P), [this] { files_.PrintTable(); }},
        {"-mnuFileItem_7", FileMenu, nullptr, {}, {}},
        {"mnuFileItem_8",
         FileMenu,
         QT_TR_NOOP("E&xit"),
         {},
         [this] {
             if (files_.ExitProgram()) { // the save prompt has been dealt with
                 exiting_ = true;
                 close();
             }
         }},
        {"mnuGridItem_0", TableMenu, QT_TR_NOOP("&Edit"), ctrl(Qt::Key_E), [this] { table_.EditCalc(); }},
        {"mnuGridItem_1", TableMenu, QT_TR_NOOP("&Search"), {}, [this] { table_.SearchDescription(); }},
        {"mnuGridItem_2", TableMenu, QT_TR_NOOP("Clear &Table"), ctrl(Qt::Key_T), [this] { clearTable(); }},
        {"mnuGridDeleteEntry", TableAndContext, QT_TR_NOOP("&Delete Entry"), ctrl(Qt::Key_D),
         [this] { table_.DeleteEntry(); }},
        {"mnuGridInsertEntry", TableAndContext, QT_TR_NOOP("&Insert Entry"), ctrl(Qt::Key_I),
         [this] { table_.InsertEntry(); }},
        {"-", TableAndContext, nullptr, {}, {}},
        {"mnuGridUndo", TableAndContext, QT_TR_NOOP("&Undo"), ctrl(Qt::Key_Z), [&history] { history.undo(); }},
        {"mnuGridRedo",
         TableAndContext,
         QT_TR_NOOP("&Redo"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         [&history] { history.redo(); }},
        {"-", TableAndContext, nullptr, {}, {}},
        // The cell the context menu was opened on, and every row.
        {"GridCopy",
         Context,
         QT_TR_NOOP("Copy"),
         {},
         [this] {
             const QModelIndex at = grid_->menuCell();
             table_.copyCell(at.row(), at.column());
         }},
        {"GridCopyTable",
         Context,
         QT_TR_NOOP("Copy Table"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         [this] { table_.copyTable(); }},
        {"mnuGridCopyResult", TableAndContext, QT_TR_NOOP("&Copy Result"), ctrl(Qt::Key_R),
         [this] { table_.copyResult(); }},
        // Go To: the current cell moved from the keyboard, wherever the focus is (in
        // the description box its own Ctrl moves win); the table takes the focus.
        {"mnuGoToUp", GoToMenu, QT_TR_NOOP("&Previous Row"), ctrl(Qt::Key_Up), goTo(M::Up)},
        {"mnuGoToDown", GoToMenu, QT_TR_NOOP("&Next Row"), ctrl(Qt::Key_Down), goTo(M::Down)},
        {"mnuGoToLeft", GoToMenu, QT_TR_NOOP("Previous &Column"), ctrl(Qt::Key_Left), goTo(M::Left)},
        {"mnuGoToRight", GoToMenu, QT_TR_NOOP("Next C&olumn"), ctrl(Qt::Key_Right), goTo(M::Right)},
        {"mnuGoToFirst", GoToMenu, QT_TR_NOOP("&First Row"), ctrl(Qt::Key_Home), goTo(M::First)},
        {"mnuGoToEntry", GoToMenu, QT_TR_NOOP("&Entry Row"), ctrl(Qt::Key_End), goTo(M::Entry)},
        // The money view: how numbers show, and add mode's keying.
        places("mnuViewFloat", QT_TR_NOOP("&Float"), NumberView::Float),
        places("mnuViewPlaces0", QT_TR_NOOP("&0"), 0),
        places("mnuViewPlaces2", QT_TR_NOOP("&2"), 2),
        places("mnuViewPlaces3", QT_TR_NOOP("&3"), 3),
        places("mnuViewPlaces4", QT_TR_NOOP("&4"), 4),
        rounding("mnuViewRound54", QT_TR_NOOP("&5/4"), NumberView::HalfAway),
        rounding("mnuViewRoundUp", QT_TR_NOOP("&Up"), NumberView::Up),
        rounding("mnuViewRoundCut", QT_TR_NOOP("&Cut"), NumberView::Cut),
        {"mnuViewGrouping",
         ViewMenu,
         QT_TR_NOOP("Digit &Grouping"),
         {},
         [this] { changeView([](NumberView &v) { v.grouping = !v.grouping; }); },
         [this] { return calc_.view().grouping; }},
        {"mnuViewAddMode",
         ViewMenu,
         QT_TR_NOOP("&Add Mode"),
         {},
         [this] { changeView([](NumberView &v) { v.addMode = !v.addMode; }); },
         [this] { return calc_.view().addMode; }},
        {"mnuHelpItem_0",
         HelpMenu,
         QT_TR_NOOP("&About"),
         {},
         [this] {
             frmAbout box(this);
             box.exec();
         }},
    };

    // The menus, in the menu bar's order; a submenu goes in at the end of its
    // menu's commands.
    const struct {
        Place place;
        const char *name, *title;
        Place parent; // 0: the menu bar
    } menus[] = {
        {FileMenu, "mnuFile", QT_TR_NOOP("&File"), Place(0)},
        {TableMenu, "mnuGrid", QT_TR_NOOP("Calculation &Table"), Place(0)},
        {GoToMenu, "mnuGridGoTo", QT_TR_NOOP("&Go To"), TableMenu},
        {ViewMenu, "mnuView", QT_TR_NOOP("&View"), Place(0)},
        {PlacesMenu, "mnuViewPlaces", QT_TR_NOOP("&Decimal Places"), ViewMenu},
        {RoundingMenu, "mnuViewRounding", QT_TR_NOOP("&Rounding"), ViewMenu},
        {HelpMenu, "mnuHelp", QT_TR_NOOP("Help"), Place(0)},
    };
    std::map<unsigned, QMenu *> menuOf;
    for (const auto &m : menus) {
        QMenu *menu = m.parent ? new QMenu(tr(m.title), menuOf.at(m.parent)) : menuBar()->addMenu(tr(m.title));
        menu->setObjectName(QLatin1String(m.name));
        menuOf[m.place] = menu;
        // A submenu of settings holds choices of one: they show as such.
        if (m.place == PlacesMenu || m.place == RoundingMenu)
            new QActionGroup(menu);
    }

    for (const Command &c : commands) {
        if (c.name[0] == '-')
            continue;
        auto *a = new QAction(tr(c.caption), this);
        a->setObjectName(QLatin1String(c.name));
        a->setShortcuts(c.keys);
        connect(a, &QAction::triggered, this, c.run);
        addAction(a); // its keys work wherever the focus is in the window
        if (c.checked) {
            a->setCheckable(true);
            const auto follow = [a, checked = c.checked] { a->setChecked(checked()); };
            connect(&calc_, &Calculator::viewChanged, a, follow);
            follow();
        }
    }

    std::vector<const char *> inContext; // the names: the list is gone once the window is built
    for (const Command &c : commands) {
        if (c.where & Context)
            inContext.push_back(c.name);
        for (const auto &m : menus) {
            if (!(c.where & m.place))
                continue;
            QMenu *menu = menuOf.at(m.place);
            if (m.parent && menu->isEmpty())
                menuOf.at(m.parent)->addMenu(menu);
            addTo(menu, c.name);
            if (auto *choices = menu->findChild<QActionGroup *>(QString(), Qt::FindDirectChildrenOnly))
                choices->addAction(command(c.name));
        }
    }
    grid_->setMenuCommands([this, inContext](QMenu *menu) {
        for (const char *name : inContext)
            addTo(menu, name);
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
