#pragma once
// "Configuração Cadastro": the editor of the nine option lists of the property registers. It
// adds entries to a list and removes them, and keeps the matching combo box of the sale
// register in step while that register is open. "&Opção" opens the texts of the sale option.

#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;

namespace platform::ui {
class ComboField;
}

namespace properties {

class CDIMO;

namespace options {
struct OptionList;
}

class CONFIG1 : public platform::ui::Form {
    Q_OBJECT
public:
    CONFIG1();

    void inclui();        // "&Inclui"
    void apaga();         // "&Apaga"
    void opcao();         // "&Opção"
    void chooseList();    // leaving the list box

    platform::ui::ComboField* A1 = nullptr;
    platform::ui::ComboField* A2 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand5 = nullptr;
    QPushButton* SSCommand8 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void load() override;

private:
    // The sale register's combo box kept in step with a list, while the register is open;
    // never its employee boxes, which list the employees.
    CDIMO* saleRegister(const options::OptionList& list) const;
    // The list and entry a command acts on: a missing one is said and nullptr returned, as it
    // is, without a word, for a list name that is none of the nine.
    const options::OptionList* target(const QString& noList, const QString& noEntry);
    platform::ui::Binding boxes_;
};

} // namespace properties
