/*
 * Draws the program's pictures with a QPainter. paintArt saves the painter, moves it to the
 * origin, clips to the picture's size from artSize and turns on smoothing, then hands the logo to
 * paintLogo and every other picture to paintFace, restoring the painter afterwards. paintFace
 * draws the face shared by all buttons (a gradient, a bevel and a translated caption) and then the
 * picture for its Art. Pressed swaps the gradient and bevel shades and shifts the caption and
 * picture 1.5 pixels right and down. Ink and Accent are the two colours shared by the logo and the
 * faces.
 */
#include "ui/widgets/Artwork.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPixmap>

// The drawing coordinates of paintLogo and paintFace are laid out for these sizes, and paintArt
// clips every picture to them.
QSize artSize(Art art) { return art == Art::Logo ? QSize(241, 65) : QSize(66, 65); }

namespace {

const QColor Ink(32, 56, 104);
const QColor Accent(196, 146, 40);

void paintLogo(QPainter &p)
{
    QLinearGradient bg(0, 0, 0, 65);
    bg.setColorAt(0, QColor(250, 247, 238));
    bg.setColorAt(1, QColor(232, 226, 208));
    p.setPen(QPen(QColor(150, 140, 110), 1));
    p.setBrush(bg);
    // The half-pixel offset puts the 1-pixel border on pixel centres, so its right edge at 0.5 +
    // 240 = 240.5 stays inside the 241-pixel clip.
    p.drawRoundedRect(QRectF(0.5, 0.5, 240, 64), 6, 6);

    // A quill: a curved vane with a shaft, drawn across the left of the logo.
    QPainterPath vane;
    // Two cubic curves run from the foot at (12, 56) up to the tip at (54, 6) and back, and are
    // closed into one filled shape.
    vane.moveTo(12, 56);
    vane.cubicTo(18, 30, 34, 12, 54, 6);
    vane.cubicTo(48, 22, 40, 38, 22, 52);
    vane.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Accent);
    p.drawPath(vane);
    p.setPen(QPen(Ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The shaft is drawn after the vane, so it lies over it.
    p.drawLine(QPointF(10, 60), QPointF(50, 10));

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Ink);
    p.drawText(QRectF(62, 6, 175, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillomark"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(11);
    p.setFont(sub);
    p.setPen(QColor(90, 84, 70));
    p.drawText(QRectF(63, 38, 175, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Information Technology"));
}

void paintFace(QPainter &p, Art art, bool pressed)
{
    const QRectF r(0.5, 0.5, 65, 64);
    QLinearGradient bg(0, 0, 0, 65);
    bg.setColorAt(0, pressed ? QColor(200, 200, 200) : QColor(250, 250, 250));
    bg.setColorAt(1, pressed ? QColor(226, 226, 226) : QColor(212, 212, 212));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRect(r);
    // Bevel: light top-left and dark bottom-right when raised, the reverse when pressed.
    const QColor light(255, 255, 255), dark(110, 110, 110);
    // Each 2-pixel bevel line is centred on x or y 1 or 65, so it covers pixels 0–2 or 64–66 and
    // stays inside the 66 x 65 clip.
    p.setPen(QPen(pressed ? dark : light, 2));
    p.drawLine(QPointF(1, 64), QPointF(1, 1));
    p.drawLine(QPointF(1, 1), QPointF(65, 1));
    p.setPen(QPen(pressed ? light : dark, 2));
    p.drawLine(QPointF(65, 1), QPointF(65, 64));
    p.drawLine(QPointF(65, 64), QPointF(1, 64));

    // The shift comes after the bevel, so only the caption and the picture move. It lasts until
    // paintArt restores the painter.
    p.translate(pressed ? 1.5 : 0, pressed ? 1.5 : 0);
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(10);
    p.setFont(label);
    p.setPen(Ink);
    // The caption in the user's language (the picture's accessible name), made
    // smaller where a language's word is longer than the face.
    const char *caption = art == Art::Edit     ? QT_TRANSLATE_NOOP("frmCalc", "Edit")
                          : art == Art::Delete ? QT_TRANSLATE_NOOP("frmCalc", "Delete")
                          : art == Art::Search ? QT_TRANSLATE_NOOP("frmCalc", "Search")
                                               : QT_TRANSLATE_NOOP("frmCalc", "New");
    // QT_TRANSLATE_NOOP only marks the words for translation; the lookup in the user's language
    // happens here, at drawing time.
    const QString text = QCoreApplication::translate("frmCalc", caption);
    // Each pass measures at the current size and, if the caption is wider than 62 pixels, steps
    // down one size. A long word goes 10, 9, 8, 7 and stops at 7 even if it is still too wide.
    for (int px = 9; px >= 7 && QFontMetricsF(label).horizontalAdvance(text) > 62; --px) {
        label.setPixelSize(px);
        p.setFont(label);
    }
    // The caption sits in the band from y 46 to 60, centred across the whole face, below the
    // picture.
    p.drawText(QRectF(0, 46, 66, 14), Qt::AlignCenter, text);

    p.setRenderHint(QPainter::Antialiasing);
    switch (art) {
    case Art::Edit: {
        // A pencil across a sheet.
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 8, 26, 34));
        p.setPen(QPen(Ink, 1));
        p.setBrush(Accent);
        QPolygonF pencil;
        // The pencil's body runs from (30, 38) up to (55, 16). The tip triangle below shares its
        // edge from (30, 38) to (35, 42).
        pencil << QPointF(30, 38) << QPointF(50, 12) << QPointF(55, 16) << QPointF(35, 42);
        p.drawPolygon(pencil);
        p.setBrush(Ink);
        QPolygonF tip;
        tip << QPointF(30, 38) << QPointF(35, 42) << QPointF(28, 44);
        p.drawPolygon(tip);
        break;
    }
    case Art::Delete: {
        // A sheet struck through.
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(20, 8, 26, 34));
        p.setPen(QPen(QColor(190, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 12), QPointF(48, 40));
        p.drawLine(QPointF(48, 12), QPointF(18, 40));
        break;
    }
    case Art::Search: {
        // A magnifying glass.
        p.setPen(QPen(Ink, 4));
        p.setBrush(QColor(210, 228, 250));
        p.drawEllipse(QPointF(29, 22), 11, 11);
        p.setPen(QPen(Accent, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(37, 30), QPointF(48, 41));
        break;
    }
    case Art::New: {
        // A blank sheet with a folded corner.
        QPolygonF sheet;
        // The corner from (40, 8) to (48, 16) is cut off, and the two lines drawn after the
        // polygon mark the fold.
        sheet << QPointF(20, 8) << QPointF(40, 8) << QPointF(48, 16) << QPointF(48, 42) << QPointF(20, 42);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(Qt::white);
        p.drawPolygon(sheet);
        p.drawLine(QPointF(40, 8), QPointF(40, 16));
        p.drawLine(QPointF(40, 16), QPointF(48, 16));
        break;
    }
    // paintArt sends the logo to paintLogo, so this case only completes the switch.
    case Art::Logo: break;
    }
}

} // namespace

void paintArt(QPainter &p, Art art, bool pressed, QPointF origin)
{
    // Saving and restoring keeps the caller's transform, clip and render hints as they were.
    p.save();
    p.translate(origin);
    // The clip is in the translated coordinates, so it covers artSize at the origin.
    p.setClipRect(QRect(QPoint(0, 0), artSize(art)));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (art == Art::Logo)
        paintLogo(p);
    else
        paintFace(p, art, pressed);
    p.restore();
}
