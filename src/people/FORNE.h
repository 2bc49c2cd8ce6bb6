#pragma once
// The supplier register "Fornecedores": suppliers (cli of FORNEX.MDB) with their contact
// persons (CLI of FORNE2.Mdb) and the carrier list (cli of TRAN.mdb).

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"

namespace platform::ui {
class ComboField;
class FlexGrid;
class MaskedField;
class TextField;
}

namespace people {

class FORNE : public platform::ui::Form {
    Q_OBJECT
public:
    FORNE();
    void load() override;

    void grava();                 // save, with the contacts, in one transaction
    void novo();                  // clear for a new supplier
    void apaga();                 // delete, with the contacts, in one transaction
    void BUSCA();                 // load the supplier whose code is in A1, with its contacts
    void buscaNome(bool always);  // load by the name in A2
    void lancaContato();          // add the contact typed in A31..A33 to the grid
    void transportadoras();       // fill the carrier list
    void primeiro();
    void anterior();
    void proximo();
    void ultimo();
    void ajuda();
    void carrega(int listRow);    // a row of the list, by its code

private:
    void fillList();
    // `stepped`: reached by the navigation buttons, which start the tax number over from
    // the plain fourteen-place mask.
    void fill(const platform::db::Row& row, bool stepped = false);
    void loadContacts(const QString& code);
    void showTaxNumber(const QString& stored);
    void phoneForm(platform::ui::TextField* field);
    bool fillByCode(const QString& code, bool stepped = false);
    // To the first (-2), previous (-1), next (1) or last (2) supplier in code order.
    void step(int by);

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;
    platform::ui::Binding contact_;   // the contact being typed
    platform::ui::FlexGrid* Grid1 = nullptr;
    platform::ui::ListView* Grid2 = nullptr;
    platform::ui::TextField* A1 = nullptr;
    platform::ui::ComboField* A2 = nullptr;
    platform::ui::MaskedField* A4 = nullptr;
    platform::ui::MaskedField* A8 = nullptr;
    platform::ui::ComboField* A24 = nullptr;
    platform::ui::TextField* A31 = nullptr;
    platform::ui::MaskedField* A33 = nullptr;
    // The stored supplier on screen: its code and name as loaded or saved ("" for a new one).
    QString loadedCode_;
    QString loadedName_;
};

} // namespace people
