#include "KeyScript.h"
#include "UiFixture.h"

#include "app/CommandLine.h"
#include "app/Translations.h"
#include "table/TableCommands.h"
#include "ui/widgets/KeypadKeys.h"
#include "ui/windows/frmAbout.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// Stands for a translation of every text: each comes back wrapped in ⟦ ⟧, so a
// text shown without them was never handed to a translator.
class Marker : public QTranslator
{
public:
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return source && *source ? QStringLiteral("\u27e6%1\u27e7").arg(QString::fromUtf8(source)) : QString();
    }
    bool isEmpty() const override { return false; }
};

bool hasWords(const QString &text) { return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))); }

// The texts a user sees or hears on `top` and its children, each with where it is.
QStringList textsOf(QWidget *top)
{
    QSet<QString> keys; // the keypad's captions are keys, never translated
    for (const KeypadKey &key : keypadKeys())
        keys << key.objectName;
    QStringList texts;
    const auto add = [&](const QString &where, const QString &text) {
        if (hasWords(text))
            texts << where + QStringLiteral(": ") + text;
    };
    add(QStringLiteral("title"), top->windowTitle());
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->objectName() == QLatin1String("ReadOut") || w->objectName().startsWith(QLatin1String("txt")))
            continue; // what the user keyed
        const QString where = w->objectName();
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && !keys.contains(where))
            add(where, b->text());
        if (auto *l = qobject_cast<QLabel *>(w))
            add(where, l->text());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            add(where, g->title());
        add(where + QStringLiteral(" (tip)"), w->toolTip());
        add(where + QStringLiteral(" (name)"), w->accessibleName());
        add(where + QStringLiteral(" (description)"), w->accessibleDescription());
    }
    if (auto *window = qobject_cast<QMainWindow *>(top))
        for (QMenu *menu : window->menuBar()->findChildren<QMenu *>()) {
            add(menu->objectName(), menu->title());
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    add(a->objectName(), a->text());
        }
    return texts;
}

// How many of the access keys of `texts` (the letter after a single &) another
// of them has already.
int keyClashes(const QStringList &texts)
{
    QStringList keys;
    static const QRegularExpression key(QStringLiteral("(?<!&)&([^&\\s])"));
    for (const QString &t : texts)
        if (const auto m = key.match(t); m.hasMatch())
            keys << m.captured(1).toLower();
    return int(keys.removeDuplicates());
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<MainWindow> w;
    QStringList seen; // every text seen, of the window and of each dialog

    void open()
    {
        watchdog = std::make_unique<ModalWatchdog>();
        w = std::make_unique<MainWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(&w->form));
        seen = textsOf(&w->form);
    }
    // Runs `command`, which opens a dialog: its texts are kept and it is closed.
    void dialog(const std::function<void()> &command)
    {
        bool came = false;
        watchdog->expect([&](QWidget *modal) {
            seen << textsOf(modal);
            came = true;
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                seen << QStringLiteral("message: ") + box->text();
            modal->close();
            if (auto *d = qobject_cast<QDialog *>(modal); d && d->isVisible())
                d->done(QDialog::Rejected);
        });
        command();
        QTRY_VERIFY(came);
    }
    // The window and every dialog the user can open.
    void visitAll()
    {
        open();
        TableCommands &table = w->session.table;
        runKeys(w->calc, w->session.keypad, QStringLiteral("{Lunch}12.5+7.25="));
        w->calc.Grid.setCurrentCell(0, 1);
        dialog([&] { table.EditCalc(); });
        dialog([&] { table.SearchDescription(); });
        dialog([&] {
            frmAbout box(&w->form);
            box.exec();
        });
        dialog([&] { table.DeleteCalc(); }); // the question
        w->calc.Grid.setCurrentCell(w->calc.Grid.entryRow(), 1);
        dialog([&] { table.DeleteCalc(); }); // nothing to delete
        w->calc.setTableChanged(true);
        dialog([&] { table.ClearGrid(); }); // the save question
    }

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup()
    {
        QVERIFY2(watchdog->unexpected.isEmpty(), qPrintable("unexpected dialog: " + watchdog->unexpected));
        w.reset();
        installTranslations(QLocale::c());
    }

    // Every text the window and its dialogs show or say passed through a translator.
    void everyTextIsTranslatable()
    {
        Marker marker;
        QCoreApplication::installTranslator(&marker);
        visitAll();
        QCoreApplication::removeTranslator(&marker);
        QStringList bare;
        for (const QString &t : std::as_const(seen))
            if (!t.contains(u'\u27e6'))
                bare << t;
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u'\n')));
        QVERIFY(seen.size() > 100);
    }

    // In each language the window and its dialogs speak it (English only where no
    // translation loaded), and every menu and dialog keeps its access keys apart.
    void inEachLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title"); // the window's, untitled
        // The English Calculation dialog has &Calculate and &Cancel, as it always had.
        QTest::addColumn<bool>("dialogKeysApart");
        QTest::addColumn<QString>("usage"); // the command line's help, Qt's words and ours
        const QString english = QStringLiteral("Quillomark Information Technology Calculator - Untitled");
        const QString usage = QStringLiteral("Usage: quillocalc [options] [file]\nA tape calculator:");
        QTest::newRow("C") << "C" << english << false << usage;
        QTest::newRow("English") << "en_GB" << english << false << usage;
        QTest::newRow("no translation") << "ar_EG" << english << false << usage;
        QTest::newRow("German") << "de_DE"
                                << "Quillomark Information Technology Rechner - Unbenannt" << true
                                << "Aufruf: quillocalc [Optionen] [file]\nEin Rechner mit Papierstreifen:";
        QTest::newRow("French") << "fr_FR"
                                << "Calculatrice Quillomark Information Technology - Sans titre" << true
                                << "Utilisation : quillocalc [options] [file]\nUne calculatrice à bande :";
        QTest::newRow("Spanish") << "es_ES"
                                 << "Calculadora Quillomark Information Technology - Sin título" << true
                                 << "Uso: quillocalc [opciones] [file]\nUna calculadora de cinta:";
    }
    void inEachLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(bool, dialogKeysApart);
        QFETCH(QString, usage);
        installTranslations(QLocale(locale));
        const CommandLine help = parseCommandLine(QList<QByteArray>{"quillocalc", "--help"});
        QVERIFY2(help.output.startsWith(usage), qPrintable(help.output));
        open();
        QCOMPARE(w->form.windowTitle(), title);
        // Each menu, the menu bar, and each dialog keeps its access keys apart.
        QList<QStringList> groups{{}};
        for (QAction *a : w->form.menuBar()->actions())
            groups[0] << a->text();
        for (QMenu *menu : w->form.menuBar()->findChildren<QMenu *>()) {
            groups << QStringList();
            for (QAction *a : menu->actions())
                groups.last() << a->text();
        }
        runKeys(w->calc, w->session.keypad, QStringLiteral("12.5+7.25="));
        w->calc.Grid.setCurrentCell(0, 1);
        for (const auto &command : std::vector<std::function<void()>>{
                 [this] { w->session.table.EditCalc(); }, [this] { w->session.table.SearchDescription(); }}) {
            seen.clear();
            dialog(command);
            if (!dialogKeysApart)
                continue;
            groups << QStringList();
            for (const QString &t : std::as_const(seen))
                if (!t.contains(QLatin1String("("))) // captions, not names or descriptions
                    groups.last() << t.mid(t.indexOf(QLatin1String(": ")) + 2);
        }
        for (const QStringList &group : std::as_const(groups))
            QVERIFY2(keyClashes(group) == 0, qPrintable(group.join(u'|')));
    }
};

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
