#pragma once
// The viewer's pictures, drawn rather than shipped as files.

#include <QIcon>
#include <QPixmap>

namespace help {

QPixmap bannerPicture(int width, int height);
QIcon magnifierPicture();
QIcon savePicture();

} // namespace help
