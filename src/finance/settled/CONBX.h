#pragma once
// "Busca Contas Pagas ou Recebidas": the settled payables or receivables of a period, tested on
// the due, issue or operation date or listed in one of six orders, with the totals of their
// values and of the amounts paid or received; a double click opens one in the settled-account
// window. Its second tab deletes every account of one kind due in a period.

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

class QLabel;
class QTabWidget;

namespace platform::ui {
class ListView;
class RowsModel;
}

namespace finance::settled {

struct SettledQuery;

class CONBX : public platform::ui::Form {
    Q_OBJECT
public:
    CONBX();
    void load() override;

    void BUS();                // choosing an order: the ordered search, always by due date
    void buscaOperacao();      // leaving OPE: the search on the date it names, by due date
    void abre(int row);        // a double click on the list
    void apaga();              // "Apaga": the deletion by period, then the window closes

    QTabWidget* SSTab1 = nullptr;
    platform::ui::ComboField* A26 = nullptr;    // CONTAS PAGAS / CONTAS RECEBIDAS
    platform::ui::MaskedField* A2 = nullptr;    // start of the period
    platform::ui::MaskedField* A3 = nullptr;    // end of the period
    platform::ui::ComboField* OPE = nullptr;    // the date the period is tested on
    platform::ui::ComboField* Combo2 = nullptr; // the order
    platform::ui::ListView* Grid1 = nullptr;
    QLabel* D11 = nullptr;                      // total of the values
    QLabel* D12 = nullptr;                      // total of the amounts paid or received
    platform::ui::ComboField* Combo1 = nullptr; // the kind to delete
    platform::ui::MaskedField* D1 = nullptr;    // start of the deletion's period
    platform::ui::MaskedField* D2 = nullptr;    // end of the deletion's period

private:
    void list(const SettledQuery& query);
    void zeroTotals();

    platform::ui::Binding search_;
    platform::ui::Binding deletion_;
    platform::ui::RowsModel* listed_ = nullptr;   // the accounts found, in the search's order
};

} // namespace finance::settled
