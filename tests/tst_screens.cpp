// The windows on the screen they open on: every label shows its text whole, and
// every window fits the screen's available area. CTest runs this once per screen
// (96 dpi; 192 dpi on a 1280 x 1024 screen, that is a device pixel ratio of 2).

#include "UiFixture.h"

#include "table/CalcDetails.h"
#include "ui/windows/frmAbout.h"
#include "ui/windows/frmCalcDetails.h"
#include "ui/windows/frmSearch.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

// Every label of `window` against the rect its text is drawn in.
void checkLabels(QWidget *window)
{
    // findChildren searches the whole tree, so labels inside nested layouts are checked too; empty
    // and hidden ones are skipped.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(window))
            continue;
        const QRect room = label->contentsRect();
        // TextShowMnemonic measures '&File' as it is shown, without the ampersand, and
        // word-wrapped labels are measured wrapped to their own width.
        const int flags = Qt::TextShowMnemonic | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The bounding rect is laid out inside the label's contents rect, so text that cannot fit
        // comes back wider or taller than the room.
        const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 of %2 needs %3 x %4, has %5 x %6")
                                .arg(label->objectName(), window->objectName())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
    }
}

void checkOnScreen(QWidget *window)
{
    // availableGeometry leaves out panels and task bars, and frameGeometry includes the title bar
    // and borders, so the whole window must sit in the usable area.
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5 outside %6 x %7")
                                                                    .arg(window->objectName())
                                                                    .arg(window->frameGeometry().x())
                                                                    .arg(window->frameGeometry().y())
                                                                    .arg(window->frameGeometry().width())
                                                                    .arg(window->frameGeometry().height())
                                                                    .arg(area.width())
                                                                    .arg(area.height())));
}

} // namespace

// Checks the main window and each dialog on whichever screen the run uses.
class tst_Screens : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<MainWindow> w;

private slots:
    QUILLO_WINDOW_TEST_SLOTS

    void screen() { qInfo() << w->form.screen()->size() << "device pixel ratio" << w->form.devicePixelRatioF(); }

    void mainWindow()
    {
        QVERIFY(!w->form.windowIcon().isNull());
        checkOnScreen(&w->form);
        checkLabels(&w->form);
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Calculation") << "frmCalcDetails";
        QTest::newRow("search") << "frmSearch";
        QTest::newRow("About") << "frmAbout";
    }
    void dialogs()
    {
        QFETCH(QString, name);
        // The details are built from the main window's calculator.
        CalcDetails details(w->calc);
        std::unique_ptr<QDialog> dialog;
        // Each dialog is parented to the main form; the search dialog gets a callback that does
        // nothing, since only its layout is checked.
        if (name == u"frmCalcDetails")
            dialog = std::make_unique<frmCalcDetails>(details, &w->form);
        else if (name == u"frmSearch")
            dialog = std::make_unique<frmSearch>([](const QString &, const std::function<void()> &) {}, &w->form);
        else
            dialog = std::make_unique<frmAbout>(&w->form);
        dialog->show();
        // Waits until the window is exposed, so its geometry and labels are laid out before they
        // are measured.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(!dialog->windowIcon().isNull());
        checkOnScreen(dialog.get());
        checkLabels(dialog.get());
        // Closed in each row so that one dialog does not stay open into the next.
        dialog->close();
    }
};

QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
