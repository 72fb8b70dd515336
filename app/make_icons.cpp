// Writes the program's icon as PNG files of the hicolor theme's sizes, for
// installing: make_icons SVG FOLDER writes FOLDER/SIZE/com.quillomark.quillocalc.png.

#include "ui/windows/AppIcon.h"

#include <QDir>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const QString svg = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage image = iconImage(svg, size);
        const QString folder = QStringLiteral("%1/%2").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (image.isNull() || !QDir().mkpath(folder) ||
            !image.save(folder + QStringLiteral("/com.quillomark.quillocalc.png")))
            return 1;
    }
    return 0;
}
