#pragma once
// Colours as the windows give them (&HBBGGRR) and sizes in twips (15 twips = 1 pixel at 96 dpi).

#include <QColor>
#include <QRect>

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

inline constexpr quint32 kFocusYellow = 0xC0FFFF;
inline constexpr quint32 kWhite = 0xFFFFFF;
inline constexpr quint32 kGrey = 0xE0E0E0;

} // namespace platform::ui
