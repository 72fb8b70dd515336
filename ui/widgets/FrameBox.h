#pragma once
// A frame whose access key moves the focus to one chosen control inside it (the
// control that follows the frame in tab order), not to its first child.

#include <QEvent>
#include <QGroupBox>
#include <QPointer>

class FrameBox : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    void setBuddy(QWidget *buddy) { buddy_ = buddy; }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::Shortcut && buddy_) {
            buddy_->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QGroupBox::event(e);
    }

private:
    QPointer<QWidget> buddy_;
};
