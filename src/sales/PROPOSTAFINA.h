#pragma once
// "Financeiro - Vendas": the proposals of a period with their deal value and commissions,
// copied into the Rela3 scratch table and printed with relapro.rpt.

#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace sales {

class PROPOSTAFINA : public platform::ui::Form {
    Q_OBJECT
public:
    PROPOSTAFINA();
    void load() override;
    void relatorio();   // the report button

    QPushButton* Command2 = nullptr;
    QPushButton* SSCommand5 = nullptr;

private:
    platform::ui::Binding period_;
};

} // namespace sales
