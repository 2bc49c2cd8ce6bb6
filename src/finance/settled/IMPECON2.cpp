#include "finance/settled/IMPECON2.h"


#include "platform/ui/Binding.h"
#include "platform/ui/Pointer.h"

#include <QLabel>
#include <QEvent>
#include <QRadioButton>
#include <QToolButton>

namespace finance::settled {

using namespace platform::ui;

namespace {

const FieldRow kPeriod[] = {
    FieldRow{"A2", "DATA INICIAL:", Kind::date(OnInvalid::Today), {240, 1920, 1215}}.enter(EnterMode::EnterAsTab),
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Keep), {1560, 1920, 1215}},
};

} // namespace

IMPECON2::IMPECON2() : AccountReportWindow("IMPECON2", 6375, 3345, "SSCommand3")
{
    // The date boxes keep their colour and select their text when entered; Enter in the end
    // date sends a Tab on to "&Volta".
    setFocusColours(false);
    setSelectOnEntry(true);
    setEnterMode(EnterMode::QueuedTab);
    const BuildStyle style = captionStyle();
    fields_.build(*this, this, kPeriod, style);
    periodBoxes(fields_);

    T1 = option("T1", QStringLiteral("Ordem de Vencimento."), 3000, 1680);
    T2 = option("T2", QStringLiteral("Ordem de Emissão."), 3000, 1980);
    T4 = option("T4", QStringLiteral("Ordem de Operação."), 3000, 2280);
    // Below the window's lower edge, out of sight: the arrow keys reach it after T4.
    T3 = option("T3", QStringLiteral("Ordem de Operação."), 3000, 3840);

    hint(QStringLiteral("DIGITE A DATA INICIAL E FINAL E CLIQUE NO BOTÃO IMPRIME."), 2940);

    chainTabOrder({A2, A3, voltaButton, selecionaButton, imprimeButton, T1, T2, T4, T3});
}

void IMPECON2::load()
{
    T1->setChecked(true);
    centerForm();
}

bool IMPECON2::event(QEvent* e)
{
    const bool done = Form::event(e);
    if (e->type() == QEvent::WindowActivate) {
        Pointer::restore();
        A2->setFocus();
    }
    return done;
}

void IMPECON2::titleChanged()
{
    // An open account has no operation date: those orders have nothing to print.
    const bool settled = periodHasOrder(TT->text(), ReportOrder::Operation);
    for (QRadioButton* b : {T4, T3}) {
        b->setEnabled(settled);
        if (!settled && b->isChecked()) T1->setChecked(true);
    }
}

ReportOrder IMPECON2::order() const
{
    if (T2->isChecked()) return ReportOrder::Issue;
    if (T4->isChecked()) return ReportOrder::Operation;
    if (T3->isChecked()) return ReportOrder::OperationByDay;
    return ReportOrder::Due;
}

void IMPECON2::imprime()
{
    const Period period = printPeriod();
    const auto variant = periodVariant(TT->text(), order());
    if (!variant) return;
    printAccounts({*variant, period, {}});
}

} // namespace finance::settled
