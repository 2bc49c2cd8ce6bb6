#pragma once
// What the searches of properties for sale (BUSCAX) and for rent (BUSCALOCA) share: the list
// of the file's table IMO in a read-only grid, its count, the criterion and value boxes, the
// street and district prefix boxes, the shown property's code (VVv) and the command that opens
// the register on it (" F1- FICHA", and F1). Each window adds its detail pane.

#include "platform/ui/Form.h"
#include "platform/ui/QueryModel.h"
#include "properties/search/SearchQueries.h"


class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class ComboField;
}

namespace properties {

struct SearchSetup {
    QString name;                                   // "BUSCAX"
    QString caption;                                // "Busca Vendas"
    QString file;                                   // "IMO.Mdb"
    search::ListQuery opening;                              // the list the window opens on
    std::vector<platform::ui::ListColumn> columns;  // the grid's columns
    QString countName;                              // the count label's name
    QString registerName;                           // the register F1 opens
    QStringList disabledInRegister;                 // its buttons the search disables
};

class PropertySearch : public platform::ui::Form {
    Q_OBJECT
public:
    // The commands and procedures, as the user reaches them.
    void chooseCriterion();       // Enter in BUSCA
    void filterByValue();         // Enter in VALOR
    void prefixSearch(QLineEdit* box, const QString& column);
    void openRegister();          // " F1- FICHA" and F1
    void loadSteps();             // at load, and when BUSCA gets the focus

    QString shownCode() const;
    platform::ui::ListView* grid() const { return DBGrid1; }

    platform::ui::ComboField* BUSCA = nullptr;
    platform::ui::ComboField* VALOR = nullptr;
    QLabel* valueLabel = nullptr;     // "Label1(2)"
    platform::ui::ListView* DBGrid1 = nullptr;
    platform::ui::QueryModel* listed = nullptr;   // its rows, read as they show
    QLineEdit* Text1 = nullptr;       // the street
    QLineEdit* Text2 = nullptr;       // the district
    QLabel* count = nullptr;
    QLabel* VVv = nullptr;            // the shown property's code, under "REF.:"
    QLabel* Image1 = nullptr;         // its photo
    QPushButton* Command5 = nullptr;  // " F1- FICHA"

protected:
    explicit PropertySearch(const SearchSetup& setup);
    void load() override;
    bool previewKey(int key, Qt::KeyboardModifiers mods) override;

    // Lists a query in the grid / counts it; a failure keeps what was shown.
    bool showList(const search::ListQuery& q);
    bool showCount(const search::ListQuery& q);
    // A label of the window's small captions (Arial 6.75).
    QLabel* caption(const QString& name, const QString& text, int left, int top);
    // The controls whose place follows the window's bottom edge when it is resized.
    void keepAtBottom(QWidget* w) { bottom_ << w; }
    // Shows a picture in the pane (a null one leaves it as it is).
    void showPicture(const QImage& img);
    // A click on the photo.
    virtual void enlarge() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

    SearchSetup setup_;

private:
    void resizeEvent(QResizeEvent* e) override;
    QList<QWidget*> bottom_;
    QSize designed_;
    bool freshOpening_ = false;
};

// Opens a property register on a code, as the searches do: its mode field XX gets "A", its
// code field Q1 the code, the named buttons are disabled, and it is shown modal. A register
// already open on its own is left as it is, never switched over unsaved edits nor raised over
// the modal search.
void openRegisterOn(const QString& registerName, const QString& code, const QStringList& disabled);

} // namespace properties
