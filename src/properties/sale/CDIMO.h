#pragma once
// "Cadastro de imóveis para venda": the register of properties for sale (table IMO of IMO.Mdb),
// on four tabs, with its command bar and the same commands on a flat menu bar.

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"
#include "properties/common/WindowParts.h"

#include <QStringList>

class QAction;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform::db {
struct TableSpec;
}

namespace platform::ui {
class ComboField;
class MaskedField;
class TextField;
} // namespace platform::ui

namespace properties {

class PhotoTab;
struct PropertyFiles;

// The property as the sale register shows it, saved or not: what its printouts read.
struct ShownProperty {
    platform::db::Row texts;     // each field's text by column (a masked box its digits)
    platform::db::Row masked;    // the masked boxes' texts as they show, mask and all ("15/03/____")
    // A field's text (`shown`: a masked box as it shows); "" for a column that is no field.
    QString text(const QString& column, bool shown = false) const
    {
        return shown && masked.has(column) ? masked.text(column) : texts.text(column);
    }
};

class CDIMO : public platform::ui::Form, public SearchedRegister {
    Q_OBJECT
public:
    CDIMO();

    // Public procedures other windows use.
    void limpa();                    // "Limpa": clears the window for a new property
    void loadByCode(bool onEntry = false);   // what leaving Q1 does
    void loadByNickname();           // "< BUSCA"
    void pickCode(const QString& code);      // the pick list's choice
    // Every data field's text, the agency copy's among them, as the print menu reads them.
    ShownProperty shownProperty() const;
    // The option editor changed the list of the combo box `boxName`: an entry added last, or
    // the entries as they now stand. The text the box shows is the property's and stays.
    void optionAdded(const QString& boxName, const QString& entry);
    void optionsListed(const QString& boxName, const QStringList& entries);
    void openedFromSearch(const QString& code, const QStringList& disabled) override;

    // The commands.
    void inclui();
    void altera();
    void apaga();
    void busca();
    void impressao();
    void configura();
    void volta();

    // Table IMO of IMO.Mdb.
    static const platform::db::TableSpec& table();

protected:
    void load() override;

private:
    // The window's own controls: other windows go through the procedures above.
    platform::ui::ComboField* Q1 = nullptr;   // the code, column CODIGO
    QLineEdit* XX = nullptr;                  // "A" when opened from the search of properties
    QTabWidget* SSTab1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand4 = nullptr;
    QPushButton* SSCommand5 = nullptr;
    QPushButton* SSCommand6 = nullptr;
    QPushButton* SSCommand7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* SSCommand8 = nullptr;
    QMenuBar* menuBar = nullptr;

    QWidget* field(const QString& name) const;   // a data field by its column name
    void wireFields(int first, int last);
    void wireKeyField();

    void announceSaved();
    void proposeNextCode();
    void bindAgency();
    void optionEnd();          // Q6 left: Q7 = Q5 + days
    void show(const platform::db::Row& row);
    platform::db::Row recordValues() const;
    QString currentCode();
    PropertyFiles files();

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;   // the property's fields, Q1 (CODIGO) to Q124
    platform::ui::Binding agency_;   // the agency copy, hidden
    PhotoTab* photos_ = nullptr;
    QPushButton* Command9 = nullptr;
};

} // namespace properties
