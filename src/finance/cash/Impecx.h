#pragma once
// The cash reports "Impressão": the entries of a period, complete, debits only, credits only or
// of the chart-of-accounts entry chosen in the cash book, each row with the balance of the cash
// accumulated up to the period's last day; printed from the scratch table Rela2.

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace finance::cash {

class Impecx : public platform::ui::Form {
    Q_OBJECT
public:
    Impecx();
    void load() override;

    void saldo();     // the accumulated balance up to DATA FINAL
    void imprime();   // fills Rela2 and starts the report

    platform::ui::MaskedField* A2 = nullptr;   // DATA INICIAL
    platform::ui::MaskedField* A3 = nullptr;   // DATA FINAL
    platform::ui::ComboField* Combo1 = nullptr; // OPÇÃO
    QLineEdit* TT = nullptr;                   // first day of the balance, hidden
    QLineEdit* A9 = nullptr;                   // the accumulated balance, hidden

private:
    platform::ui::Binding fields_;
};

} // namespace finance::cash
