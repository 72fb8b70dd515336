#pragma once
// Geometry is given in twips (1440 to the inch); the screen's logical DPI turns it into pixels.

#include <QRect>
#include <QWidget>
#include <cmath>

inline int twipsToPixels(int twips, const QWidget *w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

inline int pixelsToTwips(int pixels, const QWidget *w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

inline QRect twipsRect(int left, int top, int width, int height, const QWidget *w)
{
    return QRect(twipsToPixels(left, w), twipsToPixels(top, w), twipsToPixels(width, w), twipsToPixels(height, w));
}
