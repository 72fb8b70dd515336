#include "ui/widgets/TextBox.h"

#include "codec/CodePage.h"

#include <QKeyEvent>
#include <QMimeData>

TextBox::TextBox(int maxLength, QWidget *parent) : QPlainTextEdit(parent), maxLength_(maxLength)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TextBox::setText(const QString &text)
{
    const QString limited = text.left(maxLength_);
    if (limited != toPlainText()) {
        setPlainText(limited);
        moveCursor(QTextCursor::End);
    }
}

int TextBox::room() const
{
    const QTextCursor c = textCursor();
    return maxLength_ - static_cast<int>(toPlainText().size()) + (c.selectionEnd() - c.selectionStart());
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept(); // Enter is swallowed
        return;
    }
    const QString typed = event->text();
    const bool printable =
        !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && (room() < typed.size() || (codePageOnly_ && keepCp1252(typed) != typed))) {
        event->accept(); // full, or a character no file can hold: refused
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    // Line breaks, tabs and every other control character become blanks: a tab
    // kept in a description would move its row's cells in a copy or a CSV.
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    if (codePageOnly_)
        text = keepCp1252(text);
    insertPlainText(text.left(std::max(0, room())));
}
