#include "properties/photos/FrmImg.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"

#include <QLabel>
#include <QResizeEvent>

namespace properties {

using namespace platform::ui;

FrmImg::FrmImg() : Form("FrmImg", "Foto")
{
    resize(twips(9600), twips(7200));
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);
}

void FrmImg::load() { centerForm(); }

void FrmImg::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    Image1->setGeometry(rect().adjusted(6, 6, -6, -6));
}

void FrmImg::showPicture() { Image1->setPixmap(picture_); }

void FrmImg::Imagem(QLabel* image)
{
    if (!image) return;
    Imagem(image->pixmap());
}

void FrmImg::Imagem(const QPixmap& picture)
{
    if (picture.isNull()) return;
    auto& f = forms().get<FrmImg>();
    f.picture_ = picture;
    f.showPicture();
    forms().displayModal(&f, {});
}

} // namespace properties
