/*
 * Shows a small modal month calendar and hands back the picked day. Buttons, keys and clicks on
 * the sheet all go through moveTo(), which changes current_, the selected date from which the
 * caption, the cells and the selection box are derived. Enter or a double click sets picked_ and
 * closes, Escape just closes, and closeEvent() reports both values through finished(). GetDate()
 * asks the dialogs service; pickDateWithCale(), once installed there, shows the window and waits
 * for that signal in an event loop of its own.
 */
#include "shell/Cale.h"

#include "platform/BrDate.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/Clock.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <functional>

namespace shell {

using platform::ui::place;
using platform::ui::vbColor;

namespace {

QString calendarTitle() { return QString::fromUtf8("Calendário"); }

QFont sansSerif(bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);   // 8.25 points at 96 dpi
    f.setBold(bold);
    return f;
}

// "<<" and ">>": each press moves one month; the second click of a double click counts too,
// whether the platform delivers it as a press followed by a double click or as the double
// click alone.
class MonthButton : public QLabel {
public:
    MonthButton(const QString& text, QWidget* parent, std::function<void()> move)
        : QLabel(text, parent), move_(std::move(move))
    {
        setAlignment(Qt::AlignCenter);
        setFont(sansSerif(true));
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        held_ = true;
        move_();
    }
    void mouseReleaseEvent(QMouseEvent*) override { held_ = false; }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Two fast clicks move two months on either event sequence. After press and release held_
        // is false, so a double click alone moves here; if a second press came first, it has
        // already moved and set held_, and this event is skipped.
        if (e->button() == Qt::LeftButton && !held_) move_();
    }

private:
    std::function<void()> move_;
    bool held_ = false;
};

// The month sheet: draws the month and takes its keys and clicks.
class MonthSheet : public QFrame {
public:
    MonthSheet(Cale* cale, QWidget* parent) : QFrame(parent), cale_(cale)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
        setFocusPolicy(Qt::StrongFocus);
        setFont(sansSerif(false));
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        {
            // The painter has a block of its own because Qt allows one active painter on a widget
            // and QFrame::paintEvent() opens another. The frame is drawn last, over the sheet.
            QPainter p(this);
            cale_->paintSheet(p);
        }
        QFrame::paintEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        cale_->sheetKey(e->key());
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override { cale_->sheetPress(e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent*) override { cale_->sheetDoubleClick(); }

private:
    Cale* cale_;
};

} // namespace

Cale::Cale() : Form("Cale", calendarTitle())
{
    // A small tool window of fixed size, without icon, minimise or maximise.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::ui::twips(2250), platform::ui::twips(1980));
    setFont(sansSerif(false));
    // The sheet takes its own keys: Enter picks, it does not move to another control.
    setEnterMode(platform::ui::EnterMode::None);
    setFocusColours(false);

    picMonth = new MonthSheet(this, this);
    picMonth->setObjectName("picMonth");
    place(picMonth, 120, 600, 1935, 1215);

    // current_ is read at each press, so presses add up. addMonths() shortens the day where it
    // must: 31 January goes to 28 or 29 February, and the next press keeps that shorter day in
    // March.
    lblPrev = new MonthButton("<<", this, [this] { moveTo(current_.addMonths(-1)); });
    lblPrev->setObjectName("lblPrev");
    place(lblPrev, 0, 120, 375, 255);
    lblMonth = new QLabel(this);
    lblMonth->setObjectName("lblMonth");
    lblMonth->setAlignment(Qt::AlignCenter);
    lblMonth->setFont(sansSerif(true));
    lblMonth->setTextFormat(Qt::PlainText);
    place(lblMonth, 360, 120, 1575, 255);
    lblNext = new MonthButton(">>", this, [this] { moveTo(current_.addMonths(1)); });
    lblNext->setObjectName("lblNext");
    place(lblNext, 1920, 120, 375, 255);

    // Sunday first, like column 0 in dayCells(). The letters sit on the form and not on the sheet,
    // so these offsets do not follow a change of the cell width.
    static const int lefts[] = {180, 450, 730, 1010, 1290, 1560, 1840};
    static const char* names[] = {"D", "S", "T", "Q", "Q", "S", "S"};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(QString::fromLatin1(names[i]), this);
        l->setObjectName(QStringLiteral("lblDay%1").arg(i));
        l->setFont(sansSerif(true));
        if (i == 0) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, vbColor(0x0000FF));
            l->setPalette(pal);
        }
        place(l, lefts[i], 360, 240, 195);
    }

    current_ = platform::today();
    showMonth();
}

void Cale::load() { picked_ = false; }

void Cale::start(const QDate& date, const QString& caption)
{
    picked_ = false;
    setWindowTitle(caption.isEmpty() ? calendarTitle() : caption);
    current_ = date.isValid() ? date : platform::today();
    showMonth();
}

bool Cale::GetDate(QDate& date, const QString& caption)
{
    // The window may be destroyed while the pick is running, so afterwards it is reached only
    // through self; date belongs to the caller.
    QPointer<Cale> self(this);
    const auto result = platform::ui::dialogs().pickDate(date, caption.isEmpty() ? calendarTitle() : caption);
    // However the pick was served, it ends with the window unloaded.
    if (self && !self->closed_) self->discard();
    if (!result) return false;
    date = *result;
    return true;
}

void Cale::showMonth()
{
    lblMonth->setText(platform::monthName(current_.month()) + ' ' + QString::number(current_.year()));
    picMonth->update();
}

void Cale::moveTo(const QDate& date)
{
    // addDays() and addMonths() give an invalid date beyond the range of QDate; the selection then
    // stays where it was.
    if (!date.isValid()) return;
    // Within the month only the selection box moves; the painter redraws the sheet from the
    // current date either way.
    const bool sameMonth = date.year() == current_.year() && date.month() == current_.month();
    current_ = date;
    if (sameMonth) picMonth->update();
    else showMonth();
}

QSize Cale::cellSize() const
{
    const QRect inner = picMonth->contentsRect();
    // One pixel is held back each way because the selection box draws its far lines at x + w and y
    // + h, just outside the cell. With 127 pixels inside, a cell is 126 / 7 = 18 wide and the last
    // line falls on pixel 126, still inside.
    return {(inner.width() - 1) / 7, (inner.height() - 1) / 6};
}

int Cale::firstCellIndex() const
{
    // Weekday of the first day counted Sunday = 1, minus 2, plus day 1.
    const QDate first(current_.year(), current_.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7, so the remainder gives Sunday 0 and Saturday 6: the
    // column of day 1. A month starting on a Wednesday gives 3.
    return first.dayOfWeek() % 7;
}

QList<Cale::DayCell> Cale::dayCells() const
{
    QList<DayCell> out;
    const QSize cell = cellSize();
    const QPoint origin = picMonth->contentsRect().topLeft();
    const QDate today = platform::today();
    const bool todaysMonth = today.year() == current_.year() && today.month() == current_.month();
    const int first = firstCellIndex();
    for (int d = 1; d <= current_.daysInMonth(); ++d) {
        // With first = 3, day 1 has index 3 (row 0, column 3) and day 31 has index 33 (row 4,
        // column 5). The longest case, 31 days from a Saturday, ends at index 36 in row 5, so six
        // rows are enough.
        const int index = first - 1 + d;
        const int col = index % 7, row = index / 7;
        const QRect r(origin.x() + col * cell.width(), origin.y() + row * cell.height(), cell.width(), cell.height());
        out.push_back({d, row, col, r, todaysMonth && d == today.day(), col == 0});
    }
    return out;
}

QRect Cale::cellRect(int day) const
{
    const auto cells = dayCells();
    if (day < 1 || day > cells.size()) return {};
    return cells[day - 1].rect;
}

void Cale::paintSheet(QPainter& p)
{
    p.fillRect(picMonth->contentsRect(), vbColor(0x8000000F));
    QFont f = picMonth->font();
    for (const DayCell& c : dayCells()) {
        f.setBold(c.bold);
        p.setFont(f);
        p.setPen(c.red ? vbColor(0x0000FF) : QColor(Qt::black));
        p.drawText(c.rect, Qt::AlignCenter | Qt::TextDontClip, QString::number(c.day));
    }
    // The selection box: shadow on the left and top, highlight on the right and bottom, so the
    // selected day looks sunken.
    const QRect r = cellRect(current_.day());
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    p.setPen(vbColor(0x80000010));
    p.drawLine(x, y + h, x, y);
    p.drawLine(x, y, x + w, y);
    p.setPen(vbColor(0x80000014));
    p.drawLine(x + w, y, x + w, y + h);
    p.drawLine(x + w, y + h, x, y + h);
}

void Cale::sheetKey(int key)
{
    switch (key) {
    case Qt::Key_Right: moveTo(current_.addDays(1)); break;
    case Qt::Key_Left: moveTo(current_.addDays(-1)); break;
    case Qt::Key_Down: moveTo(current_.addDays(7)); break;
    case Qt::Key_Up: moveTo(current_.addDays(-7)); break;
    case Qt::Key_PageDown: moveTo(current_.addMonths(1)); break;
    case Qt::Key_PageUp: moveTo(current_.addMonths(-1)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        picked_ = true;
        close();
        break;
    case Qt::Key_Escape: close(); break;
    default: break;
    }
}

void Cale::sheetPress(const QPoint& pos)
{
    const QSize cell = cellSize();
    if (cell.width() <= 0 || cell.height() <= 0) return;
    const QPoint p = pos - picMonth->contentsRect().topLeft();
    // Tested before the division, which rounds toward zero: a press on the left or top frame would
    // otherwise count as column or row 0.
    if (p.x() < 0 || p.y() < 0) return;
    const int col = p.x() / cell.width(), row = p.y() / cell.height();
    if (col > 6 || row > 5) return;   // the margin beyond the seven columns is no cell
    // The inverse of dayCells(): with day 1 on a Wednesday, column 5 of row 4 is 5 + 28 - 3 + 1 =
    // 31. Blank cells give a number outside the month and are ignored.
    const int day = col + row * 7 - firstCellIndex() + 1;
    if (day >= 1 && day <= current_.daysInMonth()) moveTo(QDate(current_.year(), current_.month(), day));
}

void Cale::sheetDoubleClick()
{
    // The first press of the double click has already moved the selection through sheetPress().
    // picked_ must be set before close(), since closeEvent() passes it on.
    picked_ = true;
    close();
}

void Cale::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    picMonth->setFocus(Qt::ActiveWindowFocusReason);
}

void Cale::closeEvent(QCloseEvent* e)
{
    Form::closeEvent(e);
    // A close that the base class refused, or a repeated one, reports nothing, so finished() goes
    // out once.
    if (!e->isAccepted() || closed_) return;
    closed_ = true;
    emit finished(picked_, current_);
}

std::optional<QDate> pickDateWithCale(const QDate& start, const QString& caption, std::optional<QPoint> at)
{
    QPointer<Cale> cale = &platform::ui::forms().get<Cale>();
    if (at) cale->move(*at);
    cale->start(start, caption);
    std::optional<QDate> result;
    QEventLoop loop;
    // The loop is the context of this connection, so the lambda, which refers to local variables,
    // is disconnected when the function returns. Without a pick result stays empty.
    QObject::connect(cale, &Cale::finished, &loop, [&](bool picked, const QDate& date) {
        if (picked) result = date;
        loop.quit();
    });
    // A window destroyed without a close event never sends finished(); this ends the wait, with no
    // date.
    QObject::connect(cale, &QObject::destroyed, &loop, &QEventLoop::quit);
    cale->setWindowModality(Qt::ApplicationModal);
    cale->show();
    cale->raise();
    cale->activateWindow();
    loop.exec(QEventLoop::DialogExec);
    return result;
}

void installCalendarPicker() { platform::ui::setDatePicker(pickDateWithCale); }

} // namespace shell
