#pragma once
// The receipts of one rent installment, filled by the rent settlement window and printed
// through the one-row scratch table LOCA of LOCA2.MDB:
//  - recibo2 "Recibo - Locatário ( Recebimento)": the rent the agency received from the tenant;
//  - recibo3 "Recibo -  Locador ( Pagamento)": the transfer the agency pays the landlord;
//    printing it books the transfer in the cash book as a "Débito" entry, once per installment
//    (the entry's NOME holds the installment's row number, A2).

#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace leases {

class LeaseReceipt : public platform::ui::Form {
    Q_OBJECT
public:
    void load() override;
    // The print button: checks the employee, (books the transfer,) fills the scratch row, prints.
    void imprime();
    // A field by its name (A1 to A10, a11 to a14, N1, N2).
    QWidget* field(const QString& name) const { return fields_.field(name); }
    // Writes a field as the settlement window does.
    void setField(const QString& name, const QString& value) { fields_.setValue(name, value); }
    QString value(const QString& name) const { return fields_.value(name); }

    QPushButton* Command1 = nullptr;

protected:
    enum class Side { Tenant, Landlord };
    LeaseReceipt(const QString& name, const QString& caption, Side side);

private:
    void recomputeTotal();
    void bookTransfer();
    platform::db::Row scratchRow() const;

    Side side_;
    platform::ui::Binding fields_;
};

class recibo2 : public LeaseReceipt {
    Q_OBJECT
public:
    recibo2();
};

class recibo3 : public LeaseReceipt {
    Q_OBJECT
public:
    recibo3();
};

} // namespace leases
