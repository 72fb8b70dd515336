#pragma once
// The program in the user's language: its own texts, compiled into it, and Qt's
// (the buttons of message boxes, the file and print dialogs) from the system's
// Qt translations, in the same language. Without a translation for any of the
// user's languages every text stays as written in the code, English.

#include <QLocale>

// Installs the translators for `locale`'s languages (in the order the user
// prefers them) into the running application, and sets the locale of numbers and
// dates in sentences to match. Returns the language installed, or "" for none.
QString installTranslations(const QLocale &locale = QLocale::system());
