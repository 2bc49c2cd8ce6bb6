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

// The salary box: shows "#,##0.00" while it does not have the focus, and keeps the amount
// as typed as its value.
class AmountBox : public platform::ui::MaskedField {
    Q_OBJECT
public:
    explicit AmountBox(const QString& name, QWidget* parent = nullptr);
    QString value() const { return formatted_ ? raw_ : text(); }
    void setValue(const QString& v);
    void showFormatted(bool on);
private:
    QString raw_;
    bool formatted_ = false;
};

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
    AmountBox* X11 = nullptr;
    platform::ui::TextField* X9 = nullptr;
    bool newRecord_ = true;
    QString shownName_;   // the stored name of the employee shown
};

} // namespace people
