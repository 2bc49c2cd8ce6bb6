#pragma once
// The photos tab of a property register: the photo list of one property, its counter,
// the picture frame, and the commands that add, include, show, remove and enlarge photos.
// The sale register keeps its pictures in Fotosvendas and its rows in a37.Mdb; the rental
// register in Fotoslocacao and a371.Mdb. The list lives on screen; the register's save
// commands hand it (photoList) to the store, which writes it with the record (PhotoFiles.h).

#include "properties/photos/PhotoFiles.h"

#include <QString>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class Form;
class ListView;
class RowsModel;
class TextField;
} // namespace platform::ui

namespace properties {

class PhotoTab : public QWidget {
    Q_OBJECT
public:
    // `code` gives the property code the photos belong to (the register's code field).
    PhotoTab(platform::ui::Form& owner, const QString& folderName, const QString& dbFile,
             std::function<QString()> code, QWidget* parent);

    QString folderName() const { return folderName_; }
    QString dbFile() const { return dbFile_; }
    QString folderPath() const;

    // Reads the stored photo rows of a code into the list (the register's loads): the
    // picture frame is emptied and the counter becomes the number of rows plus one.
    // Throws DbError; the caller reports it.
    void loadRows(const QString& code);
    // Empties the picture frame and the list (the counter stays).
    void clear();
    // Empties the picture frame only.
    void clearPicture();
    // The data rows on screen: number, title, file name.
    QList<QStringList> listedRows() const;
    // The list on screen with the rows as last read or stored, for the store to write what
    // changed; listStored() once the register's save has written it.
    PhotoList photoList() const { return {listedRows(), loaded_}; }
    void listStored() { loaded_ = listedRows(); }

    // `stored` tells whether a code is a property already stored: on such a property a photo
    // added or removed is stored at once (its picture file is already in the folder), so that
    // nothing shown in the list is lost by Limpa, Volta or the close box. Without it, the list
    // waits for the register's save.
    void storeAtOnceWhen(std::function<bool(const QString& code)> stored) { stored_ = std::move(stored); }

    // A tab with the one add command: the second add command and its title box are not
    // offered, and the list takes their place.
    void singleAddCommand();

    // The commands of the tab.
    void add();                 // Command18
    void include();             // Command19
    void showRow(int row);      // a click on a listed photo (rows from 0)
    void removeRow(int row);    // a double click on a listed photo
    void enlarge();             // a click on the picture

    platform::ui::ListView* Grid3 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command19 = nullptr;
    QLabel* nfoto = nullptr;
    platform::ui::TextField* nome = nullptr;
    QLineEdit* foto = nullptr;
    QLabel* SITE = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* IMG1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lists these rows (number, title, file name), striped.
    void list(const QList<QStringList>& rows);
    void showPicture(const QString& path);
    bool numberTaken(int number, const QString& code) const;
    // Stores the list at once when the property is stored (see storeAtOnceWhen).
    void storeIfStored(const QString& code);

    platform::ui::Form& owner_;
    platform::ui::RowsModel* rows_ = nullptr;
    QString folderName_;
    QString dbFile_;
    std::function<QString()> code_;
    QString lastName_;          // the file chosen last, offered again by the next add
    std::function<bool(const QString&)> stored_;
    QList<QStringList> loaded_;
};

// Loads a picture by its content, whatever its file name ends with.
QImage readPicture(const QString& path);

} // namespace properties
