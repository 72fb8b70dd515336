#pragma once
// The program's pictures, drawn as vectors so that they are sharp at any screen
// scale: the logo (241 x 65 pixels) and the Edit, Delete, Search and New button
// faces (66 x 65), each raised or pressed.

#include <QIcon>
#include <QPainter>
#include <QSize>

enum class Art { Logo, Edit, Delete, Search, New };

QSize artSize(Art art);
// Draws `art` into the rectangle of its size at `origin`.
void paintArt(QPainter &p, Art art, bool pressed, QPointF origin = {});
