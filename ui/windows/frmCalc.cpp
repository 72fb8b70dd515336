#include "ui/windows/frmCalc.h"

#include "engine/Calculator.h"
#include "engine/Conversions.h"
#include "engine/Desktop.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Artwork.h"
#include "ui/widgets/ControlNames.h"
#include "ui/widgets/FrameBox.h"
#include "ui/widgets/GridView.h"
#include "ui/widgets/KeyAscii.h"
#include "ui/widgets/KeypadKeys.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"
#include "ui/windows/AppIcon.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <utility>

frmCalc::frmCalc(CalcSession &session, QWidget *parent)
    : QMainWindow(parent), session_(session), calc_(session.calc), keypad_(session.keypad), files_(session.files),
      table_(session.table)
{
    installAccessibility(); // before any widget is asked for its interface
    // Every window of the program, message boxes and file dialogs included, shows its icon.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(appIcon(QStringLiteral(":/com.quillomark.quillocalc.svg")));
    setObjectName(QStringLiteral("frmCalc"));
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    showAs(client, ShownAs::ShownChildren);
    setCentralWidget(client);

    buildCalculatorFrame(client);
    buildGrid(client);
    buildPictures(client);
    loadView();
    buildMenus();
    buildStatusBar();
    // Copy and paste where users reach for them; the text boxes keep their own.
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &frmCalc::copyNumber);
    auto *paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, &frmCalc::pasteNumber);
    setTabOrderByIndex();
    // Characters typed on any other button of the window (C, CE, Clear Table,
    // the pictures) are keyed too, as on the keypad's keys and in the table:
    // nothing typed is lost. Space (and Enter, as before) is left to the button.
    for (QAbstractButton *b : client->findChildren<QAbstractButton *>())
        if (!keyIndex_.contains(b) && b->focusPolicy() != Qt::NoFocus) {
            typedOn_.insert(b);
            b->installEventFilter(this);
        }
    // An access key (Alt and a letter) that nothing takes, for its control is
    // disabled or there is none, beeps instead of typing its letter, here and
    // in every dialog.
    qApp->installEventFilter(new AccessKeyGuard(this));

    showTitle(calc_.Title());
    setAcceptDrops(true);
    connect(&calc_, &Calculator::titleChanged, this, &frmCalc::showTitle);
    const auto changed = [this] { answeredForLogout_ = false; };
    connect(&calc_.Grid, &CalcTable::cellChanged, this, changed);
    connect(&calc_.Grid, &CalcTable::rowsInserted, this, changed);
    connect(&calc_.Grid, &CalcTable::rowsRemoved, this, changed);
    connect(&calc_.Grid, &CalcTable::resetDone, this, changed);
    connect(&calc_, &Calculator::tableChangedChanged, this, changed);

    resize(twipsToPixels(ClientWidth, this),
           twipsToPixels(ClientHeight, this) + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    move(twipsToPixels(255, this), twipsToPixels(945, this));
    keepOnScreen();
}

void frmCalc::buildCalculatorFrame(QWidget *client)
{
    frame_ = new FrameBox(tr("   Calculator &Description   "), client);
    frame_->setObjectName(QStringLiteral("FrameCalc"));
    frame_->setAccessibleName(frame_->title().remove(u'&').trimmed()); // said without the blanks
    frame_->setGeometry(twipsRect(3780, 60, 3375, 3375, this));
    tabOrder_.append({17, frame_});

    description_ = new TextBox(Calculator::DescriptionMaxLength, frame_);
    description_->setObjectName(QStringLiteral("txtDescription"));
    description_->setCodePageOnly(true);
    description_->setGeometry(twipsRect(180, 300, 3015, 630, this));
    description_->setAccessibleName(tr("Description"));
    description_->setUndoRedoEnabled(false); // typing is a step of the program's history
    description_->installEventFilter(this);
    frame_->setBuddy(description_);
    connect(description_, &QPlainTextEdit::textChanged, &calc_, [this] { calc_.setDescription(description_->text()); });
    connect(&calc_, &Calculator::descriptionChanged, description_, &TextBox::setText);
    tabOrder_.append({18, description_});

    readOut_ = new QLabel(frame_);
    showAs(readOut_, ShownAs::ReadOut); // before it has a text: its accessible interface is made on it
    readOut_->setObjectName(QStringLiteral("ReadOut"));
    readOut_->setGeometry(twipsRect(180, 1080, 3015, 375, this));
    readOut_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readOut_->setLayoutDirection(Qt::LeftToRight); // a number, in any layout: "1." never shows as ".1"
    readOut_->setFrameStyle(QFrame::Box | QFrame::Plain);
    readOut_->setLineWidth(1);
    readOut_->setAutoFillBackground(true);
    QPalette pal = readOut_->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    pal.setColor(QPalette::WindowText, Qt::black);
    readOut_->setPalette(pal);
    readOut_->setIndent(ReadOutIndent);
    readOut_->setAccessibleName(tr("Read-out"));
    readOut_->setAccessibleDescription(tr("The number being keyed, or the last result"));
    // Shown through the view once the key has set what it keys (a number being
    // keyed shows as it is keyed).
    const auto readOutShown = [this] { showReadOut(calc_.shownReadOut()); };
    connect(&calc_, &Calculator::readOutChanged, this, readOutShown);
    connect(&calc_, &Calculator::commandEnded, this, readOutShown);
    connect(&calc_, &Calculator::viewChanged, this, readOutShown);
    // Said after a command that changed it, and after a key that moved the tape
    // on while leaving the number as it was (an operator).
    const auto tapeMoved = [this] {
        if (Keypad::isKeyCommand(calc_))
            readOutToSay_ = true;
    };
    connect(&calc_.Grid, &CalcTable::cellChanged, this, tapeMoved);
    connect(&calc_.Grid, &CalcTable::rowsInserted, this, tapeMoved);
    // A command that changed the tape says what it did instead.
    connect(&calc_, &Calculator::commandEnded, this, [this] {
        const bool readOut = std::exchange(readOutToSay_, false);
        if (!accessibilityToolListening())
            return;
        const QString told = calc_.told();
        announce(readOut_, !told.isEmpty() ? told : readOut ? calc_.shownReadOut().trimmed() : QString());
    });
    readOut_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(readOut_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { readOutMenu()->exec(readOut_->mapToGlobal(at)); });
    readOutShown();

    // The keys are a group of their own inside the frame (a screen reader names
    // it when the focus comes in), each at its place in the frame.
    auto *keypad = new QWidget(frame_);
    keypad->setObjectName(QStringLiteral("Keypad"));
    showAs(keypad, ShownAs::KeyGroup);
    keypad->setAccessibleName(tr("Keypad"));
    const QRect pad = twipsRect(240, 1620, 2895, 1610, this);
    keypad->setGeometry(pad);
    for (const KeypadKey &key : keypadKeys()) {
        auto *b = new QPushButton(keypad);
        showAs(b, ShownAs::Key);
        b->setText(key.caption);
        b->setObjectName(key.objectName);
        b->setGeometry(twipsRect(key.left, key.top, key.width, key.height, this).translated(-pad.topLeft()));
        b->setAutoDefault(false);
        tabOrder_.append({key.tabIndex, b});
        switch (key.kind) {
        case KeypadKey::Digit:
            b->setAccessibleName(key.caption);
            b->setAccessibleDescription(tr("Digit %1").arg(key.index));
            b->setToolTip(tr("Digit %1 (%1)").arg(key.index));
            connect(b, &QPushButton::clicked, this, [this, i = key.index] { keypad_.Number_Click(i); });
            keyIndex_.insert(b, key.index);
            b->installEventFilter(this);
            break;
        case KeypadKey::Operator: {
            static const char *const names[] = {QT_TR_NOOP("Divide"), QT_TR_NOOP("Add"), QT_TR_NOOP("Multiply"),
                                                QT_TR_NOOP("Subtract"), QT_TR_NOOP("Equals")};
            b->setAccessibleName(tr(names[key.index]));
            b->setAccessibleDescription(tr("Operator %1").arg(spokenOperator(key.caption.trimmed())));
            b->setToolTip(tr("%1 (%2)").arg(tr(names[key.index])).arg(QChar(u"/+*-="[key.index])));
            connect(b, &QPushButton::clicked, this, [this, i = key.index] { keypad_.Operator_Click(i); });
            keyIndex_.insert(b, key.index);
            b->installEventFilter(this);
            break;
        }
        case KeypadKey::Decimal:
            b->setText(DecimalSeparator()); // the separator the key types
            b->setAccessibleName(tr("Decimal point"));
            b->setAccessibleDescription(tr("Starts the decimals of the number"));
            b->setToolTip(DecimalSeparator() == QLatin1String(".")
                              ? tr("Decimal point (%1)").arg(DecimalSeparator())
                              : tr("Decimal point (%1 or %2)").arg(QStringLiteral("."), DecimalSeparator()));
            connect(b, &QPushButton::clicked, this, [this] { keypad_.cmdDecimal_Click(); });
            keyIndex_.insert(b, 0);
            b->installEventFilter(this);
            break;
        case KeypadKey::Cancel:
            b->setAccessibleName(tr("Clear"));
            b->setAccessibleDescription(tr("Clears the calculation"));
            b->setToolTip(tr("Clear (no key on the keyboard)"));
            connect(b, &QPushButton::clicked, this, [this] { keypad_.Cancel_Click(); });
            break;
        case KeypadKey::CancelEntry:
            b->setAccessibleName(tr("Clear entry"));
            b->setAccessibleDescription(tr("Clears the number being keyed"));
            b->setToolTip(tr("Clear entry (Esc, Backspace)"));
            connect(b, &QPushButton::clicked, this, [this] { keypad_.CancelEntry_Click(); });
            break;
        }
    }
}

void frmCalc::showTitle(const QString &title)
{
    // Qt reads "[*]" in a title as the place of its modified marker; "[*][*]" shows as "[*]".
    setWindowTitle(QString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

void frmCalc::showReadOut(const QString &text)
{
    if (readOut_->property(ReadOutAccessible::WholeText).toString() == text && !readOut_->text().isEmpty())
        return; // as it was
    // 12 points whenever the number fits; a smaller font rather than a hidden sign or
    // exponent, down to a size still read with ease; past that the middle gives way
    // (the sign, the first digits and the last ones keyed stay), and the whole
    // number is the tooltip and the accessible value.
    QFont f = readOut_->font();
    f.setPointSizeF(ReadOutPoints * fontScale()); // it grows with the desktop's font, as the window does
    const int room = readOut_->contentsRect().width() - 2 * ReadOutIndent;
    while (f.pointSizeF() > MinReadOutPoints * fontScale() && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    if (f != readOut_->font())
        readOut_->setFont(f);
    const QString shown = QFontMetrics(f).elidedText(text, Qt::ElideMiddle, room);
    readOut_->setText(shown);
    readOut_->setToolTip(shown == text ? QString() : text);
    readOut_->setProperty(ReadOutAccessible::WholeText, text);
    if (!accessibilityToolListening())
        return;
    // Said once the command is over, when the focus has gone where the key sends
    // it. No event of the read-out's own tells of the new number (a screen reader
    // asks for the text when it wants it): with keys typed fast, three events more
    // a key were more than a screen reader keeps up with, and it dropped what was
    // said to catch up.
    readOutToSay_ = readOutToSay_ || calc_.inCommand();
}

void frmCalc::buildGrid(QWidget *client)
{
    grid_ = new GridView(calc_.Grid, client);
    grid_->setNumberView(&calc_.view());
    connect(&calc_, &Calculator::viewChanged, grid_, [this] { grid_->setNumberView(&calc_.view()); });
    grid_->setObjectName(controlName({Desktop::Control::Table}));
    grid_->setAccessibleName(tr("Calculation Table"));
    grid_->setGeometry(twipsRect(GridLeft, GridTop, GridWidth, GridHeight, this));
    connect(grid_, &GridView::characterTyped, this, [this](int ascii) { keypad_.NumberPress(0, ascii); });
    connect(grid_, &GridView::gridDoubleClicked, this, [this] { table_.EditCalc(); });
    tabOrder_.append({20, grid_});

    auto *clear = new QPushButton(client);
    clear->setObjectName(QStringLiteral("cmdClearGrid"));
    showAs(clear, ShownAs::Key); // before its text: its accessible interface is made on it
    clear->setText(tr("Clear &Table"));
    clear->setGeometry(twipsRect(7500, 2940, 1635, 435, this));
    clear->setAutoDefault(false);
    clear->setAccessibleDescription(tr("Empties the Calculation Table"));
    clear->setToolTip(
        tr("Clear Table (%1)").arg(QKeySequence(Qt::CTRL | Qt::Key_T).toString(QKeySequence::NativeText)));
    // Alt+T belongs to the "Calculation Table" menu; the button keeps its underline.
    clear->setShortcut(QKeySequence());
    connect(clear, &QPushButton::clicked, this, &frmCalc::clearTable);
    tabOrder_.append({32, clear});
}

void frmCalc::buildStatusBar()
{
    items_ = new QLabel(this);
    items_->setObjectName(QStringLiteral("lblItems"));
    grandTotal_ = new QLabel(this);
    grandTotal_->setObjectName(QStringLiteral("lblGrandTotal"));
    statusBar()->addWidget(items_);
    statusBar()->addPermanentWidget(grandTotal_);
    statusBar()->setSizeGripEnabled(false);
    // After the totals are brought up to date at a command's end; a click on a
    // row (no command) shows that row's calculation.
    connect(&calc_, &Calculator::commandEnded, this, &frmCalc::showTotals);
    connect(&calc_, &Calculator::viewChanged, this, &frmCalc::showTotals);
    connect(&calc_.Grid, &CalcTable::currentCellChanged, this, [this] {
        if (!calc_.inCommand())
            showTotals();
    });
    showTotals();
}

void frmCalc::showTotals()
{
    const TapeTotals &totals = session_.totals;
    const QString items = tr("Items: %1").arg(TextLocale().toString(totals.items(calc_.Grid.Row())));
    const QString total = tr("Grand total: %1").arg(calc_.view().show(NumberToText(totals.grandTotal())));
    if (items_->text() != items)
        items_->setText(items);
    if (grandTotal_->text() != total)
        grandTotal_->setText(total);
}

namespace {
// The user's settings of the program: ~/.config/quillocalc/quillocalc.conf.
constexpr QLatin1String SettingsName("quillocalc");
} // namespace

void frmCalc::loadView()
{
    const QSettings settings(SettingsName, SettingsName);
    NumberView view;
    view.places = std::clamp(settings.value(QStringLiteral("view/places"), NumberView::Float).toInt(), -1, 4);
    if (view.places == 1)
        view.places = NumberView::Float; // not one of the choices
    view.rounding = NumberView::Rounding(std::clamp(settings.value(QStringLiteral("view/rounding"), 0).toInt(), 0, 2));
    view.grouping = settings.value(QStringLiteral("view/grouping"), false).toBool();
    view.addMode = settings.value(QStringLiteral("view/addMode"), false).toBool();
    calc_.setView(view);
}

void frmCalc::changeView(const std::function<void(NumberView &)> &change)
{
    NumberView view = calc_.view();
    change(view);
    calc_.setView(view);
    QSettings settings(SettingsName, SettingsName);
    settings.setValue(QStringLiteral("view/places"), view.places);
    settings.setValue(QStringLiteral("view/rounding"), int(view.rounding));
    settings.setValue(QStringLiteral("view/grouping"), view.grouping);
    settings.setValue(QStringLiteral("view/addMode"), view.addMode);
}

void frmCalc::clearTable()
{
    table_.ClearGrid();
    calc_.desktop().setFocus({Desktop::Control::DigitKey, 0});
}

namespace {

// The one local Calculator File a drag carries, or an empty text.
QString droppedCalculatorFile(const QMimeData *data)
{
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return QString();
    const QString path = urls.constFirst().toLocalFile();
    return FileCommands::isCalculatorFileName(path) ? path : QString();
}

} // namespace

void frmCalc::dragEnterEvent(QDragEnterEvent *event)
{
    // Anything but one Calculator File is refused, and the pointer shows it.
    if (!droppedCalculatorFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmCalc::dropEvent(QDropEvent *event)
{
    const QString path = droppedCalculatorFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over: the save question and the progress must not
    // keep the program the file was dragged from waiting.
    QTimer::singleShot(0, this, [this, path] { files_.OpenPath(path); });
}

void frmCalc::copyNumber()
{
    const CalcTable &g = calc_.Grid;
    if (grid_->hasFocus())
        table_.copyCell(g.Row(), g.Col());
    else
        keypad_.copyReadOut();
}

void frmCalc::pasteNumber() { keypad_.pasteNumber(); }

std::unique_ptr<QMenu> frmCalc::readOutMenu()
{
    auto menu = std::make_unique<QMenu>(readOut_);
    menu->setObjectName(QStringLiteral("ReadOutMenu"));
    QAction *copy = menu->addAction(tr("Copy"));
    copy->setObjectName(QStringLiteral("ReadOutCopy"));
    connect(copy, &QAction::triggered, this, [this] { keypad_.copyReadOut(); });
    return menu;
}

bool frmCalc::sessionEnding()
{
    if (exiting_ || answeredForLogout_)
        return true;
    const bool mayEnd = files_.Form_Unload();
    // The session manager closes the window next: the question is not asked again
    // unless the table changes first (the logout may yet be cancelled).
    answeredForLogout_ = mayEnd;
    return mayEnd;
}

void frmCalc::closeEvent(QCloseEvent *event)
{
    if (sessionEnding())
        event->accept();
    else
        event->ignore(); // the save failed: keep the table
}

void frmCalc::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    keepOnScreen(); // the frame's size is known now
    layoutGrid();
}

void frmCalc::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // The window manager puts its frame around the window after it is shown and
    // moves it; no resize follows, but the outer size the layout goes by changed.
    layoutGrid();
}

void frmCalc::keepOnScreen()
{
    // On a screen smaller than the design (a high device pixel ratio on a small
    // monitor) the window opens smaller, within the screen; the grid follows it.
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize fitted = size().boundedTo(area.size() - frame);
    if (fitted != size())
        resize(fitted);
    const QRect outer = frameGeometry();
    move(std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
         std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
}

void frmCalc::setTabOrderByIndex()
{
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QWidget *previous = nullptr;
    for (const auto &entry : std::as_const(tabOrder_)) {
        if (entry.second->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, entry.second);
        previous = entry.second;
    }
}

bool frmCalc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == description_ && event->type() == QEvent::ShortcutOverride) {
        // The menu's Ctrl shortcuts win over the text box's own (Ctrl+A is Save As).
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_A) {
            event->ignore();
            return true;
        }
        // The box's typing is in the one history of commands: its Undo and Redo are the menu's.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int ascii = keyAsciiOf(key);
        const auto it = keyIndex_.constFind(watched);
        if (it != keyIndex_.constEnd() && ascii != 0)
            keypad_.NumberPress(it.value(), ascii);
        if (typedOn_.contains(watched) && ascii != 0 && ascii != ' ' && ascii != KeyEnter) {
            keypad_.NumberPress(0, ascii);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmCalc::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutGrid();
}

void frmCalc::layoutGrid()
{
    if (!grid_)
        return;
    const int widthTwips = pixelsToTwips(frameGeometry().width(), this);
    const int heightTwips = pixelsToTwips(frameGeometry().height(), this);
    QRect g = grid_->geometry();
    g.setWidth(std::max(0, twipsToPixels(widthTwips - 500, this)));
    if (GridTop + 1800 < heightTwips)
        g.setHeight(std::max(0, twipsToPixels(heightTwips - 4800, this)));
    grid_->setGeometry(g);
}
