#pragma once
// "Busca Locação": the search of properties for rent (IMO2.Mdb), with the detail panel of the
// chosen property and its photo. F1 opens the rental register on it; Esc closes the search.

#include "platform/ui/Binding.h"
#include "properties/search/PropertySearch.h"

namespace properties {

class BUSCALOCA : public PropertySearch {
    Q_OBJECT
public:
    BUSCALOCA();

    // The panel, from the grid's current row: a click shows the property's last photo, a key
    // the picture its "ENDEREÇO FOTOGRÁFIA" names.
    void loadOnClick();
    void loadOnKey();
    void enlarge() override;

private:
    // Steps shared by both loads; the row read, or nullopt when none has the code.
    std::optional<platform::db::Row> loadRow();
    platform::ui::Binding panel_;
};

} // namespace properties
