#pragma once
// The program's icon, drawn from its one SVG: for the windows, and for the
// sizes installed beside the SVG.

#include <QIcon>
#include <QImage>
#include <QString>

// The picture `svg` draws, `size` pixels square (a null image when it draws none).
QImage iconImage(const QString &svg, int size);
// The same in the usual sizes, as the windows' icon.
QIcon appIcon(const QString &svg);
