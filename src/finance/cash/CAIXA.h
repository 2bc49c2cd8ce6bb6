#pragma once
// The cash book "Caixa": today's entries with the day's debits, credits and balance and the
// general balance, posting from the entry line, picking and deleting entries, the listings by
// date and of all entries, and the doors to opening and closing the cash, the cash search, the
// cash reports and the day print.

#include "finance/cash/CashListStore.h"
#include "finance/cash/CashRules.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QPushButton;
class QStatusBar;

namespace platform::ui {
class ListView;
class QueryModel;
class RowsModel;
}

namespace finance::cash {

class CAIXA : public platform::ui::Form {
    Q_OBJECT
public:
    CAIXA();
    void load() override;

    // Refills the grid with today's entries and recomputes the four totals.
    void carrega();

    void grava();        // posts the entry line as a new entry
    void apaga();        // deletes the entry in the code box, behind the deletion password
    void apagaTudo();    // deletes every entry, behind the deletion password
    void porData();      // lists the entries of the DATA field's day
    void verTodos();     // lists every entry
    void imprime();      // the day print
    void pick(int row);  // copies a listed row (from 0) into the entry line
    // The chart-of-accounts entry chosen in the entry line (the cash reports print by it), and
    // the focus put there for one to be chosen.
    QString chosenPlan() const;
    void askPlan();

    // The controls other windows read and write.
    platform::ui::ComboField* A2 = nullptr;
    platform::ui::TextField* A3 = nullptr;
    platform::ui::ComboField* A4 = nullptr;
    platform::ui::AmountBox* A5 = nullptr;
    platform::ui::ComboField* A6 = nullptr;
    platform::ui::ComboField* Combo1 = nullptr;   // chart of accounts (chosenPlan)
    platform::ui::MaskedField* A1 = nullptr;      // DATA
    platform::ui::ListView* Grid1 = nullptr;
    QLabel* AX = nullptr;                         // SALDO GERAL
    QLabel* A7 = nullptr;                         // DÉBITOS
    QLabel* A8 = nullptr;                         // CRÉDITOS
    QLabel* A9 = nullptr;                         // SALDO DO CAIXA
    QLineEdit* NN = nullptr;                      // the code last picked or saved
    QLabel* nome = nullptr;                       // the agency's name, hidden
    QStatusBar* BARRA = nullptr;                  // the hint line

private:
    void fillLists();
    void showRows(platform::db::Rows rows);   // the listed rows held here
    void showListing(const Listing& listing);
    // The notes beside DÉBITOS, CRÉDITOS and SALDO DO CAIXA on the rows they could not count.
    void showLeftOut(const Unreadable& listed, qint64 balance);
    void list(const std::function<Listing()>& listing);
    void listAll();   // every entry, with the sums of all of them
    void showGeneral(platform::Cents general);   // SALDO GERAL and its note
    // Lists again what the grid lists, with its totals and the general balance: the cash search
    // may have changed the entries (its grid edits, another copy's changes it found).
    void again();
    bool passwordGiven();
    void hint(QWidget* field, const QString& text);

    platform::ui::Binding entry_;
    platform::ui::Binding data_;
    platform::db::Row picked_;   // the entry last picked from the list or saved, as shown
    platform::ui::RowsModel* day_ = nullptr;    // today's entries, or a day's
    platform::ui::QueryModel* all_ = nullptr;   // the rows of "> VER TODOS", read as they show
    std::function<void()> relist_;   // the listing the grid shows; empty for today's entries
};

} // namespace finance::cash
