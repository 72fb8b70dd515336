// Writes the program's icon as PNG files of the hicolor theme's sizes, for
// installing: make_icons FOLDER writes FOLDER/SIZE/com.quillomark.quillocalc.png.

#include "ui/widgets/Artwork.h"

#include <QDir>
#include <QImage>
#include <QPainter>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paintAppIcon(p, size);
        p.end();
        const QString folder = QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[1])).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/com.quillomark.quillocalc.png")))
            return 1;
    }
    return 0;
}
