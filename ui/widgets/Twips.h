#pragma once
// Geometry is given in twips (1440 to the inch); the screen's logical DPI turns it
// into pixels. It was laid out for the toolkit's default font of 9 points: above that,
// every length grows with the font, so that no text is cut.

#include <QApplication>
#include <QFontMetricsF>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>

// How much larger than the one the geometry was laid out for the desktop's font is (1 at most sizes).
inline double fontScale()
{
    constexpr double DesignPoints = 9; // the toolkit's own default
    const QFont font = QApplication::font();
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    if (points <= DesignPoints)
        return 1;
    // By its size, or by its lines where they grow faster (a font's leading).
    QFont design = font;
    design.setPointSizeF(DesignPoints);
    return std::max(points / DesignPoints, QFontMetricsF(font).height() / QFontMetricsF(design).height());
}

inline int twipsToPixels(int twips, const QWidget *w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi) * fontScale() / 1440.0));
}

inline int pixelsToTwips(int pixels, const QWidget *w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return static_cast<int>(std::lround(pixels * 1440.0 / (dpi * fontScale())));
}

inline QRect twipsRect(int left, int top, int width, int height, const QWidget *w)
{
    return QRect(twipsToPixels(left, w), twipsToPixels(top, w), twipsToPixels(width, w), twipsToPixels(height, w));
}
