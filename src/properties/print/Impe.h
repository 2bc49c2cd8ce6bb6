#pragma once
// "Impressão": the sale register's print menu. Each "&Imprime" first refreshes the agency's
// data in the shown property's stored row, then makes the chosen printout: the property's
// sheet, its option-of-sale document, or one of four lists of the properties for sale.
// It reads what the sale register shows (CDIMO::shownProperty); "&Seleciona" chooses the program's printer.

#include "platform/ui/Form.h"

class QPushButton;

namespace platform::ui {
class ComboField;
}

namespace properties {

struct ShownProperty;

class Impe : public platform::ui::Form {
    Q_OBJECT
public:
    Impe();

    void imprime();     // "&Imprime"
    void seleciona();   // "&Seleciona"

    platform::ui::ComboField* Combo1 = nullptr;
    QPushButton* SSCommand7 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand5 = nullptr;

protected:
    void load() override;

private:
    // The sale register's fields as they stand (none when the register is not open).
    ShownProperty registerShows() const;
    void printOptionDocument();
};

} // namespace properties
