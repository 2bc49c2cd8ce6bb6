#pragma once
// The employee register "Cadastro -> Funcionários": table SALA of SALA.Mdb.

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QTabWidget;

namespace platform::ui {
class FlexGrid;
}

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

    static const QStringList& columns();

private:
    QString value(const QString& column) const;
    void setValue(const QString& column, const QString& text);
    void drawCode();
    void fillList(const QString& orderColumn);

    QTabWidget* SSTab1 = nullptr;
    platform::ui::FlexGrid* Grid1 = nullptr;
    platform::ui::ComboField* X2 = nullptr;
    platform::ui::ComboField* X4 = nullptr;
    platform::ui::TextField* X1 = nullptr;
    platform::ui::MaskedField* X10 = nullptr;
    platform::ui::AmountBox* X11 = nullptr;
    platform::ui::TextField* X9 = nullptr;
    bool newRecord_ = true;
    QString shownName_;   // the stored name of the employee shown
};

} // namespace people
