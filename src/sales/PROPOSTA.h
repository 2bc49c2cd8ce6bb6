#pragma once
// "Proposta": the purchase proposals (table PROPO of C31.MDB) on three tabs: the buyers, the
// property and its conditions, the owners and the closing. A proposal saved as a closed deal
// marks its property "VENDIDO" in the sale register.

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"

class QPushButton;
class QTabWidget;

namespace sales {

class PROPOSTA : public platform::ui::Form {
    Q_OBJECT
public:
    PROPOSTA();
    void load() override;   // the lists, the agency copy and texts, the next number

    // The commands.
    void inclui();
    void limpa();
    void altera();
    void apaga();
    void busca();
    void configura();
    void impressao();
    void volta();

    // Leaving P1: the number in its "0000" form, and the stored proposal of that number.
    void loadByNumber();
    // The number the window shows (what the print dialog prints).
    QString number() const;
    // The pick list's choice: into P1, then through P1 as a person would, which loads it.
    void pickNumber(const QString& number);

    // A field by its column (P1 to P82, DATA; the agency copy and the texts).
    QWidget* field(const QString& column) const;
    QString value(const QString& column) const;

    platform::ui::ComboField* P1 = nullptr;
    platform::ui::ComboField* P2 = nullptr;
    platform::ui::ComboField* P3 = nullptr;
    platform::ui::ComboField* P4 = nullptr;
    QTabWidget* SSTab1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildCalendarButtons();
    void wireRules();
    void readCopy();
    void fillLists();
    void proposeNumber();
    void setValue(const QString& column, const QString& value);
    void fillFromProperty(const platform::db::Row& property, bool withCode);
    void lookUpCode(const QString& code);
    // result = percent per cent of amount, unless either is empty or no number.
    void cpfLeft(const QString& column, bool keepFocus);
    void pageJump(int page, const QString& next);
    void zeroAmounts();
    void prepareSave();
    platform::db::Row savedValues() const;   // the record as saved: fields and copy
    void markSold();

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;   // DATA and P1 to P82
    platform::ui::Binding copy_;     // the agency copy and the proposal texts, as read at the load
};

} // namespace sales
