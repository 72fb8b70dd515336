#pragma once
// Pictures of the windows. PictureBox shows a piece of artwork. PictureButton is
// the raised face of a picture button lying on top of its pressed face: a press
// with any mouse button shows the pressed face beneath; the release, wherever the
// pointer is, shows the raised face again and clicks. Space and assistive tools
// click it as any button.

#include "ui/widgets/Artwork.h"

#include <QAbstractButton>
#include <QWidget>

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    PictureBox(Art art, bool pressed, QWidget *parent = nullptr);
    // The pressed face, shown under a picture button while it is held down.
    bool pressed() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Art art_;
    bool pressed_;
};

class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    PictureButton(Art art, QWidget *parent = nullptr);
    // True while the pressed face shows (the raised face is out of the way).
    bool showsPressed() const { return mouseDown_ || isDown(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Art art_;
    bool mouseDown_ = false;
};
