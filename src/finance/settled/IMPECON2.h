#pragma once
// "Impressão" of the accounts to pay, paid, to receive or received in a period, in due-date,
// issue-date or operation-date order. The report menu writes the report's title into TT.

#include "finance/settled/ReportWindows.h"

#include "platform/ui/Binding.h"

namespace finance::settled {

class IMPECON2 : public AccountReportWindow {
    Q_OBJECT
public:
    IMPECON2();
    void load() override;
    void imprime() override;

    QRadioButton* T1 = nullptr;   // "Ordem de Vencimento."
    QRadioButton* T2 = nullptr;   // "Ordem de Emissão."
    QRadioButton* T4 = nullptr;   // "Ordem de Operação."
    QRadioButton* T3 = nullptr;   // "Ordem de Operação.", day by day; below the window's edge

protected:
    bool event(QEvent* e) override;
    void titleChanged() override;

private:
    ReportOrder order() const;

    platform::ui::Binding fields_;
};

} // namespace finance::settled
