#include "app/Translations.h"

#include "engine/Conversions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString installTranslations(const QLocale &locale)
{
    // Kept for the whole run: an application may be made twice (the command line
    // is answered before the window's application exists).
    static QTranslator ours, qt;
    QCoreApplication::removeTranslator(&ours);
    QCoreApplication::removeTranslator(&qt);
    if (!ours.load(locale, QStringLiteral("quillocalc"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        // English words: English numbers and dates in them, unless the user's
        // locale is English (or C) already.
        const bool english = locale.language() == QLocale::English || locale.language() == QLocale::C;
        SetTextLocale(english ? locale : QLocale(QLocale::English, QLocale::UnitedStates));
        return QString();
    }
    QCoreApplication::installTranslator(&ours);
    const QLocale language(ours.language());
    if (qt.load(language, QStringLiteral("qt"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    // The user's own formats where they are of the language spoken, else the language's.
    SetTextLocale(locale.language() == language.language() ? locale : language);
    return ours.language();
}
