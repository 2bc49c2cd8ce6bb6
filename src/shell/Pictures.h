#pragma once
// The pictures of the main window and the menus, drawn by the program itself.

#include <QPixmap>
#include <QString>

namespace shell::pictures {

QPixmap banner(int width, int height, const QString& title = QString());
QPixmap strip(int width, int height);
QPixmap bullet(int size);
// A tile picture: a rounded card with a glyph; `kind` picks the colour and glyph.
QPixmap tile(const QString& kind, int width, int height);
QPixmap roundIcon(const QString& glyph, const QColor& colour, int size);
// The padlock of the password prompts.
QPixmap padlock(int size);

} // namespace shell::pictures
