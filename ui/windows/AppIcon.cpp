/*
 * Renders an SVG into square, transparent images: one image at a given size, or a set of sizes
 * gathered into an icon.
 */
#include "ui/windows/AppIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QImage draw(QSvgRenderer &renderer, int size)
{
    // An SVG that cannot be read gives a null image, which appIcon leaves out of the icon.
    if (!renderer.isValid())
        return QImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Cleared first, because a new QImage's pixels are uninitialised and would show wherever the
    // SVG draws nothing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

} // namespace

QImage iconImage(const QString &svg, int size)
{
    QSvgRenderer renderer(svg);
    return draw(renderer, size);
}

QIcon appIcon(const QString &svg)
{
    QIcon icon;
    QSvgRenderer renderer(svg); // read once, drawn in every size
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image = draw(renderer, size);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
