/*
 * Paints pictures in memory with QPainter. Each function fills a pixmap, then lays shapes over one
 * another from back to front, so the order of the draw calls decides what stays visible. The
 * icons' coordinates are fixed for their canvases of 48 and 40 pixels and must change with them.
 */
#include "help/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace help {

QPixmap bannerPicture(int width, int height)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0.0, QColor(0x12, 0x2b, 0x52));
    g.setColorAt(0.6, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1.0, QColor(0x3a, 0x78, 0xb8));
    p.fillRect(pm.rect(), g);
    // A few soft arcs to the right, so the banner is not a flat block.
    p.setPen(QPen(QColor(255, 255, 255, 28), 14));
    for (int i = 0; i < 4; ++i) {
        // The centre lies on the bottom edge, so only upper halves show; at height 100 the radii
        // are 100, 140, 180 and 220.
        const int r = height + i * 40;
        p.drawEllipse(QPoint(width - height / 2, height), r, r);
    }
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.drawLine(0, height - 2, width, height - 2);
    return pm;
}

QIcon magnifierPicture()
{
    QPixmap pm(48, 48);
    // A new pixmap's pixels are undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 5, Qt::SolidLine, Qt::RoundCap));
    // The handle comes first so that the lens covers its inner end.
    p.drawLine(29, 29, 42, 42);
    p.setBrush(QColor(0xd8, 0xec, 0xff));
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), 4));
    p.drawEllipse(QPoint(19, 19), 13, 13);
    p.setPen(QPen(QColor(255, 255, 255), 2));
    // Angles count sixteenths of a degree: from twelve o'clock, 80 degrees counterclockwise.
    p.drawArc(QRect(11, 11, 12, 12), 90 * 16, 80 * 16);
    return QIcon(pm);
}

QIcon savePicture()
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(5, 5);
    body.lineTo(30, 5);
    body.lineTo(35, 10);
    body.lineTo(35, 35);
    body.lineTo(5, 35);
    body.closeSubpath();
    p.setPen(QPen(QColor(0x12, 0x2b, 0x52), 2));
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawPath(body);
    p.setBrush(QColor(0xe8, 0xf0, 0xfa));
    p.setPen(Qt::NoPen);
    p.drawRect(11, 7, 16, 9);          // the shutter
    p.setBrush(Qt::white);
    p.drawRect(10, 21, 20, 12);        // the label
    p.setBrush(QColor(0x12, 0x2b, 0x52));
    p.drawRect(22, 8, 3, 7);
    return QIcon(pm);
}

} // namespace help
