#pragma once
// "Baixa  locações": the installments of the leases, searched by due-date period, by property
// and by tenant, marked with a double-click (or all at once), then settled at their net rent or
// at an amount received, deleted behind the deletion password, or handed to the tenant's and
// the landlord's receipts.

#include "leases/LeaseBook.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform::ui {
class ComboField;
class FlexGrid;
class MaskedField;
}

namespace leases {

class BXCONTAS : public platform::ui::Form {
    Q_OBJECT
public:
    BXCONTAS();
    void load() override;

    // The searches.
    void buscaPeriodo();         // "< Busca" beside the dates
    void buscaReferencia();      // "< Busca" beside "PELO NR.REF.:"
    void buscaLocatario();       // "< Busca" beside "PELO NOME DO LOCATÁRIO:"
    // Marking.
    void marca(int row);         // a double-click on a row
    void selecionaTodas();       // "> Selecionar todas"
    // The commands that write.
    void baixaSelecionadas();    // "> Baixar Selecionadas"
    void baixaPeloValor();       // "> Baixar pelo valor recebido"
    void apagaRegistros();       // "Opções", "Apagar registros"
    void reciboLocatario();      // "> Recibo Locatário"
    void reciboLocador();        // "> Recibo Locador"

    platform::ui::MaskedField* A2 = nullptr;    // DT.INICIO
    platform::ui::MaskedField* A3 = nullptr;    // DT. FINAL
    QRadioButton* Option1 = nullptr;            // Em aberto
    QRadioButton* Option2 = nullptr;            // Pago
    platform::ui::ComboField* A1 = nullptr;     // PELO NR.REF.
    platform::ui::ComboField* Combo1 = nullptr; // PELO NOME DO LOCATÁRIO
    platform::ui::FlexGrid* Grid1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QAction* fere = nullptr;
    QLabel* DD = nullptr;                       // DIAS VENCIDO
    QLineEdit* A5 = nullptr;                    // VLR. RECEBIDO
    platform::ui::MaskedField* DR = nullptr;    // DT. RECEBIM.
    QLabel* nl = nullptr;                       // LOCADOS
    QLabel* T1 = nullptr;                       // TOTAL LOCAÇÕES BRUTO
    QLabel* T2 = nullptr;                       // TOTAL LOCAÇÕES ADM
    // The double-clicked row: due date, installment, property type, property code; landlord,
    // transfer day, transfer amount, property type and row number.
    QLineEdit *V10 = nullptr, *V11 = nullptr, *V12 = nullptr, *V13 = nullptr;
    QLineEdit *L1 = nullptr, *L2 = nullptr, *L3 = nullptr, *L4 = nullptr, *l5 = nullptr;

private:
    // The listed rows: their row numbers in the list's order, and each row as it was read when
    // listed, or (the opening's list of every open installment, thousands at ten years) when
    // the list first showed it or a command first read it.
    struct Listed {
        QStringList contas;
        std::vector<std::optional<platform::db::Row>> rows;   // none: gone when it was to be read
        std::vector<bool> read;
        // Reads row i and the next rows not read yet, a few screens' worth (DbError).
        void readFrom(size_t i);
        // The row's cells, read first where it was not (a row that cannot be read shows its
        // number alone: this runs as the list is painted).
        QStringList cells(size_t i);
        // Row i as read, or its number alone where there was none to read.
        platform::db::Row row(size_t i) const;
    };

    void carrega();                                 // the loading steps (also after a deletion)
    void lista(const platform::db::Rows& installments);
    void listaAbertas();                            // every open installment, as the window opens
    void mostra(const std::shared_ptr<Listed>& listed, const ListTotals& totals);
    // Reads the listed rows again and shows them as stored now: a row another copy deleted
    // leaves the list, a settled one shows its payment; only the rows of `keepMarked` (row
    // numbers) stay marked. The totals follow the rows.
    void refresh(const QStringList& keepMarked);
    // Settles the marked rows, each at its own amount or at `amount`, paid on `date`.
    void baixa(const QString* amount, const QString& date);
    // The marked rows, as they were listed.
    std::vector<Installment> marked() const;
    bool passwordGiven();
    // The rental property of the double-clicked row, else the first whose tenant is the one named.
    std::optional<platform::db::Row> property();

    platform::ui::Binding fields_;
    // What the commands act on.
    std::shared_ptr<Listed> listed_;
};

} // namespace leases
