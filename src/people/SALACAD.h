#pragma once
// The employee register "Cadastro -> Funcionários": table SALA of SALA.Mdb.

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"

namespace people {

class SALACAD : public platform::ui::Form {
    Q_OBJECT
public:
    SALACAD();
    void load() override;
    void limpa();     // clears the window for a new employee

    void grava();
    void apaga();
    void buscaNome(bool always);   // load by name
    void carrega(int listRow);     // a list row, by its code

private:
    void drawCode();
    void fillList(const QString& orderColumn);
    void shown(const platform::db::Row& row);

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;
    platform::ui::ComboField* X2 = nullptr;
    platform::ui::ComboField* X4 = nullptr;
    platform::ui::TextField* X1 = nullptr;
    platform::ui::MaskedField* X10 = nullptr;
    bool newRecord_ = true;
    QString listOrder_ = QStringLiteral("X2");   // the column the list was last ordered by
    QString shownName_;   // the stored name of the employee shown
};

} // namespace people
