#include "sales/PROPOSTA.h"
#include "shell/AgencyStore.h"

#include "platform/BrDate.h"
#include "platform/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRoutines.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RegisterChrome.h"
#include "sales/Proposals.h"
#include "sales/Rules.h"
#include "shell/Shared.h"
#include "platform/Clock.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace sales {

using namespace platform::db;
using namespace platform::ui;
using namespace platform::ui::rows;
namespace texts = platform::texts;

namespace {

const QString kClosedDeal = QStringLiteral("NEGÓCIO CONCRETIZADO");
const QString kTitle = QStringLiteral("Proposta");
const QString kChangeTitle = QStringLiteral("Alteração de Proposta");
const QString kDeleteTitle = QStringLiteral("Exclusão de Proposta");
const QString kNotStored = QStringLiteral("Este registro não existe. [verifique]");
const QString kTaken = QStringLiteral("Esse registro já existe. [verifique]");

// The field kinds of the window. No field filters keys; the columns hold at most 255
// characters, the amounts 64. The proposal's dates are the user's (a birth date, a deposit's,
// a payment's): an empty box stays empty and a wrong date is refused by name, never replaced
// by today's.
FieldRow cpf(const char* column, const char* caption, At at)
{
    return masked(column, caption, "###.###.###-##", at);
}
// Prices show "#,##0.00" and are selected on entry; the deposit and the closing amounts show
// a negative amount between parentheses.
FieldRow price(const char* column, const char* caption, At at)
{
    return amount(column, caption, Kind::amount(false).anyKey(), at).selecting(true);
}
FieldRow signedAmount(const char* column, const char* caption, At at)
{
    return amount(column, caption, Kind::amount(false).anyKey().negativeInParentheses(), at);
}
// A commission's percentage: any key is taken, and what was typed is read with up to four
// decimals (refused at the save by its own name when it is no such number or is negative).
FieldRow percentage(const char* column, const char* caption, At at)
{
    return field(column, caption, Kind::amount(false).anyKey().rate(), at).limit(255);
}

// Tab 1: the proposal and its buyers.
const FieldRow kBuyers[] = {
    combo("P1", "NR.PROP.:", Kind::combo(), {X(120), Y(720), W(1095)}).limit(255).selecting(true).autoComplete(),
    combo("P2", "NR.REF.:", Kind::combo(), {X(1320), Y(720), W(1095)}).limit(255),
    combo("P3", "APELIDO:", Kind::combo(), {X(2520), Y(720), W(3375)}).limit(255).autoComplete(),
    combo("P4", "OPERAÇÃO:", Kind::combo({"SOMENTE PROPOSTA", "NEGÓCIO CONCRETIZADO"}), {X(6000), Y(720), W(3135)})
        .limit(255)
        .autoComplete(),
    date("P5", "DATA:", OnInvalid::Refuse, {X(9240), Y(720), W(1215)}),
    text("P6", "PROPONENTE:", {X(120), Y(1500), W(5535)}),
    cpf("P7", "CPF:", {X(5760), Y(1500), W(1695)}),
    text("P8", "RG/CNPJ:", {X(7560), Y(1500), W(2055)}),
    text("P9", "ESTADO CÍVIL:", {X(9720), Y(1500), W(2055)}),
    text("P10", "PROFISSÃO:", {X(120), Y(2100), W(2535)}),
    text("P11", "NACIONALIDADE:", {X(2760), Y(2100), W(2055)}),
    text("P12", "TELEFONE COMERCIAL:", {X(4920), Y(2100), W(2175)}),
    text("P13", "TELEFONE RESIDÊNCIAL:", {X(7200), Y(2100), W(2175)}),
    text("P14", "TELEFONE CELULAR:", {X(9480), Y(2100), W(2295)}),
    date("P15", "DATA NASC.:", OnInvalid::Refuse, {X(120), Y(2700), W(1215)}),
    text("P16", "ENDEREÇO:", {X(1680), Y(2700), W(6135)}),
    text("P17", "REGIME DE CASAMENTO:", {X(7920), Y(2700), W(3855)}),
    text("P18", "PROPONENTE / ESPOSA:", {X(120), Y(3420), W(5535)}),
    cpf("P19", "CPF:", {X(5760), Y(3420), W(1695)}),
    text("P20", "RG/CNPJ:", {X(7560), Y(3420), W(2055)}),
    text("P21", "ESTADO CÍVIL:", {X(9720), Y(3420), W(2055)}),
    text("P22", "PROFISSÃO:", {X(120), Y(4020), W(2535)}),
    text("P23", "NACIONALIDADE:", {X(2760), Y(4020), W(2055)}),
    text("P24", "TELEFONE COMERCIAL:", {X(4920), Y(4020), W(2175)}),
    text("P25", "TELEFONE RESIDÊNCIAL:", {X(7200), Y(4020), W(2175)}),
    text("P26", "TELEFONE CELULAR:", {X(9480), Y(4020), W(2295)}),
    date("P27", "DATA NASC.:", OnInvalid::Refuse, {X(120), Y(4620), W(1215)}),
    text("P28", "ENDEREÇO:", {X(1680), Y(4620), W(6135)}),
    text("P29", "REGIME DE CASAMENTO:", {X(7920), Y(4620), W(3855)}),
    note("P30", "OBSERVAÇÃO:", {X(120), Y(5280), W(11655), H(2115)}).limit(255),
    // The place-and-date line of the last save.
    FieldRow{"DATA", "", Kind::text(), {}}.keptHidden().named("data2"),
};

// Tab 2: the property and the conditions.
const FieldRow kProperty[] = {
    text("P31", "ENDEREÇO DO IMÓVEL:", {X(120), Y(720), W(5535)}),
    text("P32", "BAIRRO:", {X(5760), Y(720), W(2775)}),
    text("P33", "CIDADE / U.F.:", {X(8640), Y(720), W(3135)}),
    text("P34", "LOTE:", {X(120), Y(1320), W(1095)}),
    text("P35", "QUADRA:", {X(1320), Y(1320), W(1095)}),
    text("P36", "MEDIDAS:", {X(2520), Y(1320), W(2175)}),
    text("P37", "M2:", {X(4800), Y(1320), W(1095)}),
    text("P38", "ANOS PGTO./TOTAL:", {X(6000), Y(1320), W(1935)}),
    text("P39", "NÚMERO DA MATRÍCULA:", {X(8040), Y(1320), W(3735)}),
    price("P40", "VLR.VENDA:", {X(120), Y(2100), W(1455)}),
    price("P41", "VLR.TOTAL:", {X(1680), Y(2100), W(1455)}),
    price("P42", "VLR.SALDO:", {X(3240), Y(2100), W(1455)}),
    price("P43", "VLR.POUP.:", {X(4800), Y(2100), W(1455)}),
    price("P44", "VLR.RENDA:", {X(6360), Y(2100), W(1455)}),
    text("P45", "ENTREGA DO IMÓVEL ATÉ DIA:", {X(7920), Y(2100), W(2055)}),
    text("P46", "ASS. ESCRITURA ATÉ DIA:", {X(10080), Y(2100), W(1695)}),
    signedAmount("P47", "VLR.DO SINAL:", {X(120), Y(2880), W(1815)}).selecting(true),
    text("P48", "", {X(2040), Y(2880), W(9735)}),
    text("P49", "CHEQUE NR:", {X(120), Y(3480), W(2055)}),
    text("P50", "BANCO:", {X(2280), Y(3480), W(3495)}),
    text("P51", "EMITENTE:", {X(5880), Y(3480), W(4335)}),
    date("P52", "DATA DEP.:", OnInvalid::Refuse, {X(10320), Y(3480), W(1215)}),
    note("P53", "CONDIÇÕES DA VENDA:", {X(120), Y(4260), W(11655), H(3135)}),
};

// Tab 3: the owners and the closing.
const FieldRow kOwners[] = {
    text("P54", "PROPRIETÁRIO:", {X(120), Y(720), W(5535)}),
    cpf("P55", "CPF:", {X(5760), Y(720), W(1695)}),
    text("P56", "CNPJ / RG:", {X(7560), Y(720), W(2055)}),
    text("P57", "ESTADO CÍVIL:", {X(9720), Y(720), W(2055)}),
    text("P58", "PROFISSÃO:", {X(120), Y(1320), W(3495)}),
    text("P59", "NACIONALIDADE:", {X(3720), Y(1320), W(2655)}),
    text("P60", "PROPRIETÁRIO:", {X(120), Y(1920), W(5535)}),
    cpf("P61", "CPF:", {X(5760), Y(1920), W(1695)}),
    text("P62", "CNPJ / RG:", {X(7560), Y(1920), W(2055)}),
    text("P63", "ESTADO CÍVIL:", {X(9720), Y(1920), W(2055)}),
    text("P64", "PROFISSÃO:", {X(120), Y(2520), W(3495)}),
    text("P65", "NACIONALIDADE:", {X(3720), Y(2520), W(2655)}),
    text("P66", "ENDEREÇO:", {X(120), Y(3120), W(5535)}),
    text("P67", "BAIRRO:", {X(5760), Y(3120), W(2775)}),
    text("P68", "CIDADE / U.F.:", {X(8640), Y(3120), W(3135)}),
    signedAmount("P69", "VLR.DO NEGÓCIO:", {X(120), Y(4260), W(1815)}),
    percentage("P70", "P/ IMOBILIÁRIA:", {X(2040), Y(4260), W(735)}),
    signedAmount("P71", "VLR. COMISSÃO:", {X(3360), Y(4260), W(1815)}),
    combo("P72", "CORRETOR:", Kind::combo("SALA.Mdb", "SALA", "X2"), {X(120), Y(4860), W(2655)}).limit(255).autoComplete(),
    percentage("P73", "P/ CORRETOR:", {X(2880), Y(4860), W(735)}),
    signedAmount("P74", "VLR. COMISSÃO:", {X(4200), Y(4860), W(1815)}),
    date("P75", "P/ DATA:", OnInvalid::Refuse, {X(6180), Y(4860), W(1215)}),
    combo("P76", "ANGARIADOR:", Kind::combo("SALA.Mdb", "SALA", "X2"), {X(120), Y(5460), W(2655)}).limit(255).autoComplete(),
    percentage("P77", "P/ ANGARIADOR:", {X(2880), Y(5460), W(735)}),
    signedAmount("P78", "VLR. COMISSÃO:", {X(4200), Y(5460), W(1815)}),
    date("P79", "P/ DATA:", OnInvalid::Refuse, {X(6180), Y(5460), W(1215)}),
    // The net value may be negative (commissions above the agency's): shown in parentheses.
    amount("P80", "VLR. LÍQUIDO:", Kind::amount(false).anyKey().negativeInParentheses().withSign(),
           {X(120), Y(6060), W(1815)}),
    date("P81", "P/ DATA:", OnInvalid::Refuse, {X(2040), Y(6060), W(1215)}),
    note("P82", "OBSERVAÇÕES:", {X(7800), Y(4260), W(3975), H(2835)}).limit(255).enter(EnterMode::EnterAsTab),
};

// The agency record and the proposal texts as the window read them at its load; every saved
// proposal carries a copy of them.
const FieldRow kCopy[] = {
    FieldRow{"NOME", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"FONE", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"FAX", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"RUA", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"CIDADE", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"UF", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"CRECI", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"a1", "", Kind::note(), {}}.keptHidden().named("A1"),
    FieldRow{"a2", "", Kind::note(), {}}.keptHidden().named("A2"),
    FieldRow{"a3", "", Kind::note(), {}}.keptHidden().named("A3"),
    FieldRow{"a4", "", Kind::note(), {}}.keptHidden().named("A4"),
    FieldRow{"a5", "", Kind::note(), {}}.keptHidden().named("A5"),
};

// The calendar buttons: button, field, title, and where the calendar stands on the screen.
struct CalendarButton {
    const char* name;
    const char* field;
    const char* title;
    int top, left;   // twips of the screen
};
const CalendarButton kCalendars[] = {
    {"Command2", "P5", "Data", 2480, 9430},
    {"Command3", "P15", "Data de Nascimento", 4600, 200},
    {"Command1", "P27", "Data de Nascimento", 6400, 200},
    {"Command4", "P75", "Data", 5320, 7320},
    {"Command5", "P79", "Data", 5920, 7320},
};

Row merged(const Row& a, const Row& b)
{
    QStringList names = a.names();
    std::vector<Value> values = a.values();
    names << b.names();
    values.insert(values.end(), b.values().begin(), b.values().end());
    return Row(names, values);
}

QFrame* rule(QWidget* page, int top)
{
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    RegisterChrome::placeOnTab(line, {60, top, 11775, 30});
    return line;
}

QLabel* label(QWidget* page, const QString& text, int left, int top, bool bold = false)
{
    auto* l = new QLabel(text, page);
    l->setTextFormat(Qt::PlainText);
    QFont f("Arial");
    f.setPointSizeF(bold ? 8.25 : 6.75);
    f.setBold(bold);
    l->setFont(f);
    l->adjustSize();
    l->move(twips(left), twips(top - kTabStrip));
    return l;
}

} // namespace

PROPOSTA::PROPOSTA() : Form("PROPOSTA", kTitle)
{
    setEnterMode(EnterMode::EnterAsTab);
    // Only the fields that say so select their text on entry.
    setSelectOnEntry(false);
    QStyle* look = style();
    chrome_ = buildChrome(*this, {
        .client = {12045, 8475},
        .commands = {
            {"SSCommand1", "dfd", "Inclui    ", look->standardIcon(QStyle::SP_DialogSaveButton), "Inclui", [this] { inclui(); }},
            {"SSCommand2", "ret", "Limpa    ", look->standardIcon(QStyle::SP_DialogResetButton), "Limpa", [this] { limpa(); }},
            {"SSCommand4", "gh", "Altera  ", look->standardIcon(QStyle::SP_DialogApplyButton), "Altera", [this] { altera(); }},
            {"SSCommand5", "hjhgg", "Apaga", look->standardIcon(QStyle::SP_TrashIcon), "Apaga", [this] { apaga(); }},
            {"SSCommand6", "rtret", "Busca", look->standardIcon(QStyle::SP_FileDialogContentsView), "Busca", [this] { busca(); }},
            {"Command6", "sdf", "Configura", look->standardIcon(QStyle::SP_FileDialogDetailedView), "Configura", [this] { configura(); }},
            {"SSCommand7", "hjh", "Impressão", look->standardIcon(QStyle::SP_FileIcon), "Impressão", [this] { impressao(); }},
            {"SSCommand8", "sdfds", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { volta(); }},
        },
        .buttons = {0, 0, 735, 735, 735, QSize(30, 30)},
        .tabs = {"01- DADOS DO COMPRADOR", "02- DADOS DO IMÓ&VEL E CONDIÇÕES", "03- DADOS DO &PROPRIETÁRIO(S)"},
        .tabsPlace = {60, 780, 11925, 7635},
    });
    SSTab1 = chrome_.tabs;
    BuildStyle style = RegisterChrome::fieldStyle();
    style.textColour = 0x800000;
    record_.build(*this, chrome_.pages[0], kBuyers, style);
    record_.build(*this, chrome_.pages[1], kProperty, style);
    record_.build(*this, chrome_.pages[2], kOwners, style);
    copy_.build(*this, chrome_.body, kCopy);
    P1 = record_.field<ComboField>("P1");
    P2 = record_.field<ComboField>("P2");
    P3 = record_.field<ComboField>("P3");
    P4 = record_.field<ComboField>("P4");

    rule(chrome_.pages[0], 1140);
    rule(chrome_.pages[1], 1740);
    rule(chrome_.pages[1], 2520);
    rule(chrome_.pages[1], 3900);
    rule(chrome_.pages[2], 3540);
    label(chrome_.pages[2], "FECHAMENTO:", 120, 3660, true);
    for (const char* percent : {"P70", "P73", "P77"}) {
        const QRect g = record_.field(percent)->geometry();
        auto* l = new QLabel("% ", chrome_.pages[2]);
        l->setGeometry(g.right() + 3, g.top(), 20, g.height());
    }
    buildCalendarButtons();

    // After the fields: the commands, the tabs, the calendar buttons, "Configura" last.
    QList<QWidget*> order = record_.tabOrder();
    for (QPushButton* b : chrome_.buttons)
        if (b->objectName() != "Command6") order << b;
    order << SSTab1;
    for (const auto& c : kCalendars) order << findChild<QPushButton*>(c.name);
    order << findChild<QPushButton*>("Command6");
    chainTabOrder(order);

    wireRules();
}

void PROPOSTA::buildCalendarButtons()
{
    for (const CalendarButton& c : kCalendars)
        record_.calendarButton(*this, c.name, c.field, QString::fromUtf8(c.title), {c.left, c.top},
                               style()->standardIcon(QStyle::SP_ArrowDown));
}

void PROPOSTA::wireRules()
{
    // The opener left the hourglass; the first field puts the arrow back.
    onEnter(P1, [] { Pointer::restore(); });
    onLeave(P1, [this] { loadByNumber(); });

    // The property by its code while it is typed: completed from the list, then looked up
    // with the text the key leaves before it is inserted.
    onKey(P2, [this](QChar& ch) {
        const ushort code = ch.unicode();
        if (code != 8 && code != 13 && code != 27) AutoComplete(*P2, ch);
        lookUpCode(P2->currentText());
    });
    onKeyDown(P2, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) lookUpCode(P2->currentText());
        return false;   // Enter then moves on as everywhere
    });
    onLeave(P2, [this] {
        P2->setEditText(formatNumber(P2->currentText()));
        const QString code = P2->currentText();
        guard([&] {
            if (const auto row = propertyByCode(code)) setValue("P3", row->text("Q4"));
        });
    });
    onLeave(P3, [this] {
        const QString nickname = P3->currentText();
        guard([&] {
            if (const auto row = propertyByNickname(nickname)) fillFromProperty(*row, true);
        });
    });
    // A code or a nickname picked from its list fills the property's data at once, as typing it does.
    connect(P2, &QComboBox::textActivated, this, [this](const QString& code) { lookUpCode(code); });
    connect(P3, &QComboBox::textActivated, this, [this](const QString& nickname) {
        guard([&] {
            if (const auto row = propertyByNickname(nickname)) fillFromProperty(*row, true);
        });
    });

    // The commissions and the net value, each worked out from what its boxes show whenever one
    // of them changes (Binding::formula); a commission typed over stands for what follows from
    // it until its own amount or percentage changes.
    const auto byCommission = [](const QStringList& in) { return commission(in[0], in[1]); };
    record_.formula("P71", {"P69", "P70"}, byCommission);
    record_.formula("P74", {"P71", "P73"}, byCommission);
    record_.formula("P78", {"P71", "P77"}, byCommission);
    record_.formula("P80", {"P71", "P74", "P78"}, [](const QStringList& in) { return netValue(in[0], in[1], in[2]); });
    onLeave(field("P47"), [this] {
        if (const auto words = depositInWords(value("P47"))) setValue("P48", *words);
    });

    cpfLeft("P7", true);
    cpfLeft("P19", true);
    cpfLeft("P55", false);
    cpfLeft("P61", false);

    onLeave(field("P30"), [this] { pageJump(1, "P31"); });
    onLeave(field("P53"), [this] { pageJump(2, "P54"); });
}

void PROPOSTA::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Whoever opened the window with the hourglass, it is on screen now.
    Pointer::restore();
}

QWidget* PROPOSTA::field(const QString& column) const
{
    if (QWidget* w = record_.field(column)) return w;
    return copy_.field(column);
}

QString PROPOSTA::value(const QString& column) const
{
    return record_.field(column) ? record_.value(column) : copy_.value(column);
}

void PROPOSTA::setValue(const QString& column, const QString& value)
{
    if (record_.field(column)) record_.setValue(column, value);
    else copy_.setValue(column, value);
}

QString PROPOSTA::number() const
{
    return P1->currentText();
}

// --- loading --------------------------------------------------------------------------------

void PROPOSTA::load()
{
    guard([this] {
        centerForm();
        readCopy();
        fillLists();
        proposeNumber();
    });
    // The window opens with the number ready for typing (its entry puts the arrow back).
    P1->setFocus();
}

void PROPOSTA::readCopy()
{
    guard([this] {
        const auto agency = shell::agencyRecord();
        for (const auto& [column, source] : agencyCopy()) setValue(column, agency ? agency->text(source) : QString());
    });
    guard([this] {
        const Row texts = proposalTextValues();
        for (int i = 0; i < texts.size(); ++i) setValue(texts.names().at(i), texts.text(texts.names().at(i)));
    });
}

void PROPOSTA::fillLists()
{
    guard([&] { P1->setItems(proposalNumbers()); });
    guard([&] {
        P2->setItems(propertyCodes());
        P3->setItems(propertyNicknames());
    });
    guard([&] { record_.fillLists(); });
}

void PROPOSTA::proposeNumber()
{
    guard([this] { P1->setEditText(nextProposalNumber()); });
}

void PROPOSTA::loadByNumber()
{
    P1->setEditText(formatNumber(P1->currentText()));
    const QString typed = P1->currentText();
    if (typed.isEmpty()) return;   // no proposal is stored without a number
    guard([&] {
        const auto row = proposalRecord(typed);
        if (!row) return;
        // The stored proposal; the agency copy and the texts stay the ones read at the load.
        record_.load(*row);
        SSTab1->setCurrentIndex(0);
        field("P6")->setFocus();
    });
}

void PROPOSTA::pickNumber(const QString& number)
{
    P1->setEditText(number);
    SSTab1->setCurrentIndex(0);
    activateWindow();
    P1->setFocus();
    // What leaving P1 does, at once: the window may not have the focus back yet.
    loadByNumber();
}

// --- the property and the calculated fields ----------------------------------------------------

void PROPOSTA::fillFromProperty(const Row& property, bool withCode)
{
    for (const auto& [column, target] : propertyFill()) {
        if (!withCode && target == "P2") continue;
        setValue(target, property.text(column));
    }
}

void PROPOSTA::lookUpCode(const QString& code)
{
    guard([&] {
        if (const auto row = propertyByCode(code)) fillFromProperty(*row, false);
    });
}

void PROPOSTA::cpfLeft(const QString& column, bool keepFocus)
{
    auto* box = record_.field<MaskedField>(column);
    onLeave(box, [this, box, keepFocus] {
        const QString digits = box->value();
        // Some digits, not yet eleven: the whole number is selected for retyping.
        if (digits.isEmpty() || digits.size() >= 11) return;
        if (keepFocus) {
            // Its page comes forward too: the focus never rests on a field out of sight.
            SSTab1->setCurrentWidget(box->parentWidget());
            box->setFocus();
        }
        box->selectAll();
    });
}

void PROPOSTA::pageJump(int page, const QString& next)
{
    turnToTab(SSTab1, page, field(next));
}

// --- saving ----------------------------------------------------------------------------------

void PROPOSTA::zeroAmounts()
{
    // The four amounts the sales report carries are never stored empty (zeros that agree).
    const auto hold = record_.holdDerived();
    for (const char* column : {"P69", "P71", "P74", "P80"})
        if (value(column).isEmpty()) setValue(column, "0,00");
}

void PROPOSTA::prepareSave()
{
    record_.recomputeDerived();
    setValue("DATA", placeAndDate(value("CIDADE"), platform::today()));
    zeroAmounts();
    SSTab1->setCurrentIndex(0);
}

Row PROPOSTA::savedValues() const { return merged(record_.values(), copy_.values()); }

void PROPOSTA::markSold()
{
    if (P4->currentText() != kClosedDeal) return;
    markPropertySold(P2->currentText());
}

void PROPOSTA::inclui()
{
    prepareSave();
    if (number().isEmpty()) {
        dialogs().notice("Preencha todos os campos corretamente antes de prosseguir.", kTitle);
        return;
    }
    if (const auto invalid = record_.firstInvalid()) return invalid->say();
    guard([this] {
        if (!insertProposal(number(), savedValues(), kTaken)) {
            ArrowWhile arrow;
            dialogs().notice(kTaken, kTitle);
            return;
        }
        // The property is marked before success is announced; a mark that fails is reported
        // instead, and the proposal stays saved.
        markSold();
        ArrowWhile arrow;
        dialogs().notice(texts::doneWithSuccess);
    });
}

void PROPOSTA::altera()
{
    record_.recomputeDerived();
    zeroAmounts();
    if (number().isEmpty()) {
        dialogs().notice(platform::texts::selectToChange, kChangeTitle);
        return;
    }
    if (const auto invalid = record_.firstInvalid()) return invalid->say();
    guard([this] {
        auto notStored = [] {
            ArrowWhile arrow;
            dialogs().notice(kNotStored, kChangeTitle);
        };
        if (!proposalStored(number())) return notStored();
        prepareSave();
        // The stored proposal goes and the new one comes in one transaction: a failure keeps it.
        // Another copy of the program may have deleted it meanwhile.
        if (!replaceProposal(number(), savedValues(), kTaken)) return notStored();
        markSold();
        ArrowWhile arrow;
        dialogs().notice(texts::doneWithSuccess);
    });
}

void PROPOSTA::apaga()
{
    if (number().isEmpty()) {
        dialogs().notice("Selecione o registro que deseja excluir.", kDeleteTitle);
        return;
    }
    bool deleted = false;
    guard([&] {
        {
            ArrowWhile arrow;
            if (!proposalStored(number())) {
                dialogs().notice(kNotStored, kDeleteTitle);
                return;
            }
            if (!dialogs().ask("Você deseja apagar este registro?", kDeleteTitle)) return;
        }
        const int removed = deleteProposal(number());
        ArrowWhile arrow;
        // Another copy of the program may have deleted it meanwhile.
        if (removed == 0) {
            dialogs().notice(kNotStored, kDeleteTitle);
            return;
        }
        deleted = true;
        dialogs().notice(texts::doneWithSuccess, kDeleteTitle);
    });
    if (deleted) limpa();
}

void PROPOSTA::limpa()
{
    // Every field empty, then the window's load again: lists, agency copy, texts, next number.
    record_.clear();
    load();
    SSTab1->setCurrentIndex(0);
    P1->setFocus();
}

// --- the other windows -------------------------------------------------------------------------

void PROPOSTA::busca()
{
    shell::openWindow("BusPropo");
}

void PROPOSTA::configura()
{
    // The texts read at the load stay until the window is loaded again.
    shell::openWindow("PRO");
}

void PROPOSTA::impressao()
{
    shell::openWindow("iMpPROPO");
}

void PROPOSTA::volta()
{
    close();
}

} // namespace sales
