#include "ui/windows/FormDialog.h"

#include "ui/widgets/Twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

FormDialog::FormDialog(int clientWidthTwips, int clientHeightTwips, QWidget *parent) : QDialog(parent)
{
    QSize size(twipsToPixels(clientWidthTwips, this), twipsToPixels(clientHeightTwips, this));
    // Never larger than the screen it opens on.
    if (const QScreen *s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    setFixedSize(size);
}

void FormDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + std::max(0, (area.width() - frameGeometry().width()) / 2),
             area.y() + std::max(0, (area.height() - frameGeometry().height()) / 2));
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
        event->accept(); // no default or cancel button
        return;
    default: QDialog::keyPressEvent(event);
    }
}
