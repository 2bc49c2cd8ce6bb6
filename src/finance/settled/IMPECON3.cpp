/*
 * Asks for a period, a chart-of-accounts entry and an order, and prints the accounts that match.
 * The base class supplies the buttons, the title label and the period handling, and its "&Imprime"
 * button calls imprime(). The title and the order together pick the report variant, so setTitle()
 * has to come before a print.
 */
#include "finance/settled/IMPECON3.h"

#include "finance/accounts/AccountStore.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace finance::settled {

using namespace platform::ui;

namespace {

const FieldRow kFields[] = {
    FieldRow{"A2", "DATA INICIAL:", Kind::date(OnInvalid::Today), {240, 1920, 1215}},
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Keep), {1560, 1920, 1215}},
    FieldRow{"A1", "SELECIONE O PLANO DE CONTAS:", Kind::combo(), {240, 2760, 5895}},
};

} // namespace

IMPECON3::IMPECON3() : AccountReportWindow("IMPECON3", 6405, 4110, "SSCommand1")
{
    // The boxes turn yellow with their text selected; Enter moves on to the next one.
    setSelectOnEntry(true);
    setEnterMode(EnterMode::EnterAsTab);
    const BuildStyle style = captionStyle();
    fields_.build(*this, this, kFields, style);
    periodBoxes(fields_);
    A1 = fields_.field<ComboField>("A1");

    T1 = option("T1", QStringLiteral("Ordem de Vencimento."), 3000, 1680);
    T2 = option("T2", QStringLiteral("Ordem de Emissão."), 3000, 1980);
    T3 = option("T3", QStringLiteral("Ordem de Operação."), 3000, 2280);

    hint(QStringLiteral("DIGITE A DATA INICIAL,FINAL O PLANO DE CONTAS E CLIQUE NO BOTÃO IMPRIME."), 3600);

    chainTabOrder({A2, A3, A1, T1, T2, T3, imprimeButton, selecionaButton, voltaButton});
}

void IMPECON3::load()
{
    centerForm();
    T1->setChecked(true);
    Pointer::restore();
    guard([this] { A1->addItems(accounts::readList(accounts::kChartFile)); });
    // Adding items to an empty combo box selects the first one. Blanking the text afterwards makes
    // the user choose, and imprime() refuses an empty entry.
    A1->setEditText(QString());
    A2->setFocus();
}

ReportOrder IMPECON3::order() const
{
    if (T2->isChecked()) return ReportOrder::Issue;
    if (T3->isChecked()) return ReportOrder::Operation;
    return ReportOrder::Due;
}

void IMPECON3::imprime()
{
    if (A1->currentText().isEmpty()) {
        dialogs().message(QStringLiteral("Selecione o Plano de Contas."));
        A1->setFocus();
        return;
    }
    // Read only once an entry is present, because printPeriod() writes default dates into boxes
    // that hold none.
    const Period period = printPeriod();
    const auto variant = chartVariant(TT->text(), order());
    // A title and order without a matching variant print nothing and show no message.
    if (!variant) return;
    printAccounts({*variant, period, A1->currentText()});
}

} // namespace finance::settled
