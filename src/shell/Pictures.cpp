/*
 * Paints pictures at run time from gradients, shapes and glyphs, at the pixel size the caller asks
 * for. The opaque ones, banner() and strip(), fill a pixmap directly; the rest hand a painting
 * function to draw(), which supplies a transparent, antialiased canvas and runs the function at
 * once, so its captures by reference stay valid.
 */
#include "shell/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace shell::pictures {

namespace {

// A transparent picture of the given size, drawn with smooth edges by `fn`.
QPixmap draw(int width, int height, const std::function<void(QPainter&)>& fn)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    fn(p);
    // Ends the painting before the pixmap is returned, so no painter is still active on it.
    p.end();
    return pm;
}

} // namespace

QPixmap banner(int width, int height, const QString& title)
{
    // A pixmap with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    QPixmap p(std::max(1, width), std::max(1, height));
    QPainter g(&p);
    QLinearGradient grad(0, 0, width, height);
    grad.setColorAt(0, QColor(0x0B, 0x3D, 0x91));
    grad.setColorAt(1, QColor(0x1E, 0x88, 0xE5));
    g.fillRect(p.rect(), grad);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 28));
    // Six faint circles centred on the bottom edge, so only their upper halves show: from radius
    // 90 at the right corner to radius 190 at 600 pixels further left.
    for (int i = 0; i < 6; ++i) g.drawEllipse(QPoint(width - 120 * i, height), 90 + 20 * i, 90 + 20 * i);
    if (!title.isEmpty()) {
        g.setPen(QColor(255, 255, 255, 200));
        QFont f("DejaVu Sans", 10, QFont::Bold);
        g.setFont(f);
        g.drawText(p.rect().adjusted(0, 0, -16, -8), Qt::AlignRight | Qt::AlignBottom, title);
    }
    return p;
}

QPixmap strip(int width, int height)
{
    QPixmap p(std::max(1, width), std::max(1, height));
    QPainter g(&p);
    QLinearGradient grad(0, 0, 0, height);
    grad.setColorAt(0, QColor(0xE3, 0xEC, 0xF7));
    grad.setColorAt(1, QColor(0x0B, 0x3D, 0x91));
    g.fillRect(p.rect(), grad);
    return p;
}

QPixmap bullet(int size)
{
    return draw(size, size, [size](QPainter& g) {
        g.setBrush(QColor(0x1E, 0x88, 0xE5));
        g.setPen(Qt::NoPen);
        g.drawEllipse(QRect(0, 0, size, size).adjusted(1, 1, -1, -1));
    });
}

QPixmap roundIcon(const QString& glyph, const QColor& colour, int size)
{
    return draw(size, size, [&](QPainter& g) {
        const QRect all(0, 0, size, size);
        g.setBrush(colour);
        g.setPen(QPen(colour.darker(130), 2));
        // Inset by 2 so the 2-pixel outline, which straddles the edge of the circle, stays inside
        // the pixmap.
        g.drawEllipse(all.adjusted(2, 2, -2, -2));
        g.setPen(Qt::white);
        QFont f("DejaVu Sans", std::max(6, size / 3), QFont::Bold);
        g.setFont(f);
        g.drawText(all, Qt::AlignCenter, glyph);
    });
}

QPixmap tile(const QString& kind, int width, int height)
{
    struct Look { const char* kind; QColor colour; const char* glyph; };
    static const Look looks[] = {
        {"cadastros", QColor(0x2E, 0x7D, 0x32), "\u2302"},   // a house
        {"buscas", QColor(0x00, 0x83, 0x8F), "?"},
        {"proposta", QColor(0x6A, 0x1B, 0x9A), "\u270D"},
        {"financeiro", QColor(0xEF, 0x6C, 0x00), "R$"},
        {"contatos", QColor(0xC6, 0x28, 0x28), "\u260E"},
        {"operacional", QColor(0x45, 0x5A, 0x64), "\u2699"},
    };
    // An unknown kind keeps this blue card with a question mark; the match is exact, case
    // included.
    Look look{"", QColor(0x1E, 0x88, 0xE5), "?"};
    for (const auto& l : looks)
        if (kind == QLatin1String(l.kind)) look = l;
    const QRect all(0, 0, std::max(1, width), std::max(1, height));
    return draw(all.width(), all.height(), [&](QPainter& g) {
        QPainterPath path;
        path.addRoundedRect(QRectF(all).adjusted(1, 1, -1, -1), 10, 10);
        QLinearGradient grad(0, 0, 0, height);
        grad.setColorAt(0, look.colour.lighter(125));
        grad.setColorAt(1, look.colour);
        g.fillPath(path, grad);
        g.setPen(QPen(look.colour.darker(140), 1));
        g.drawPath(path);
        g.setPen(Qt::white);
        // A third of the height, but no less than 8 points: height 90 gives 30, height 20 gives 8.
        QFont f("DejaVu Sans", std::max(8, height / 3), QFont::Bold);
        g.setFont(f);
        g.drawText(all, Qt::AlignCenter, QString::fromUtf8(look.glyph));
    });
}

QPixmap padlock(int size)
{
    return draw(size, size, [size](QPainter& p) {
        const qreal s = size;
        p.setPen(QPen(QColor(90, 90, 90), s * 0.09));
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse; it
        // ends at 0.33 of the size, where the two straight legs begin.
        p.drawArc(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.5), 0, 180 * 16);
        p.drawLine(QPointF(s * 0.28, s * 0.33), QPointF(s * 0.28, s * 0.45));
        p.drawLine(QPointF(s * 0.72, s * 0.33), QPointF(s * 0.72, s * 0.45));
        p.setPen(QPen(QColor(120, 90, 0), s * 0.03));
        p.setBrush(QColor(230, 180, 40));
        // Drawn after the legs, which reach down to 0.45, so the body covers their ends from 0.42
        // on.
        p.drawRoundedRect(QRectF(s * 0.15, s * 0.42, s * 0.7, s * 0.5), s * 0.06, s * 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 40, 0));
        p.drawEllipse(QPointF(s * 0.5, s * 0.62), s * 0.07, s * 0.07);
        p.drawRect(QRectF(s * 0.47, s * 0.62, s * 0.06, s * 0.17));
    });
}

} // namespace shell::pictures
