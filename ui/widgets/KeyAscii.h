#pragma once
// The character code of a typed key as the keypad dispatcher takes it: Backspace 8,
// Enter 13, Escape 27, otherwise the typed character; 0 when the key types nothing.

#include <QKeyEvent>

inline int keyAsciiOf(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0; // focus moves and editing keys type nothing
    default: break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString t = e->text();
    return t.size() == 1 ? t.at(0).unicode() : 0;
}
