#pragma once
// The open-accounts search "Busca - Contas": open accounts of one side by due-date period (in
// six orders), by reference or by client or tenant, with their count and total; a code typed
// or a row double-clicked opens the settlement window on that account.

#include "finance/accounts/AccountStore.h"

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

class QLabel;

namespace platform::ui {
class ListView;
class RowsModel;
}

namespace finance {

class BUSCON : public platform::ui::Form {
    Q_OBJECT
public:
    BUSCON();
    void load() override;

    // The period search in the order chosen in Combo1.
    void BUS();
    void buscaPeriodo();       // "< Busca" of the period: always by due date, striped
    void buscaReferencia();    // "< Busca" of the reference (D10)
    void buscaCliente();       // "< Busca" of the client or tenant (D9)
    void buscaControle();      // "< Busca" of the control number: the settlement window
    void abreBaixa(int row);   // a double click on the list
    void buscaBaixas();        // "Busca &Baixas": the settled accounts
    void volta();              // "&Volta"

    // What the settlement window does to this list: after a settlement the list is emptied;
    // after an alteration or a deletion it is listed again by due date for the side and period.
    void listaApagada();
    void relista();
    // The settled-account window leaving: the control number searched for is cleared.
    void clearControl();

    platform::ui::ComboField* A26 = nullptr;
    platform::ui::MaskedField* A2 = nullptr;
    platform::ui::MaskedField* A3 = nullptr;
    platform::ui::TextField* Text1 = nullptr;
    platform::ui::ComboField* LOCA = nullptr;
    platform::ui::TextField* Text2 = nullptr;
    platform::ui::ComboField* Combo1 = nullptr;
    platform::ui::ListView* Grid1 = nullptr;
    QLabel* NN = nullptr;
    QLabel* D11 = nullptr;

private:
    // Empties the list and lists the rows with their count and total.
    void list(const platform::db::Rows& rows, bool striped);
    void period(accounts::Order order, bool striped);
    // The search by reference or by client: nothing for an empty text.
    void byKey(const QString& text, platform::db::Rows (*search)(const QString&), bool striped);
    void openAccount(const QString& code);

    platform::ui::Binding fields_;
    platform::ui::RowsModel* listed_ = nullptr;   // the open accounts found
    bool striped_ = false;
};

} // namespace finance
