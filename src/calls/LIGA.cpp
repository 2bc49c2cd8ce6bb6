#include "calls/LIGA.h"

#include "calls/CallRules.h"
#include "calls/CallStore.h"

#include "platform/BrDate.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "shell/Rotinas.h"
#include "shell/Shared.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTime>

#include <algorithm>

namespace calls {

using namespace platform::db;
using namespace platform::ui;

namespace {

const QString kTitle = QStringLiteral("Vivuvuzodid");

// The entry fields, in tab order; the date stands outside the run that ends on "Grava".
const FieldRow kFields[] = {
    FieldRow{"L2", "02-CLIENTE / EMPRESA", Kind::text(), {1440, 1200, 6375}},
    FieldRow{"L3", "03-CONTATO", Kind::text(), {7920, 1200, 3135}},
    FieldRow{"L4", "05- TELEFONE 1", Kind::text(), {120, 1800, 1695}}.limit(64),
    FieldRow{"L5", "06- TELEFONE 2", Kind::text(), {2400, 1800, 1575}}.named("l5"),
    FieldRow{"L6", "07-CONTATO PARA", Kind::combo(kEmployeeFile, "SALA", "X2"), {4560, 1800, 3255}}.autoComplete(),
    FieldRow{"L7", "08-TIPO DE CONTATO", Kind::combo(kTypesFile, "L2", "A1"), {7920, 1800, 3975}}.autoComplete(),
    FieldRow{"L8", "10-ASSUNTO", Kind::note(), {120, 2400, 6135, 675}},
    FieldRow{"L9", "11-RETORNO", Kind::note(), {6360, 2400, 5535, 675}},
    FieldRow{"L20", "12- E-MAIL", Kind::text(), {120, 3480, 4335}}.named("Text1"),
    FieldRow{"L1", "01-DATA", Kind::date(OnInvalid::Keep), {120, 1200, 1215}}.selecting(true).today(),
    FieldRow{"CODIGO", "", Kind::text(), {}}.keptHidden().named("NN"),
};

// The columns the entry clears (the code, the e-mail and the date apart).
const QStringList kEntry{"L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"};

// Every list of calls the window shows; the date whole.
const std::vector<ListColumn> kCallColumns{
    {"Data", "L1", 1250, ColumnForm::Date, shownDate},
    {"Hora", "L11", 1000},
    {"Empresa", "L2", 3000},
    {"Contato", "L3", 1500},
    {"Fone", "L4", 1500, ColumnForm::Text, phoneMask},
    {"Assunto", "L8", 5000},
    {"PS", "L10", 400},
    {"NR.", "CODIGO", 1000},
};

QString now() { return QTime::currentTime().toString("hh:mm:ss"); }

QString failureText(const QString& reason)
{
    return QStringLiteral("Operação não foi realizada. Ocorreu o seguinte erro:\n(") + reason
        + QStringLiteral(")\nComunique o departamento de programação!!!");
}

const FailureNotice kNotice{[](const DbError& e) { return failureText(e.reason()); }, Icon::Critical};

// A notice of the call log: OK, no icon, the system's title.
void say(const QString& text) { dialogs().message(text); }

QPushButton* smallButton(Form& form, QWidget* parent, const QString& name, const QString& tip, const QIcon& icon,
                         int left, int top, std::function<void()> fn)
{
    auto* b = form.commandButton(name, QString(), std::move(fn));
    b->setParent(parent);
    b->setToolTip(tip);
    b->setIcon(icon);
    b->setStyleSheet("background: white;");
    place(b, left, top, 375, 315);
    return b;
}

// Typing while the list is open goes on in the box (and its completion), as it would in a
// list that stayed closed: the list's own type-ahead would only pick, never take new text.
// Enter picks the entry the user pointed at in the list; with none pointed at, the list closes
// and Enter moves on, leaving the box as it was (the list opened by itself proposes nothing).
// Tab closes the list, takes the entry pointed at, if any, and moves on as in any box.
class TypingClosesList : public QObject {
public:
    explicit TypingClosesList(QComboBox* box) : QObject(box), box_(box) {}
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const QModelIndex pointed = box_->view()->currentIndex();
            box_->hidePopup();
            if (pointed.isValid()) box_->setCurrentIndex(pointed.row());
            QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QApplication::sendEvent(box_, &copy);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && box_->view()->currentIndex().isValid()) return false;
        const QString t = key->text();
        if (!enter && (t.isEmpty() || !t.front().isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))))
            return false;
        box_->hidePopup();
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), t);
        // Enter goes to the box, whose own Enter rule moves on; a character too, so that the
        // box's completion picks the entry it begins ("B" is "Bruno").
        QApplication::sendEvent(box_, &copy);
        return true;
    }
private:
    QComboBox* box_;
};

} // namespace

void LIGA::dropDownOnEntry(ComboField* box)
{
    box->view()->installEventFilter(new TypingClosesList(box));
    onEnter(box, [box] {
        box->showPopup();
        // The list shows the entry the box holds, or none: nothing is picked for the user.
        const int shown = box->findText(box->currentText(), Qt::MatchFixedString);
        box->view()->clearSelection();
        box->view()->setCurrentIndex(shown < 0 ? QModelIndex() : box->model()->index(shown, box->modelColumn()));
    });
}

void LIGA::failure(const QString& reason)
{
    Pointer::restore();
    dialogs().message(failureText(reason), Buttons::Ok, Icon::Critical, kTitle);
}

bool LIGA::run(const std::function<void()>& action) { return guard(action, kNotice); }

LIGA::LIGA() : Form("LIGA", QStringLiteral("Contato"))
{
    setEnterMode(EnterMode::EnterAsTab);
    setSelectOnEntry(false);   // only the date selects its text on entry
    QStyle* look = style();
    const auto icon = [look](QStyle::StandardPixmap p) { return look->standardIcon(p); };
    chrome_ = buildChrome(*this, {
        .client = {12000, 9200},
        .commands = {
            {"SSCommand1", "mnuGrava", "Grava", icon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
            {"SSCommand2", "mnuNovo", "Novo", icon(QStyle::SP_FileIcon), "Novo", [this] { limpa(); }},
            {"SSCommand4", "mnuAltera", "Altera", icon(QStyle::SP_DialogApplyButton), "Altera", [this] { altera(); }},
            {"Command2", "mnuRetorno", "Retorno", icon(QStyle::SP_DialogYesButton), "Retorno", [this] { retorno(); }},
            {"SSCommand5", "mnuApaga", "Apaga", icon(QStyle::SP_TrashIcon), "Apaga", [this] { apaga(); }},
            {"SSCommand6", "mnuTodas", "Todas", icon(QStyle::SP_FileDialogListView), "Todas", [this] { todas(); }},
            {"Command3", "mnuBusca", "Busca", icon(QStyle::SP_FileDialogContentsView), "Busca",
             [] { shell::openWindow("BusLiga"); }},
            {"Command1", "mnuConfigura", "Configura", icon(QStyle::SP_FileDialogDetailedView), "Configura",
             [] { shell::openWindow("ConfLiga"); }},
            {"SSCommand8", "mnuVolta", "Volta", icon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
        },
        .buttons = {0, 0, 735, 735, 720, QSize(32, 32)},
        .whiteButtons = true,
        .tabs = {},
        .tabsPlace = {},
        .tabFontFamily = {},
        .list = ListSpec{"Grid1", 0, {120, 4080, 11775, 4695}, kCallColumns},
    });
    QWidget* body = chrome_.body;

    record_.build(*this, body, kFields);
    L6 = record_.field<ComboField>("L6");
    L7 = record_.field<ComboField>("L7");
    NN = record_.field<TextField>("CODIGO");

    auto* total = new QLabel(QStringLiteral("04-TOTAL"), body);
    total->setFont(BuildStyle::defaultCaptionFont());
    place(total, 11160, 975, 735, 225);
    count_ = new TextField("L10", body);
    count_->setEnabled(false);
    count_->setFocusPolicy(Qt::NoFocus);
    place(count_, 11160, 1200, 735, 315);

    const QIcon lookUp = icon(QStyle::SP_FileDialogContentsView);
    const QString tip = QStringLiteral("Busca dados pelo registro ao lado.");
    QPushButton* byPhone1 = smallButton(*this, body, "Command4", tip, lookUp, 1920, 1800, [this] { buscaFone("L4"); });
    QPushButton* byPhone2 = smallButton(*this, body, "Command5", tip, lookUp, 4080, 1800, [this] { buscaFone("L5"); });
    QPushButton* mail = smallButton(*this, body, "Command6", QStringLiteral("Abre E-mail Live"),
                                    icon(QStyle::SP_MessageBoxInformation), 4560, 3480, [this] { email(); });

    ListView* grid = chrome_.list;
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSizeF(8.25);
    grid->setFont(gridFont);
    QPalette empty = grid->palette();   // below the rows
    empty.setColor(QPalette::Base, vbColor(0xFFC0C0));
    grid->setPalette(empty);
    grid->fitColumns();   // every column in view; a cut text shows whole in its tooltip
    shell::ColourRowByDate(*chrome_.listRows);
    connect(grid, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { carrega(r); }); });
    auto* hint = new QLabel(
        QStringLiteral("PARA CONSULTAR UM REGISTRO DE UM DUPLO CLIQUE SOBRE O REGISTRO ACIMA"), body);
    hint->setFont(BuildStyle::defaultCaptionFont());
    hint->setObjectName("Label11");
    place(hint, 120, 8880, 11775, 225);

    // Enter through the entry fields ends on "Grava"; the date, the list, the other commands
    // and the small buttons follow.
    QList<QWidget*> order = record_.tabOrder();
    QWidget* date = record_.field("L1");
    order.removeAll(date);
    const auto& b = chrome_.buttons;
    order << b[0] << b[1] << date << grid;
    for (int i = 2; i < b.size(); ++i) order << b[i];
    order << byPhone1 << byPhone2 << mail;
    chainTabOrder(order);

    dropDownOnEntry(L6);
    dropDownOnEntry(L7);
    onLeave(record_.field("L2"), [this] { empresa(); });
}

void LIGA::load()
{
    run([this] {
        centerForm();
        record_.clear();
        listPending();
        record_.fillLists();
        // After the employees, the agency's departments ("LIGAÇÃO PARA", which ships filled):
        // a new agency that has registered nobody yet still has whom to address a call to.
        QStringList names = L6->items();
        for (const QString& entry : listEntries(kCallForFile))
            if (!entry.isEmpty() && !names.contains(entry, Qt::CaseInsensitive)) names << entry;
        L6->setItems(names);
    });
}

void LIGA::listPending() { listCalls([] { return pendingCalls(); }, true); }

void LIGA::listCalls(const std::function<Rows()>& read, bool count)
{
    Rows calls;
    if (count) count_->setText("0");
    // A list that cannot be read shows no call.
    run([&] { calls = read(); });
    showCalls(calls);
    if (count) count_->setText(QString::number(calls.size()));
}

// Each call stands as if put in right under the titles as it was read: the last one read on
// top, the colours alternating from the bottom row up.
void LIGA::showCalls(Rows calls)
{
    std::reverse(calls.begin(), calls.end());
    chrome_.listRows->setRows(std::move(calls));
}

void LIGA::clearEntry()
{
    for (const QString& c : kEntry) record_.setValue(c, QString());
}

void LIGA::limpa()
{
    record_.setValue("L20", QString());
    record_.setValue("L1", platform::formatBrDate(platform::today()));
    listPending();
    clearEntry();
    NN->clear();
    record_.field("L2")->setFocus();
}

void LIGA::LIMPAX()
{
    record_.setValue("L1", platform::formatBrDate(platform::today()));
    clearEntry();
}

void LIGA::mostra(const Row& call)
{
    Row shown = call;
    shown.set("L1", shownDate(call.text("L1")));
    record_.load(shown);
}

void LIGA::carrega(int row)
{
    if (row < 0 || row >= chrome_.listRows->rowCount()) return;
    LIMPAX();
    const QString code = chrome_.listRows->text(row, "CODIGO");
    NN->setText(code);
    run([&] {
        if (const auto call = callByCode(code)) mostra(*call);
    });
}

std::optional<Row> LIGA::typedCall(const QString& state)
{
    Row call = record_.values();
    const auto date = storedDate(call.text("L1"));
    if (!date) return std::nullopt;
    call.set("L1", *date);
    call.set("L10", state);
    call.set("L11", now());
    return call;
}

void LIGA::dateFailure()
{
    failure(QStringLiteral("A data do campo 01-DATA não é uma data completa e válida."));
}

void LIGA::grava()
{
    if (record_.value("L2").isEmpty()) {
        say(QStringLiteral("O campo Cliente / Empresa, não pode ficar em branco[Verifique]."));
        record_.field("L2")->setFocus();
        return;
    }
    if (L6->currentText().isEmpty()) {
        say(QStringLiteral("O campo Contato para, não pode ficar em branco[Verifique]."));
        L6->setFocus();
        return;
    }
    bool saved = false;
    run([&] {
        QString code;
        switch (addCall(NN->text(), typedCall("A"), code)) {
        case CallWrite::AlreadyStored: return say(QStringLiteral("Este contato já foi incluida, [Verifique]."));
        case CallWrite::InvalidDate: return dateFailure();
        default: break;
        }
        NN->setText(code);
        saved = true;
        say(platform::texts::inserted);
    });
    if (saved) limpa();
}

void LIGA::altera()
{
    if (record_.value("L2").isEmpty()) {
        say(QStringLiteral("O campo Empresa, não pode ficar em branco[Verifique]."));
        record_.field("L2")->setFocus();
        return;
    }
    run([&] {
        const CallWrite done = alterCall(NN->text(), typedCall("A"), record_.value("L2"), record_.value("L4"),
                                         record_.value("L5"));
        if (done == CallWrite::InvalidDate) dateFailure();
        if (done == CallWrite::Done) say(platform::texts::changed);
    });
}

void LIGA::retorno()
{
    if (record_.value("L9").isEmpty()) {
        say(QStringLiteral("O campo Retorno, não pode ficar em branco[Verifique]."));
        record_.field("L9")->setFocus();
        return;
    }
    bool answered = false;
    run([&] {
        auto call = typedCall("OK");
        if (call) call->remove("L20");   // the stored address stays, whatever the field shows
        const CallWrite done = answerCall(NN->text(), call);
        if (done == CallWrite::InvalidDate) dateFailure();
        if (done != CallWrite::Done) return;
        answered = true;
        say(QStringLiteral("Retorno registrado."));
    });
    if (answered) limpa();
}

void LIGA::apaga()
{
    if (NN->text().isEmpty()) {
        say(QStringLiteral("Ligação não localizada[Verifique]."));
        return;
    }
    if (!dialogs().ask(QStringLiteral("Deseja realmente apagar este registro?"))) return;
    bool deleted = false;
    run([&] {
        deleted = deleteCall(NN->text());
        if (deleted) say(platform::texts::erased);
    });
    if (deleted) limpa();
}

void LIGA::todas()
{
    record_.setValue("L1", platform::formatBrDate(platform::today()));
    listCalls([] { return allCalls(); }, true);
    clearEntry();
    NN->clear();
    record_.field("L2")->setFocus();
}

void LIGA::empresa()
{
    const QString company = record_.value("L2");
    if (company.isEmpty()) return;
    run([&] {
        if (const auto entry = directoryEntry(company)) {
            record_.setValue("L4", entry->text("L4"));
            record_.setValue("L5", entry->text("L5"));
        }
        const auto day = storedDate(record_.value("L1"));
        if (!day) {
            showCalls({});
            return dateFailure();
        }
        // The list already showing these calls is left as it is, under the click that left the box.
        showCalls(companyCallsOfDay(QDate::fromString(*day, Qt::ISODate), company));
    });
}

void LIGA::buscaFone(const QString& column)
{
    run([&] {
        if (const auto call = callByPhone(column, record_.value(column))) mostra(*call);
    });
}

void LIGA::email()
{
    const QString address = record_.value("L20");
    if (address.isEmpty()) {
        say(QStringLiteral("Digite o e-mail."));
        record_.field("L20")->setFocus();
        return;
    }
    if (!desktop().openUrl(mailtoAddress(address)))
        say(QStringLiteral("Não foi possível abrir o programa de e-mail. Verifique se há um programa de "
                           "e-mail instalado e configurado neste computador."));
}

void LIGA::typeIncluded(const QString& entry)
{
    const QString typed = L7->currentText();
    L7->addItem(entry);
    L7->setEditText(typed);
}

void LIGA::listChanged(const QString& fileName, const QStringList& entries)
{
    ComboField* box = fileName.compare(kCallForFile, Qt::CaseInsensitive) == 0 ? L6 : L7;
    const QString typed = box->currentText();
    box->setItems(entries);
    box->setEditText(typed);
}

} // namespace calls
