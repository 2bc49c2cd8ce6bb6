#pragma once
// The settlement window "Contas" (title "Baixa"): one account from the open-accounts search,
// its days overdue and interest, its settlement (with the re-issue of a receivable's unpaid
// rest and the optional cash entry), its alteration and its deletion.

#include "platform/db/Database.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace finance {

class bxx : public platform::ui::Form {
    Q_OBJECT
public:
    bxx();
    void load() override;

    void confirma();   // "&Confirma": settles the account
    void altera();     // "&Altera"
    void apaga();      // "A&paga"

    // The account's code, written by the search window before it shows this one.
    platform::ui::TextField* NN = nullptr;

private:
    void daysLate();       // D3 or PG changed
    void interest();       // G1 or G2 changed
    void paidAbove();      // leaving VP
    // Says so and gives the field the focus when one of these holds no amount.
    bool amountsReadable(std::initializer_list<const char*> columns);
    // The fields as the account would store them (dates dd/mm/yyyy).
    platform::db::Row shown() const;
    // Shows the account as stored (nothing when there is none) and keeps it as the row the
    // commands act on.
    void showAccount(const std::optional<platform::db::Row>& account);
    // Says so and gives D1 the focus unless it holds "Pagar" or "Receber".
    bool operationValid();
    // Runs a command that writes the account inside a guard; when the account is no longer as
    // shown, shows it afresh. False when it failed or was refused.
    bool act(const std::function<void()>& command);

    platform::ui::Binding fields_;
    QString base_;         // the amount before interest: the value loaded, or one the user typed
    QString vpSet_;        // what the interest last wrote into VP
    platform::db::Row loaded_;   // the account as read when the window showed it
};

} // namespace finance
