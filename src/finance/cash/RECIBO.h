#pragma once
// The simple receipt "Recibo - Simples": receipts numbered with five digits, the payer taken
// from the person register, the amount in words, the agency's header copied in; the first save
// also posts the amount into the cash book, in the same transaction.

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

namespace finance::cash {

class RECIBO : public platform::ui::Form {
    Q_OBJECT
public:
    RECIBO();
    void load() override;

    void limpa();                 // clears the window and proposes the next number
    void grava();                 // saves a new receipt and its cash entry
    void altera();                // saves changes to a stored receipt
    void apaga();
    void imprime();
    // The receipt search hands a number back: the receipt and its payer's data are loaded.
    void recebe(const QString& number);

    QLineEdit* R1 = nullptr;      // NÚMERO
    platform::ui::ComboField* R2 = nullptr;
    platform::ui::AmountBox* R9 = nullptr;
    QLineEdit* R10 = nullptr;

    const platform::ui::Binding& fields() const { return record_; }

private:
    void carregaNumero();         // loads the receipt whose number is in R1
    void buscaPagador();          // fills the payer's data from the person register
    void proposeNumber();
    platform::db::Row valuesToSave() const;

    platform::ui::Binding record_;
};

} // namespace finance::cash
