#include "engine/Version.h"
#include "session/CalcSession.h"
#include "ui/QtDesktop.h"
#include "ui/frmCalc.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillocalc"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLO_VERSION));

    QtDesktop desktop;
    CalcSession session(desktop);
    frmCalc window(session);
    desktop.setWindow(&window);
    session.calc.Form_Load();
    window.show();
    desktop.setFocus(Keypad::NumberName(0));
    return app.exec();
}
