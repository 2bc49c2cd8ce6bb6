#pragma once
// The person register "Cadastro de Clientes": owners, tenants, guarantors, sellers and
// others in table CADA of Cada.Mdb, with its list, role filters and searches.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace platform::ui {
class ComboField;
class FlexGrid;
class MaskedField;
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

    // The columns of CADA after the code, as the window writes them.
    static const QStringList& recordColumns();

private:
    void buildList(QWidget* page);
    void buildRecord(QWidget* page);
    void fillList(const QString& where, const platform::db::Params& params, const QString& orderColumn);
    void fullList();
    void roleFilter(const QString& role);
    void search(const QString& column, const QString& typed);
    void defaults();
    void drawCode();

    QTabWidget* SSTab1 = nullptr;
    platform::ui::FlexGrid* DBGrid1 = nullptr;
    QLabel* NN = nullptr;
    QLabel* CODIGO = nullptr;
    platform::ui::TextField* nome = nullptr;
    platform::ui::TextField* Text1 = nullptr;
    platform::ui::TextField* Text2 = nullptr;
    platform::ui::ComboField* A1 = nullptr;
    platform::ui::TextField* A2 = nullptr;
    platform::ui::ComboField* A27 = nullptr;
    platform::ui::MaskedField* Q5 = nullptr;
    platform::ui::MaskedField* A19 = nullptr;
    QPlainTextEdit* A26 = nullptr;
    // True while the code shown was drawn for a new person rather than loaded.
    bool newRecord_ = true;
};

} // namespace people
