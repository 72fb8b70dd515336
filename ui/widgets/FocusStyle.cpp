#include "ui/widgets/FocusStyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}
} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusColor(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window), button = palette.color(QPalette::Button);
    const QColor base = palette.color(QPalette::Base);
    // Away from the background's side: darker on a light palette, lighter on a dark one.
    const bool light = luminance(window) > 0.18;
    QColor c = palette.color(QPalette::Active, QPalette::Highlight);
    for (int i = 0; i < 32; ++i) {
        if (contrastRatio(c, window) >= 3.5 && contrastRatio(c, button) >= 3.5 && contrastRatio(c, base) >= 3.5)
            return c;
        c = light ? c.darker(115) : c.lighter(115);
        if (!light && c.value() == 0)
            c = QColor(64, 64, 64);
    }
    return light ? QColor(Qt::black) : QColor(Qt::white);
}

void drawFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    painter.save();
    const int w = FocusStyle::Width;
    QPen pen(focusColor(palette), w);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width w drawn on a rectangle straddles its edge: inset by half.
    painter.drawRect(QRectF(rect).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    painter.restore();
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect: // options, and buttons of styles that frame their focus apart
        drawFocusFrame(*painter, option->rect, option->palette);
        return;
    case PE_PanelButtonCommand: // keys and buttons of styles that mark the focus on the button itself
    case PE_FrameLineEdit:      // one-line boxes: their own frame, then the focus on it
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (option->state & State_HasFocus)
            drawFocusFrame(*painter, option->rect, option->palette);
        return;
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int FocusStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_DefaultFrameWidth && widget && widget->inherits("QAbstractScrollArea"))
        return std::max(base, Width);
    return base;
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_ShapedFrame && (option->state & State_HasFocus)) // the description box, the table
        drawFocusFrame(*painter, option->rect, option->palette);
}
