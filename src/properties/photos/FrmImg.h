#pragma once
// The photo viewer "Foto": shows a property's picture enlarged, stretched to its picture area.

#include "platform/ui/Form.h"

#include <QPixmap>

class QLabel;

namespace properties {

class FrmImg : public platform::ui::Form {
    Q_OBJECT
public:
    FrmImg();
    // Shows the picture of an image control in the viewer, modal; does nothing and shows
    // nothing when the control holds no picture.
    static void Imagem(QLabel* image);
    static void Imagem(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

protected:
    void load() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPicture();
    QLabel* Image1 = nullptr;
    QPixmap picture_;
};

} // namespace properties
