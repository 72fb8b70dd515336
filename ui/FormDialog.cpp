/*
 * A fixed-size dialog measured in twips and centred on its screen each time it is shown. Enter
 * clicks only the focused push button, and Escape does nothing.
 */
#include "ui/FormDialog.h"

#include "ui/Twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

FormDialog::FormDialog(int clientWidthTwips, int clientHeightTwips, QWidget *parent) : QDialog(parent)
{
    setFixedSize(twipsToPixels(clientWidthTwips, this), twipsToPixels(clientHeightTwips, this));
}

void FormDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring runs after the base showEvent so the frame geometry is known. It uses the whole
    // screen, not the screen's available area.
    if (const QScreen *s = screen()) {
        const QRect area = s->geometry();
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
}

void FormDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks the command button that has the focus; elsewhere it does nothing.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        // Accepting Escape keeps QDialog from rejecting and closing the dialog.
        event->accept(); // no default or cancel button
        return;
    default: QDialog::keyPressEvent(event);
    }
}
