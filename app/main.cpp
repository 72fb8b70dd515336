#include "app/CommandLine.h"
#include "app/Translations.h"
#include "engine/Desktop.h"
#include "engine/RowStore.h"
#include "engine/Version.h"
#include "session/CalcSession.h"
#include "ui/widgets/FocusStyle.h"
#include "ui/windows/QtDesktop.h"
#include "ui/windows/frmCalc.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    // A file-size limit (ulimit -f, a quota) would end the program with SIGXFSZ in
    // the middle of a save or a print; ignored, the write fails like a full disk,
    // the command says so, and the table is kept.
    std::signal(SIGXFSZ, SIG_IGN);
    RowStore::tuneAllocator();
    QApplication::setApplicationName(QStringLiteral("quillocalc"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));
    const auto answer = [](const CommandLine &line) {
        std::fputs(qPrintable(line.output), stdout);
        std::fputs(qPrintable(line.error), stderr);
        return line.exitCode;
    };
    // Help, the version and usage errors need no display: the line is read first.
    QList<QByteArray> raw;
    for (int i = 0; i < argc; ++i)
        raw << QByteArray(argv[i]);
    const CommandLine line = parseCommandLine(raw);
    if (!line.run) {
        // Said in the user's language, which needs an application to hold it.
        QCoreApplication words(argc, argv);
        installTranslations();
        return answer(parseCommandLine(raw));
    }

    // Without a display the toolkit would abort; the user is told, as the manual says.
    static QtMessageHandler toolkit = nullptr;
    static bool connected = false;
    toolkit = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (type == QtFatalMsg && !connected) {
            std::fputs("quillocalc: cannot connect to the display\n", stderr);
            std::_Exit(1);
        }
        toolkit(type, context, text);
    });
    QApplication app(argc, argv);
    connected = true;
    qInstallMessageHandler(toolkit);
    installTranslations();
    QApplication::setStyle(new FocusStyle); // over the desktop's style
    // Lets a Wayland compositor match the window to its desktop entry (and icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quillomark.quillocalc"));

    QtDesktop desktop;
    CalcSession session(desktop);
    frmCalc window(session);
    desktop.setWindow(&window);
    session.calc.Form_Load();
    window.show();
    desktop.setFocus({Desktop::Control::DigitKey, 0});
    // Tables of programs that died unsaved are offered first, then the file named,
    // once the window has been painted.
    const QString journals = defaultJournalFolder();
    session.keepJournal(journals);
    QTimer::singleShot(0, &window, [&session, &line, journals] {
        session.offerRecoveries(journals);
        if (line.file.isEmpty())
            return;
        // Said on standard error and in the window: a user who started it from a
        // file manager never sees standard error.
        const QString said = openFromCommandLine(session.files, line);
        std::fputs(qPrintable(said), stderr);
        const QString prefix = QCoreApplication::applicationName() + QStringLiteral(": ");
        if (!said.isEmpty())
            session.calc.desktop().messageBox(said.mid(said.startsWith(prefix) ? prefix.size() : 0).trimmed(),
                                              QCoreApplication::translate("CommandLine", "Open"),
                                              Desktop::Icon::Exclamation, Desktop::Buttons::Ok);
    });
    // Logging out runs the save prompt as closing the window does; a failed save stops the logout.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager &manager) {
        if (manager.allowsInteraction()) {
            const bool mayEnd = window.sessionEnding();
            manager.release();
            if (!mayEnd)
                manager.cancel();
        }
    });
    const int status = app.exec();
    // The window closed after the save prompt: the table was saved or let go.
    session.journal->discard();
    return status;
}
