#pragma once
// "Cadastro de imóveis para locação": the register of properties for rent (table IMO of
// IMO2.Mdb) on six tabs: the property, its details, its owners with the lease terms, its
// tenants, its guarantors and its photos; the command bar and the same commands on a flat
// menu bar.

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"
#include "properties/common/WindowParts.h"

#include <QStringList>

#include <map>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform::db {
struct TableSpec;
}

namespace platform::ui {
class ComboField;
}

namespace properties {

class PhotoTab;
struct PropertyFiles;

namespace rental {
struct PersonBlock;
}

class CDIMOLOCA : public platform::ui::Form, public SearchedRegister {
    Q_OBJECT
public:
    CDIMOLOCA();
    void load() override;

    // Table IMO of IMO2.Mdb, as every reader of the rental record finds it.
    static const platform::db::TableSpec& table();

    // The commands.
    void inclui();       // "Inclui": saves a new property
    void limpa();        // "Limpa": clears the window for a new property
    void altera();       // "Altera": saves the changes of the property shown
    void apaga();        // "Apaga": deletes the property shown
    void impressao();    // "Impressão": the print menu
    void configura();    // "Configura": the option lists
    void volta();        // "Volta": closes the window

    // What leaving the code and the nickname fields does.
    void loadByCode();
    void loadByNickname();
    // A "<" button: the registered person named in the block's name field, copied into it.
    void lookUpPerson(const rental::PersonBlock& block);

    // The situation the register shows (Q37), saved or not.
    QString situation() const;
    void openedFromSearch(const QString& code, const QStringList& disabled) override;

private:
    // The window's own controls: other windows go through the procedures above.
    // The code, the situation and the mode ("A" when opened from the search of properties).
    platform::ui::ComboField* Q1 = nullptr;
    platform::ui::ComboField* Q37 = nullptr;
    QLineEdit* XX = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand4 = nullptr;
    QPushButton* SSCommand5 = nullptr;
    QPushButton* SSCommand7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* SSCommand8 = nullptr;

    // A data field by its column name (matched without regard to case).
    QWidget* field(const QString& column) const { return record_.field(column); }
    void buildLookUpButtons();
    void wireRules();
    void chainOrder();

    void fillLists();
    void readPeople();
    void refreshCodeAndNicknameLists();
    void proposeNextCode();
    void showRecord(const platform::db::Row& row);
    platform::db::Row recordValues(const QString& code) const;
    PropertyFiles files();
    QString shownCode();

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;
    PhotoTab* photos_ = nullptr;
    platform::db::Row agency_;        // the agency copy read at the load or the last clear
    QString loadedCode_;              // the code whose record the fields show (or were readied for)
    QString situationAtLoad_;         // Q37 as the last load or save left it
    std::map<QString, QStringList> peopleWaiting_;   // person lists read for boxes not built yet
    bool peopleRead_ = false;                        // since the load (read or tried)
};

} // namespace properties
