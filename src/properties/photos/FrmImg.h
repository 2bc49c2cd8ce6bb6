#pragma once
// The photo viewer "Foto": a property's picture enlarged beside the list of its photos; a
// click on an entry of the list shows that photo (from the folder the list names) instead. A caller that
// offers the property's photos fills the list (startList, addPhoto) before calling Imagem;
// the other callers show the picture beside an empty list.

#include "platform/Row.h"
#include "platform/ui/Form.h"
#include "properties/photos/PhotoFiles.h"

#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class ListView;
class RowsModel;
}

namespace properties {

class FrmImg : public platform::ui::Form {
    Q_OBJECT
public:
    FrmImg();
    // Shows the picture of an image control in the viewer, modal. With no picture it shows
    // nothing and forgets a list that a caller filled for it.
    static void Imagem(QLabel* image);
    static void Imagem(const QPixmap& picture);
    QPixmap picture() const { return picture_; }

    // The list: emptied with the count at 0, then one row per photo, each
    // a file of `folder` (Fotosvendas or Fotoslocacao).
    void startList(const QString& folder = QStringLiteral("Fotosvendas"));
    void addPhoto(const QString& title, const QString& fileName);
    // A search's enlarged picture: the list of the property `code`'s photos in `folder`, striped.
    void listPhotos(const QString& code, const QString& folder, const std::vector<PhotoRow>& photos);
    // A click on a row of the list.
    void listClick(int row);

    QLabel* Image1 = nullptr;
    platform::ui::ListView* Grid1 = nullptr;
    QLabel* NR = nullptr;
    QLineEdit* PS = nullptr;
    QPushButton* Command1 = nullptr;   // "Volta"

protected:
    void load() override;

private:
    void showPicture(const QPixmap& p);
    QPixmap picture_;
    platform::ui::RowsModel* photos_ = nullptr;
    platform::db::Rows listedPhotos_;   // what the list shows, in the order added
    QString folder_ = QStringLiteral("Fotosvendas");
};

} // namespace properties
