#include "shell/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace shell::pictures {

QPixmap banner(int width, int height, const QString& title)
{
    QPixmap p(std::max(1, width), std::max(1, height));
    QPainter g(&p);
    QLinearGradient grad(0, 0, width, height);
    grad.setColorAt(0, QColor(0x0B, 0x3D, 0x91));
    grad.setColorAt(1, QColor(0x1E, 0x88, 0xE5));
    g.fillRect(p.rect(), grad);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 28));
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
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0x1E, 0x88, 0xE5));
    g.setPen(Qt::NoPen);
    g.drawEllipse(p.rect().adjusted(1, 1, -1, -1));
    return p;
}

QPixmap roundIcon(const QString& glyph, const QColor& colour, int size)
{
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(colour);
    g.setPen(QPen(colour.darker(130), 2));
    g.drawEllipse(p.rect().adjusted(2, 2, -2, -2));
    g.setPen(Qt::white);
    QFont f("DejaVu Sans", std::max(6, size / 3), QFont::Bold);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, glyph);
    return p;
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
    Look look{"", QColor(0x1E, 0x88, 0xE5), "?"};
    for (const auto& l : looks)
        if (kind == QLatin1String(l.kind)) look = l;
    QPixmap p(std::max(1, width), std::max(1, height));
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(p.rect()).adjusted(1, 1, -1, -1), 10, 10);
    QLinearGradient grad(0, 0, 0, height);
    grad.setColorAt(0, look.colour.lighter(125));
    grad.setColorAt(1, look.colour);
    g.fillPath(path, grad);
    g.setPen(QPen(look.colour.darker(140), 1));
    g.drawPath(path);
    g.setPen(Qt::white);
    QFont f("DejaVu Sans", std::max(8, height / 3), QFont::Bold);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, QString::fromUtf8(look.glyph));
    return p;
}

} // namespace shell::pictures
