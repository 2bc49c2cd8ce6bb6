#pragma once
// The settled-account window "Contas" (title "Baixa"): one settled account shown whole, with the
// interest boxes to work out what was paid, and "&Estornar", which reopens the account so that it
// can be settled anew. Opened by the settled-accounts search on the account's code.

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

namespace finance::settled {

class BX : public platform::ui::Form {
    Q_OBJECT
public:
    BX();
    void load() override;

    // The account to show: its code, written by the search before it shows the window.
    void setCode(const QString& code);
    // Reads the account again into the boxes (every activation of the window does).
    void carrega();
    void estorna();   // "&Estornar"
    void volta();     // "&Volta": the open-accounts search's code box is emptied too

    platform::ui::TextField* NN = nullptr;   // the code, read-only

protected:
    bool event(QEvent* e) override;

private:
    void juros();     // leaving G2
    void excesso();   // leaving VP

    platform::ui::Binding fields_;
    QString loaded_;  // the code of the account shown; the reversal acts on it alone
    platform::db::Row loadedRow_;   // that account as read, which the reversal requires unchanged
    bool quiet_ = false;   // the next activation follows a message of this window's own
};

} // namespace finance::settled
