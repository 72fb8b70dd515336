#pragma once
// The character code of a typed key as the keypad dispatcher takes it: Backspace 8,
// Enter 13, Escape 27, otherwise the typed character; 0 when the key types nothing.

#include <QApplication>
#include <QKeyEvent>

constexpr int KeyEnter = 13;

// Beeps at an access key (Alt and a letter or digit) that no shortcut took
// (its control disabled, or none): a text box that has the focus would
// otherwise type the letter.
class AccessKeyGuard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            if (mods == Qt::AltModifier && key->text().size() == 1 && key->text().at(0).isLetterOrNumber()) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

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
