#include "engine/Calculator.h"
#include "ui/QtDesktop.h"
#include "ui/frmCalc.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillocalc"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));

    QtDesktop desktop;
    Calculator calc(desktop);
    frmCalc window(calc);
    desktop.setWindow(&window);
    calc.Form_Load();
    window.show();
    desktop.setFocus(Keypad::NumberName(0));
    return app.exec();
}
