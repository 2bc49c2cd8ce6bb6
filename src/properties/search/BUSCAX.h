#pragma once
// "Busca Vendas": the search of properties for sale (IMO.Mdb). Besides what every property
// search has, four sort buttons, "VER TODOS", a search by code, and a detail pane showing the
// chosen property with its last photo; a click on the photo opens the photo viewer with the
// property's list of photos.

#include "platform/ui/Binding.h"
#include "properties/search/PropertySearch.h"

namespace properties {

class BUSCAX : public PropertySearch {
    Q_OBJECT
public:
    BUSCAX();

    enum class Refresh { GridClick, ByCode, Keyboard };
    // Shows property `code` in the pane (see Refresh for what each way does with the photo).
    void refresh(const QString& code, Refresh how);
    void sortBy(int button);      // Command1 .. Command4
    void showAll();               // "VER TODOS"
    void searchCode();            // Command6
    void enlarge() override;      // a click on the photo

    QLineEdit* RR = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QList<QPushButton*> sortButtons;

private:
    platform::ui::Binding pane_;
};

} // namespace properties
