#pragma once
// The account list editor "Cadastro": adds entries to and deletes entries from one of the three
// lists of the entry window (chart of accounts, types, histories), chosen by its title; the
// entry window's matching field follows at once.

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

class QLabel;

namespace finance {

class c2 : public platform::ui::Form {
    Q_OBJECT
public:
    c2();
    void load() override;
    // What the opener writes into the title label; it names the list.
    void setTitle(const QString& title);

    void inclui();   // "&Inclui"
    void apaga();    // "&Apaga"

    QLabel* TT = nullptr;
    platform::ui::ComboField* NOME = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillList();
    bool filled_ = false;
};

} // namespace finance
