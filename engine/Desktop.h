#pragma once
// What the calculator engine needs from the desktop it runs on: message boxes,
// the mouse pointer, keyboard focus, the clipboard and the beep. The layers above add their own seams
// (files/FileDialogs.h, table/TableDialogs.h); the window implements them all
// with Qt, tests with a scripted fake.

#include <QByteArray>
#include <QString>

class Desktop
{
public:
    // A control the program gives the keyboard focus to, by what it is (the
    // window knows it by its object name).
    struct Control {
        enum Kind { DigitKey, OperatorKey, DecimalKey, NumberBox, Table };
        Kind kind;
        int index = 0; // a digit key's digit, an operator key's operator index
    };

    enum class Icon { Information, Exclamation, Question };
    // RestoreDiscard: "&Restore" answers Yes, "&Discard" No, and a box closed
    // without either (Escape, the close box) answers Cancel. YesNoDefaultNo: Yes
    // and No, with No as the default, for a question whose safe answer is No.
    enum class Buttons { Ok, YesNo, RestoreDiscard, YesNoDefaultNo };
    enum class Answer { Ok, Yes, No, Cancel };

    // Mouse pointer values as the program speaks of them.
    static constexpr int DefaultPointer = 0;
    static constexpr int Hourglass = 11;

    virtual ~Desktop() = default;

    virtual Answer messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons) = 0;
    // A failure said with an exclamation mark and OK; `reason` is the system's word
    // for it ("Permission denied"), shown under the text where the desktop can.
    virtual void failureBox(const QString &text, const QString &caption, const QString &reason)
    {
        Q_UNUSED(reason);
        messageBox(text, caption, Icon::Exclamation, Buttons::Ok);
    }

    virtual int mousePointer() const = 0;
    virtual void setMousePointer(int pointer) = 0;

    // Gives the keyboard focus to a control of the window, or of the dialog open.
    virtual void setFocus(Control control) = 0;

    // The clipboard's text, and putting a text there.
    virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // The same for a text already in UTF-8 (a whole table: no second copy of it).
    virtual void setClipboardUtf8(const QByteArray &utf8) { setClipboardText(QString::fromUtf8(utf8)); }
    // The desktop's beep: a key or a paste that cannot be taken.
    virtual void beep() = 0;
    // Says `text` to a screen reader now, where one listens (what a command did
    // is said at its end, through Calculator::tell; this is for the middle of one).
    virtual void say(const QString &text) { Q_UNUSED(text); }
};
