/*
 * Runs the person register window: a search tab whose role buttons and search boxes fill one list,
 * and a record tab where a person is edited. The list is filled through fillList alone, which
 * sorts, counts and shows the rows; a double click passes the row to carrega, which loads that
 * person by code. The CODIGO label and newRecord_ belong together: drawCode sets them for a new
 * person, carrega and grava for a stored one, and grava, apaga and imprime act on the pair. The
 * statements themselves are left to persons.
 */
#include "people/clientes.h"

#include "people/PersonStore.h"

#include "platform/Collate.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Register.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

namespace people {

using namespace platform::db;
using namespace platform::ui;
using namespace platform::ui::rows;
namespace texts = platform::texts;

namespace {

// The order matters: buildList pairs entry i with its caption i, so entry 1, "INQUILINO", is what
// the button "Inquilinos" filters by. These strings are also the choices of field A1, and so the
// values the filter looks for.
const QStringList kRoles = {"PROPRIETÁRIO", "INQUILINO", "FIADOR", "OUTROS", "VENDEDOR"};
const QString kWholePhone = QStringLiteral("(00) 00000-0000");

// The record tab "02- Cadastro", in tab order; the registration date comes late.
const FieldRow kFields[] = {
    field("A1", "TIPO:", Kind::combo(kRoles), {X(120), Y(720), W(1695)}).byDefault("PROPRIETÁRIO"),
    text("A2", "NOME:", {X(1920), Y(720), W(4815)}).required("Falta o nome do cliente."),
    field("A3", "CPF / CNPJ:", Kind::text(), {X(6840), Y(720), W(2415)}).limit(64),
    text("A4", "RG/INSC.ESTADUAL:", {X(9360), Y(720), W(1455)}),
    text("A5", "ENDEREÇO:", {X(120), Y(1440), W(5055)}),
    text("A6", "BAIRRO:", {X(5640), Y(1440), W(1575)}),
    text("A7", "CIDADE / U.F.:", {X(7320), Y(1440), W(2175)}),
    text("A8", "CEP:", {X(9600), Y(1440), W(1215)}),
    text("A9", "ENDEREÇO PARA CORRESPONDÊNCIA:", {X(120), Y(2160), W(5055)}),
    text("A10", "BAIRRO:", {X(5640), Y(2160), W(1575)}),
    text("A11", "CIDADE / U.F.:", {X(7320), Y(2160), W(2175)}).named("a11"),
    text("A12", "CEP:", {X(9600), Y(2160), W(1215)}).named("a12"),
    text("A13", "ENDEREÇO COMERCIAL:", {X(120), Y(2880), W(5055)}).named("a13"),
    text("A14", "BAIRRO:", {X(5640), Y(2880), W(1575)}).named("a14"),
    text("A15", "CIDADE / U.F.:", {X(7320), Y(2880), W(2175)}),
    text("A16", "CEP:", {X(9600), Y(2880), W(1215)}),
    text("A17", "PROFISSÃO:", {X(120), Y(3600), W(2175)}),
    text("A18", "NACIONALIDADE:", {X(2400), Y(3600), W(2415)}),
    field("A19", "DIA/MÊS:", Kind::masked("##/##"), {X(4920), Y(3600), W(615)}),
    text("A20", "ESTADO CÍVIL:", {X(5640), Y(3600), W(2055)}),
    text("A21", "REGIME DE CASAMENTO:", {X(7800), Y(3600), W(3015)}),
    text("A22", "TELEFONE COMERCIAL:", {X(120), Y(4320), W(1815)}),
    text("A23", "TELEFONE RESIDÊNCIAL:", {X(2400), Y(4320), W(1815)}),
    text("A24", "TELEFONE CELULAR:", {X(4680), Y(4320), W(1815)}),
    text("A25", "E-MAIL:", {X(6840), Y(4320), W(3975)}),
    field("A26", "OBSERVAÇÕES:", Kind::note(), {X(120), Y(5040), W(6375), H(975)}),
    field("A27", "STATUS:", Kind::combo({"ATIVO", "INATIVO"}), {X(6840), Y(5040), W(1575)}).byDefault("ATIVO"),
    // The registration date: Enter moves on and is not typed; no selection on entry; an empty
    // or impossible date becomes today's.
    field("DATA", "DATA:", Kind::date(OnInvalid::Refuse), {X(8520), Y(5040), W(1095)})
        .named("Q5").today().enter(EnterMode::EnterAsTab).selecting(false),
};

} // namespace

const TableSpec& clientes::table()
{
    return persons::table();
}

clientes::clientes() : Form("clientes", QStringLiteral("Cadastro de Clientes"))
{
    setEnterMode(EnterMode::QueuedTab);
    QStyle* look = style();
    chrome_ = buildChrome(*this, {
        .client = {11640, 7500},
        .commands = {
            {"SSCommand1", "mnuGrava", "Grava   ", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
            {"SSCommand2", "mnuNovo", "Novo    ", look->standardIcon(QStyle::SP_FileIcon), "Novo", [this] { novo(); }},
            {"SSCommand5", "mnuApaga", "Apaga     ", look->standardIcon(QStyle::SP_TrashIcon), "Apaga", [this] { apaga(); }},
            {"SSCommand7", "mnuImprime", "Imprime   ", look->standardIcon(QStyle::SP_FileDialogDetailedView), "Imprime",
             [this] { imprime(); }},
            {"SSCommand8", "mnuVolta", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
        },
        .buttons = {120, 60, 855, 855, 855, QSize(32, 32)},
        .tabs = {"01- Pesquisa", "02- Cadastro"},
        .tabsPlace = {120, 1020, 11400, 6360},
        // The phones show whole; a long name shows whole in its tooltip.
        .list = ListSpec{"DBGrid1", 0, {120, 1320 + kTabStrip, 10815, 4215},
                         {{"Nome", "A2", 5250},
                          {"Telefone", "A22", 1500, {}, {}, {}, kWholePhone},
                          {"Telefone R", "A23", 1500, {}, {}, {}, kWholePhone},
                          {"Celular", "A24", 1500, {}, {}, {}, kWholePhone},
                          {"Código", "codigo", 900}}},
        .fixedSize = true,
    });
    chrome_.pages[0]->setObjectName("Pesquisa");
    chrome_.pages[1]->setObjectName("Cadastro");
    // Must come before the tab order below, which needs nome, Text1, Text2 and Command1 to exist,
    // and after buildChrome, which supplies the page and the list it connects to.
    buildList(chrome_.pages[0]);

    BuildStyle style = RegisterChrome::fieldStyle();
    style.minCaptionWidth = 1800;
    style.textColour = 0x800000;   // navy
    record_.build(*this, chrome_.pages[1], kFields, style);
    // A plain label outside record_, so clearing or loading the record does not touch it. Whoever
    // changes the person shown must set the code here as well.
    CODIGO = new QLabel(chrome_.pages[1]);
    CODIGO->setObjectName("CODIGO");
    CODIGO->setAlignment(Qt::AlignCenter);
    CODIGO->setTextFormat(Qt::PlainText);
    CODIGO->setStyleSheet("font-weight: bold;");
    RegisterChrome::placeOnTab(CODIGO, {9720, 5520, 1095, 315});

    // Tab order: the 27 fields, the five buttons, the list's boxes; the date comes late.
    QList<QWidget*> order = record_.tabOrder();
    // Relies on DATA being the last row of kFields. A field added after it would be taken out in
    // its place and end up behind the list.
    QWidget* date = order.takeLast();
    for (QPushButton* b : chrome_.buttons) order << b;
    order << nome << Text1 << Text2 << control("Command1") << chrome_.list << date;
    chainTabOrder(order);
}

void clientes::buildList(QWidget* page)
{
    const QString captions[] = {"Proprietários", "Inquilinos", "Fiadores", "Outros", "Vendedor"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(captions[i], page);
        o->setObjectName(QString("Option%1").arg(i + 1));
        place(o, 120 + i * 1560, 150, 1500, 315);
        // A copy for each button: the click handler runs long after this loop has ended, so it
        // must own its role.
        const QString role = kRoles[i];
        // clicked rather than toggled: toggled would also fire for the button being switched off,
        // and would stay silent when the chosen button is pressed again to repeat its filter.
        connect(o, &QRadioButton::clicked, this, [this, role] { roleFilter(role); });
    }
    NN = new QLabel("0", page);
    NN->setObjectName("NN");
    NN->setTextFormat(Qt::PlainText);
    NN->setAlignment(Qt::AlignCenter);
    NN->setStyleSheet("background: white; color: red; font-weight: bold; border: 1px solid gray;");
    place(NN, 9720, 120, 1215, 375);

    auto* l1 = new QLabel(QStringLiteral("Busca pelo nome letra a letra."), page);
    place(l1, 120, 600, 4800, 240);
    nome = new TextField("nome", page);
    place(nome, 120, 840, 4800, 315);
    auto* l2 = new QLabel(QStringLiteral("Busca pelo telefone:"), page);
    place(l2, 5040, 600, 3000, 240);
    Text1 = new TextField("Text1", page);
    Text1->setMaxLength(255);
    place(Text1, 5040, 840, 2055, 315);
    Text2 = new TextField("Text2", page);
    Text2->setMaxLength(255);
    place(Text2, 7200, 840, 2055, 315);
    QPushButton* go = commandButton("Command1", QStringLiteral("Cadastro >>"), [this] {
        chrome_.tabs->setCurrentIndex(1);
        record_.field("A1")->setFocus();
    });
    go->setParent(page);
    place(go, 9600, 780, 1335, 435);

    // textChanged fires at each keystroke and reads the table anew. The three boxes do not
    // combine: the last one changed decides the whole list, and a role chosen before no longer
    // counts.
    connect(nome, &QLineEdit::textChanged, this, [this](const QString& t) { search("A2", t); });
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { search("A22", t); });
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) { search("A23", t); });
    connect(chrome_.list, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { carrega(r); }); });

    auto* hint = new QLabel(QStringLiteral("Para consultar os dados de um duplo clique sobre o nome do mesmo."), page);
    place(hint, 120, 5580, 8000, 255);
}

void clientes::load()
{
    // The window opens ready for a new person: empty fields, everybody listed, a proposed code,
    // and the search tab in front.
    guard([this] {
        centerForm();
        record_.clear();
        fullList();
        drawCode();
        chrome_.tabs->setCurrentIndex(0);
    });
}

void clientes::drawCode()
{
    // Set before the code is asked for, so the flag holds even when nextCode fails and the label
    // keeps its former text. grava then still saves as new, and apaga deletes no row.
    newRecord_ = true;
    guard([this] { CODIGO->setText(persons::nextCode()); });
}

// Takes the read as a function, not its rows, so that a failing query is raised inside the guard.
// `orderColumn` must be the column the read ordered by, since the sort here starts from rows
// already in fold order.
void clientes::fillList(const std::function<Rows()>& read, const QString& orderColumn)
{
    guard([&] {
        Rows rows = read();
        platform::sortFoldOrderedRowsPt(rows, orderColumn);
        // The counter counts the rows listed, whatever filled the list.
        NN->setText(QString::number(rows.size()));
        // Moves the rows away, so anything that needs them, such as the count above, has to come
        // first.
        chrome_.listRows->setRows(std::move(rows));
    });
}

void clientes::fullList() { fillList(persons::all, "A2"); }

void clientes::roleFilter(const QString& role)
{
    fillList([&] { return persons::withRole(role); }, "A2");
}

// The searched column also orders the list: typing in Text1 sorts by A22, not by name.
void clientes::search(const QString& column, const QString& typed)
{
    // The typed text is a plain prefix: quotes, "*", "%" and "_" are matched as themselves.
    fillList([&] { return persons::withPrefix(column, typed); }, column);
}

void clientes::carrega(int listRow)
{
    // Valid rows run from 0 to rowCount() - 1; with 3 rows listed, -1 and 3 are both turned away.
    if (listRow < 0 || listRow >= chrome_.listRows->rowCount()) return;
    // By the code, not by the name: names repeat.
    const QString code = chrome_.listRows->text(listRow, "codigo");
    guard([&] {
        const auto row = persons::byCode(code);
        // The person may have been deleted since the list was read. Leaving here keeps code,
        // fields and newRecord_ together as they were.
        if (!row) return;
        CODIGO->setText(code);
        record_.load(*row);
        // From here on grava replaces this person's row and apaga deletes it.
        newRecord_ = false;
    });
    chrome_.tabs->setCurrentIndex(1);
}

void clientes::grava()
{
    guard([this] {
        // Leaves before anything is stored: code, flag and list stay as they were, and the user
        // can fill in the field and save again.
        if (const auto missing = record_.firstMissing()) return missing->say();
        // A code drawn for a new person that another copy of the program has taken since is
        // replaced by the next one: nobody's new record is overwritten.
        const QString code = persons::save(CODIGO->text(), record_.values(), newRecord_);
        // Code and flag are updated right after the save, before the message and the list. A
        // second Grava then replaces this row; with the flag still true it would be saved as one
        // more new person.
        CODIGO->setText(code);
        newRecord_ = false;
        dialogs().message(texts::done);
        // Lists everybody again, whatever role or search filled the list before.
        fullList();
    });
}

void clientes::novo()
{
    // Also the last step of apaga. clear() does not reach the code label, so drawCode has to
    // follow it, or the empty form would still carry the former person's code and count as stored.
    guard([this] {
        fullList();
        record_.clear();
        drawCode();
        focusShown(record_.field("A1"));
    });
}

void clientes::apaga()
{
    // Asked before anything changes, so a refusal leaves the window untouched. For a person never
    // saved, a yes just clears the form.
    if (!dialogs().ask(texts::confirmDelete)) return;
    guard([this] {
        // A new person's code is only proposed: the row stored under it, if any, is another
        // copy's new person, not this one.
        if (!newRecord_) persons::remove(CODIGO->text());
        novo();
    });
}

void clientes::imprime()
{
    // Looks at the name on screen, but the report reads the database file: edits not yet saved do
    // not show in print.
    if (record_.value("A2").isEmpty()) {
        dialogs().message(QStringLiteral("Primeiro faça a busca do cliente que deseja imprimir."));
        return;
    }
    platform::report::ReportControl report;
    report.dataFile = table().file;
    // A person never saved prints no row, even when another copy has meanwhile stored
    // someone under the code proposed here.
    report.selection.conditions.push_back({"CADA", "codigo", newRecord_ ? QString() : CODIGO->text()});
    report.reportFile = "cada.rpt";
    report.run();   // the report control reports its own failures
}

} // namespace people
