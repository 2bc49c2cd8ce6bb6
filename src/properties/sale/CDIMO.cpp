#include "properties/sale/CDIMO.h"

#include "platform/db/Database.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "properties/common/Pictures.h"
#include "properties/common/RecordFields.h"
#include "properties/photos/PhotoTab.h"
#include "properties/sale/BusCada.h"
#include "shell/Cale.h"
#include "shell/Rotinas.h"
#include "shell/Shared.h"

#include <QApplication>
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
using platform::db::Database;
using platform::db::DbError;

namespace {

const QString kFailed = QString::fromUtf8("Operação não realizada.");
const QStringList kYesNo{"SIM", QString::fromUtf8("NÃO")};
constexpr quint32 kDarkBlue = 0x800000;
constexpr quint32 kPink = 0xC0C0FF;
constexpr int kTabStrip = 24;   // pixels

QString q(int i) { return QString("Q%1").arg(i); }

// A date box's digits form a real day: eight digits, dd mm yyyy. Fewer digits never do.
bool isValidDateDigits(const QString& digits)
{
    if (digits.size() != 8) return false;
    const QDate d = QDate::fromString(shell::FormatDate8(digits), "dd/MM/yyyy");
    return d.isValid() && d.year() >= 1;
}

QString todayDigits() { return QDate::currentDate().toString("ddMMyyyy"); }

QString quoted(const QString& ident) { return '"' + ident + '"'; }

} // namespace

CDIMO::CDIMO() : Form("CDIMO", QString::fromUtf8("Cadastro de imóveis para venda"))
{
    setWindowIcon(pictures::house());
    setSelectOnEntry(false);   // in this register only the amount boxes select their text

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    layout->setMenuBar(menuBar);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setMinimumSize(twips(13065), twips(8760));
    layout->addWidget(client);

    // The mode field: empty in normal use, "A" when the search of properties opened the window.
    XX = new QLineEdit(client);
    XX->setObjectName("XX");
    XX->hide();

    SSTab1 = new QTabWidget(client);
    SSTab1->setObjectName("SSTab1");
    QFont tabFont("Arial");
    tabFont.setPixelSize(11);
    tabFont.setBold(true);
    SSTab1->tabBar()->setFont(tabFont);
    place(SSTab1, 240, 1080, 12495, 7575);
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    auto* page3 = new QWidget;
    auto* page4 = new QWidget;
    for (QWidget* p : {page1, page2, page3, page4}) {
        p->setAutoFillBackground(true);
        setBackColor(p, vbColor(kGrey));
    }
    SSTab1->addTab(page1, QString::fromUtf8("01- DADOS DO IMÓVEL"));
    SSTab1->addTab(page2, QString::fromUtf8("02- D&ETALHES"));
    SSTab1->addTab(page3, QString::fromUtf8("03- PROPRIETÁRIO(S)"));
    SSTab1->addTab(page4, QString::fromUtf8("04- FOTOS"));

    buildTab1(page1);
    buildTab2(page2);
    buildTab3(page3);
    // Places on the tabs are measured from the tab control's top, its tab strip included.
    for (QWidget* page : {page1, page2, page3})
        for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) c->move(c->x(), c->y() - kTabStrip);
    buildCommands();

    // The tab control, the calendar buttons and the nickname button follow the command bar.
    tabOrder_ << SSTab1->tabBar() << control<QPushButton>("Command2") << control<QPushButton>("Command3")
              << control<QPushButton>("Command4") << Command9;

    photos_ = new PhotoTab(*this, "Fotosvendas", "a37.Mdb", [this] { return Q1->currentText(); }, page4);
    photos_->setGeometry(0, -kTabStrip, twips(12495), twips(7575));
    tabOrder_ << photos_->Command18 << photos_->Grid3 << photos_->Command19 << photos_->nome;

    buildAgencyBoxes();
    wireFields();

    for (int i = 1; i < tabOrder_.size(); ++i) QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
    resize(client->minimumSize() + QSize(0, menuBar->sizeHint().height()));
}

// --- layout ----------------------------------------------------------------------------------

QWidget* CDIMO::addField(QWidget* w, const QString& name, QWidget* page, int left, int top, int width, int height,
                         const QString& caption)
{
    w->setObjectName(name);
    w->setParent(page);
    place(w, left, top, width, height);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, vbColor(kDarkBlue));
    pal.setColor(QPalette::Base, vbColor(kWhite));
    w->setPalette(pal);
    if (!caption.isNull()) {
        auto* label = new QLabel(caption, page);
        label->setObjectName("lbl" + name);
        label->setTextFormat(Qt::PlainText);
        QFont f("Arial");
        f.setPixelSize(9);
        label->setFont(f);
        place(label, left, top - 195, std::max(width, 1200), 180);
    }
    fields_.insert(name, w);
    tabOrder_ << w;
    return w;
}

TextField* CDIMO::text(const QString& name, QWidget* page, int l, int t, int w, const QString& caption)
{
    auto* f = new TextField(name);
    f->setMaxLength(255);
    addField(f, name, page, l, t, w, 315, caption);
    return f;
}

ComboField* CDIMO::combo(const QString& name, QWidget* page, int l, int t, int w, const QString& caption,
                         const QStringList& items)
{
    auto* f = new ComboField(name);
    f->addItems(items);
    f->setEditText(QString());
    f->setMaxVisibleItems(12);
    addField(f, name, page, l, t, w, 315, caption);
    return f;
}

MaskedField* CDIMO::masked(const QString& name, const QString& mask, QWidget* page, int l, int t, int w,
                           const QString& caption)
{
    auto* f = new MaskedField(name, mask);
    addField(f, name, page, l, t, w, 315, caption);
    return f;
}

TextField* CDIMO::amount(const QString& name, QWidget* page, int l, int t, int w, const QString& caption)
{
    auto* f = new AmountBox(name);
    f->setMaxLength(64);
    addField(f, name, page, l, t, w, 315, caption);
    return f;
}

QPlainTextEdit* CDIMO::note(const QString& name, QWidget* page, int l, int t, int w, int h)
{
    auto* f = new QPlainTextEdit;
    f->setTabChangesFocus(true);
    addField(f, name, page, l, t, w, h, QString());
    return f;
}

QPushButton* CDIMO::calendarButton(const QString& name, QWidget* page, QWidget* field, int left, int top,
                                   const QString& caption)
{
    auto* b = commandButton(name, QString(), [this, field, left, top, caption] {
        auto& cale = forms().get<shell::Cale>();
        cale.move(twips(left), twips(top));
        QDate day = QDate::currentDate();   // the calendar always starts on today
        if (!cale.GetDate(day, caption)) return;
        setFieldValue(field, day.toString("dd/MM/yyyy"));
        field->setFocus();
    });
    b->setParent(page);
    b->setIcon(pictures::triangle());
    b->setIconSize(QSize(10, 10));
    const QRect g = field->geometry();
    b->setGeometry(g.right() + 1, g.top(), twips(240), g.height());
    return b;
}

void CDIMO::buildTab1(QWidget* p)
{
    Q1 = combo("Q1", p, 240, 720, 1095, "REFERENCIA*");
    combo(q(2), p, 1440, 720, 1935, QString::fromUtf8("CLASSIFICAÇÃO:*"));
    combo(q(3), p, 3480, 720, 1935, QString::fromUtf8("TIPO DE IMÓVEL:*"));
    combo(q(4), p, 5520, 720, 1815, "APELIDO:");
    Command9 = commandButton("Command9", "< BUSCA", [this] { loadByNickname(); });
    Command9->setParent(p);
    place(Command9, 7380, 705, 1035, 345);
    masked(q(5), "##/##/####", p, 8520, 720, 1095, QString::fromUtf8("INÍCIO OPÇÃO:"));
    calendarButton("Command3", p, field(q(5)), 8040, 2510, QString::fromUtf8("Início da Opção"));
    masked(q(6), "#####", p, 9960, 720, 735, "NR.DIAS:");
    masked(q(7), "##/##/####", p, 10800, 720, 1095, "FINAL OPÇÃO:");
    calendarButton("Command2", p, field(q(7)), 9320, 2510, QString::fromUtf8("Final da Opção"));

    text(q(8), p, 240, 1560, 5415, QString::fromUtf8("ENDEREÇO:"));
    text(q(9), p, 5760, 1560, 2895, "BAIRRO:*");
    text(q(10), p, 8760, 1560, 3495, "CIDADE / U.F.: *");

    text(q(11), p, 240, 2160, 5415, QString::fromUtf8("PONTO DE REFERÊNCIA:*"));
    text(q(12), p, 5760, 2160, 6495, QString::fromUtf8("CONDUÇÃO:"));

    text(q(13), p, 240, 2760, 1215, "LOTE:");
    text(q(14), p, 1560, 2760, 1215, "QUADRA:");
    text(q(15), p, 2880, 2760, 2175, "MEDIDAS:");
    text(q(16), p, 5160, 2760, 1215, "M2:*");
    text(q(17), p, 6480, 2760, 1455, QString::fromUtf8("ÁREA CONSTR.:*"));
    combo(q(18), p, 8040, 2760, 4215, "LOTEAMENTO:");

    const QList<std::tuple<int, int, QString>> band5{
        {19, 735, "SALA:"},       {20, 855, "QUARTOS:*"},  {21, 735, "BWC:*"},
        {22, 735, "SUITE:*"},     {23, 855, "GARAGEM:*"},  {24, 1095, "ENTREGUE:"},
        {25, 735, "IDADE:*"},     {26, 2655, "NR. E LOCAL DE CHAVES:"},
        {27, 1575, "ANOS PGTO/TOTAL:"}, {28, 1335, "DESOCUPADO:"}};
    int left = 240;
    for (const auto& [n, w, cap] : band5) {
        text(q(n), p, left, 3600, w, cap);
        left += w + 75;
    }

    const QList<std::pair<int, QString>> amounts{
        {29, "VLR.VENDA:*"}, {31, "VLR.TOTAL:"},  {33, "VLR.SALDO:"},   {35, "VLR.POUP.:"},
        {30, "VLR.RENDA:"},  {32, "VLR.COND.:"},  {34, "VLR.ENTRADA:"}, {36, QString::fromUtf8("VLR. PRESTAÇÃO:")}};
    for (int i = 0; i < amounts.size(); ++i)
        amount(q(amounts[i].first), p, i < 4 ? 240 : 2040, 4440 + 600 * (i % 4), 1455, amounts[i].second);

    combo(q(37), p, 240, 6840, 1455, QString::fromUtf8("SITUAÇÃO:"));
    masked(q(38), "##/##/####", p, 2040, 6840, 1215, QString::fromUtf8("ATÉ:"));
    calendarButton("Command4", p, field(q(38)), 3960, 6000, QString::fromUtf8("Até"));
    text(q(39), p, 3600, 4440, 7935, QString::fromUtf8("DESCRIÇÃO GERAL DO IMÓVEL:"));
    note(q(40), p, 3600, 4800, 7935, 2355);

    // The six bands are separated by lines.
    for (int top : {1215, 1915, 2515, 3240, 4080}) {
        auto* line = new QFrame(p);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        place(line, 120, top, 12255, 30);
    }
}

void CDIMO::buildTab2(QWidget* p)
{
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
    for (int c = 0; c < columns.size(); ++c) {
        for (int i = 0; i < columns[c].size(); ++i) {
            int top = 1080 + 600 * i;
            if (c == 4 && i >= 2) top = 2400 + 600 * (i - 2);
            combo(q(columns[c][i].first), p, lefts[c], top, 1335, columns[c][i].second, kYesNo);
        }
    }
    for (int n : {83, 89}) setBackColor(field(q(n)), vbColor(kPink));
    // SITE: kept with the record, never shown.
    auto* q90 = combo(q(90), p, 9960, 6600, 1335, "SITE:", kYesNo);
    setBackColor(q90, vbColor(kPink));
    q90->hide();
    if (auto* l = p->findChild<QLabel*>("lblQ90")) l->hide();
    tabOrder_.removeAll(q90);
}

void CDIMO::buildTab3(QWidget* p)
{
    const QString cpf = "###.###.###-##";
    auto owner = [&](int base, int top) {
        text(q(base), p, 240, top, 5415, QString::fromUtf8("PROPRIETÁRIO:"));
        masked(q(base + 1), cpf, p, 5760, top, 1455, "CPF:");
        text(q(base + 2), p, 7320, top, 2055, "RG:");
        text(q(base + 3), p, 9480, top, 2775, QString::fromUtf8("ESTADO CÍVIL:"));
        const int t2 = top + 600;
        text(q(base + 4), p, 240, t2, 2175, QString::fromUtf8("PROFISSÃO:"));
        text(q(base + 5), p, 2520, t2, 2415, "NACIONALIDADE:");
        masked(q(base + 6), "##/##", p, 5040, t2, 615, QString::fromUtf8("DIA/MÊS:"));
        text(q(base + 7), p, 5760, t2, 1935, "TELEFONE COMERCIAL:");
        text(q(base + 8), p, 7800, t2, 1935, QString::fromUtf8("TELEFONE RESIDÊNCIAL:"));
    };
    owner(91, 720);
    text(q(100), p, 9840, 1320, 2415, "REGIME DE CASAMENTO:");
    owner(101, 2040);
    text(q(111), p, 240, 3240, 5415, QString::fromUtf8("ENDEREÇO:"));
    text(q(112), p, 5760, 3240, 2775, "BAIRRO:");
    text(q(113), p, 8640, 3240, 3615, "CIDADE / U.F.:");

    auto* heading = new QLabel(QString::fromUtf8("INFORMAÇÕES COMPLEMENTARES:"), p);
    QFont hf("Arial");
    hf.setPixelSize(11);
    hf.setBold(true);
    heading->setFont(hf);
    place(heading, 240, 3720, 5000, 240);
    auto* line = new QFrame(p);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, 120, 3960, 12255, 30);

    text(q(114), p, 240, 4320, 3255, QString::fromUtf8("NR.MATRÍCULA:"));
    text(q(115), p, 3600, 4320, 3375, "PORCENTAGEM SOBRE A VENDA:");
    amount(q(116), p, 7080, 4320, 1335, "VALOR FIXO:");
    combo(q(117), p, 8520, 4320, 1455, "PLACA:");
    combo(q(118), p, 10080, 4320, 2175, QString::fromUtf8("ANÚNCIO:"));
    combo(q(119), p, 240, 4920, 3255, "ANGARIADOR:");
    combo(q(120), p, 240, 5520, 3255, QString::fromUtf8("CORRETOR RESPONSÁVEL:"));
    combo(q(121), p, 240, 6120, 3255, "CADASTRADO POR:");
    text(q(110), p, 240, 6720, 3255, QString::fromUtf8("E-MAIL PROPRIETÁRIO:"));
    text(q(123), p, 3600, 4920, 8655, QString::fromUtf8("CONDIÇÕES DE VENDA:"));
    note(q(124), p, 3600, 5280, 8655, 1755);
}

void CDIMO::buildCommands()
{
    const std::vector<BarCommand> commands = {
        {"SSCommand1", "fd", "Inclui   ", pictures::inTray(), QString(), [this] { inclui(); }},
        {"SSCommand2", "sds", "Limpa     ", pictures::checkMark(), QString(), [this] { limpa(); }},
        {"SSCommand4", "gh", "Altera   ", pictures::pageFolder(), QString(), [this] { altera(); }},
        {"SSCommand5", "rt", "Apaga  ", pictures::eraser(), QString(), [this] { apaga(); }},
        {"SSCommand6", "sd", "Busca  ", pictures::cardIndex(), QString(), [this] { busca(); }},
        {"SSCommand7", "hj", "Impressão", pictures::printer(), QString(), [this] { impressao(); }},
        {"Command1", "uis", "Configura", pictures::tools(), QString(), [this] { configura(); }},
        {"SSCommand8", "rere", "Volta", pictures::door(), QString(), [this] { volta(); }},
    };
    QWidget* client = findChild<QWidget*>("client");
    const QList<QPushButton*> buttons =
        commandBar(*this, client, menuBar, commands, {0, 0, 855, 975, 840, QSize(40, 40)});
    for (QPushButton* b : buttons) {
        setBackColor(b, vbColor(kWhite));
        b->setAutoFillBackground(true);
        tabOrder_ << b;
    }
    SSCommand1 = buttons[0];
    SSCommand2 = buttons[1];
    SSCommand4 = buttons[2];
    SSCommand5 = buttons[3];
    SSCommand6 = buttons[4];
    SSCommand7 = buttons[5];
    Command1 = buttons[6];
    SSCommand8 = buttons[7];
}

void CDIMO::buildAgencyBoxes()
{
    // Hidden boxes that always show the agency's own data; each save copies them into the record.
    auto* holder = new QWidget(this);
    holder->setObjectName("agency");
    holder->hide();
    const QList<std::pair<QString, QString>> captions{
        {"A1", QString::fromUtf8("NOME / NOME FANTASIA OU RAZÃO SOCIAL:")},
        {"A4", "TELEFONE:"}, {"A6", "FAX:"}, {"A9", QString::fromUtf8("ENDEREÇO:")}, {"A10", "CRECI:"},
        {"A11", "BAIRRO:"}, {"A12", "CIDADE:"}, {"A13", "UF:"}, {"A14", "CEP:"}, {"A15", "E-MAIL:"}, {"A23", "CNPJ:"}};
    for (const auto& [name, caption] : captions) {
        QWidget* w = nullptr;
        if (name == "A13") w = new ComboField(name, holder);
        else if (name == "A14") w = new MaskedField(name, "##.###-###", holder);
        else if (name == "A23") w = new MaskedField(name, "########/####-##", holder, true);
        else w = new TextField(name, holder);
        auto* l = new QLabel(caption, holder);
        l->setObjectName("lbl" + name);
        fields_.insert(name, w);
    }
}

void CDIMO::wireFields()
{
    // Enter: posted (cancelled, the focus moves) is the window's default; these fields send a
    // Tab and let the Enter reach them.
    QStringList typed{q(37), q(38), q(39)};
    for (int i = 41; i <= 89; ++i) typed << q(i);
    for (int i = 91; i <= 123; ++i)
        if (i != 122) typed << q(i);
    for (int i = 29; i <= 36; ++i) typed << q(i);
    for (const QString& n : typed) setEnterMode(field(n), EnterMode::QueuedTab);

    // Combo boxes complete what is typed from their own lists.
    for (QWidget* w : std::as_const(fields_))
        if (auto* c = qobject_cast<ComboField*>(w); c && c->parentWidget() && c->parentWidget()->objectName() != "agency")
            autoComplete(c);

    // Q1: the key field.
    onEnter(Q1, [this] {
        Pointer::restore();
        if (XX->text() == "A") loadByCode(true);
    });
    onLeave(Q1, [this] { loadByCode(false); });

    // Amount boxes: digits and one comma; the whole text selected on entry; Enter typed and cancelled.
    for (int i = 29; i <= 36; ++i) amountField(static_cast<QLineEdit*>(field(q(i))), true);
    amountField(static_cast<QLineEdit*>(field(q(116))), false);
    setEnterMode(field(q(116)), EnterMode::QueuedTab);
    for (int i : {29, 30, 31, 32, 33, 34, 35, 36, 116}) {
        auto* le = static_cast<QLineEdit*>(field(q(i)));
        onEnter(le, [le] {
            le->setCursorPosition(0);
            le->selectAll();
            QTimer::singleShot(0, le, [le] { if (le->hasFocus()) le->selectAll(); });
        });
        onKey(le, [](QChar& ch) {
            if (ch.unicode() == 13) ch = QChar();
        });
    }

    // An empty masked box takes the typing from its first place.
    for (QWidget* w : std::as_const(fields_))
        if (auto* m = qobject_cast<MaskedField*>(w))
            onEnter(m, [m] {
                if (m->value().isEmpty()) m->setCursorPosition(0);
            });

    // The default nickname.
    onEnter(field(q(4)), [this] {
        auto* c = static_cast<ComboField*>(field(q(4)));
        if (c->currentText().isEmpty()) c->setEditText("Ref. " + Q1->currentText());
    });

    // Dates.
    onLeave(field(q(5)), [this] { checkOptionDate(q(5)); });
    onLeave(field(q(7)), [this] { checkOptionDate(q(7)); });
    onLeave(field(q(38)), [this] {
        auto* m = static_cast<MaskedField*>(field(q(38)));
        if (!isValidDateDigits(m->value())) m->setValue(QString());
    });
    onLeave(field(q(6)), [this] { optionEnd(); });

    // Owners' CPF.
    onLeave(field(q(92)), [this] { checkCpf(q(92)); });
    onLeave(field(q(102)), [this] { checkCpf(q(102)); });

    // Leaving the description hands over to the details tab.
    onLeave(field(q(40)), [this] {
        SSTab1->setCurrentIndex(1);
        field(q(41))->setFocus();
    });
    // Moving on from the last detail brings the owners' tab forward.
    onKeyDown(field(q(83)), [this](int key, Qt::KeyboardModifiers mods) {
        if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
        if (key != Qt::Key_Tab && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        SSTab1->setCurrentIndex(2);
        field(q(91))->setFocus();
        return true;
    });

}

QWidget* CDIMO::field(const QString& name) const
{
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return nullptr;
}

QStringList CDIMO::loadedColumns()
{
    QStringList cols;
    for (int i = 2; i <= 121; ++i) cols << q(i);
    cols << q(123) << q(124);
    return cols;
}

QStringList CDIMO::dataColumns()
{
    QStringList cols;
    for (int i = 2; i <= 124; ++i) cols << q(i);
    return cols;
}

// --- load --------------------------------------------------------------------------------------

void CDIMO::load()
{
    centerForm();
    photos_->clear();
    Pointer::restore();
    for (int i : {29, 30, 31, 32, 33, 34, 35, 36, 116}) setFieldValue(field(q(i)), "0,00");
    try {
        fillLists();
        proposeNextCode();
        bindAgency();
    } catch (const DbError&) {
        Pointer::restore();
        dialogs().message(kFailed);
    }
    SSTab1->setCurrentIndex(0);
    Q1->setFocus();
}

void CDIMO::fillLists()
{
    Q1->clear();
    Q1->setEditText(QString());
    fillList(Q1, "IMO.Mdb", "IMO", "CODIGO");
    auto* q4 = static_cast<ComboField*>(field(q(4)));
    q4->clear();
    fillList(q4, "IMO.Mdb", "IMO", "Q4");
    q4->setEditText(QString());
    fillList(static_cast<ComboField*>(field(q(2))), "IM1.Mdb", "IM", "A1");
    fillList(static_cast<ComboField*>(field(q(3))), "IM2.Mdb", "IM", "A1");
    fillList(static_cast<ComboField*>(field(q(37))), "IM3.Mdb", "IM", "A1");
    fillList(static_cast<ComboField*>(field(q(18))), "IM4.Mdb", "IM", "A1");
    for (int n : {2, 3, 18}) static_cast<ComboField*>(field(q(n)))->setEditText(QString());
    static_cast<ComboField*>(field(q(37)))->setValue("LIVRE");
    const QStringList staff = readList("SALA.Mdb", "SALA", "X2");
    for (int n : {119, 120, 121}) {
        auto* c = static_cast<ComboField*>(field(q(n)));
        c->addItems(staff);
        c->setEditText(QString());
    }
    fillList(static_cast<ComboField*>(field(q(117))), "IM8.Mdb", "IM", "A1");
    fillList(static_cast<ComboField*>(field(q(118))), "IM9.Mdb", "IM", "A1");
    for (int n : {117, 118}) static_cast<ComboField*>(field(q(n)))->setEditText(QString());
}

void CDIMO::proposeNextCode()
{
    auto db = Database::open("IMO.Mdb");
    Q1->setEditText(db.nextCode("IMO", "CODIGO", 4));
}

void CDIMO::bindAgency()
{
    auto db = Database::open("C15.Mdb");
    const auto row = db.first("SELECT * FROM C15 LIMIT 1");
    for (const auto& [col, src] : agencyColumns())
        setFieldValue(field(col), row ? row->text(src) : QString());
}

// After a record is written: say so, then bring the code and nickname lists up to date.
void CDIMO::announceSaved()
{
    dialogs().notice(QString::fromUtf8("Operação realizada com sucesso."));
    try {
        refreshCodeAndNicknameLists();
    } catch (const DbError&) {
        dialogs().message(kFailed);
    }
}

void CDIMO::refreshCodeAndNicknameLists()
{
    auto* q4 = static_cast<ComboField*>(field(q(4)));
    const QString code = Q1->currentText();
    const QString nick = q4->currentText();
    Q1->clear();
    q4->clear();
    fillList(Q1, "IMO.Mdb", "IMO", "CODIGO");
    fillList(q4, "IMO.Mdb", "IMO", "Q4");
    Q1->setEditText(code);
    q4->setEditText(nick);
}

// --- field rules -----------------------------------------------------------------------------

void CDIMO::checkOptionDate(const QString& name)
{
    auto* m = static_cast<MaskedField*>(field(name));
    if (!isValidDateDigits(m->value())) m->setValue(todayDigits());
}

void CDIMO::optionEnd()
{
    const QString days = static_cast<MaskedField*>(field(q(6)))->value();
    const QString start = static_cast<MaskedField*>(field(q(5)))->value();
    if (days.isEmpty() || start.isEmpty()) return;
    // A start that is no real day, or an end beyond the calendar, leaves the end as it is.
    if (!isValidDateDigits(start)) return;
    const QDate from = QDate::fromString(start, "ddMMyyyy");
    const QDate end = from.addDays(days.toLongLong());
    if (!end.isValid() || end.year() > 9999) return;
    setFieldValue(field(q(7)), end.toString("dd/MM/yyyy"));
}

void CDIMO::checkCpf(const QString& name)
{
    auto* m = static_cast<MaskedField*>(field(name));
    const QString v = m->value();
    if (v.size() != 11) {
        m->setValue(QString());
        return;
    }
    if (shell::ValidaCPF(v) == "False") {
        m->setValue(QString());
        m->setFocus();
    }
}

// --- loading -----------------------------------------------------------------------------------

void CDIMO::loadByCode(bool onEntry)
{
    Q_UNUSED(onEntry);   // the entry load keeps Q1's focus colour; the leave has painted it white
    const QString code = normaliseCode(Q1->currentText());
    if (code != Q1->currentText()) Q1->setEditText(code);
    photos_->IMG1->clear();
    try {
        {
            auto db = Database::open("IMO.Mdb");
            if (const auto row = db.first("SELECT * FROM IMO WHERE CODIGO = ? ORDER BY rowid LIMIT 1", {code}))
                for (const QString& col : loadedColumns()) loadFieldValue(field(col), row->text(col));
        }
        photos_->loadRows(code);
    } catch (const DbError&) {
        Pointer::restore();
        dialogs().message(kFailed);
    }
}

void CDIMO::loadByNickname()
{
    photos_->IMG1->clear();
    auto* q4 = static_cast<ComboField*>(field(q(4)));
    try {
        {
            auto db = Database::open("IMO.Mdb");
            // Letter case does not count, accents do; of several, the lowest code.
            const auto row = db.first("SELECT * FROM IMO WHERE fold(Q4) = fold(?) ORDER BY CODIGO, rowid LIMIT 1",
                                      {q4->currentText()});
            if (row) {
                Q1->setEditText(row->text("CODIGO"));
                for (const QString& col : loadedColumns()) loadFieldValue(field(col), row->text(col));
            }
        }
        photos_->loadRows(Q1->currentText());
    } catch (const DbError&) {
        Pointer::restore();
        dialogs().message(kFailed);
    }
}

void CDIMO::pickCode(const QString& code)
{
    Q1->setEditText(code);
    activateWindow();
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
    if (code != Q1->currentText()) Q1->setEditText(code);
    return code;
}

QString CDIMO::saveValue(const QString& column) const
{
    if (column == "Q5" || column == "Q7" || column == "Q38")
        return shell::FormatDate8(fieldValue(field(column)));
    if (column == "Q122" || column == "Q125" || column == "Q126" || column == "Q127") return QString("");
    return fieldValue(field(column));
}

void CDIMO::inclui()
{
    checkOptionDate(q(5));
    checkOptionDate(q(7));
    SSTab1->setCurrentIndex(0);
    if (Q1->currentText().isEmpty()) {
        dialogs().message("O campo [NR.REF.], não pode ficar em branco.");
        Q1->setFocus();
        return;
    }
    if (field(q(4)) && static_cast<ComboField*>(field(q(4)))->currentText().isEmpty()) {
        dialogs().message("O campo [APELIDO], não pode ficar em branco.");
        field(q(4))->setFocus();
        return;
    }
    auto* q37 = static_cast<ComboField*>(field(q(37)));
    if (q37->currentText().isEmpty()) q37->setValue("LIVRE");
    const QString code = currentCode();

    QStringList cols = sharedPropertyColumns();
    try {
        auto busy = Pointer::busy();
        auto db = Database::open("IMO.Mdb");
        db.attach("a37.Mdb", "fotos");
        auto tx = db.transaction();
        if (db.first("SELECT 1 FROM IMO WHERE CODIGO = ?", {code})) {
            tx.commit();
            Pointer::restore();
            dialogs().message(QString::fromUtf8("Registro já cadastrado."));
            return;
        }
        QStringList names, marks;
        platform::db::Params values;
        for (const QString& c : cols) {
            names << quoted(c);
            marks << "?";
            values.push_back(c == "CODIGO" ? code : saveValue(c));
        }
        db.exec(QString("INSERT INTO IMO (%1) VALUES (%2)").arg(names.join(", "), marks.join(", ")), values);
        photos_->writeRows(db, "fotos", code);
        tx.commit();
    } catch (const DbError&) {
        Pointer::restore();
        dialogs().message(kFailed);
        return;
    }
    announceSaved();
    Pointer::restore();
}

void CDIMO::altera()
{
    checkOptionDate(q(5));
    checkOptionDate(q(7));
    if (Q1->currentText().isEmpty()) {
        dialogs().message("Selecione o registro que deseja alterar.");
        return;
    }
    const QString code = currentCode();
    try {
        auto db = Database::open("IMO.Mdb");
        db.attach("a37.Mdb", "fotos");
        auto tx = db.transaction();
        if (!db.first("SELECT 1 FROM IMO WHERE CODIGO = ?", {code})) return;
        auto busy = Pointer::busy();
        QStringList sets;
        platform::db::Params values;
        for (const QString& c : sharedPropertyColumns()) {
            if (c == "CODIGO") continue;
            sets << quoted(c) + " = ?";
            values.push_back(saveValue(c));
        }
        values.push_back(code);
        db.exec(QString("UPDATE IMO SET %1 WHERE CODIGO = ?").arg(sets.join(", ")), values);
        photos_->writeRows(db, "fotos", code);
        tx.commit();
    } catch (const DbError&) {
        Pointer::restore();
        dialogs().message(kFailed);
        return;
    }
    announceSaved();
}

void CDIMO::apaga()
{
    if (Q1->currentText().isEmpty()) {
        dialogs().message("Selecione o registro que deseja apagar.");
        return;
    }
    const QString code = currentCode();
    if (!dialogs().ask(QString::fromUtf8("Você deseja excluir o registro N.º ") + code + "?")) return;
    int removed = 0;
    try {
        auto db = Database::open("IMO.Mdb");
        db.attach("a37.Mdb", "fotos");
        auto tx = db.transaction();
        removed = db.exec("DELETE FROM IMO WHERE CODIGO = ?", {code});
        db.exec("DELETE FROM fotos.a1 WHERE codigo = ?", {code});
        tx.commit();
    } catch (const DbError&) {
        Pointer::restore();
        dialogs().message(kFailed);
        return;
    }
    if (removed == 0) {
        dialogs().message(QString::fromUtf8("Registro não encontrado."));
        return;
    }
    dialogs().notice(QString::fromUtf8("Registro excluído com sucesso."));
    limpa();
}

void CDIMO::limpa()
{
    photos_->clear();
    try {
        auto* q2 = static_cast<ComboField*>(field(q(2)));
        q2->clear();
        fillList(q2, "IM1.Mdb", "IM", "A1");
        for (const QString& c : dataColumns()) setFieldValue(field(c), QString());
        for (int i : {29, 30, 31, 32, 33, 34, 35, 36, 116}) setFieldValue(field(q(i)), "0,00");
        static_cast<ComboField*>(field(q(37)))->setValue("LIVRE");
        SSTab1->setCurrentIndex(0);
        Q1->clear();
        Q1->setEditText(QString());
        fillList(Q1, "IMO.Mdb", "IMO", "CODIGO");
        Q1->setEditText(QString());
        if (XX->text() != "A") proposeNextCode();
        Q1->setFocus();
        bindAgency();
    } catch (const DbError&) {
        Pointer::restore();
        dialogs().message(kFailed);
    }
}

void CDIMO::busca() { forms().showModal<BusCada>(); }

void CDIMO::impressao()
{
    Pointer::setBusy();
    if (!shell::openWindow("Impe")) Pointer::restore();
}

void CDIMO::configura()
{
    shell::openWindow("CONFIG1");
}

void CDIMO::volta() { close(); }

} // namespace properties
