#pragma once
// Colours as the windows give them (&HBBGGRR) and sizes in twips (15 twips = 1 pixel at 96 dpi).

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace platform::ui {

// &HBBGGRR to a colour; the system colours (&H800000xx) map to the palette's roles.
QColor vbColor(quint32 bbggrr);
constexpr int twips(int tw) { return tw / 15; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
// Places a control at a position and size given in twips.
void place(QWidget* w, int left, int top, int width, int height);
// Sets a widget's background colour (the Base role for fields, Window for the rest).
void setBackColor(QWidget* w, const QColor& c);
QColor backColor(const QWidget* w);
// A label shows whole: when its text is wider than the label, its font steps down (not below
// `smallest` points) until it fits, and if it still does not, the label widens to its text.
void fitLabel(QLabel* label, qreal smallest = 6.0);
// The font in which `text` fits `width` pixels: `font` itself when it fits, else a smaller
// size of it (not below `smallest` points).
QFont fittedFont(QFont font, const QString& text, int width, qreal smallest = 5.0);

inline constexpr quint32 kFocusYellow = 0xC0FFFF;
inline constexpr quint32 kWhite = 0xFFFFFF;
inline constexpr quint32 kGrey = 0xE0E0E0;

} // namespace platform::ui
