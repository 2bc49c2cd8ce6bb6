/*
 * Builds and runs the window in which properties for sale are entered, looked up, changed and
 * deleted. The boxes of the first three tabs are described as rows of column, caption and place,
 * and record_ moves values between those boxes and a database row; agency_ does the same for
 * hidden boxes with the agency's data, and photos_ keeps the pictures. load() fills the lists and
 * proposes a code; leaving the code box or pressing the nickname button then reads a stored
 * property. The save commands join all three parts, and guard() tells them whether the database
 * work succeeded.
 */
#include "properties/sale/CDIMO.h"
#include "shell/AgencyStore.h"

#include "platform/BrDate.h"
#include "platform/Collate.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Register.h"
#include "properties/common/Pictures.h"
#include "properties/common/PropertyStore.h"
#include "properties/common/RecordFields.h"
#include "properties/common/WindowParts.h"
#include "properties/photos/PhotoTab.h"
#include "properties/print/SalePrint.h"
#include "properties/sale/BusCada.h"
#include "shell/Rotinas.h"
#include "shell/Shared.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace properties {

using namespace platform::ui;
using namespace platform::ui::rows;
using namespace platform::db;
namespace texts = platform::texts;

namespace {

// Amount boxes select their text on entry, unlike the rest of this register; Enter moves on
// and is not typed.
FieldRow saleAmount(const QString& column, const QString& caption, At at, bool zeroWhenEmpty = true)
{
    // The box starts with "0,00" whatever zeroWhenEmpty says; the flag goes only to the amount
    // kind. The fixed value on the third tab passes false, the eight amounts of the first tab keep
    // true.
    return amount(column, caption, Kind::amount(zeroWhenEmpty), at).selecting(true).enter(EnterMode::QueuedTab).byDefault("0,00");
}

std::vector<FieldRow> tab1Fields()
{
    // The key's box is bound to the column CODIGO but named Q1. Calls on record_ therefore use
    // "CODIGO", while code that goes through field() asks for "Q1".
    std::vector<FieldRow> f{
        completingCombo("CODIGO", "REFERENCIA*", Kind::combo("IMO.Mdb", "IMO", "CODIGO"), {X(240), Y(720), W(1095)})
            .named("Q1")
            // The code the window proposes is selected, so a code typed to look a property up
            // replaces it instead of being appended to it (as in the rental register).
            .selecting(true),
        completingCombo(q(2), QString::fromUtf8("CLASSIFICAÇÃO:*"), Kind::combo("IM1.Mdb", "IM", "A1"), {X(1440), Y(720), W(1935)}),
        completingCombo(q(3), QString::fromUtf8("TIPO DE IMÓVEL:*"), Kind::combo("IM2.Mdb", "IM", "A1"), {X(3480), Y(720), W(1935)}),
        completingCombo(q(4), "APELIDO:", Kind::combo("IMO.Mdb", "IMO", "Q4"), {X(5520), Y(720), W(1815)}),
        date(q(5), QString::fromUtf8("INÍCIO OPÇÃO:"), OnInvalid::Refuse, {X(8520), Y(720), W(1095)}),
        masked(q(6), "NR.DIAS:", "#####", {X(9960), Y(720), W(735)}),
        date(q(7), "FINAL OPÇÃO:", OnInvalid::Refuse, {X(10800), Y(720), W(1095)}),
        text(q(8), QString::fromUtf8("ENDEREÇO:"), {X(240), Y(1560), W(5415)}),
        text(q(9), "BAIRRO:*", {X(5760), Y(1560), W(2895)}),
        text(q(10), "CIDADE / U.F.: *", {X(8760), Y(1560), W(3495)}),
        text(q(11), QString::fromUtf8("PONTO DE REFERÊNCIA:*"), {X(240), Y(2160), W(5415)}),
        text(q(12), QString::fromUtf8("CONDUÇÃO:"), {X(5760), Y(2160), W(6495)}),
        text(q(13), "LOTE:", {X(240), Y(2760), W(1215)}),
        text(q(14), "QUADRA:", {X(1560), Y(2760), W(1215)}),
        text(q(15), "MEDIDAS:", {X(2880), Y(2760), W(2175)}),
        text(q(16), "M2:*", {X(5160), Y(2760), W(1215)}),
        text(q(17), QString::fromUtf8("ÁREA CONSTR.:*"), {X(6480), Y(2760), W(1455)}),
        completingCombo(q(18), "LOTEAMENTO:", Kind::combo("IM4.Mdb", "IM", "A1"), {X(8040), Y(2760), W(4215)}),
    };
    const QList<std::tuple<int, int, QString>> band5{
        {19, 735, "SALA:"},       {20, 855, "QUARTOS:*"},  {21, 735, "BWC:*"},
        {22, 735, "SUITE:*"},     {23, 855, "GARAGEM:*"},  {24, 1095, "ENTREGUE:"},
        {25, 735, "IDADE:*"},     {26, 2655, "NR. E LOCAL DE CHAVES:"},
        {27, 1575, "ANOS PGTO/TOTAL:"}, {28, 1335, "DESOCUPADO:"}};
    int left = 240;
    // Each box starts 75 units after the end of the one before, so a changed width moves all boxes
    // to its right. Column 19 stands at 240, column 20 at 240 + 735 + 75 = 1050, and column 21 at
    // 1050 + 855 + 75 = 1980.
    for (const auto& [n, w, cap] : band5) {
        f.push_back(text(q(n), cap, {X(left), Y(3600), W(w)}));
        left += w + 75;
    }
    const QList<std::pair<int, QString>> amounts{
        {29, "VLR.VENDA:*"}, {31, "VLR.TOTAL:"},  {33, "VLR.SALDO:"},   {35, "VLR.POUP.:"},
        {30, "VLR.RENDA:"},  {32, "VLR.COND.:"},  {34, "VLR.ENTRADA:"}, {36, QString::fromUtf8("VLR. PRESTAÇÃO:")}};
    // The first four entries make the left column and the last four the right one, with i % 4 as
    // the line. Column 32 is entry 5, so it stands at left 2040 and top 4440 + 600 * 1 = 5040,
    // beside column 31, which is entry 1.
    for (int i = 0; i < amounts.size(); ++i)
        f.push_back(saleAmount(q(amounts[i].first), amounts[i].second, {X(i < 4 ? 240 : 2040), Y(4440 + 600 * (i % 4)), W(1455)}));
    f.push_back(completingCombo(q(37), QString::fromUtf8("SITUAÇÃO:"), Kind::combo("IM3.Mdb", "IM", "A1"), {X(240), Y(6840), W(1455)})
                    .byDefault("LIVRE"));
    f.push_back(date(q(38), QString::fromUtf8("ATÉ:"), OnInvalid::Refuse, {X(2040), Y(6840), W(1215)}));
    f.push_back(text(q(39), QString::fromUtf8("DESCRIÇÃO GERAL DO IMÓVEL:"), {X(3600), Y(4440), W(7935)}));
    f.push_back(note(q(40), QString(), {X(3600), Y(4800), W(7935), H(2355)}));
    return f;
}

std::vector<FieldRow> tab2Fields()
{
    // One inner list per column of the tab, from top to bottom. Column 83 is listed last, out of
    // number order, because it is the lowest visible box, and the key handler that leads on to the
    // owners' tab hangs on it.
    const QList<QList<std::pair<int, QString>>> columns{
        {{41, "HALL SOCIAL:"}, {42, "LAVABO:"}, {43, "LIVING:"}, {44, "SALA VISITAS:"}, {45, "SALA ESTAR:"},
         {46, "SALA JANTAR:"}, {47, QString::fromUtf8("SALA ÍNTIMA:")}, {48, "HIDRO:"}, {49, "CLOSET:"},
         {50, "LAREIRA:"}},
        {{51, "COPA:"}, {52, QString::fromUtf8("ÁREA SERV.:")}, {53, "DEP.EMPREGADA:"}, {54, "CHURRASQUEIRA:"},
         {55, "SACADA:"}, {56, "DISPENSA:"}, {57, "PISO:"}, {58, "SL. JOGOS:"}, {59, "SL.FESTAS;"}, {60, "PISCINA:"}},
        {{61, "APTO. P/ ANDAR:"}, {62, "ANDAR:"}, {63, "NR.ANDARES:"}, {64, "COR INTERNA:"}, {65, "COR EXTERNA:"},
         {66, "AQUECEDOR:"}, {67, QString::fromUtf8("CENTRAL GÁS:")}, {68, "PORTEIRO:"},
         {69, QString::fromUtf8("ESCRITÓRIO:")}, {70, QString::fromUtf8("REGIÃO:")}},
        {{71, "PLAYGROUND:"}, {72, "ELEVADORES:"}, {73, "INTERFONE:"}, {74, "PORT.ELETRONICO:"}, {75, "QUINTAL:"},
         {76, "SAUNA:"}, {77, "JARDIM:"}, {78, "JARD.INVERNO:"}, {79, "COZINHA:"}, {80, "BWC SOCIAL:"}},
        {{81, "MURADO:"}, {82, "DE FRENTE:"}, {84, QString::fromUtf8("TOPOGRÁFIA:")},
         {85, QString::fromUtf8("ILUM.PÚBLICA:")}, {86, "COM VICINAL:"}, {87, QString::fromUtf8("ÁGUA:")},
         {88, "PAVIMENTO:"}, {89, "DESTAQUE:"}, {83, "MANDAR P/ SITE:"}}};
    const int lefts[] = {480, 3000, 5400, 7560, 9960};
    std::vector<FieldRow> f;
    for (int c = 0; c < columns.size(); ++c) {
        for (int i = 0; i < columns[c].size(); ++i) {
            int top = 1080 + 600 * i;
            // The fifth column leaves a wider gap after its second box: the third stands at 2400
            // where the others have 2280. Its ninth box, column 83, comes to 2400 + 600 * 6 =
            // 6000.
            if (c == 4 && i >= 2) top = 2400 + 600 * (i - 2);
            f.push_back(completingCombo(q(columns[c][i].first), columns[c][i].second, Kind::combo(yesNo()), {X(lefts[c]), Y(top), W(1335)}));
        }
    }
    // SITE: kept with the record, never shown.
    f.push_back(completingCombo(q(90), "SITE:", Kind::combo(yesNo()), {X(9960), Y(6600), W(1335)}).keptHidden());
    return f;
}

std::vector<FieldRow> tab3Fields()
{
    std::vector<FieldRow> f;
    // Lays out one owner as two lines of boxes for the columns base to base + 8: the first call
    // makes 91 to 99, the second 101 to 109. Columns 100 and 110 belong to neither block and are
    // placed on their own.
    auto owner = [&](int base, int top) {
        // The CPF and the day and month boxes are as wide as their masks: the boxes beside them
        // give way a little.
        f.push_back(text(q(base), QString::fromUtf8("PROPRIETÁRIO:"), {X(240), Y(top), W(5415)}));
        f.push_back(field(q(base + 1), "CPF:", Kind::cpf(), {X(5760), Y(top), W(1635)}));
        f.push_back(text(q(base + 2), "RG:", {X(7440), Y(top), W(1935)}));
        f.push_back(text(q(base + 3), QString::fromUtf8("ESTADO CÍVIL:"), {X(9480), Y(top), W(2775)}));
        const int t2 = top + 600;
        f.push_back(text(q(base + 4), QString::fromUtf8("PROFISSÃO:"), {X(240), Y(t2), W(2175)}));
        f.push_back(text(q(base + 5), "NACIONALIDADE:", {X(2520), Y(t2), W(2355)}));
        f.push_back(masked(q(base + 6), QString::fromUtf8("DIA/MÊS:"), "##/##", {X(4950), Y(t2), W(720)}));
        f.push_back(text(q(base + 7), "TELEFONE COMERCIAL:", {X(5760), Y(t2), W(1935)}));
        f.push_back(text(q(base + 8), QString::fromUtf8("TELEFONE RESIDÊNCIAL:"), {X(7800), Y(t2), W(1935)}));
    };
    owner(91, 720);
    f.push_back(text(q(100), "REGIME DE CASAMENTO:", {X(9840), Y(1320), W(2415)}));
    owner(101, 2040);
    f.push_back(text(q(111), QString::fromUtf8("ENDEREÇO:"), {X(240), Y(3240), W(5415)}));
    f.push_back(text(q(112), "BAIRRO:", {X(5760), Y(3240), W(2775)}));
    f.push_back(text(q(113), "CIDADE / U.F.:", {X(8640), Y(3240), W(3615)}));
    f.push_back(text(q(114), QString::fromUtf8("NR.MATRÍCULA:"), {X(240), Y(4320), W(3255)}));
    f.push_back(text(q(115), "PORCENTAGEM SOBRE A VENDA:", {X(3600), Y(4320), W(3375)}));
    f.push_back(saleAmount(q(116), "VALOR FIXO:", {X(7080), Y(4320), W(1335)}, false));
    f.push_back(completingCombo(q(117), "PLACA:", Kind::combo("IM8.Mdb", "IM", "A1"), {X(8520), Y(4320), W(1455)}));
    f.push_back(completingCombo(q(118), QString::fromUtf8("ANÚNCIO:"), Kind::combo("IM9.Mdb", "IM", "A1"), {X(10080), Y(4320), W(2175)}));
    const Kind staff = Kind::combo("SALA.Mdb", "SALA", "X2");
    f.push_back(completingCombo(q(119), "ANGARIADOR:", staff, {X(240), Y(4920), W(3255)}));
    f.push_back(completingCombo(q(120), QString::fromUtf8("CORRETOR RESPONSÁVEL:"), staff, {X(240), Y(5520), W(3255)}));
    f.push_back(completingCombo(q(121), "CADASTRADO POR:", staff, {X(240), Y(6120), W(3255)}));
    f.push_back(text(q(110), QString::fromUtf8("E-MAIL PROPRIETÁRIO:"), {X(240), Y(6720), W(3255)}));
    // No row is made for column 122, nor for 125 to 127. Code that runs over column numbers has to
    // leave these out, as wireFields() and show() do.
    f.push_back(text(q(123), QString::fromUtf8("CONDIÇÕES DE VENDA:"), {X(3600), Y(4920), W(8655)}));
    f.push_back(note(q(124), QString(), {X(3600), Y(5280), W(8655), H(1755)}));
    return f;
}

// Hidden boxes that always show the agency's own data; each save copies them into the record.
std::vector<FieldRow> agencyFields()
{
    std::vector<FieldRow> f;
    for (const auto& [column, source] : agencyColumns()) {
        Kind kind = column == "A13" ? Kind::combo() : column == "A14" ? Kind::masked("##.###-###")
                  : column == "A23" ? Kind::cnpj() : Kind::text();
        // The place stays empty because the box is never shown; the kind still matters, since A14
        // and A23 hold their values in masked boxes.
        f.push_back(FieldRow{column, QString(), kind, {}}.keptHidden());
    }
    return f;
}

BuildStyle fieldStyle()
{
    BuildStyle style = RegisterChrome::fieldStyle();
    style.captionGap = 195;
    style.captionHeight = 180;
    style.minCaptionWidth = 1200;
    QFont f("Arial");
    f.setPixelSize(9);
    style.captionFont = f;
    style.textColour = 0x800000;   // dark blue
    return style;
}

void separators(QWidget* page, std::initializer_list<int> tops)
{
    for (int top : tops) {
        // The line is a child of the page, which deletes it, so no pointer is kept.
        auto* line = new QFrame(page);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        RegisterChrome::placeOnTab(line, {120, top, 12255, 30});
    }
}

} // namespace

const TableSpec& CDIMO::table()
{
    // Made on the first call and kept for the life of the program, so the returned reference stays
    // valid for callers such as BusCada.
    static const TableSpec t{"IMO.Mdb", "IMO", "CODIGO", 4, sharedPropertyColumns()};
    return t;
}

// The order of the steps counts. The chrome supplies the pages, the first tab's boxes must stand
// before Q1 can be fetched from record_, and wireFields() and wireKeyField() come last because
// they attach to those boxes. The second and third tabs do their wiring in their own callbacks.
CDIMO::CDIMO() : Form("CDIMO", QString::fromUtf8("Cadastro de imóveis para venda"))
{
    setWindowIcon(pictures::house());
    setSelectOnEntry(false);   // in this register only the amount boxes select their text
    // Enter is posted (cancelled, the focus moves) unless a field says otherwise.
    chrome_ = buildChrome(*this, {
        .client = {13065, 8760},
        .commands = {
            {"SSCommand1", "fd", "Inclui   ", pictures::inTray(), QString(), [this] { inclui(); }},
            {"SSCommand2", "sds", "Limpa     ", pictures::checkMark(), QString(), [this] { limpa(); }},
            {"SSCommand4", "gh", "Altera   ", pictures::pageFolder(), QString(), [this] { altera(); }},
            {"SSCommand5", "rt", "Apaga  ", pictures::eraser(), QString(), [this] { apaga(); }},
            {"SSCommand6", "sd", "Busca  ", pictures::cardIndex(), QString(), [this] { busca(); }},
            {"SSCommand7", "hj", "Impressão", pictures::printer(), QString(), [this] { impressao(); }},
            {"Command1", "uis", "Configura", pictures::tools(), QString(), [this] { configura(); }},
            {"SSCommand8", "rere", "Volta", pictures::door(), QString(), [this] { volta(); }},
        },
        .buttons = {0, 0, 855, 975, 840, QSize(40, 40)},
        .tabs = {QString::fromUtf8("01- DADOS DO IMÓVEL"), QString::fromUtf8("02- D&ETALHES"),
                 QString::fromUtf8("03- PROPRIETÁRIO(S)"), QString::fromUtf8("04- FOTOS")},
        .tabsPlace = {240, 1080, 12495, 7575},
        .tabFontFamily = "Arial",
    });
    menuBar = chrome_.menuBar;
    SSTab1 = chrome_.tabs;
    QFont tabFont("Arial");
    tabFont.setPixelSize(11);
    tabFont.setBold(true);
    SSTab1->tabBar()->setFont(tabFont);
    for (QPushButton* b : chrome_.buttons) {
        setBackColor(b, vbColor(kWhite));
        b->setAutoFillBackground(true);
    }
    // The buttons are taken by their position in the list of commands above. A command inserted or
    // moved there shifts the indices here, and the members would then point at the wrong buttons.
    SSCommand1 = chrome_.buttons[0];
    SSCommand2 = chrome_.buttons[1];
    SSCommand4 = chrome_.buttons[2];
    SSCommand5 = chrome_.buttons[3];
    SSCommand6 = chrome_.buttons[4];
    SSCommand7 = chrome_.buttons[5];
    Command1 = chrome_.buttons[6];
    SSCommand8 = chrome_.buttons[7];

    // The mode field: empty in normal use, "A" when the search of properties opened the window.
    XX = new QLineEdit(chrome_.body);
    XX->setObjectName("XX");
    XX->hide();

    QWidget* page1 = chrome_.pages[0];
    QWidget* page2 = chrome_.pages[1];
    QWidget* page3 = chrome_.pages[2];
    // The details and the owners are built as their tabs are first shown: the window opens
    // on the first.
    record_.build(*this, page1, tab1Fields(), fieldStyle());
    // The callback runs when this tab's boxes have been built. Colours, Enter modes and key
    // handlers for columns 41 to 90 belong in it, because field() has no such boxes to give before
    // that.
    record_.buildLater(*this, page2, tab2Fields(), fieldStyle(), [this] {
        for (int n : {83, 89, 90}) setBackColor(field(q(n)), vbColor(kSiteBoxColour));
        wireFields(41, 90);
        // Moving on from the last detail brings the owners' tab forward.
        onKeyDown(field(q(83)), [this](int key, Qt::KeyboardModifiers mods) {
            // With Shift, Ctrl or Alt held the key is left to its usual handling, so Shift+Tab
            // still goes back to the box before.
            if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
            if (key != Qt::Key_Tab && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            // The tab is turned before Q91 is asked for: the owners' boxes are built when their
            // tab is first shown, so the other order could look for a box that does not exist yet.
            SSTab1->setCurrentIndex(2);
            field(q(91))->setFocus();
            return true;
        });
    });
    record_.buildLater(*this, page3, tab3Fields(), fieldStyle(), [this, page3] {
        auto* heading = new QLabel(QString::fromUtf8("INFORMAÇÕES COMPLEMENTARES:"), page3);
        QFont hf("Arial");
        hf.setPixelSize(11);
        hf.setBold(true);
        heading->setFont(hf);
        RegisterChrome::placeOnTab(heading, {240, 3720, 5000, 240});
        separators(page3, {3960});
        wireFields(91, 124);
    });
    auto* holder = new QWidget(this);
    holder->setObjectName("agency");
    holder->hide();
    // The agency's columns get real, bound boxes on a hidden widget, so they can be filled, read
    // and merged into the record by the same means as the visible fields.
    agency_.build(*this, holder, agencyFields());
    Q1 = record_.field<ComboField>("CODIGO");

    Command9 = commandButton("Command9", "< BUSCA", [this] { loadByNickname(); });
    Command9->setParent(page1);
    RegisterChrome::placeOnTab(Command9, {7380, 705, 1035, 345});
    separators(page1, {1215, 1915, 2515, 3240, 4080});

    QList<QWidget*> order = record_.tabOrder();
    for (QPushButton* b : chrome_.buttons) order << b;
    order << SSTab1->tabBar();
    // The calendar buttons and the nickname button follow the command bar.
    order << record_.calendarButton(*this, "Command3", q(5), QString::fromUtf8("Início da Opção"), {8040, 2510},
                                    pictures::triangle())
          << record_.calendarButton(*this, "Command2", q(7), QString::fromUtf8("Final da Opção"), {9320, 2510},
                                    pictures::triangle())
          << record_.calendarButton(*this, "Command4", q(38), QString::fromUtf8("Até"), {3960, 6000},
                                    pictures::triangle())
          << Command9;

    // The photo tab gets a function and not a fixed code, so it works with whatever stands in Q1
    // when it asks, be it typed, proposed or picked from the list.
    photos_ = new PhotoTab(*this, "Fotosvendas", "a37.Mdb", [this] { return Q1->currentText(); }, chrome_.pages[3]);
    // The size is that of the whole tab control and the top lies one tab strip above the page, so
    // positions inside the photo tab count from the control's upper edge, not from the page's.
    photos_->setGeometry(0, -twips(kTabStrip), twips(12495), twips(7575));
    // Photos of a stored property are stored as they are added or removed.
    photos_->storeAtOnceWhen([this](const QString& code) {
        // For a code that is not stored yet the answer is false, and the photos stay in the tab
        // until inclui() saves them with the new record.
        return propertyRecord(table(), code).has_value();
    });
    order << photos_->Command18 << photos_->Grid3 << photos_->Command19 << photos_->nome;
    // Applied once, after the photo tab exists, because its controls close the chain. A control
    // added to the window has to join the list before this call.
    chainTabOrder(order);

    wireFields(1, 40);
    wireKeyField();
}

// --- layout ----------------------------------------------------------------------------------

// The rules of the fields Q<first> to Q<last> (one tab's), as the tab is built.
void CDIMO::wireFields(int first, int last)
{
    // Guards the fixed list of amount boxes below, since a box of another tab may not be built
    // yet. The call for 1 to 40 wires 29 to 36 and passes over 116; the call for 91 to 124 wires
    // only 116. The first loop needs no such test because it runs from first to last, but it skips
    // 122, which has no box.
    const auto on = [first, last](int n) { return n >= first && n <= last; };
    // Enter: posted (cancelled, the focus moves) is the window's default; these fields send a
    // Tab and let the Enter reach them.
    for (int i = first; i <= last; ++i)
        if ((i >= 37 && i <= 39) || (i >= 41 && i <= 89) || (i >= 91 && i <= 123 && i != 122))
            setEnterMode(field(q(i)), EnterMode::QueuedTab);

    // Amount boxes: Enter moves on and is not typed.
    for (int i : {29, 30, 31, 32, 33, 34, 35, 36, 116})
        if (on(i))
            onKey(field(q(i)), [](QChar& ch) {
                // 13 is the character of the Enter key. The queued Tab of these boxes lets Enter
                // through to them, so it is replaced by a null character here; otherwise it would
                // be handled as typed input.
                if (ch.unicode() == 13) ch = QChar();
            });
}

void CDIMO::wireKeyField()
{
    // Q1: the key field.
    onEnter(Q1, [this] {
        Pointer::restore();
        // With "A" in XX the search has put the code in place, so the property is read as soon as
        // the box gets the focus, without waiting for the user to leave it.
        if (XX->text() == "A") loadByCode(true);
    });
    onLeave(Q1, [this] { loadByCode(false); });

    // The default nickname.
    onEnter(field(q(4)), [this] {
        auto* c = static_cast<ComboField*>(field(q(4)));
        // Code 1234 gives "Ref. 1234". A nickname already there is kept, and the proposal spares
        // the user the refusal inclui() gives for an empty one.
        if (c->currentText().isEmpty()) c->setEditText("Ref. " + Q1->currentText());
    });
    onLeave(field(q(6)), [this] { optionEnd(); });

    // Leaving the description hands over to the details tab, also when a click on another tab
    // took the focus.
    onLeave(field(q(40)), [this] { turnToTab(SSTab1, 1, field(q(41))); });
}

QWidget* CDIMO::field(const QString& name) const
{
    // Q1 is answered first because record_ knows that box by its column, CODIGO. The record's
    // boxes come before the agency's, so a name found in both would give the record's box.
    if (name.compare("Q1", Qt::CaseInsensitive) == 0) return Q1;
    if (QWidget* w = record_.field(name)) return w;
    return agency_.field(name);
}

ShownProperty CDIMO::shownProperty() const
{
    ShownProperty out;
    for (const Binding* b : {&record_, &agency_}) {
        const Binding::Shown shown = b->shown();
        for (const QString& column : shown.texts.names()) out.texts.set(column, shown.texts.value(column));
        for (const QString& column : shown.masked.names()) out.masked.set(column, shown.masked.value(column));
    }
    // Set after both bindings are merged, so "Q1" holds the code as it stands in the box, under
    // the name by which the window knows it. In the merge itself agency_ comes second, so its
    // value would win for a column in both.
    out.texts.set("Q1", Q1->currentText());
    return out;
}

void CDIMO::optionAdded(const QString& boxName, const QString& entry)
{
    auto* box = findChild<QComboBox*>(boxName);
    if (!box) return;
    // Adding the first entry to an empty combo box makes Qt select it and show its text. The text
    // is therefore kept and put back, so a new option never changes what the user has entered.
    const QString shown = box->currentText();
    box->addItem(entry);
    if (box->isEditable()) box->setEditText(shown);
}

void CDIMO::optionsListed(const QString& boxName, const QStringList& entries)
{
    auto* box = findChild<QComboBox*>(boxName);
    if (!box) return;
    // clear() also empties the edit line, so the text is saved before it and restored after the
    // new entries are in, even if it is no longer among them. A box that is not found, for
    // instance on a tab not built yet, is passed over above.
    const QString shown = box->currentText();
    box->clear();
    box->addItems(entries);
    if (box->isEditable()) box->setEditText(shown);
}

void CDIMO::openedFromSearch(const QString& code, const QStringList& disabled)
{
    markOpenedFromSearch(*this, XX, Q1, code, disabled);
}

// --- load --------------------------------------------------------------------------------------

void CDIMO::load()
{
    centerForm();
    photos_->clear();
    guard([this] {
        record_.fillLists();
        record_.clear();
        // Follows clear(), which covers the code box too and would wipe a code proposed earlier.
        // The steps share one guard(), so a failure skips those after it, while the tab and the
        // focus below are still set.
        proposeNextCode();
        bindAgency();
    });
    SSTab1->setCurrentIndex(0);
    Q1->setFocus();
}

void CDIMO::proposeNextCode()
{
    // Another user may take the proposed code before this record is saved; inclui() then meets it
    // with SaveMode::RefuseTaken.
    Q1->setEditText(nextPropertyCode(table()));
}

void CDIMO::bindAgency()
{
    const auto row = shell::agencyRecord();
    // Each pair holds the property's column and the agency's source column. Without an agency
    // record the boxes are emptied, so no values from an earlier read reach the next save.
    for (const auto& [col, src] : agencyColumns()) agency_.setValue(col, row ? row->text(src) : QString());
}

// After a record is written: say so, then bring the code and nickname lists up to date.
void CDIMO::announceSaved()
{
    dialogs().notice(texts::doneWithSuccess);
    // Only these two lists are drawn from the table just written; the other combo boxes read other
    // files or have fixed entries. A failure here comes after the save and does not undo it.
    guard([this] {
        record_.fillList("CODIGO");
        record_.fillList(q(4));
    });
}

// --- field rules -----------------------------------------------------------------------------

void CDIMO::optionEnd()
{
    const QString days = record_.value(q(6));
    const QString start = static_cast<MaskedField*>(field(q(5)))->value();
    // With either box empty there is nothing to count from, and an end date typed by hand stays.
    if (days.isEmpty() || start.isEmpty()) return;
    // A start that is no real day, or an end beyond the calendar, leaves the end as it is.
    if (!isDateDigits(start)) return;
    // The start day itself is not counted: 10/01/2024 with 30 days gives 09/02/2024.
    const QDate end = platform::brDate(start).addDays(days.toLongLong());
    // addDays() on an invalid date gives an invalid date again, so this test also catches a start
    // whose digits form no date.
    if (!end.isValid() || end.year() > 9999) return;
    record_.setValue(q(7), platform::formatBrDate(end));
}

// --- loading -----------------------------------------------------------------------------------

void CDIMO::show(const platform::db::Row& row)
{
    // Works on a copy because entries are taken out. Without CODIGO the load does not touch the
    // key box, whose text the callers have already set, and the numbered columns have no box to go
    // to.
    platform::db::Row shown = row;
    shown.remove("CODIGO");
    for (int i : {122, 125, 126, 127}) shown.remove(q(i));
    record_.load(shown);
}

void CDIMO::loadByCode(bool onEntry)
{
    Q_UNUSED(onEntry);   // the entry load keeps Q1's focus colour; the leave has painted it white
    const QString code = currentCode();
    photos_->clearPicture();
    guard([&] {
        // A code that is not stored leaves the fields as they are, so a new property can be typed
        // under it. The photo rows are read in both cases, so the photo tab follows the code.
        if (const auto row = propertyRecord(table(), code)) show(*row);
        photos_->loadRows(code);
    });
}

void CDIMO::loadByNickname()
{
    photos_->clearPicture();
    guard([this] {
        // Letter case and accents aside; of several, the lowest code.
        const auto row = propertyByNickname(table(), record_.value(q(4)));
        if (row) {
            // The code goes into the key box separately because show() leaves it out. Without a
            // match the code and the fields stay, and the photos read below are those of the code
            // already there.
            Q1->setEditText(row->text("CODIGO"));
            show(*row);
        }
        photos_->loadRows(Q1->currentText());
    });
}

void CDIMO::pickCode(const QString& code)
{
    Q1->setEditText(code);
    activateWindow();
    // The load hangs on leaving Q1, so the focus goes to Q1, on to Q2 and back: the step to Q2
    // triggers loadByCode(), and the user ends in the code box. If the focus could not move, no
    // leave has happened and the test below makes the call itself.
    Q1->setFocus();
    field(q(2))->setFocus();
    Q1->setFocus();
    // A window that cannot take the focus now still shows the chosen property.
    if (currentField() != Q1 || QApplication::focusWidget() == nullptr) loadByCode(false);
}

// --- commands ------------------------------------------------------------------------------------

QString CDIMO::currentCode()
{
    const QString code = normaliseCode(Q1->currentText());
    // The box is brought into line with the normalised code, so the code shown, looked up and
    // saved is one and the same. It is written only when the two differ.
    if (code != Q1->currentText()) Q1->setEditText(code);
    return code;
}

PropertyFiles CDIMO::files() { return {table(), photos_->dbFile()}; }

// The record as saved: the fields, the agency copy, and the columns no field holds, empty.
platform::db::Row CDIMO::recordValues() const
{
    platform::db::Row values = record_.values();
    const platform::db::Row agency = agency_.values();
    // Set over the record's own values, so for a column in both the agency's current data is what
    // gets saved.
    for (int i = 0; i < agency.size(); ++i) values.set(agency.names().at(i), agency.at(i));
    for (int i : {122, 125, 126, 127}) values.set(q(i), QString(""));
    return values;
}

void CDIMO::inclui()
{
    // The code and the nickname, the two boxes checked next, are on the first tab; it has to be in
    // front for the focus to land on a visible box.
    SSTab1->setCurrentIndex(0);
    if (Q1->currentText().isEmpty()) {
        dialogs().message("O campo [NR.REF.], não pode ficar em branco.");
        Q1->setFocus();
        return;
    }
    if (record_.value(q(4)).isEmpty()) {
        dialogs().message("O campo [APELIDO], não pode ficar em branco.");
        field(q(4))->setFocus();
        return;
    }
    if (const auto invalid = record_.firstInvalid()) return invalid->say();
    // The row's default fills only a cleared form, so a situation the user has emptied is set
    // again here, before recordValues() reads the boxes.
    if (record_.value(q(37)).isEmpty()) record_.setValue(q(37), "LIVRE");
    const QString code = currentCode();
    const bool saved = guard([&] {
        saveProperty(files(), code, recordValues(), photos_->photoList(), SaveMode::RefuseTaken, texts::alreadyStored);
        // Runs after the save, so the photo tab lists what is now stored under the code.
        photos_->listStored();
    });
    if (saved) announceSaved();
}

void CDIMO::altera()
{
    if (Q1->currentText().isEmpty()) {
        dialogs().message(platform::texts::selectToChange);
        return;
    }
    if (const auto invalid = record_.firstInvalid()) return invalid->say();
    const QString code = currentCode();
    // A code that is not stored is said so ("Registro não encontrado."): nothing is written.
    const bool saved = guard([&] {
        // UpdateOnly keeps this command from creating a record. The nickname and the situation are
        // not checked as in inclui(): an emptied box is written empty.
        saveProperty(files(), code, recordValues(), photos_->photoList(), SaveMode::UpdateOnly);
        photos_->listStored();
    });
    if (saved) announceSaved();
}

void CDIMO::apaga()
{
    if (Q1->currentText().isEmpty()) {
        dialogs().message(platform::texts::selectToDelete);
        return;
    }
    // Normalised before the question, so the number the user confirms is the one that is deleted.
    const QString code = currentCode();
    if (!dialogs().ask(QString::fromUtf8("Você deseja excluir o registro N.º ") + code + "?")) return;
    int removed = 0;
    const bool done = guard([&] {
        removed = deleteProperty(files(), code);
    });
    // Two outcomes end without a deletion: guard() returns false when the database work failed,
    // and a count of 0 means that no record had this code. Only a real deletion goes on to the
    // notice and clears the form.
    if (!done) return;
    if (removed == 0) {
        dialogs().message(texts::notFound);
        return;
    }
    dialogs().notice(texts::deleted);
    limpa();
}

void CDIMO::limpa()
{
    photos_->clear();
    guard([this] {
        record_.clear();
        // The classification's list and the codes are read again; the other lists stay as the
        // window loaded them.
        record_.fillList(q(2));
        record_.fillList("CODIGO");
        SSTab1->setCurrentIndex(0);
        // In search mode no new code is proposed, so the code box stays as clear() left it.
        if (XX->text() != "A") proposeNextCode();
        Q1->setFocus();
        bindAgency();
    });
}

// Nothing is read back here: BusCada finds this window among the loaded forms and calls pickCode()
// itself.
void CDIMO::busca() { forms().showModal<BusCada>(); }

void CDIMO::impressao()
{
    Pointer::setBusy();
    // The pointer is restored at once only if the window did not open. Otherwise it stays busy,
    // and entering the code box is one of the places that restore it.
    if (!shell::openWindow("Impe")) Pointer::restore();
}

void CDIMO::configura() { shell::openWindow("CONFIG1"); }

void CDIMO::volta() { close(); }

} // namespace properties
