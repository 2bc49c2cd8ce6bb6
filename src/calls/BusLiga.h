#pragma once
// "Busca Contatos": the calls of a period by contact type or by the employee they were for,
// or every call; the listing printed; a listed call picked into the call log window.

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

namespace platform::ui {
class RowsModel;
class ListView;
class QueryModel;
}

namespace calls {

class BusLiga : public platform::ui::Form {
    Q_OBJECT
public:
    BusLiga();
    void load() override;

    void porTipo();         // the period and the contact type
    void porFuncionario();  // the period and the employee
    void todos();           // "TODOS"
    void imprime();         // the listed calls through RELA20
    void escolhe(int row);  // a double-clicked row into the call log window

private:
    void fill(const std::function<platform::db::Rows()>& read);
    QDate day(const QString& column);   // a period box, corrected to today when it holds no day

    platform::ui::Binding fields_;
    platform::ui::ListView* Grid1 = nullptr;
    platform::ui::RowsModel* rows_ = nullptr;   // the calls of a period
    // What the listing shows, for the printed page to say: period, criterion, employee.
    platform::db::Row listed_;
    platform::ui::QueryModel* all_ = nullptr;   // the rows of "TODOS", read as they show
};

} // namespace calls
