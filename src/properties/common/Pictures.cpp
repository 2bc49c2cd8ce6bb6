/*
 * Draws the button icons in code, so no image files are needed. Each public function hands draw()
 * a canvas size and a lambda of painter calls, and gets back an icon made from one transparent
 * pixmap. Coordinates are pixels of that canvas, with y growing downwards, and shapes painted
 * later cover earlier ones, so the order of the calls is part of the picture. Pen and brush stay
 * set until changed. Every call paints afresh and nothing is cached; as pixmaps are used, the
 * application object must exist first.
 */
#include "properties/common/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace properties::pictures {

namespace {

QIcon draw(int size, const std::function<void(QPainter&)>& fn)
{
    QPixmap pm(size, size);
    // A new pixmap starts with undefined contents; without this fill, the parts no shape covers
    // would show garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    fn(p);
    return QIcon(pm);
}

// Draws a shaft that begins len above the tip and stops 6 short of it, so that its round end (2
// more pixels) stays hidden inside the 9-pixel head; len must therefore exceed 6. The pen is left
// in the arrow's colour, so a caller that draws outlines afterwards has to set its own.
void arrowDown(QPainter& p, QPointF tip, qreal len, const QColor& c)
{
    p.setPen(QPen(c, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(tip.x(), tip.y() - len), QPointF(tip.x(), tip.y() - 6));
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip.x() - 8, tip.y() - 9);
    head.lineTo(tip.x() + 8, tip.y() - 9);
    head.closeSubpath();
    p.fillPath(head, c);
}

const QColor kFolder(0xF2, 0xC1, 0x4E);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kGreen(0x20, 0xA0, 0x30);

} // namespace

QIcon inTray()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 2));
        p.setBrush(QColor(0xC8, 0xA8, 0x78));
        p.drawPolygon(QPolygonF{{6, 30}, {42, 30}, {46, 44}, {2, 44}});
        p.setBrush(QColor(0xE8, 0xD8, 0xB8));
        p.drawRect(QRectF(12, 30, 24, 6));
        // The shaft runs from y 4 to 26 and the tip ends at 32, inside the slot (30 to 36), so the
        // arrow must come after the tray.
        arrowDown(p, {24, 32}, 28, kGreen);
    });
}

QIcon checkMark()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(kRed, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{8, 26}, {19, 38}, {40, 10}});
    });
}

QIcon pageFolder()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 18, 16, 24));
        p.setBrush(kFolder);
        p.drawRect(QRectF(24, 26, 22, 16));
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        // Without this the dotted boxes would be filled with the folder colour still set as brush.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(6, 2, 12, 10));
        p.drawRect(QRectF(29, 2, 12, 10));
        // The two lengths differ so that both shafts start at y 12, the lower edge of the dotted
        // boxes (24 - 12 and 30 - 18).
        arrowDown(p, {12, 24}, 12, kRed);
        arrowDown(p, {35, 30}, 18, kRed);
    });
}

QIcon eraser()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(kFolder);
        p.drawRect(QRectF(4, 16, 34, 26));
        p.drawRect(QRectF(4, 11, 14, 6));
        // The eraser is drawn around its own origin, then moved and tilted anticlockwise;
        // restore() also brings back the brush and the upright axes.
        p.save();
        p.translate(32, 20);
        p.rotate(-35);
        p.setBrush(QColor(0xF0, 0x80, 0x90));
        p.drawRect(QRectF(-6, -8, 12, 20));
        p.setBrush(QColor(0x40, 0x60, 0xC0));
        p.drawRect(QRectF(-6, 4, 12, 8));
        p.restore();
    });
}

QIcon cardIndex()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(QColor(0xB0, 0x80, 0x50));
        p.drawRect(QRectF(4, 24, 40, 20));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 14, 22, 14));
        p.drawRect(QRectF(16, 6, 22, 14));
        p.setBrush(QColor(0xF0, 0xC8, 0xA0));
        p.drawEllipse(QRectF(30, 2, 14, 12));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(20, 32, 8, 3));
    });
}

QIcon printer()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 4, 20, 16));
        p.setBrush(QColor(0x90, 0x90, 0x90));
        // Painted between the two sheets: it hides the foot of the upper one, while the lower one
        // lies over its front.
        p.drawRoundedRect(QRectF(4, 18, 40, 18), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 30, 24, 14));
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(36, 22, 4, 4));
    });
}

QIcon document()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{8, 4}, {30, 4}, {38, 12}, {38, 44}, {8, 44}});
        p.setPen(QPen(QColor(0x40, 0x60, 0xA0), 1.5));
        // Gives lines at y 14, 19, 24, 29 and 34; the first two stop at x 28, the others run on to
        // 33.
        for (int y = 14; y <= 36; y += 5) p.drawLine(QPointF(13, y), QPointF(y < 20 ? 28 : 33, y));
        p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(44, 20), QPointF(28, 40));
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(28, 40), QPointF(26, 43));
    });
}

QIcon printerSetup()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRoundedRect(QRectF(2, 22, 30, 14), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 12, 18, 10));
        p.drawRect(QRectF(8, 32, 18, 10));
        p.drawRect(QRectF(34, 6, 12, 36));
        p.setPen(QPen(kGreen, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Four ticks, at y 12, 20, 28 and 36, each reaching 3 pixels above and below its y.
        for (int y = 12; y <= 36; y += 8) p.drawPolyline(QPolygonF{{36, qreal(y)}, {39, qreal(y + 3)}, {44, qreal(y - 3)}});
    });
}

QIcon tools()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(QColor(0x70, 0x50, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 42), QPointF(30, 14));
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(QColor(0x60, 0x60, 0x70));
        p.save();
        p.translate(31, 13);
        // The handle leans about 35 degrees from the vertical (20 across, 28 up), so this turn
        // sets the head square to it.
        p.rotate(35);
        p.drawRect(QRectF(-10, -4, 20, 8));
        p.restore();
        p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(30, 44), QPointF(36, 26));
        p.drawLine(QPointF(42, 44), QPointF(36, 26));
        p.setPen(QPen(QColor(0x60, 0x60, 0x70), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(36, 26), QPointF(33, 16));
        p.drawLine(QPointF(36, 26), QPointF(40, 16));
    });
}

QIcon door()
{
    return draw(48, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(QColor(0x9A, 0x6A, 0x3A));
        p.drawRect(QRectF(22, 4, 20, 40));
        p.setBrush(Qt::yellow);
        p.drawEllipse(QRectF(36, 24, 3, 3));
        p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2, 24), QPointF(16, 24));
        // The head is built here because arrowDown() draws only downwards; its tip touches the
        // door's left edge at x 22.
        QPainterPath head;
        head.moveTo(22, 24);
        head.lineTo(13, 16);
        head.lineTo(13, 32);
        head.closeSubpath();
        p.fillPath(head, kGreen);
    });
}

QIcon camera()
{
    return draw(32, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(QColor(0x40, 0x40, 0x48));
        p.drawRoundedRect(QRectF(2, 9, 28, 19), 3, 3);
        p.drawRect(QRectF(10, 5, 10, 5));
        p.setBrush(QColor(0x90, 0xB0, 0xD8));
        p.drawEllipse(QRectF(10, 12, 12, 12));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(24, 11, 3, 3));
    });
}

QIcon triangle()
{
    return draw(12, [](QPainter& p) {
        QPainterPath t;
        t.moveTo(2, 4);
        t.lineTo(10, 4);
        t.lineTo(6, 9);
        t.closeSubpath();
        // fillPath() ignores the pen, so the triangle gets no outline and keeps its exact size on
        // this tiny canvas.
        p.fillPath(t, Qt::black);
    });
}

QIcon house()
{
    return draw(32, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(QColor(0xF8, 0xE0, 0x40));
        p.drawRect(QRectF(6, 14, 20, 16));
        p.setBrush(kRed);
        // Drawn after the walls, it covers their top edge and overhangs them by 4 pixels on either
        // side.
        p.drawPolygon(QPolygonF{{2, 15}, {16, 3}, {30, 15}});
        p.setBrush(QColor(0x80, 0x50, 0x20));
        p.drawRect(QRectF(13, 20, 6, 10));
    });
}

QIcon lockedBox()
{
    return draw(32, [](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(QColor(0xC8, 0xA8, 0x78));
        p.drawRect(QRectF(3, 12, 26, 17));
        p.setBrush(QColor(0xD0, 0xB0, 0x30));
        p.drawRect(QRectF(13, 15, 6, 5));   // the lock
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 180 *
        // 16 is the upper half, the shackle.
        p.drawArc(QRectF(14, 11, 4, 7), 0, 180 * 16);
        QFont f = p.font();
        // A size in pixels, not points, keeps the word within its 26 by 8 box whatever the
        // screen's resolution.
        f.setPixelSize(6);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(3, 21, 26, 8), Qt::AlignCenter, "BACKUP");
        // The red arrow going into the box.
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(26, 2), QPointF(26, 9));
        QPainterPath head;
        // The tip ends 1 pixel below the box's top edge (y 12), so the arrow appears to enter it.
        head.moveTo(26, 13);
        head.lineTo(21, 7);
        head.lineTo(31, 7);
        head.closeSubpath();
        p.fillPath(head, kRed);
    });
}

} // namespace properties::pictures
