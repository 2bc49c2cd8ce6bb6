#pragma once
// "Locação - Relatório": the open leases, one row each with its amounts, owner, guarantor and
// the property's address, four totals, four orders and the printed listing.

#include "leases/LeaseRules.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace platform::ui {
class ListView;
}

namespace leases {

class conloca : public platform::ui::Form {
    Q_OBJECT
public:
    conloca();
    void load() override;

    void lista(ListingOrder order);   // fills the grid and the totals in an order
    void impressao();                 // "Impressão": prints what the grid shows

    platform::ui::ListView* Grid2 = nullptr;
    QPushButton* Command1 = nullptr;  // by code
    QPushButton* Command2 = nullptr;  // by tenant
    QPushButton* Command3 = nullptr;  // by property type
    QPushButton* Command4 = nullptr;  // by owner
    QLabel* T1 = nullptr;             // TOTAL LOCAÇÕES
    QLabel* T2 = nullptr;             // TOTAL REPASSES
    QLabel* T3 = nullptr;             // TOTAL ADM
    QLabel* T4 = nullptr;             // TOTAL IMÓVEIS
};

} // namespace leases
