/*
 * Draws the small pictures for the shell's panels at run time: zoom-toolbar buttons, four
 * extent-marker arrows, the floating toggles and the playback buttons. Each public function makes
 * a blank square pixmap, paints on it with a QPainter and returns it or an icon made from it. The
 * zoom buttons share one drawing routine. It lays out a shape on a 16-unit grid scaled to the
 * requested size and then draws a magnifier over the lower right. The floating toggle reuses that
 * routine for its second state.
 */
#include "korvel/shell/panel_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Outline and fill colour that every picture below draws with; kGlass fills the magnifier lens and
// kLayer the polygon-layer and hill shapes.
const QColor kInk(40, 40, 40);
const QColor kGlass(200, 225, 255);
const QColor kLayer(60, 140, 60);

// A square pixmap filled fully transparent, since a new QPixmap's contents are undefined; every
// picture leaves its unpainted pixels see-through.
QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A magnifier in the lower right of a square: the glass and its handle.
void drawMagnifier(QPainter& painter, double size)
{
    // Sizes scale with the picture: at size 24 the lens radius is 5.28 and its centre (14.88,
    // 14.88), the rim pen is max(1, 24/14) ≈ 1.71 and the handle pen max(1.5, 24/9) ≈ 2.67, so
    // tiny icons keep visible strokes.
    const double r = size * 0.22;
    const QPointF centre(size * 0.62, size * 0.62);
    painter.setPen(QPen(kInk, qMax(1.0, size / 14)));
    painter.setBrush(kGlass);
    painter.drawEllipse(centre, r, r);
    painter.setPen(QPen(kInk, qMax(1.5, size / 9), Qt::SolidLine, Qt::RoundCap));
    // The handle starts on the rim's lower right at 45 degrees (0.7 r on each axis, close to r/√2)
    // and runs to 95 % of the square, with round caps.
    painter.drawLine(centre + QPointF(r * 0.7, r * 0.7), QPointF(size * 0.95, size * 0.95));
}

// Draws zoom shapes 1 to 4 within the upper-left 9 units of a 16-unit grid, leaving the lower
// right to the magnifier drawn over every button; any other number gets the magnifier alone.
void drawZoomButton(QPainter& painter, int button, double size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // One grid unit; a 24-pixel picture has unit 1.5, so the layer polygon's point (8, 1) lands at
    // (12, 1.5).
    const double unit = size / 16;
    switch (button) {
    case 1: { // a polygon layer
        painter.setPen(QPen(kLayer, unit));
        painter.setBrush(kLayer.lighter(170));
        painter.drawPolygon(QPolygonF({ { 1 * unit, 3 * unit }, { 8 * unit, 1 * unit },
            { 9 * unit, 7 * unit }, { 4 * unit, 9 * unit } }));
        break;
    }
    case 2: { // a picture with a hill
        painter.setPen(QPen(kInk, unit));
        painter.setBrush(QColor(255, 250, 220));
        painter.drawRect(QRectF(1 * unit, 1 * unit, 8 * unit, 7 * unit));
        painter.setBrush(kLayer);
        painter.drawPolygon(
            QPolygonF({ { 1 * unit, 8 * unit }, { 4 * unit, 4 * unit }, { 7 * unit, 8 * unit } }));
        break;
    }
    case 3: { // a typed box of coordinates
        painter.setPen(QPen(kInk, unit, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(1 * unit, 1 * unit, 8 * unit, 7 * unit));
        break;
    }
    case 4: { // back to the previous view
        // A curved arrow: a cubic from (9, 6) arching up to its tip at (2, 5), then two short
        // strokes from the tip form the arrowhead; the wider pen and round joins keep it legible
        // when small.
        painter.setPen(QPen(kInk, 1.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath arrow(QPointF(9 * unit, 6 * unit));
        arrow.cubicTo(QPointF(9 * unit, 1 * unit), QPointF(3 * unit, 1 * unit), QPointF(2 * unit, 5 * unit));
        painter.drawPath(arrow);
        painter.drawLine(QPointF(2 * unit, 5 * unit), QPointF(1 * unit, 2 * unit));
        painter.drawLine(QPointF(2 * unit, 5 * unit), QPointF(5 * unit, 4 * unit));
        break;
    }
    default:
        break;
    }
    drawMagnifier(painter, size);
}

} // namespace

// Each call paints a new pixmap at the size asked for, so one button can be requested at several
// sizes.
QIcon zoomToolbarIcon(int button, int size)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    drawZoomButton(painter, button, size);
    return QIcon(pixmap);
}

// The arrows are fixed at 16 pixels; the polygon spans -7 to 7 about the centre so it fits whole
// after any quarter turn.
QPixmap extentMarkerPicture(int marker)
{
    constexpr int size = 16;
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    // An arrow pointing up, turned to the compass point: west, south, east, north.
    const double angles[] = { 270.0, 180.0, 90.0, 0.0 };
    // Translating to the centre first makes rotate() turn the arrow in place; Qt turns clockwise
    // on screen, so 90 degrees points the upward arrow east and 270 west.
    painter.translate(size / 2.0, size / 2.0);
    // Markers outside 1 to 4 are clamped: 0 or below draws the west arrow, 5 or above the north
    // one.
    painter.rotate(angles[qBound(1, marker, 4) - 1]);
    painter.drawPolygon(
        QPolygonF({ { 0, -7 }, { 5, -1 }, { 2, -1 }, { 2, 7 }, { -2, 7 }, { -2, -1 }, { -5, -1 } }));
    return pixmap;
}

// Toggle 1 is a list of files; any other value draws zoom shape 3, the dashed coordinate box, with
// its magnifier at 24 pixels.
QIcon floatingToggleIcon(int toggle)
{
    constexpr int size = 24;
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    if (toggle == 1) {
        // A list of files with tick boxes.
        painter.setPen(QPen(kInk, 1));
        for (int row = 0; row < 4; ++row) {
            // Rows sit 5 pixels apart at y = 3, 8, 13 and 18; each has a 3-pixel white box and a
            // line two pixels below the box's top.
            const int y = 3 + row * 5;
            painter.setBrush(Qt::white);
            painter.drawRect(2, y, 3, 3);
            painter.drawLine(8, y + 2, 21, y + 2);
        }
    } else {
        drawZoomButton(painter, 3, size);
    }
    return QIcon(pixmap);
}

QIcon playbackIcon(int button)
{
    // The source button carries the source's number instead: a blank
    // picture would still take room beside it and widen the button.
    if (button < 1 || button > 3) {
        return {};
    }
    // Twelve pixels; the axes lie on half-pixel coordinates (1.5, 10.5) so a one-pixel antialiased
    // line covers exactly one pixel column or row.
    constexpr int size = 12;
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (button) {
    case 1:
        // A small graph: axes and a trace.
        painter.setPen(QPen(kInk, 1));
        painter.drawLine(QPointF(1.5, 1), QPointF(1.5, 10.5));
        painter.drawLine(QPointF(1.5, 10.5), QPointF(11, 10.5));
        painter.drawPolyline(QPolygonF({ { 2, 8 }, { 5, 4 }, { 7, 6 }, { 10, 2 } }));
        break;
    case 2:
        painter.setPen(Qt::NoPen);
        painter.setBrush(kInk);
        // A solid triangle pointing right, from x 3 to 9 and centred on y 6.
        painter.drawPolygon(QPolygonF({ { 3, 2 }, { 9, 6 }, { 3, 10 } }));
        break;
    default: // 3, stop
        painter.setPen(Qt::NoPen);
        painter.setBrush(kInk);
        painter.drawRect(QRectF(3, 3, 6, 6));
        break;
    }
    return QIcon(pixmap);
}
