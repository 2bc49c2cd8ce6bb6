#pragma once
// The call log window "Contato": the calls still waiting for a return, the entry of a call,
// its return, the company phone directory, the look-up by phone and the mail message.

#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/RegisterChrome.h"

namespace calls {

class LIGA : public platform::ui::Form {
    Q_OBJECT
public:
    LIGA();
    void load() override;

    // The pending calls and their count, the entry fields and the code cleared, focus on the company.
    void limpa();
    // The entry fields cleared and today's date; the code, the e-mail and the list stay.
    void LIMPAX();

    void grava();        // "Grava": the typed call as a new call
    void altera();       // "Altera": the loaded call and the company's phones
    void retorno();      // "Retorno": the loaded call answered
    void apaga();        // "Apaga"
    void todas();        // "Todas": every call of the log
    void email();        // the mail message to the typed address
    // The first call whose phone ("L4" or "L5") is the one typed beside the button.
    void buscaFone(const QString& column);

    // Shows a stored call in the fields, its code in NN (the list, the pick of the search).
    void mostra(const platform::db::Row& call);
    // The option lists changed (ConfLiga): a contact type added to "08-TIPO DE CONTATO", or the
    // entries of L1.Mdb ("07-CONTATO PARA") or L2.Mdb as they now stand. The text typed stays.
    void typeIncluded(const QString& entry);
    void listChanged(const QString& fileName, const QStringList& entries);

    // The lists of "07-CONTATO PARA" and "08-TIPO DE CONTATO", which the option lists refill.
    platform::ui::ComboField* L6 = nullptr;
    platform::ui::ComboField* L7 = nullptr;

    // The call log's failure notice, with its reason.
    static void failure(const QString& reason);

private:
    void carrega(int row);       // a double-clicked list row
    void empresa();              // leaving the company field
    void listPending();
    // The calls `read` gives, their count in "04-TOTAL" when `count`.
    void listCalls(const std::function<platform::db::Rows()>& read, bool count);
    void showCalls(platform::db::Rows calls);
    void clearEntry();           // L2 to L9 emptied
    // The fields as the log stores them, the date in its stored form; nullopt when the date is
    // no complete day (dateFailure() says so).
    std::optional<platform::db::Row> typedCall(const QString& state);
    void dateFailure();
    bool run(const std::function<void()>& action);
    // The box's list opens as the box takes the focus.
    void dropDownOnEntry(platform::ui::ComboField* box);

    platform::ui::RegisterChrome chrome_;
    platform::ui::Binding record_;
    platform::ui::TextField* count_ = nullptr;   // "04-TOTAL", named L10
    platform::ui::TextField* NN = nullptr;
};

} // namespace calls
