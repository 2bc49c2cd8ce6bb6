/*
 * Offers eight reports in a drop-down list and opens the chosen one in a modal window. Enter
 * reaches abre() by two routes: the key handler of the closed box and the event filter on the open
 * list. abre() picks the window by the item's position and makes the title from its text, and the
 * report window later finds its variant by that title.
 */
#include "finance/settled/Impecon.h"

#include "finance/accounts/Contas.h"
#include "finance/accounts/Pictures.h"
#include "finance/cash/CashWindows.h"
#include "finance/settled/IMPECON2.h"
#include "finance/settled/IMPECON3.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "platform/Texts.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace finance::settled {

using namespace platform::ui;
namespace pictures = accounts::pictures;

// The order counts: abre() sends positions 0 to 3 to IMPECON2 and 4 to 7 to IMPECON3. Each item
// also ends in a full stop, which abre() cuts off.
const QStringList& reportItems()
{
    static const QStringList items{
        "CONTAS A PAGAR.", "CONTAS PAGAS.", "CONTAS A RECEBER.", "CONTAS RECEBIDAS.",
        "CONTAS A PAGAR POR PLANO DE CONTAS.", "CONTAS A RECEBER POR PLANO DE CONTAS.",
        "CONTAS RECEBIDAS POR PLANO DE CONTAS.", "CONTAS PAGAS POR PLANO DE CONTAS."};
    return items;
}

Impecon::Impecon() : Form("Impecon", QStringLiteral("Impressão"))
{
    setWindowIcon(pictures::banknotes());
    setEnterMode(EnterMode::None);
    cash::fixedWindow(*this, 6270, 3195);
    bigTitle(this, QStringLiteral("Impressão"));
    QToolButton* SSCommand5 = pictures::pictureButton(*this, "SSCommand5", QStringLiteral("&Volta"), pictures::door(),
                                                      5400, 120, [this] { volta(); });

    pictures::frame(this, 120, 1080, 6030, 1215);
    auto* prompt = new QLabel(QStringLiteral("Selecione a opção de impressão e tecle [ENTER]:"), this);
    prompt->setObjectName("Label2");
    prompt->setTextFormat(Qt::PlainText);
    prompt->setFont(QFont(QStringLiteral("Arial"), 8));
    place(prompt, 240, 1200, 5775, 285);
    Combo1 = new ComboField("Combo1", this, false);
    Combo1->setFocusPolicy(Qt::StrongFocus);
    place(Combo1, 240, 1560, 5775, 315);
    track(Combo1);
    pictures::caption(this, platform::texts::printerReady, 120, 2400)->setObjectName("Label2_2");

    chainTabOrder({Combo1, SSCommand5});
    // Once entered the list stays light yellow while the window is open, and drops open.
    setFocusColours(Combo1, false);
    onEnter(Combo1, [this] {
        setBackColor(Combo1, vbColor(kFocusYellow));
        // Opening waits for the next turn of the event loop, after the focus change is done; by
        // then the focus may have moved on, so it is tested again.
        QTimer::singleShot(0, Combo1, [c = Combo1] {
            if (c->hasFocus()) c->showPopup();
        });
    });
    onKeyDown(Combo1, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        abre();
        return true;
    });
    // Enter on an item of the open list chooses it and then opens the report, as on the closed list.
    list_ = Combo1->view();
    // While the list is open its view gets the keys, so the handler on Combo1 does not see them.
    list_->installEventFilter(this);
}

void Impecon::load()
{
    centerForm();
    Combo1->addItems(reportItems());
    // Undoes the selection that filling an empty combo box makes, so Enter without a choice opens
    // no report.
    Combo1->setCurrentIndex(-1);
}

bool Impecon::event(QEvent* e)
{
    const bool done = Form::event(e);
    if (e->type() == QEvent::WindowActivate) {
        Pointer::restore();
        Combo1->setFocus();
    }
    return done;
}

bool Impecon::eventFilter(QObject* watched, QEvent* e)
{
    // The key is not consumed: it goes on to the list, which takes its choice, and abre() runs
    // afterwards. Called at once, it would read the text from before the choice.
    if (watched == list_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            QTimer::singleShot(0, this, [this] { abre(); });   // once the list has closed on its choice
    }
    return Form::eventFilter(watched, e);
}

void Impecon::abre()
{
    // Runs before the text is looked up, so Enter moves the focus on even when no report is
    // chosen.
    focusNext();
    const qsizetype i = reportItems().indexOf(Combo1->currentText());
    if (i < 0) return;
    // Item 0, "CONTAS A PAGAR.", becomes "RELATÓRIO DE CONTAS A PAGAR" once chop(1) has dropped
    // the full stop.
    QString title = QStringLiteral("RELATÓRIO DE ") + reportItems().at(i);
    title.chop(1);
    AccountReportWindow* report = nullptr;
    if (i < 4) report = &forms().get<IMPECON2>();
    else report = &forms().get<IMPECON3>();
    report->setTitle(title);
    forms().displayModal(report, {});
}

void Impecon::volta()
{
    close();
    // When the accounts window is not loaded the pointer is null and this window simply closes.
    if (auto* entry = forms().loaded<Contas>()) {
        entry->comeBack();
    }
}

} // namespace finance::settled
