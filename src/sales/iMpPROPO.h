#pragma once
// "Impressão": prints the proposal the proposal window shows, as a proposal or as a deposit
// receipt, and opens the sales and commission report.

#include "platform/ui/Form.h"

class QPushButton;

namespace platform::ui {
class ComboField;
}

namespace sales {

class iMpPROPO : public platform::ui::Form {
    Q_OBJECT
public:
    iMpPROPO();
    void load() override;

    void imprime();     // "&Imprime": acts on the chosen entry
    void seleciona();   // "&Seleciona": printer set-up

    platform::ui::ComboField* Combo1 = nullptr;
    QPushButton* SSCommand7 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand5 = nullptr;

protected:
    bool event(QEvent* e) override;
};

} // namespace sales
