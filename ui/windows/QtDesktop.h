#pragma once
// The desktop as Qt gives it: message boxes, the override cursor, focus by object
// name within the main window, and the Calculator File dialogs.

#include "engine/Desktop.h"
#include "files/FileDialogs.h"
#include "table/TableDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QWidget>
#include <memory>

class QtDesktop : public Desktop, public FileDialogs, public TableDialogs
{
    Q_DECLARE_TR_FUNCTIONS(QtDesktop)
public:
    QtDesktop() = default;
    ~QtDesktop() override;

    // The window whose controls take the focus and over which dialogs open.
    void setWindow(QWidget *window) { window_ = window; }

    Answer messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons) override;
    void failureBox(const QString &text, const QString &caption, const QString &reason) override;
    int mousePointer() const override { return pointer_; }
    void setMousePointer(int pointer) override;
    void setFocus(Control control) override;
    QString clipboardText() const override;
    void setClipboardText(const QString &text) override;
    void setClipboardUtf8(const QByteArray &utf8) override;
    void beep() override;
    void say(const QString &text) override;
    std::optional<QString> openFileName(const QString &current) override;
    std::optional<QString> saveFileName(const QString &current, const FileType &type) override;
    void showCalcDetails(CalcDetails &details) override;
    void showSearch(const SearchAction &search) override;
    std::unique_ptr<PrintSink> openPrinter() override;
    bool openProgress(qint64 done, qint64 total) override;
    bool printProgress(qint64 done, qint64 total) override;
    void endProgress() override;
    // How long an open runs before its progress shows (tests make it 0).
    void setProgressDelay(int milliseconds) { progressDelay_ = milliseconds; }

private:
    Answer showBox(const QString &text, const QString &caption, Icon icon, Buttons buttons, const QString &informative);
    // Puts the screen's cursor in line with the pointer value.
    void showPointer();

    QPointer<QWidget> window_;
    QObject pointerTimer_; // context of the deferred return to the default pointer
    bool waitCursorShown_ = false;
    bool restoreQueued_ = false; // the default pointer's return is asked for
    std::unique_ptr<QProgressDialog> progress_;
    bool eventsDue();
    QElapsedTimer progressClock_, eventsClock_, barClock_;
    // A screen reader asks a few dozen questions an event, each waiting for the
    // next pass: at 10 ms Orca fell seconds behind a long print and never said
    // its end; a pass with nothing to do costs nothing measurable (printing
    // 1,000,000 rows: 9,920 ms of CPU at 1 ms, 10,390 at 10, medians of three).
    static constexpr qint64 EventsEvery = 1; // milliseconds
    // The bar moves a few times a second, not at every percent: each move is an
    // event a screen reader takes its time over.
    static constexpr qint64 BarEvery = 250; // milliseconds
    int progressDelay_ = 500;
    // A long command's progress: the dialog comes after `delay` ms.
    bool progress(qint64 done, qint64 total, const QString &text, const QString &title, const QString &name, int delay);
    int pointer_ = DefaultPointer;
};
