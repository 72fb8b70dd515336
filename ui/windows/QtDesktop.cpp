#include "ui/windows/QtDesktop.h"

#include "io/WholeFile.h"
#include "print/QtPrintSink.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/ControlNames.h"
#include "ui/windows/frmCalcDetails.h"
#include "ui/windows/frmSearch.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

QtDesktop::~QtDesktop()
{
    if (waitCursorShown_ && qApp)
        QApplication::restoreOverrideCursor();
}

void QtDesktop::showPointer()
{
    const bool busy = pointer_ != DefaultPointer;
    if (busy && !waitCursorShown_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!busy && waitCursorShown_)
        QApplication::restoreOverrideCursor();
    waitCursorShown_ = busy;
}

namespace {

// A question with Yes and No is answered by one of them only: Escape and the
// window's close button would otherwise count as No, and No throws the table away.
// A question whose closing means "later" lets Escape and the close box through.
class QuestionBox : public QMessageBox
{
    Q_OBJECT
public:
    using QMessageBox::QMessageBox;
    void allowClose() { mayClose_ = true; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!mayClose_ && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (!mayClose_ && !clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool mayClose_ = false;
};

// Qt's print dialog, when Print is pressed, opens the file named for a print to
// a file to see that it can be written, before it accepts: a FIFO nobody reads
// would hold the window for good. Its Print button is taken from that check and
// given to one that first holds the name to the rule of every write; a name that
// breaks it is said, and the dialog stays open for another.
class PrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    PrintDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent)
    {
        for (QDialogButtonBox *box : findChildren<QDialogButtonBox *>()) {
            if (disconnect(box, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
                connect(box, &QDialogButtonBox::accepted, this, [this] {
                    if (!refusesFile())
                        QMetaObject::invokeMethod(this, "_q_checkFields");
                });
        }
    }

private:
    bool refusesFile()
    {
        const auto *name = findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!name || !name->isEnabled()) // a printer, not a file
            return false;
        QString path = name->text();
        if (QDir::isRelativePath(path))
            path = QDir::home().filePath(path); // as Qt's dialog reads it
        const std::optional<QString> refused = refusedTarget(path);
        if (refused)
            QMessageBox::warning(this, windowTitle(), *refused);
        return refused.has_value();
    }
};

} // namespace

Desktop::Answer QtDesktop::messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons)
{
    return showBox(text, caption, icon, buttons, QString());
}

void QtDesktop::failureBox(const QString &text, const QString &caption, const QString &reason)
{
    showBox(text, caption, Icon::Exclamation, Buttons::Ok, reason);
}

Desktop::Answer QtDesktop::showBox(const QString &text, const QString &caption, Icon icon, Buttons buttons,
                                   const QString &informative)
{
    QuestionBox box(window_);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setInformativeText(informative);
    box.setIcon(icon == Icon::Information   ? QMessageBox::Information
                : icon == Icon::Exclamation ? QMessageBox::Warning
                                            : QMessageBox::Question);
    QPushButton *restore = nullptr, *discard = nullptr;
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    } else if (buttons == Buttons::RestoreDiscard) {
        restore = box.addButton(tr("&Restore"), QMessageBox::AcceptRole);
        discard = box.addButton(tr("&Discard"), QMessageBox::DestructiveRole);
        box.setDefaultButton(restore);
        // Closed without an answer: a button no one sees takes Escape and the close box.
        QAbstractButton *later = box.addButton(QMessageBox::Cancel);
        later->hide();
        box.setEscapeButton(later);
        box.allowClose();
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // The busy pointer must not stand over a question the user has to answer.
    showPointer();
    const bool busy = waitCursorShown_;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (buttons == Buttons::RestoreDiscard)
        return box.clickedButton() == restore   ? Answer::Yes
               : box.clickedButton() == discard ? Answer::No
                                                : Answer::Cancel;
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtDesktop::setMousePointer(int pointer)
{
    // The hourglass shows at once; the default pointer comes back when the event
    // loop next runs, so that a command that sets and resets the pointer for every
    // row (printing) does not change the screen's cursor twice a row.
    pointer_ = pointer;
    if (pointer_ != DefaultPointer) {
        showPointer();
    } else if (waitCursorShown_ && !restoreQueued_) { // one at a time: not one a row
        restoreQueued_ = true;
        QTimer::singleShot(0, &pointerTimer_, [this] {
            restoreQueued_ = false;
            showPointer();
        });
    }
}

void QtDesktop::setFocus(Control control)
{
    // The control is looked for in the dialog that is open, else in the main window.
    QWidget *root = QApplication::activeModalWidget();
    if (!root)
        root = window_;
    if (!root)
        return;
    if (auto *w = root->findChild<QWidget *>(controlName(control)))
        w->setFocus(Qt::OtherFocusReason);
}

void QtDesktop::showCalcDetails(CalcDetails &details)
{
    frmCalcDetails dialog(details, window_);
    dialog.exec();
}

void QtDesktop::showSearch(const SearchAction &search)
{
    frmSearch dialog(search, window_);
    dialog.exec();
}

namespace {

std::optional<QString> runFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &current,
                                     const FileType &type)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(type.filterText());
    dialog.setDefaultSuffix(QLatin1String(type.suffix));
    if (type.title)
        dialog.setWindowTitle(type.titleText());
    // The program asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!current.trimmed().isEmpty())
        dialog.selectFile(current);
    // Wide enough for the name, size, type and date columns, within the screen.
    const QFontMetrics fm = dialog.fontMetrics();
    QSize size(fm.averageCharWidth() * 120, fm.height() * 28);
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
    // The size, type and date columns as wide as what they hold; the name takes the rest.
    if (auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtDesktop::openFileName(const QString &current)
{
    return runFileDialog(window_, QFileDialog::AcceptOpen, current, CalculatorFiles);
}

std::optional<QString> QtDesktop::saveFileName(const QString &current, const FileType &type)
{
    return runFileDialog(window_, QFileDialog::AcceptSave, current, type);
}

std::unique_ptr<PrintSink> QtDesktop::openPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrintDialog dialog(printer.get(), window_);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // While the file goes to the disk at the end, the window goes on answering.
    return std::make_unique<QtPrintSink>(std::move(printer), [this] {
        if (eventsDue())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

// Events go through a few dozen times a second, not after every chunk: each pass
// may paint, and a file of millions of records comes in hundreds of chunks.
bool QtDesktop::eventsDue()
{
    if (eventsClock_.isValid() && eventsClock_.elapsed() < EventsEvery)
        return false;
    eventsClock_.start();
    return true;
}

bool QtDesktop::openProgress(qint64 done, qint64 total)
{
    return progress(done, total, tr("Opening the Calculator File..."), tr("Open"), QStringLiteral("OpenProgress"),
                    progressDelay_);
}

// A print shows its progress as an open does, after half a second: a screen
// reader's user hears within a second that it runs.
bool QtDesktop::printProgress(qint64 done, qint64 total)
{
    return progress(done, total, tr("Printing the Calculation Table..."), tr("Print"), QStringLiteral("PrintProgress"),
                    progressDelay_);
}

bool QtDesktop::progress(qint64 done, qint64 total, const QString &text, const QString &title, const QString &name,
                         int delay)
{
    if (!progressClock_.isValid())
        progressClock_.start();
    const bool dialogDue = !progress_ && progressClock_.elapsed() >= delay;
    // The dialog comes after a moment, however the file's size stands (it may be
    // unknown, or grow while it is read).
    if (dialogDue) {
        progress_ = std::make_unique<QProgressDialog>(text, tr("Cancel"), 0, 100, window_);
        progress_->setObjectName(name);
        progress_->setWindowTitle(title);
        // Named for a screen reader: the dialog by its title, the bar by what it counts.
        progress_->setAccessibleName(title);
        if (auto *bar = progress_->findChild<QProgressBar *>())
            bar->setAccessibleName(text);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(0);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        // The pointer over the dialog is an arrow, so that Cancel can be pressed.
        progress_->setCursor(Qt::ArrowCursor);
    }
    if (!progress_) {
        // The window keeps painting from the first chunk on; what the user does
        // waits until the dialog is there to take it (or the open is over).
        if (eventsDue())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    const bool known = total > 0 && done <= total;
    progress_->setMaximum(known ? 100 : 0); // no known end: the dialog shows it is busy
    if (dialogDue || !barClock_.isValid() || barClock_.elapsed() >= BarEvery) {
        progress_->setValue(known ? static_cast<int>(done * 100 / total) : 0);
        barClock_.start();
    }
    if (eventsDue() || dialogDue)
        QCoreApplication::processEvents();
    return !progress_->wasCanceled();
}

void QtDesktop::endProgress()
{
    progress_.reset();
    progressClock_.invalidate();
    eventsClock_.invalidate();
    barClock_.invalidate();
}

QString QtDesktop::clipboardText() const { return QGuiApplication::clipboard()->text(); }

void QtDesktop::setClipboardText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

void QtDesktop::setClipboardUtf8(const QByteArray &utf8)
{
    // Plain text is UTF-8 to the clipboard: the bytes go as they are, and are
    // turned into text only for a program that asks for it so.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/plain;charset=utf-8"), utf8);
    data->setData(QStringLiteral("text/plain"), utf8);
    QGuiApplication::clipboard()->setMimeData(data);
}

void QtDesktop::beep() { QApplication::beep(); }

void QtDesktop::say(const QString &text) { announce(window_, text); }

#include "QtDesktop.moc"
