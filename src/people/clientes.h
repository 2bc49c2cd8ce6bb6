#pragma once
// The person register "Cadastro de Clientes": owners, tenants, guarantors, sellers and
// others in table CADA of Cada.Mdb, with its list, role filters and searches.

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"

#include <functional>

class QLabel;

namespace platform::db {
struct TableSpec;
}

namespace platform::ui {
class TextField;
}

namespace people {

class clientes : public platform::ui::Form {
    Q_OBJECT
public:
    clientes();
    void load() override;

    void grava();     // save
    void novo();      // clear for a new person
    void apaga();     // delete after a question
    void imprime();   // print the stored person
    // Loads the person of a list row into the record tab.
    void carrega(int listRow);

    // Table CADA, as the windows that read persons read it.
    static const platform::db::TableSpec& table();

private:
    void buildList(QWidget* page);
    void fillList(const std::function<platform::db::Rows()>& read, const QString& orderColumn);
    void fullList();
    void roleFilter(const QString& role);
    void search(const QString& column, const QString& typed);
    void drawCode();

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;
    QLabel* NN = nullptr;
    QLabel* CODIGO = nullptr;
    platform::ui::TextField* nome = nullptr;
    platform::ui::TextField* Text1 = nullptr;
    platform::ui::TextField* Text2 = nullptr;
    // True while the code shown was drawn for a new person rather than loaded.
    bool newRecord_ = true;
};

} // namespace people
