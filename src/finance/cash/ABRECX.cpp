/*
 * Posts a single cash entry from a small window that asks for an amount. The two derived windows
 * hand their own texts, operation and history to the base constructor, while layout, validation
 * and posting are shared. Confirming checks the amount, appends the entry inside a guard, then
 * closes the window and reloads the cash book if that window is loaded.
 */
#include "finance/cash/ABRECX.h"

#include "finance/cash/CAIXA.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/CashWindows.h"
#include "platform/BrDate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Register.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QPushButton>
#include <QTime>

namespace finance::cash {

using namespace platform::ui;

// kind_ copies the pointers and not the characters behind them, so a derived class must pass
// string literals or other text that outlives the window.
CashPosting::CashPosting(const Kind& kind)
    : Form(QString::fromUtf8(kind.name), QString::fromUtf8(kind.caption)), kind_(kind)
{
    setEnterMode(EnterMode::EnterAsTab);
    fixedWindow(*this, 5040, 1740);

    QLabel* instruction = boldLabel(QString::fromUtf8(kind.instruction), this, 240, 120, 4560, 480);
    instruction->setObjectName("Label1");
    instruction->setWordWrap(true);
    const QFont bold = instruction->font();

    // Inside this class the plain name Kind means the nested struct, which is why the field's kind
    // is written with its full namespace.
    const FieldRow rows[] = {
        // The closing amount starts as the day balance, which may be negative.
        FieldRow{"A1", QString::fromUtf8(kind.amountCaption),
                 kind.operation == kDebit ? platform::ui::Kind::amount().withSign() : platform::ui::Kind::amount(),
                 {240, 1080, 2055}}
            .byDefault("0,00").limit(64),
    };
    BuildStyle style;
    style.captionFont = bold;
    style.captionGap = 270;
    style.captionHeight = 255;
    fields_.build(*this, this, rows, style);
    A1 = fields_.field<AmountBox>("A1");
    A1->setAlignment(Qt::AlignRight);

    Command28 = commandButton("Command28", QStringLiteral("01- CONFIRMA"), [this] { confirma(); });
    place(Command28, 2640, 1020, 2160, 435);
    chainTabOrder({A1, Command28});

    NN = new QLineEdit(this);
    NN->setObjectName("NN");
    NN->hide();
}

void CashPosting::load()
{
    centerForm();
    fields_.clear();
}

void CashPosting::confirma()
{
    if (const auto invalid = fields_.firstInvalid()) return invalid->say();
    const bool posted = guard([this] {
        const QDate today = platform::today();
        // The time of posting serves as the document text, for example "14:05:09", while type,
        // plan and name are stored empty. The hidden NN receives what append returns.
        NN->setText(append(Entry{.date = platform::formatBrDate(today),
                                 .operation = kind_.operation,
                                 .document = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                                 .type = QString(""),
                                 .amount = storedAmount(A1->text()),
                                 .history = QString::fromUtf8(kind_.history),
                                 .plan = QString(""),
                                 .name = QString("")}));
    });
    if (!posted) return;   // the window stays open with its amount
    close();
    if (auto* book = forms().loaded<CAIXA>()) book->carrega();
}

ABRECX::ABRECX()
    : CashPosting({"ABRECX", "Abre Caixa", "DIGITE O VALOR DE ABERTURA DO CAIXA  E CONFIRME", "VALOR DE ABERTURA:",
                   kCredit, "Abertura de cx - saldo inicial."})
{
}

FECHACX::FECHACX()
    : CashPosting({"FECHACX", "Fecha Caixa", "DIGITE O VALOR DE RETIRADA DO CAIXA  E CONFIRME", "VALOR DE RETIRADA:",
                   kDebit, "Fechamento de cx - retirada."})
{
}

// The balance is filled in before the modal display, so it appears as a proposal that can still be
// overwritten before confirming.
void FECHACX::closeWith(const QString& balance)
{
    FECHACX& f = forms().get<FECHACX>();
    f.A1->setText(balance);
    forms().displayModal(&f, {});
}

} // namespace finance::cash
