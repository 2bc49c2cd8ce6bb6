#pragma once
// The report menu "Impressão" of the accounts window: the eight account reports by name; Enter
// on one opens its report window with the report's title.

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

namespace finance::settled {

class Impecon : public platform::ui::Form {
    Q_OBJECT
public:
    Impecon();
    void load() override;

    // Enter in the list: the chosen report's window, modal, titled by the report.
    void abre();
    void volta();   // "&Volta": back to the accounts window's operation box

    platform::ui::ComboField* Combo1 = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QObject* list_ = nullptr;   // the drop-down list of Combo1
};

// The menu's eight items, in order ("CONTAS A PAGAR.", ..., "CONTAS PAGAS POR PLANO DE CONTAS.").
const QStringList& reportItems();

} // namespace finance::settled
