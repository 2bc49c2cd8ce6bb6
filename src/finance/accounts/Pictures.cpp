/*
 * Paints the icons of the account windows in code and builds the small widgets that give those
 * windows one look. An icon function passes its strokes to draw, which prepares the canvas and
 * wraps the result; sheet and pencil are pieces several pictures share. Nothing is cached, so each
 * call paints afresh, and as QPixmap needs the Qt application object, none of the icon functions
 * may run before it exists. The widget helpers take a parent and return the new widget for the
 * caller to fill, while stripedList dresses a list that already has its model.
 */
#include "finance/accounts/Pictures.h"

#include "platform/ui/Binding.h"
#include "platform/ui/FittedLabel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "shell/Rotinas.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include <functional>

namespace finance::accounts::pictures {

namespace {

// Runs fn on a 48 by 48 transparent canvas, so the pictures give their coordinates in that square.
// Later strokes cover earlier ones, which makes the order of calls inside fn part of the picture.
QIcon draw(const std::function<void(QPainter&)>& fn)
{
    QPixmap pm(48, 48);
    // A new QPixmap holds undefined pixels; without this fill the unpainted parts would show
    // garbage instead of the button behind.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    fn(p);
    return QIcon(pm);
}

// kFolder also paints the knob in door(), and kGreen serves four pictures, so a change here
// reaches beyond one icon.
const QColor kFolder(0xF2, 0xC1, 0x4E);
const QColor kRed(0xD0, 0x20, 0x20);
const QColor kGreen(0x20, 0xA0, 0x30);
const QColor kBlue(0x30, 0x60, 0xC0);
const QColor kNote(0x7C, 0xB3, 0x6A);
const QColor kCoin(0xE0, 0xB0, 0x30);

// The ruled lines start 7 below the top edge, 6 apart, and stop short of the last 3 units. For the
// sheet from 4 to 38 in settledSearch that gives y = 11, 17, 23 and 29; 35 is already out. The pen
// and brush stay changed on return, so callers set their own afterwards.
void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Qt::darkGray, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(Qt::lightGray, 1.5));
    for (qreal y = r.top() + 7; y < r.bottom() - 3; y += 6) p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

// Drawn lying along the x axis with its point at the origin, then turned to rise to the right from
// tip. Point, body and end piece take 6, len and 5 units, so a len of 20 covers 31. The save and
// restore keep the shift and turn from moving what the caller draws next.
void pencil(QPainter& p, QPointF tip, qreal len)
{
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    p.drawRect(QRectF(6, -3.5, len, 7));
    p.setBrush(QColor(0xF0, 0xD8, 0xB0));
    QPainterPath point;
    point.moveTo(0, 0);
    point.lineTo(6, -3.5);
    point.lineTo(6, 3.5);
    point.closeSubpath();
    p.drawPath(point);
    p.setBrush(QColor(0xE0, 0x80, 0x90));
    p.drawRect(QRectF(6 + len, -3.5, 5, 7));
    p.restore();
}

} // namespace

QIcon cardPencil()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(QColor(0xFF, 0xF8, 0xD0));
        p.drawRoundedRect(QRectF(3, 10, 34, 26), 3, 3);
        p.setPen(QPen(kBlue, 2));
        for (int y : {18, 24, 30}) p.drawLine(8, y, 30, y);
        pencil(p, {26, 40}, 22);
    });
}

QIcon greenArrows()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(kGreen, 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const QRectF ring(8, 8, 32, 32);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arcs run from 30 to 170 and from 210 to 350 degrees, and the two arrowheads below sit at
        // the 30 and 210 ends.
        p.drawArc(ring, 30 * 16, 140 * 16);
        p.drawArc(ring, 210 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{{33, 4}, {44, 14}, {30, 17}});
        p.drawPolygon(QPolygonF{{15, 44}, {4, 34}, {18, 31}});
    });
}

QIcon wrenchBlock()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(Qt::darkBlue, 1.5));
        p.setBrush(kBlue);
        p.drawRect(QRectF(22, 6, 20, 20));
        p.save();
        p.translate(20, 28);
        p.rotate(45);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::gray);
        p.drawRect(QRectF(-3, -2, 6, 24));
        QPainterPath head;
        head.addEllipse(QPointF(0, -6), 8, 8);
        QPainterPath jaw;
        // The slot begins at -16, above the top of the circle at -14, so subtracting it opens the
        // jaw through the rim instead of leaving a hole inside the head.
        jaw.addRect(QRectF(-3, -16, 6, 10));
        p.drawPath(head.subtracted(jaw));
        p.restore();
    });
}

QIcon filingCabinet()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(0x90, 0x98, 0xA8));
        p.drawRect(QRectF(10, 4, 24, 40));
        for (int y : {4, 17, 30}) p.drawRect(QRectF(10, y, 24, 13));
        p.setBrush(QColor(0xB8, 0xC0, 0xD0));
        p.drawRect(QRectF(16, 20, 28, 9));   // the open drawer
        p.setBrush(Qt::white);
        p.drawRect(QRectF(22, 14, 4, 8));
        p.drawRect(QRectF(30, 15, 4, 7));
        p.setBrush(Qt::black);
        // Only the top and bottom drawers get a handle; the middle one is covered by the open
        // drawer.
        for (int y : {10, 36}) p.drawRect(QRectF(19, y, 6, 2));
    });
}

QIcon printerFolder()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 4, 20, 16));
        p.setBrush(QColor(0x70, 0x70, 0x78));
        p.drawRoundedRect(QRectF(6, 18, 36, 16), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 30, 24, 8));
        p.setBrush(kFolder);
        p.drawRect(QRectF(26, 32, 18, 12));
        p.drawRect(QRectF(26, 29, 8, 3));
    });
}

QIcon door()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(QColor(0x8B, 0x5A, 0x2B));
        p.drawRect(QRectF(22, 4, 20, 40));
        p.setBrush(kFolder);
        p.drawEllipse(QPointF(26, 25), 1.8, 1.8);
        p.setPen(QPen(kGreen, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 24), QPointF(22, 24));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        // The tip reaches x = 30, past the door's left edge at 22, so the arrow has to be painted
        // after the door.
        p.drawPolygon(QPolygonF{{30, 24}, {18, 14}, {18, 34}});
    });
}

QIcon smallFolder()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(QColor(0x90, 0x70, 0x20), 2));
        p.setBrush(kFolder);
        p.drawRect(QRectF(4, 14, 40, 26));
        p.drawRect(QRectF(4, 9, 16, 5));
    });
}

QIcon banknotes()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(QColor(0x2E, 0x6B, 0x2E), 1.5));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(kNote);
            p.drawRect(QRectF(4 + i * 3, 8 + i * 5, 32, 16));
        }
        p.setBrush(Qt::NoBrush);
        // Centred on the front note: the third one starts at (10, 18) and measures 32 by 16, so
        // its middle is (26, 26). A change to the number of notes or their offset must move this
        // ring too.
        p.drawEllipse(QPointF(26, 26), 4, 4);
        p.setPen(QPen(QColor(0x90, 0x70, 0x10), 1.5));
        p.setBrush(kCoin);
        p.drawEllipse(QRectF(28, 30, 14, 14));
        p.drawEllipse(QRectF(18, 34, 12, 12));
    });
}

QIcon settledSearch()
{
    return draw([](QPainter& p) {
        sheet(p, QRectF(4, 4, 26, 34));
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF{{9, 20}, {14, 26}, {24, 12}});
        p.setPen(QPen(Qt::black, 3));
        // The alpha of 180 lets the sheet and its tick show faintly through the lens.
        p.setBrush(QColor(0xD0, 0xE8, 0xFF, 180));
        p.drawEllipse(QPointF(30, 28), 9, 9);
        p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(37, 35), QPointF(44, 42));
    });
}

QIcon confirm()
{
    return draw([](QPainter& p) {
        p.setPen(QPen(kGreen, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{8, 26}, {19, 38}, {40, 10}});
    });
}

QIcon alter()
{
    return draw([](QPainter& p) {
        sheet(p, QRectF(6, 4, 28, 38));
        pencil(p, {24, 42}, 20);
    });
}

QIcon erase()
{
    return draw([](QPainter& p) {
        sheet(p, QRectF(6, 4, 28, 38));
        p.setPen(QPen(kRed, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 20), QPointF(42, 42));
        p.drawLine(QPointF(42, 20), QPointF(20, 42));
    });
}

QToolButton* pictureButton(platform::ui::Form& form, const char* name, const QString& caption, const QIcon& icon,
                           int left, int top, std::function<void()> fn)
{
    auto* b = new QToolButton(&form);
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(icon);
    b->setIconSize(QSize(26, 26));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = b->font();
    small.setPointSizeF(7.5);
    b->setFont(small);
    b->setStyleSheet("QToolButton { background: white; border: 1px solid gray; }");
    platform::ui::place(b, left, top, 735, 975);
    // The form is the connection's context object, so the connection ends with the form and the
    // captured reference is not used after it. The click goes through form.command instead of
    // calling fn directly.
    QObject::connect(b, &QToolButton::clicked, &form, [&form, fn = std::move(fn)] { form.command(fn); });
    return b;
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(platform::ui::BuildStyle::defaultCaptionFont());
    // Must follow setFont, since the size is computed from the font then in force; the caller
    // gives only a position, no width.
    l->adjustSize();
    l->move(platform::ui::twips(left), platform::ui::twips(top));
    return l;
}

QFont boldSans(qreal points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

QLabel* totalLabel(QWidget* parent, const char* name, quint32 colour, int left, int top, int width, int height)
{
    // A sum too long for its box shows smaller rather than losing its leading digits.
    QLabel* l = platform::ui::sumLabel(name, parent);
    l->setFont(boldSans(9.75));
    l->setFrameShape(QFrame::Box);
    // A changed copy of the palette has no effect until it is set back on the label.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, platform::ui::vbColor(colour));
    l->setPalette(p);
    platform::ui::place(l, left, top, width, height);
    return l;
}

QFrame* frame(QWidget* parent, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    platform::ui::place(f, left, top, width, height);
    // Sent beneath its siblings so that the box does not cover, or take clicks from, controls
    // placed inside it.
    f->lower();
    return f;
}

QFont listFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

// The list needs its model before this call, because the row colour is set on list.source(). The
// count is a function, not a number, so a window can change it with each listing. Rows count from
// 0 and the odd ones below the count turn yellow: with 5, rows 1 and 3 do, while 0, 2, 4 and
// everything from 5 on stay white. Whatever the function captures must live as long as rows are
// coloured.
void stripedList(platform::ui::ListView& list, std::function<int()> striped)
{
    list.setFont(listFont());
    QPalette emptyArea = list.palette();
    // Base colours the area without rows; the rows return an explicit white below, or they would
    // not stand out from it.
    emptyArea.setColor(QPalette::Base, platform::ui::vbColor(0xFFC0C0));
    list.setPalette(emptyArea);
    const QColor yellow = platform::ui::vbColor(shell::kStripeColour);
    list.source()->setRowColour([striped = std::move(striped), yellow](int r) {
        return r < striped() && r % 2 ? yellow : QColor(Qt::white);
    });
}

} // namespace finance::accounts::pictures
