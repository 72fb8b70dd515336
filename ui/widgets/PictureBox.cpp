/*
 * Paints a piece of artwork in a picture box or a picture button. The button follows its own mouse
 * press in mouseDown_, so a press shows the face beneath and the release clicks.
 */
#include "ui/widgets/PictureBox.h"

#include "ui/widgets/FocusStyle.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(Art art, bool pressed, QWidget *parent) : QWidget(parent), art_(art), pressed_(pressed) {}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintArt(p, art_, pressed_);
}

PictureButton::PictureButton(Art art, QWidget *parent) : QAbstractButton(parent), art_(art)
{
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!showsPressed())
        paintArt(p, art_, false); // pressed: paint nothing, so the face beneath shows
    if (hasFocus())
        drawFocusFrame(p, rect(), palette());
}

// The base class's press handling is not called, so any mouse button counts as a press here.
void PictureButton::mousePressEvent(QMouseEvent *event)
{
    mouseDown_ = true;
    update();
    event->accept();
}

void PictureButton::mouseMoveEvent(QMouseEvent *event) { event->accept(); }

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A release with no press seen here does not click.
    if (!mouseDown_)
        return;
    mouseDown_ = false;
    update();
    click();
}
