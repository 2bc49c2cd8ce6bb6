#pragma once
// "Abertura de Locação": a rental property's lease terms, loaded from the rental register with
// the installments stored for it, and the commands that open, renew, close, change and delete
// its lease; the lists of the open, the closed and every stored lease.

#include "platform/ui/Binding.h"
#include "leases/LeaseBook.h"
#include "platform/ui/Form.h"

#include <functional>

class QPushButton;
class QTabWidget;

namespace platform::ui {
class ComboField;
class FlexGrid;
class ListView;
}

namespace leases {

class ABERTURA : public platform::ui::Form {
    Q_OBJECT
public:
    ABERTURA();
    void load() override;

    void busca();          // "< Busca": the property's terms and its stored installments
    void inclui();         // "Inclui": opens the lease
    void renova();         // "Renovar": a new term of the lease
    void encerra();        // "Encerrar": closes the lease
    void alteraFim();      // "< Altera": the end date of every installment of the lease
    void apaga();          // "Apaga": deletes the lease with its receivables
    void limpa();          // "Limpa"
    void verAbertos();     // ">Ver Abertos"
    void verFechados();    // ">Ver fechados"

    QWidget* field(const QString& name) const { return fields_.field(name); }
    QString value(const QString& name) const { return fields_.value(name); }
    void setValue(const QString& name, const QString& v) { fields_.setValue(name, v); }

    platform::ui::ComboField* A1 = nullptr;
    platform::ui::FlexGrid* Grid1 = nullptr;   // the installments of the lease loaded
    platform::ui::ListView* Grid2 = nullptr;   // the leases
    QTabWidget* SSTab1 = nullptr;
    QPushButton* SSCommand1 = nullptr;         // Inclui
    QPushButton* SSCommand2 = nullptr;         // Limpa
    QPushButton* SSCommand5 = nullptr;         // Apaga
    QPushButton* SSCommand8 = nullptr;         // Volta
    QPushButton* Command1 = nullptr;           // >Ver Abertos
    QPushButton* Command2 = nullptr;           // Renovar
    QPushButton* Command3 = nullptr;           // Encerrar
    QPushButton* Command4 = nullptr;           // < Busca
    QPushButton* Command6 = nullptr;           // >Ver fechados
    QPushButton* Command7 = nullptr;           // < Altera

private:
    // The property code of A1 in its four-digit form, written back into A1.
    QString code();
    // Opening and renewal: checks the terms, asks, writes, lists and reports.
    bool write(bool renewal);
    void listLeases(int state);
    void showInstallments(const QString& code, bool openOnly);
    void clearFields(bool datesToday);
    // Keeps the property's rows as the window read them: the commands that write (opening,
    // renewal, closing, the end date, the deletion) write only while they are still so.
    void remember(const QString& code, const platform::db::Rows& installments);
    // Reads the property's rows now unless the window loaded them; false when they cannot be read.
    bool knowLoaded(const QString& code);
    // Runs a command that acts on the rows the window loaded; when another copy changed them
    // (nothing written, the refusal said), the grid shows the lease as it is stored now.
    bool onLoaded(const QString& code, const std::function<void()>& command);

    platform::ui::Binding fields_;
    QString loadedCode_;
    std::vector<platform::db::ShownRow> loaded_;
};

} // namespace leases
