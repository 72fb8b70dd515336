#pragma once
// The focus made plain to see: every control that has the keyboard's focus is
// framed 2 pixels wide in a colour that stands out against both the control and
// the window around it (a contrast of at least 3 to 1), whatever the palette.

#include <QProxyStyle>

class QPainter;

// The colour of the focus frame: the palette's highlight, darkened (or, on a dark
// palette, lightened) until it stands out against the window and the buttons.
QColor focusColor(const QPalette &palette);
// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double contrastRatio(const QColor &a, const QColor &b);
// Draws the focus frame inside `rect`.
void drawFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette);

class FocusStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    static constexpr int Width = 2;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    // The frame of a scrolled area (the description box, the table) is as wide as
    // the focus frame drawn on it: its contents would cover the inner half.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
