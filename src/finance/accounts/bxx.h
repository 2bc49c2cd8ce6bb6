#pragma once
// The settlement window "Contas" (title "Baixa"): one account from the open-accounts search,
// its days overdue and interest, its settlement (with the re-issue of a receivable's unpaid
// rest and the optional cash entry), its alteration and its deletion.

#include "finance/accounts/AccountStore.h"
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

    // Opens the window (modal) on the account `code`, as the open-accounts search does.
    static void openAccount(const QString& code);

    // The account's code.
    platform::ui::TextField* NN = nullptr;

private:
    void paidAbove();      // leaving VP
    // The rate and the interest back to "0,00", the rest worked out afresh.
    void resetInterest();
    // The figures worked out once more and every box's value taken: false (said, the box
    // focused) when one is refused; `amounts` may not be empty either.
    bool valuesTaken(std::initializer_list<const char*> amounts);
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
    platform::db::Row loaded_;   // the account as read when the window showed it
};

} // namespace finance
