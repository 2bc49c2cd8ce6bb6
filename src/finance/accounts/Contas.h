#pragma once
// The account entry window "Contas": accounts payable and receivable entered one at a time
// into table CADA of Contas.Mdb, optionally settled at once with their cash entry, and the
// list of the day's open accounts of one side with its total.

#include "finance/accounts/AccountRules.h"

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"

class QCheckBox;
class QLabel;

namespace platform::ui {
class ListView;
class RowsModel;
}

namespace finance {

class Contas : public platform::ui::Form {
    Q_OBJECT
public:
    Contas();
    void load() override;

    // Clears the entry for a new account; the operation, the tick "INCLUIR E BAIXAR", the
    // rows of the day's list and their total stay.
    void limpa();

    void grava();          // "Grava"
    void mostraHoje();     // ">Mostrar contas com vencimento hoje"
    void relanca();        // "Relança"
    void pesquisa();       // "Pesquisa": the open-accounts search
    void relatorios();     // "Relatórios": the report menu
    // The list editor on one of the three lists, by its title.
    void editaLista(const QString& title);

    // The field that follows a list editor's title (D8, D7 or D6), or nullptr.
    platform::ui::ComboField* listField(const QString& title) const;
    // The list file a title names ("" for any other text).
    static QString listFile(const QString& title);

    // Brought forward by a window it opened (the search, the report menu): the operation field
    // takes the focus, as when the window opens.
    void comeBack();

private:
    platform::ui::ComboField* D1 = nullptr;
    // Lists these rows, the first `striped` of them striped.
    void list(platform::db::Rows rows, int striped);
    void lookUpGroup();    // leaving D8
    void loadByCode();     // leaving NN
    void showTotal();

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;
    platform::ui::ListView* Grid1 = nullptr;
    QCheckBox* CN = nullptr;
    QLabel* D11 = nullptr;
    platform::MoneyTotal total_{};   // the listed rows' values
    platform::ui::RowsModel* listed_ = nullptr;
    platform::db::Rows day_;         // the rows listed, as they show
    int striped_ = 0;                // how many of them, from the first, are striped
};

} // namespace finance
