#pragma once
// The cash search "Busca - Caixa": the entries of a period, or of one chart-of-accounts entry,
// with the period's debits, credits and their difference; six orders; the listed entries can
// be corrected in place, each column checked.

#include "finance/cash/CashRules.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

#include <vector>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace platform::ui {
class QueryModel;
}

namespace finance::cash {

class BUSCAIXA : public platform::ui::Form {
    Q_OBJECT
public:
    BUSCAIXA();
    void load() override;

    void consulta(bool byPlan);     // the period search (and the chart-of-accounts search)
    void ordena(const QString& item);

    platform::ui::MaskedField* A2 = nullptr;   // DATA INICIAL
    platform::ui::MaskedField* A3 = nullptr;   // DATA FINAL
    platform::ui::ComboField* Combo1 = nullptr; // PLANO DE CONTAS
    platform::ui::ComboField* Combo2 = nullptr; // ORDENAR
    QTableWidget* DBGrid1 = nullptr;
    QLabel* A7 = nullptr;                      // DEBITO
    QLabel* A8 = nullptr;                      // CRÉDITO
    QLabel* A9 = nullptr;                      // TOTAL

private:
    // Lists the entries of `parts`, one after another: the grid makes a row's cells when it is
    // first shown (the first screen at once), so that ten years of entries open at once.
    void show(const std::vector<ListingSql>& parts);
    void make(int row);
    void makeShown();
    void showRow(int row, const Entry& entry);
    // The sums of a search, each with the note on the rows it could not count.
    void showSums(const SearchQuery& query);
    void zeroSums();
    void edited(QTableWidgetItem* item);
    SearchQuery period() const;

    platform::ui::Binding fields_;
    SearchQuery summed_;   // the last search's: what the three sums add, after every edit too
    bool filling_ = false;
    platform::ui::QueryModel* listed_ = nullptr;
    std::vector<bool> made_;   // per grid row
};

} // namespace finance::cash
