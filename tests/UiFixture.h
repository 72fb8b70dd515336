#pragma once
// Shared by the window tests: a watchdog that fails the test at once, and closes
// the dialog, when a modal window appears that the test did not expect.

#include "session/CalcSession.h"
#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

class ModalWatchdog : public QObject
{
public:
    ModalWatchdog()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { check(); });
        timer_.start();
    }

    // The next modal window is expected: `handler` deals with it instead of failing.
    void expect(std::function<void(QWidget *)> handler) { handler_ = std::move(handler); }
    bool pending() const { return bool(handler_); }
    QString unexpected;

private:
    void check()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (handler_) {
            auto h = std::move(handler_);
            handler_ = nullptr;
            h(modal);
            return;
        }
        unexpected = modal->windowTitle();
        modal->close();
        // A question that only Yes or No may answer refuses to close.
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }

    QTimer timer_;
    std::function<void(QWidget *)> handler_;
};

#include "ui/windows/QtDesktop.h"
#include "ui/windows/frmCalc.h"

// The real main window as the program builds it, shown offscreen.
struct MainWindow {
    QtDesktop desktop;
    CalcSession session{desktop};
    Calculator &calc = session.calc;
    frmCalc form{session};
    MainWindow()
    {
        desktop.setWindow(&form);
        calc.Form_Load();
        form.show();
        desktop.setFocus({Desktop::Control::DigitKey, 0});
    }
    template <typename T = QWidget> T *find(const QString &name) const { return form.findChild<T *>(name); }
};

// Opens a fresh main window with its watchdog for each test function, and checks
// afterwards that every expected dialog came and no other did.
#define QUILLO_WINDOW_TEST_SLOTS                                                                                       \
    void init()                                                                                                        \
    {                                                                                                                  \
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));                                         \
        /* every test starts from the default view (the window's settings file) */                                     \
        QSettings(QStringLiteral("quillocalc"), QStringLiteral("quillocalc")).remove(QStringLiteral("view"));          \
        watchdog = std::make_unique<ModalWatchdog>();                                                                  \
        w = std::make_unique<MainWindow>();                                                                            \
        QVERIFY(QTest::qWaitForWindowExposed(&w->form));                                                               \
        QApplication::setActiveWindow(&w->form);                                                                       \
    }                                                                                                                  \
    void cleanup()                                                                                                     \
    {                                                                                                                  \
        QVERIFY2(!watchdog->pending(), "an expected dialog did not appear");                                           \
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected dialog: " + watchdog->unexpected));            \
        w.reset();                                                                                                     \
        watchdog.reset();                                                                                              \
    }
