#include "properties/rental/CDIMOLOCA.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Register.h"
#include "properties/common/Pictures.h"
#include "properties/common/PropertyStore.h"
#include "properties/common/RecordFields.h"
#include "properties/common/WindowParts.h"
#include "properties/photos/PhotoTab.h"
#include "properties/rental/RentalRules.h"
#include "properties/rental/RentalStore.h"
#include "shell/Shared.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace properties {

using namespace platform::db;
using namespace platform::ui;
using namespace platform::ui::rows;
namespace texts = platform::texts;

namespace {

constexpr quint32 kDarkBlue = 0x800000;
constexpr quint32 kRed = 0x0000FF;


// The field kinds of the register, each with the entry rules its family follows.
FieldRow taxNumber(const QString& col, const QString& caption, At at)
{
    return field(col, caption, Kind::text(), at).limit(64);
}
FieldRow optionList(const QString& col, const QString& caption, const QString& file, At at)
{
    return completingCombo(col, caption, Kind::combo(file, "IM", "A1"), at);
}
FieldRow staffList(const QString& col, const QString& caption, At at)
{
    return completingCombo(col, caption, Kind::combo("SALA.Mdb", "SALA", "X2"), at);
}
// The six person names: their lists are the person register's, and typing completes nothing.
FieldRow person(const QString& col, const QString& caption, At at)
{
    return combo(col, caption, Kind::combo(), at);
}
FieldRow rentalAmount(const QString& col, const QString& caption, At at)
{
    return amount(col, caption, Kind::amount(), at).byDefault("0,00").selecting(true).enter(EnterMode::EnterAsTab);
}
// A percentage: an amount that becomes "00" when left empty (the window's rule, not "0,00");
// it starts at "0,00" like the other amounts.
FieldRow percentage(FieldRow row)
{
    row.kind = Kind::amount(false).rate();
    return row;
}
FieldRow rentalNote(const QString& col, const QString& caption, At at)
{
    // Notes hold up to 255 characters, as every column does; the property's description has no limit.
    return note(col, caption, at).enter(EnterMode::None).limit(col == "Q40" ? 0 : 255);
}

// Tab "01- DADOS DO IMÓVEL", in tab order.
std::vector<FieldRow> propertyRows()
{
    std::vector<FieldRow> r{
        combo("CODIGO", "NR.REFERÊNCIA:", Kind::combo("IMO2.Mdb", "IMO", "CODIGO"), {X(240), Y(720), W(1095)})
            .named("Q1")
            .autoComplete()
            // The code the window proposes is selected, so a code typed to look a property up
            // replaces it instead of being appended to it.
            .selecting(true)
            .enter(EnterMode::EnterAsTab)
            .required("O campo [NR.REF.], não pode ficar em branco."),
        optionList("Q2", "CLASSIFICAÇÃO:", "IM1.Mdb", {X(1440), Y(720), W(1935)}).enter(EnterMode::EnterAsTab),
        optionList("Q3", "TIPO:", "IM2.Mdb", {X(3480), Y(720), W(1935)}).enter(EnterMode::EnterAsTab),
        completingCombo("Q4", "APELIDO:", Kind::combo("IMO2.Mdb", "IMO", "Q4"), {X(5520), Y(720), W(2175)})
            .enter(EnterMode::EnterAsTab)
            .required("O campo [APELIDO], não pode ficar em branco."),
        date("Q5", "INÍCIO OPÇÃO:", OnInvalid::Refuse, {X(7800), Y(720), W(1215)}),
        masked("Q6", "NR.DIAS:", "#####", {X(9420), Y(720), W(735)}),
        date("Q7", "FINAL OPÇÃO:", OnInvalid::Refuse, {X(10260), Y(720), W(1215)}),

        text("Q8", "ENDEREÇO:", {X(240), Y(1320), W(4815)}),
        text("Q9", "BAIRRO:", {X(5160), Y(1320), W(2535)}),
        text("Q10", "CIDADE / U.F.:", {X(7800), Y(1320), W(2775)}),
        text("Q13", "CEP.:", {X(10680), Y(1320), W(1215)}),
        text("Q11", "PONTO DE REFERÊNCIA:", {X(240), Y(1920), W(4815)}),
        text("Q12", "CONDUÇÃO:", {X(5160), Y(1920), W(4335)}),
        optionList("Q117", "PLACA:", "IM8.Mdb", {X(9600), Y(1920), W(2295)}),

        text("Q15", "MEDIDAS:", {X(240), Y(2520), W(1935)}),
        text("Q16", "M2:", {X(2280), Y(2520), W(975)}),
        text("Q17", "ÁREA CONSTR.:", {X(3360), Y(2520), W(1215)}),
        optionList("Q18", "FINALIDADE:", "IM4.Mdb", {X(4680), Y(2520), W(2655)}),
        text("Q14", "PRAZO LOC. MESES:", {X(7440), Y(2520), W(1335)}).byDefault("12").enter(EnterMode::EnterAsTab),
        masked("Q24", "DIA VENC.:", "#####", {X(8880), Y(2520), W(975)}).enter(EnterMode::EnterAsTab),
        combo("L20", "DIA ÚTIL:", Kind::combo(yesNo()), {X(9960), Y(2520), W(1095)}).byDefault("NÃO").selecting(true),
    };
    // The fifth row: the rooms, the keys, the vacancy and the photo reference.
    const QList<std::tuple<QString, QString, int>> band{
        {"Q19", "SALA:", 735},   {"Q20", "QUARTOS:", 855}, {"Q21", "BWC:", 735},
        {"Q22", "SUITE:", 735},  {"Q23", "GARAGEM:", 855}, {"Q25", "IDADE:", 735},
        {"Q26", "NR. E LOCAL DE CHAVES:", 2655},           {"Q28", "DESOCUPADO:", 1335}};
    int left = 240;
    for (const auto& [col, caption, width] : band) {
        r.push_back(text(col, caption, {X(left), Y(3120), W(width)}));
        left += width + 75;
    }
    r.push_back(masked("Q122", "ENDEREÇO FOTOGRÁFIA:", "#####", {X(left), Y(3120), W(1455)}));
    // The amounts, in two columns; the conservation percentage stands left of its fee.
    r.push_back(rentalAmount("Q29", "VLR.BRUTO:", {X(240), Y(3900), W(1455)}));
    r.push_back(rentalAmount("Q31", "VLR.DESCONTO:", {X(240), Y(4500), W(1455)}));
    r.push_back(rentalAmount("Q33", "VLR.LÍQUIDO:", {X(240), Y(5100), W(1455)}));
    r.push_back(rentalAmount("Q35", "VLR.IPTU.:", {X(240), Y(5700), W(1455)}));
    r.push_back(rentalAmount("Q30", "VLR. SEGURO:", {X(2280), Y(3900), W(1455)}));
    r.push_back(rentalAmount("Q32", "VLR.COND.:", {X(2280), Y(4500), W(1455)}));
    r.push_back(masked("Q209", "(%)", "##", {X(1800), Y(5100), W(420)})
                    .byDefault("00")
                    .selecting(true)
                    .enter(EnterMode::EnterAsTab));
    r.push_back(rentalAmount("Q34", "VLR.TX.CONSERV.:", {X(2280), Y(5100), W(1455)}));
    r.push_back(rentalAmount("Q36", "VLR.RENDA:", {X(2280), Y(5700), W(1455)}));
    r.push_back(text("Q39", "DESCRIÇÃO GERAL DO IMÓVEL:", {X(3960), Y(3900), W(7935)}));
    r.push_back(rentalNote("Q40", "", {X(3960), Y(4260), W(7935), H(2055)}));
    r.push_back(optionList("Q37", "SITUAÇÃO:", "IM3.Mdb", {X(240), Y(6600), W(1815)}).byDefault("LIVRE").colour(kRed));
    r.push_back(date("Q38", "ATÉ:", OnInvalid::Refuse, {X(2280), Y(6600), W(1215)}));
    // Carried with the record, never shown.
    for (int i : {125, 126, 127}) r.push_back(masked(q(i), "", "#####", {X(0), Y(0), W(0)}).keptHidden());
    return r;
}

// Tab "02- DETALHES": fifty yes-or-no boxes in five columns of ten.
std::vector<FieldRow> detailRows()
{
    const QStringList captions{
        "HALL SOCIAL:", "LAVABO:", "LIVING:", "SALA VISITAS:", "SALA ESTAR:", "SALA JANTAR:", "SALA ÍNTIMA:",
        "HIDRO:", "CLOSED:", "LAREIRA:", "COPA:", "ÁREA SERV.:", "DEP.EMPREGADA:", "CHURRASQUEIRA:", "SACADA:",
        "DESPENSA:", "PISO:", "SL. JOGOS:", "SL.FESTAS;", "PISCINA:", "APTO. P/ ANDAR:", "ANDAR:", "NR.ANDARES:",
        "COR INTERNA:", "COR EXTERNA:", "AQUECEDOR:", "CENTRAL GÁS:", "PORTEIRO:", "ESCRITÓRIO:", "REGIÃO:",
        "PLAY GROUD:", "ELEVADORES:", "INTERFONE:", "PORT.ELETRONICO:", "QUINTAL:", "SAUNA:", "JARDIM:",
        "JARD.INVERNO:", "COZINHA:", "BWC SOCIAL:", "MURADO:", "DE FRENTE:", "DE ESQUINA:", "TOPOGRÁFIA:",
        "ILUM.PÚBLICA:", "COM VICINAL:", "ÁGUA:", "PAVIMENTO:", "CALÇADA:", "MANDAR P/ SITE:"};
    const int lefts[] = {480, 2880, 5280, 7680, 10080};
    std::vector<FieldRow> r;
    for (int i = 0; i < 50; ++i)
        r.push_back(completingCombo(q(41 + i), captions[i], Kind::combo(yesNo()), {X(lefts[i / 10]), Y(840 + 600 * (i % 10)), W(1335)}));
    return r;
}

// Tab "03- PROPRIETÁRIO(S)": the two owners, their address, the transfer and the lease terms.
std::vector<FieldRow> ownerRows()
{
    return {
        person("Q91", "PROPRIETÁRIO:", {X(240), Y(720), W(4455)}),
        taxNumber("Q92", "CPF / CNPJ:", {X(5160), Y(720), W(2055)}),
        text("Q93", "RG:", {X(7320), Y(720), W(1935)}),
        text("Q94", "ESTADO CÍVIL:", {X(9360), Y(720), W(2535)}),
        text("Q95", "PROFISSÃO:", {X(240), Y(1320), W(1935)}),
        text("Q96", "NACIONALIDADE:", {X(2280), Y(1320), W(1695)}),
        masked("Q97", "DIA/MÊS:", "##/##", {X(4080), Y(1320), W(615)}),
        text("Q98", "TELEFONE COMERCIAL:", {X(4920), Y(1320), W(1935)}),
        text("Q99", "TELEFONE RESIDÊNCIAL:", {X(6960), Y(1320), W(1815)}),
        person("Q101", "PROPRIETÁRIO:", {X(240), Y(2040), W(4455)}).named("q101"),
        text("Q100", "REGIME DE CASAMENTO:", {X(8880), Y(1320), W(3015)}),
        taxNumber("Q102", "CPF / CNPJ:", {X(5160), Y(2040), W(2055)}),
        text("Q103", "RG:", {X(7320), Y(2040), W(1935)}),
        text("Q104", "ESTADO CÍVIL:", {X(9360), Y(2040), W(2535)}),
        text("Q105", "PROFISSÃO:", {X(240), Y(2640), W(1935)}),
        text("Q106", "NACIONALIDADE:", {X(2280), Y(2640), W(1695)}),
        masked("Q107", "DIA/MÊS:", "##/##", {X(4080), Y(2640), W(615)}),
        text("Q108", "TELEFONE COMERCIAL:", {X(4920), Y(2640), W(1935)}),
        text("Q109", "TELEFONE RESIDÊNCIAL:", {X(6960), Y(2640), W(1815)}),
        text("Q110", "TELEFONE CELULAR:", {X(8880), Y(2640), W(3015)}),
        text("Q111", "ENDEREÇO:", {X(240), Y(3360), W(5415)}),
        text("Q112", "BAIRRO:", {X(5760), Y(3360), W(2775)}),
        text("Q113", "CIDADE / U.F.:", {X(8640), Y(3360), W(3255)}),

        completingCombo("Q118", "FORMA DE REPASSE:", Kind::combo({"DEPOSITO", "EM MÃOS", "OUTROS"}), {X(240), Y(4440), W(1575)}),
        text("Q27", "NOME P/ REPASSE:", {X(1920), Y(4440), W(3015)}),
        text("Q114", "BCO. / AGÊNCIA:", {X(5040), Y(4440), W(2055)}),
        text("Q115", "NR CONTA:", {X(7200), Y(4440), W(1695)}),
        staffList("Q119", "ANGARIADOR:", {X(9000), Y(4440), W(2895)}),
        masked("Q123", "DIA REPASSE:", "##", {X(240), Y(5040), W(615)}),
        percentage(rentalAmount("Q200", "% ADM.", {X(1320), Y(5040), W(975)})),
        rentalAmount("Q210", "VALOR ADM.:", {X(2400), Y(5040), W(1215)}),
        rentalAmount("Q116", "VALOR REPASSE:", {X(3720), Y(5040), W(1335)}),
        date("Q207", "INÍCIO LOC.:", OnInvalid::Refuse, {X(5160), Y(5040), W(1215)}),
        date("Q208", "FINAL LOC.:", OnInvalid::Refuse, {X(6600), Y(5040), W(1215)}),
        staffList("Q120", "CORRETOR RESPONSÁVEL:", {X(8040), Y(5040), W(3855)}),
        date("Q201", "1º RENOV.:", OnInvalid::Refuse, {X(240), Y(5640), W(1215)}),
        rentalAmount("Q202", "VALOR:", {X(1560), Y(5640), W(1215)}),
        date("Q203", "2º RENOV.:", OnInvalid::Refuse, {X(2880), Y(5640), W(1215)}),
        rentalAmount("Q204", "VALOR:", {X(4200), Y(5640), W(1215)}),
        date("Q205", "3º RENOV.:", OnInvalid::Refuse, {X(5520), Y(5640), W(1215)}),
        rentalAmount("Q206", "VALOR:", {X(6840), Y(5640), W(1215)}),
        staffList("Q121", "CADASTRADO POR:", {X(8160), Y(5640), W(3735)}),
        rentalNote("Q124", "OBSERVAÇÃO:", {X(240), Y(6240), W(11655), H(1095)}),
    };
}

// Tab "04- LOCATÁRIO(S)": every field selects its text on entry and completes nothing.
std::vector<FieldRow> tenantRows()
{
    std::vector<FieldRow> r{
        person("L1", "NOME:", {X(240), Y(720), W(4455)}),
        taxNumber("L2", "CPF / CNPJ:", {X(5160), Y(720), W(2055)}),
        text("L3", "RG:", {X(7320), Y(720), W(1935)}),
        text("L4", "ESTADO CÍVIL:", {X(9360), Y(720), W(2535)}),
        text("L5", "PROFISSÃO:", {X(240), Y(1320), W(1935)}),
        text("L6", "NACIONALIDADE:", {X(2280), Y(1320), W(1695)}),
        masked("L7", "DIA/MÊS:", "##/##", {X(4080), Y(1320), W(615)}),
        text("L8", "TELEFONE COMERCIAL:", {X(4920), Y(1320), W(1935)}),
        text("L9", "TELEFONE 2:", {X(6960), Y(1320), W(1815)}),
        text("L10", "REGIME DE CASAMENTO:", {X(8880), Y(1320), W(3015)}),
        text("L11", "ENDEREÇO COMERCIAL:", {X(240), Y(1920), W(5415)}),
        text("L12", "BAIRRO:", {X(5760), Y(1920), W(2775)}),
        person("L14", "NOME:", {X(240), Y(2880), W(4455)}),
        text("L13", "CIDADE / U.F.:", {X(8640), Y(1920), W(3255)}),
        taxNumber("L15", "CPF / CNPJ:", {X(5160), Y(2880), W(2055)}),
        text("L16", "RG:", {X(7320), Y(2880), W(1935)}),
        text("L17", "ESTADO CÍVIL:", {X(9360), Y(2880), W(2535)}),
        text("L18", "PROFISSÃO:", {X(240), Y(3480), W(1935)}),
        text("L19", "NACIONALIDADE:", {X(2280), Y(3480), W(1695)}),
        text("L21", "TELEFONE COMERCIAL:", {X(4080), Y(3480), W(2655)}),
        text("L22", "ENDEREÇO COMERCIAL:", {X(240), Y(4080), W(5415)}),
        text("L23", "BAIRRO:", {X(5760), Y(4080), W(2775)}),
        text("L24", "CIDADE / U.F.:", {X(8640), Y(4080), W(3255)}),
        combo("L25", "OPÇÃO DE FIANÇA:",
              Kind::combo({"FIADOR(ES)", "CARTA FIANÇA", "TÍTULO DE CAPITALIZAÇÃO", "SEM FIADOR"}),
              {X(240), Y(4920), W(3015)}),
        text("L26", "EMPRESA:", {X(3360), Y(4920), W(8535)}),
        rentalNote("L27", "OBSERVAÇÃO:", {X(240), Y(5520), W(11655), H(1335)}),
    };
    for (FieldRow& f : r) f = f.selecting(true);
    return r;
}

// Tab "05- FIADOR(ES)".
std::vector<FieldRow> guarantorRows()
{
    std::vector<FieldRow> r{
        person("F1", "NOME:", {X(240), Y(720), W(4455)}),
        taxNumber("F2", "CPF:", {X(5160), Y(720), W(2055)}),
        text("F3", "RG:", {X(7320), Y(720), W(1935)}),
        text("F4", "ESTADO CÍVIL:", {X(9360), Y(720), W(2535)}),
        text("F5", "PROFISSÃO:", {X(240), Y(1320), W(1935)}),
        text("F6", "NACIONALIDADE:", {X(2280), Y(1320), W(1695)}),
        masked("F7", "DIA/MÊS:", "##/##", {X(4080), Y(1320), W(615)}),
        text("F8", "TELEFONE COMERCIAL:", {X(4920), Y(1320), W(1935)}),
        text("F9", "TELEFONE 2:", {X(6960), Y(1320), W(1815)}),
        text("F10", "REGIME DE CASAMENTO:", {X(8880), Y(1320), W(3015)}),
        text("F11", "ENDEREÇO COMERCIAL:", {X(240), Y(1920), W(5415)}),
        person("F14", "NOME:", {X(240), Y(2880), W(4455)}).named("f14"),
        text("F12", "BAIRRO:", {X(5760), Y(1920), W(2775)}),
        text("F13", "CIDADE / U.F.:", {X(8640), Y(1920), W(3255)}),
        taxNumber("F15", "CPF:", {X(5160), Y(2880), W(2055)}),
        text("F16", "RG:", {X(7320), Y(2880), W(1935)}),
        text("F17", "ESTADO CÍVIL:", {X(9360), Y(2880), W(2535)}),
        text("F18", "PROFISSÃO:", {X(240), Y(3480), W(1935)}),
        text("F19", "NACIONALIDADE:", {X(2280), Y(3480), W(1695)}),
        masked("F20", "DIA/MÊS:", "##/##", {X(4080), Y(3480), W(615)}),
        text("F21", "TELEFONE COMERCIAL:", {X(4920), Y(3480), W(2655)}),
        text("F22", "ENDEREÇO COMERCIAL:", {X(240), Y(4080), W(5415)}),
        text("F23", "BAIRRO:", {X(5760), Y(4080), W(2775)}),
        text("F24", "CIDADE / U.F.:", {X(8640), Y(4080), W(3255)}),
        text("F25", "NR.MATRÍCULA DO IMÓVEL:", {X(240), Y(4920), W(5415)}),
        rentalNote("F26", "OBSERVAÇÃO:", {X(240), Y(5520), W(11655), H(1335)}),
    };
    for (FieldRow& f : r) f = f.selecting(true);
    return r;
}

} // namespace

namespace {

// A person box's list, read at the load.

void showPeople(QWidget* w, const QStringList& names)
{
    auto* box = static_cast<ComboField*>(w);
    box->setItems(names);
    box->setEditText(QString());
}

} // namespace

const TableSpec& CDIMOLOCA::table()
{
    static const TableSpec t{"IMO2.Mdb", "IMO", "CODIGO", 4, rental::rentalColumns()};
    return t;
}

CDIMOLOCA::CDIMOLOCA() : Form("CDIMOLOCA", QStringLiteral("Cadastro de imóveis para locação"))
{
    setWindowIcon(pictures::house());
    setEnterMode(EnterMode::QueuedTab);   // Enter sends a Tab and reaches the field
    setSelectOnEntry(false);              // only the fields that say so select their text

    chrome_ = buildChrome(*this, {
        .client = {12615, 8955},
        .commands = {
            {"SSCommand1", "fgf", "Inclui   ", pictures::inTray(), {}, [this] { inclui(); }},
            {"SSCommand2", "sds", "Limpa  ", pictures::checkMark(), {}, [this] { limpa(); }},
            {"SSCommand4", "gh", "Altera     ", pictures::pageFolder(), {}, [this] { altera(); }},
            {"SSCommand5", "we", "Apaga   ", pictures::eraser(), {}, [this] { apaga(); }},
            {"SSCommand7", "gfgfg", "Impressão", pictures::printer(), {}, [this] { impressao(); }},
            {"Command1", "tyt", "Configura", pictures::tools(), {}, [this] { configura(); }},
            {"SSCommand8", "dfdf", "Volta", pictures::door(), {}, [this] { volta(); }},
        },
        .buttons = {0, 0, 855, 975, 840, QSize(40, 40)},
        .whiteButtons = true,
        .tabs = {"01- DADOS DO IMÓVEL", "02- DETALHES", "03- PROPRIETÁRIO(S)", "04- LOCATÁRIO(S)", "05- FIADOR(ES)",
                 "06 - FOTOS"},
        .tabsPlace = {240, 1080, 12135, 7695},
        .tabFontFamily = "Arial",
    });
    SSTab1 = chrome_.tabs;
    QFont tabFont = SSTab1->tabBar()->font();
    tabFont.setPointSizeF(8.25);
    SSTab1->tabBar()->setFont(tabFont);
    SSCommand1 = chrome_.buttons[0];
    SSCommand2 = chrome_.buttons[1];
    SSCommand4 = chrome_.buttons[2];
    SSCommand5 = chrome_.buttons[3];
    SSCommand7 = chrome_.buttons[4];
    Command1 = chrome_.buttons[5];
    SSCommand8 = chrome_.buttons[6];

    // The mode field the search of properties for rent writes: "A" when opened on a code.
    XX = new QLineEdit(chrome_.body);
    XX->setObjectName("XX");
    XX->hide();

    BuildStyle style = RegisterChrome::fieldStyle();
    style.textColour = kDarkBlue;
    // The heading and the rules that part the first tab's bands and the owners from the terms.
    auto rule = [](QWidget* page, int top) {
        auto* line = new QFrame(page);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        RegisterChrome::placeOnTab(line, {120, top, 11895, 30});
    };
    // The window opens on the first tab; the others are built as they are first shown.
    record_.build(*this, chrome_.pages[0], propertyRows(), style);
    record_.buildLater(*this, chrome_.pages[1], detailRows(), style,
                       [this] { setBackColor(field("Q90"), vbColor(kSiteBoxColour)); });
    QWidget* owners = chrome_.pages[2];
    record_.buildLater(*this, owners, ownerRows(), style, [rule, owners] {
        for (int top : {1740, 3060}) rule(owners, top);
        auto* heading = new QLabel("INFORMAÇÕES COMPLEMENTARES:", owners);
        heading->setObjectName("Label40");
        QFont hf("Arial");
        hf.setPointSizeF(8.25);
        hf.setBold(true);
        heading->setFont(hf);
        RegisterChrome::placeOnTab(heading, {240, 3780, 5000, 240});
        rule(owners, 4020);
    });
    for (int p : {3, 4}) {
        QWidget* page = chrome_.pages[p];
        record_.buildLater(*this, page, p == 3 ? tenantRows() : guarantorRows(), style, [rule, page] {
            for (int top : {2610, 4620}) rule(page, top);
        });
    }
    Q1 = record_.field<ComboField>("CODIGO");
    Q37 = record_.field<ComboField>("Q37");
    QFont bold = Q37->font();
    bold.setBold(true);
    Q37->setFont(bold);
    for (int top : {1110, 1710, 2310, 2910, 3510, 6360}) rule(chrome_.pages[0], top);

    const QIcon triangle = pictures::triangle();
    record_.calendarButton(*this, "Command3", "Q5", QString::fromUtf8("Início da Opção"), {8040, 2510}, triangle);
    record_.calendarButton(*this, "Command2", "Q7", QString::fromUtf8("Final da Opção"), {9320, 2510}, triangle);
    record_.calendarButton(*this, "Command4", "Q38", QString::fromUtf8("Data"), {9320, 2510}, triangle);
    buildLookUpButtons();
    // The person lists of a tab built after the load are read, once, as the first of them is
    // built, and shown as each is built.
    for (const char* col : {"Q91", "Q101", "L1", "L14", "F1", "F14"})
        record_.whenBuilt(col, [this, col](QWidget* w) {
            if (!peopleRead_) guard([this] { readPeople(); });
            if (const auto it = peopleWaiting_.find(col); it != peopleWaiting_.end()) {
                showPeople(w, it->second);
                peopleWaiting_.erase(it);
            }
        });

    photos_ = new PhotoTab(*this, "Fotoslocacao", "a371.Mdb", [this] { return Q1->currentText(); }, chrome_.pages[5]);
    photos_->setGeometry(0, -twips(kTabStrip), twips(12135), twips(7695));
    // Photos of a stored property are stored as they are added or removed.
    photos_->storeAtOnceWhen([this](const QString& code) {
        return propertyRecord(table(), code).has_value();
    });
    photos_->singleAddCommand();

    wireRules();
    chainOrder();
}

// --- building ----------------------------------------------------------------------------------

void CDIMOLOCA::buildLookUpButtons()
{
    for (const rental::PersonBlock& block : rental::personBlocks()) {
        record_.whenBuilt(block.nameField, [this, &block](QWidget* name) {
            auto* b = commandButton(block.button, "<", [this, &block] { lookUpPerson(block); });
            b->setParent(name->parentWidget());
            b->setToolTip(QStringLiteral("Buscar no cadastro de clientes"));
            const QRect g = name->geometry();
            b->setGeometry(g.right() + 3, g.top(), twips(375), g.height());
            // In the tab order the look-up buttons follow the calendar buttons, in block order.
            QWidget* previous = findChild<QPushButton*>("Command4");
            for (const rental::PersonBlock& other : rental::personBlocks()) {
                if (&other == &block) break;
                if (auto* built = findChild<QPushButton*>(other.button)) previous = built;
            }
            if (previous) QWidget::setTabOrder(previous, b);
        });
    }
}

void CDIMOLOCA::wireRules()
{
    // The code field: leaving it loads the property of the code. Opened on a code (the rental
    // search writes "A" in XX), the register shows that property as the code takes the focus.
    onEnter(Q1, [this] {
        Pointer::restore();
        if (XX->text() == "A") loadByCode();
    });
    onLeave(Q1, [this] { loadByCode(); });

    // The nickname: an empty one is composed from the code and the type; leaving loads by it.
    auto* q4 = record_.field<ComboField>("Q4");
    onEnter(q4, [this, q4] {
        if (q4->currentText().isEmpty())
            q4->setEditText(rental::composeNickname(Q1->currentText(), record_.value("Q3")));
    });
    onLeave(q4, [this] { loadByNickname(); });

    // The lease term takes digits only.
    onKey(field("Q14"), [](QChar& ch) {
        if (!ch.isDigit() && ch.unicode() != 8) ch = QChar();
    });

    // The rent, the fees and the transfer, each worked out from what its boxes show whenever one
    // of them changes (Binding::formula). A fee or net rent typed over stands for what follows
    // from it until one of its own inputs changes again.
    using Rule = std::optional<QString> (*)(const QString&, const QString&);
    const auto declare = [this](const char* output, const char* a, const char* b, Rule rule) {
        record_.formula(output, {a, b}, [rule](const QStringList& in) { return rule(in[0], in[1]); });
    };
    declare("Q33", "Q29", "Q31", rental::difference);   // net rent: gross less discount
    declare("Q210", "Q33", "Q200", rental::percentOf);  // administration fee on the net rent
    declare("Q116", "Q33", "Q210", rental::difference); // transfer: net rent less the fee
    declare("Q34", "Q29", "Q209", rental::percentOf);   // conservation fee on the gross rent
    // An emptied percentage shows "00" (it counted as 0 already).
    for (const char* percent : {"Q200", "Q209"})
        record_.whenBuilt(percent, [this, percent](QWidget* w) {
            onLeave(w, [this, percent] {
                if (record_.value(percent).isEmpty()) record_.setValue(percent, "00");
            });
        });
    onLeave(field("Q6"), [this] {
        if (const auto end = rental::optionEnd(record_.value("Q5"), record_.value("Q6")))
            record_.setValue("Q7", platform::formatBrDate(*end));
    });

    // Leaving the last field of a tab turns to the next tab and its first field, also when a
    // click on another tab took the focus.
    const auto turnTo = [this](const QString& from, int tab, const QString& to) {
        record_.whenBuilt(from, [this, tab, to](QWidget* w) {
            onLeave(w, [this, tab, to] { turnToTab(SSTab1, tab, field(to)); });
        });
    };
    turnTo("Q40", 1, "Q41");
    turnTo("Q90", 2, "Q91");
    turnTo("Q124", 3, "L1");
    turnTo("L27", 4, "F1");
    // The situation's date is the first tab's last field: moving on goes to the details.
    onKeyDown(field("Q38"), [this](int key, Qt::KeyboardModifiers mods) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
        if (key != Qt::Key_Tab && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        SSTab1->setCurrentIndex(1);
        field("Q41")->setFocus();
        return true;
    });
}

void CDIMOLOCA::chainOrder()
{
    QList<QWidget*> order = record_.tabOrder();
    for (QPushButton* b : chrome_.buttons) order << b;
    order << SSTab1->tabBar();
    for (const char* name : {"Command3", "Command2", "Command4"}) order << control<QPushButton>(name);
    // (The look-up buttons take their places as their tabs are built.)
    order << photos_->Command18 << photos_->Grid3;
    chainTabOrder(order);
}

// --- the load and the lists ------------------------------------------------------------------

void CDIMOLOCA::load()
{
    centerForm();
    photos_->clear();
    record_.clear();
    guard([this] {
        fillLists();
        proposeNextCode();
        agency_ = readAgencyCopy();
    });
    SSTab1->setCurrentIndex(0);
    Q1->setFocus();
}

void CDIMOLOCA::fillLists()
{
    // The person boxes stand on tabs the window does not open on: their lists (every person
    // of the register) are read when the first of them is built, unless one is built already.
    peopleWaiting_.clear();
    peopleRead_ = false;
    for (const char* col : {"Q91", "Q101", "L1", "L14", "F1", "F14"})
        if (record_.builtField(col)) {
            readPeople();
            break;
        }
    // Every list read from a table, the codes and nicknames among them, each read once.
    record_.fillLists();
}

void CDIMOLOCA::readPeople()
{
    // Once a load: a file that cannot be read is said once, not at every box.
    peopleRead_ = true;
    const rental::PersonLists people = rental::readPersonLists();
    const QList<std::pair<QString, const QStringList*>> names{
        {"Q91", &people.owners},  {"Q101", &people.owners},     {"L1", &people.tenants},
        {"L14", &people.tenants}, {"F1", &people.guarantors}, {"F14", &people.guarantors}};
    for (const auto& [col, items] : names) {
        // A box not built yet takes the list as it is built.
        if (QWidget* w = record_.builtField(col)) showPeople(w, *items);
        else peopleWaiting_[col] = *items;
    }
}

void CDIMOLOCA::refreshCodeAndNicknameLists()
{
    for (const char* col : {"CODIGO", "Q4"}) record_.fillList(col);
}

void CDIMOLOCA::proposeNextCode()
{
    Q1->setEditText(nextPropertyCode(table()));
    loadedCode_ = Q1->currentText();
    situationAtLoad_ = Q37->currentText();
}

// --- loading -----------------------------------------------------------------------------------

void CDIMOLOCA::showRecord(const Row& row)
{
    record_.load(row);
    situationAtLoad_ = Q37->currentText();
}

QString CDIMOLOCA::shownCode()
{
    const QString code = normaliseCode(Q1->currentText());
    if (code != Q1->currentText()) Q1->setEditText(code);
    return code;
}

QString CDIMOLOCA::situation() const { return Q37->currentText(); }

void CDIMOLOCA::openedFromSearch(const QString& code, const QStringList& disabled)
{
    markOpenedFromSearch(*this, XX, Q1, code, disabled);
}

void CDIMOLOCA::loadByCode()
{
    const QString code = shownCode();
    // Passing through the code of the property shown keeps what was typed since.
    if (code == loadedCode_) return;
    guard([&] {
        photos_->clearPicture();
        if (const auto row = propertyRecord(table(), code)) showRecord(*row);
        photos_->loadRows(code);
        loadedCode_ = code;
        situationAtLoad_ = Q37->currentText();
    });
}

void CDIMOLOCA::loadByNickname()
{
    const QString nickname = record_.value("Q4");
    guard([&] {
        // Letter case and accents aside; of several, the lowest code.
        const std::optional<Row> row = propertyByNickname(table(), nickname);
        if (!row) return;
        const QString code = row->text("CODIGO");
        // The property shown: its unsaved edits stay.
        if (code == loadedCode_ && code == Q1->currentText()) return;
        photos_->clearPicture();
        showRecord(*row);
        photos_->loadRows(code);
        loadedCode_ = code;
    });
}

void CDIMOLOCA::lookUpPerson(const rental::PersonBlock& block)
{
    const QString name = record_.value(block.nameField);
    guard([&] {
        const auto person = rental::findPerson(name);
        if (!person) return;
        for (const auto& [from, to] : block.copies) record_.setValue(to, person->text(from));
    });
}

// --- the commands --------------------------------------------------------------------------------

PropertyFiles CDIMOLOCA::files() { return {table(), photos_->dbFile()}; }

Row CDIMOLOCA::recordValues(const QString& code) const
{
    Row values = record_.values();
    values.set("CODIGO", code);
    for (int i = 0; i < agency_.size(); ++i) values.set(agency_.names().at(i), agency_.at(i));
    return values;
}

void CDIMOLOCA::inclui()
{
    record_.recomputeDerived();
    SSTab1->setCurrentIndex(0);
    if (const auto missing = record_.firstMissing()) return missing->say();
    const QString code = shownCode();
    guard([&] {
        saveProperty(files(), code, recordValues(code), photos_->photoList(), SaveMode::RefuseTaken,
                     texts::alreadyStored);
        photos_->listStored();
        loadedCode_ = code;
        situationAtLoad_ = Q37->currentText();
        dialogs().message(texts::doneWithSuccess, Buttons::Ok, Icon::Information);
        refreshCodeAndNicknameLists();
    });
}

void CDIMOLOCA::altera()
{
    if (Q1->currentText().isEmpty()) {
        dialogs().message(platform::texts::selectToChange);
        return;
    }
    record_.recomputeDerived();
    // An amount that is no amount, or a net rent worked out below zero, is refused by its box
    // before anything is written, as at the include.
    if (const auto invalid = record_.firstInvalid()) return invalid->say();
    const QString code = shownCode();
    guard([&] {
        // Written anew, keeping a situation written meanwhile unless the user changed it.
        const auto written = rental::alterRental(files(), code, recordValues(code), photos_->photoList(),
                                                 Q37->currentText(), situationAtLoad_, texts::alreadyStored);
        // A code that is not stored is said so: nothing is written.
        if (!written) throw Refused(texts::notFound);
        photos_->listStored();
        const QString situation = *written;
        Q37->setValue(situation);
        situationAtLoad_ = situation;
        loadedCode_ = code;
        dialogs().message(platform::texts::changed);
    });
}

void CDIMOLOCA::apaga()
{
    if (Q1->currentText().isEmpty()) {
        dialogs().message(platform::texts::selectToDelete);
        return;
    }
    const QString code = shownCode();
    if (!dialogs().ask("Você deseja excluir o registro N.º " + code + "?")) return;
    const bool deleted = guard([&] {
        if (deleteProperty(files(), code) == 0) throw Refused(texts::notFound);
    });
    if (!deleted) return;
    dialogs().notice(texts::deleted);
    limpa();
}

void CDIMOLOCA::limpa()
{
    photos_->clear();
    record_.clear();
    guard([this] {
        proposeNextCode();
        SSTab1->setCurrentIndex(0);
        Q1->setFocus();
        agency_ = readAgencyCopy();
    });
}

void CDIMOLOCA::impressao() { shell::openWindow("IMPRE2"); }

void CDIMOLOCA::configura() { shell::openWindow("CONFIG1"); }

void CDIMOLOCA::volta() { close(); }

} // namespace properties
