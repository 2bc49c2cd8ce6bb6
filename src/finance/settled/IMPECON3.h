#pragma once
// "Impressão" of the accounts to pay, paid, to receive or received of one chart-of-accounts
// entry in a period, in due-date, issue-date or operation-date order, each print after the
// question whether to preview it. The report menu writes the report's title into TT.

#include "finance/settled/ReportWindows.h"

#include "platform/ui/Binding.h"

namespace finance::settled {

class IMPECON3 : public AccountReportWindow {
    Q_OBJECT
public:
    IMPECON3();
    void load() override;
    void imprime() override;

    platform::ui::ComboField* A1 = nullptr;   // the chart-of-accounts entry
    QRadioButton* T1 = nullptr;               // "Ordem de Vencimento."
    QRadioButton* T2 = nullptr;               // "Ordem de Emissão."
    QRadioButton* T3 = nullptr;               // "Ordem de Operação."

private:
    ReportOrder order() const;

    platform::ui::Binding fields_;
};

} // namespace finance::settled
