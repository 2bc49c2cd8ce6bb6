#pragma once
// Opening and closing the cash: "Abre Caixa" posts the amount the cash starts with as a
// credit, "Fecha Caixa" the amount taken out as a debit. The cash keeps no open or closed
// state: these are two kinds of entry, listed and summed like any other.

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

class QPushButton;

namespace finance::cash {

class CashPosting : public platform::ui::Form {
    Q_OBJECT
public:
    void load() override;
    // Posts the amount, closes the window and has the cash book refresh.
    void confirma();

    platform::ui::AmountBox* A1 = nullptr;   // the amount
    QPushButton* Command28 = nullptr;        // "01- CONFIRMA"
    QLineEdit* NN = nullptr;                 // the code of the entry posted

protected:
    struct Kind {
        const char* name;
        const char* caption;
        const char* instruction;
        const char* amountCaption;
        QString operation;
        const char* history;
    };
    explicit CashPosting(const Kind& kind);

private:
    Kind kind_;
    platform::ui::Binding fields_;
};

class ABRECX : public CashPosting {
    Q_OBJECT
public:
    ABRECX();
};

class FECHACX : public CashPosting {
    Q_OBJECT
public:
    FECHACX();
    // Shows the window (modal) proposing `balance`, the cash book's day balance as shown.
    static void closeWith(const QString& balance);
};

} // namespace finance::cash
