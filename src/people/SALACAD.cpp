#include "people/SALACAD.h"

#include "people/EmployeeStore.h"

#include "platform/Collate.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Register.h"
#include "shell/Rotinas.h"

#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace people {

using namespace platform::db;
using namespace platform::ui;
namespace texts = platform::texts;

namespace {

// The record tab, in tab order.
const FieldRow kSalacadFields[] = {
    FieldRow{"X2", "NOME DO FUNCIONÁRIO:", Kind::combo(), {360, 840, 5415}}
        .required("O campo [Nome], não pode ficar em branco."),
    FieldRow{"X3", "FUNÇÃO:", Kind::text(), {360, 1560, 2055}},
    FieldRow{"X7", "DEPTO.:", Kind::text(), {2520, 1560, 4575}},
    FieldRow{"X8", "SETOR:", Kind::text(), {360, 2280, 3615}},
    FieldRow{"X10", "DATA ADMISSÃO:", Kind::date(OnInvalid::Refuse).blankPrompt(), {4200, 2280, 1215}},
    FieldRow{"X11", "SALÁRIO:", Kind::amount(), {5640, 2280, 1455}}.byDefault("0,00").limit(64),
    FieldRow{"X12", "CARTEIRA DE TRABALHO:", Kind::text(), {360, 3000, 3855}},
    FieldRow{"X13", "CARTEIRA DE MOTORISTA:", Kind::text(), {4440, 3000, 2655}},
    FieldRow{"X14", "R.G.:", Kind::text(), {360, 3720, 3855}},
    FieldRow{"X15", "CPF:", Kind::text(), {4440, 3720, 2655}},
    FieldRow{"X16", "ENDEREÇO:", Kind::text(), {360, 4440, 4575}},
    FieldRow{"X17", "BAIRRO:", Kind::text(), {5040, 4440, 2055}},
    FieldRow{"X18", "CIDADE:", Kind::text(), {360, 5160, 2055}},
    FieldRow{"X19", "UF:", Kind::text(), {2520, 5160, 495}},
    FieldRow{"X20", "FONE 1:", Kind::text(), {3120, 5160, 2055}},
    FieldRow{"X21", "FONE 2:", Kind::text(), {5280, 5160, 1815}},
    FieldRow{"X1", "CÓDIGO:", Kind::text(), {6360, 840, 735}}.readOnly(),
    // Carried with the row, never shown.
    FieldRow{"X5", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"X6", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"X9", "", Kind::text(), {}}.keptHidden().byDefault("0,00"),
};

// Above the tab control.
const FieldRow kStatus[] = {
    FieldRow{"X4", "STATUS:", Kind::combo({"ATIVO", "BLOQUEADO"}), {6240, 360, 1575}}.byDefault("ATIVO"),
};

} // namespace

SALACAD::SALACAD() : Form("SALACAD", QStringLiteral("Cadastro -> Funcionários"))
{
    setEnterMode(EnterMode::EnterAsTab);
    QStyle* look = style();
    chrome_ = buildChrome(*this, {
        .client = {8010, 6600},
        .commands = {
            {"Command16", "sdf", "Grava ", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
            {"Command8", "we", "Novo   ", look->standardIcon(QStyle::SP_BrowserReload), "Novo", [this] { limpa(); }},
            {"Command11", "asd", "Apaga  ", look->standardIcon(QStyle::SP_DialogDiscardButton), "Apaga", [this] { apaga(); }},
            {"Command1", "wqewq", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
        },
        .buttons = {0, 0, 735, 615, 720, QSize(28, 28)},
        .whiteButtons = true,
        .tabs = {"Cadastro", "Pesquisa"},
        .tabsPlace = {120, 780, 7770, 5760},
        .list = ListSpec{"Grid1", 1, {60, 420, 7560, 5200},
                         {{"Código", "X1", 900}, {"Nome", "X2", 4800}, {"Status", "X4", 1500}}},
    });

    record_.build(*this, chrome_.pages[0], kSalacadFields, RegisterChrome::fieldStyle());
    record_.build(*this, chrome_.body, kStatus);
    X1 = record_.field<TextField>("X1");
    X2 = record_.field<ComboField>("X2");
    X4 = record_.field<ComboField>("X4");
    X10 = record_.field<MaskedField>("X10");

    auto* search = commandButton("Command17", QString(), [this] { buscaNome(true); });
    search->setParent(chrome_.pages[0]);
    search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    RegisterChrome::placeOnTab(search, {5820, 840, 375, 315});
    shell::Stripe(*chrome_.listRows, 0xFFFF00);
    connect(chrome_.list, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { carrega(r); }); });

    QList<QWidget*> order = record_.tabOrder();
    order.removeAll(X4);
    for (QPushButton* b : chrome_.buttons) order << b;
    order << chrome_.list << X4 << search;
    chainTabOrder(order);

    // Field rules beyond the convention.
    onEnter(X2, [] { Pointer::restore(); });
    onLeave(X2, [this] { buscaNome(false); });
}

void SALACAD::load()
{
    guard([this] {
        centerForm();
        record_.clear();
        chrome_.listRows->setRows({});
        drawCode();
        fillList("X2");
        X2->setFocus();
    });
}

void SALACAD::limpa()
{
    guard([this] {
        chrome_.listRows->setRows({});
        record_.clear();
        drawCode();
        fillList("X1");
        focusShown(X2);
    });
}

void SALACAD::drawCode()
{
    newRecord_ = true;
    shownName_.clear();
    guard([this] { X1->setText(employees::nextCode()); });
}

void SALACAD::fillList(const QString& orderColumn)
{
    listOrder_ = orderColumn;
    guard([&] {
        Rows rows = employees::list();
        if (orderColumn == "X2") platform::sortRowsPt(rows, "X2");
        else std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.text("X1") < b.text("X1"); });
        QStringList names;
        for (const Row& r : rows) names << r.text("X2");
        X2->setItems(names);
        chrome_.listRows->setRows(rows);
    });
}

void SALACAD::shown(const Row& row)
{
    record_.load(row);
    newRecord_ = false;
    shownName_ = row.text("X2");
}

void SALACAD::buscaNome(bool always)
{
    const QString typed = X2->currentText();
    if (typed.isEmpty()) return;   // no employee is saved without a name
    // Passing through the name of the employee shown keeps the unsaved edits.
    if (!always && !newRecord_ && foldCase(typed) == foldCase(shownName_)) return;
    guard([&] {
        auto row = employees::byName(typed);
        if (!row) return;
        if (!always && !newRecord_ && row->text("X1") == X1->text()) return;
        const QString name = row->text("X2");
        row->remove("X2");   // the name keeps the letters typed
        shown(*row);
        shownName_ = name;
    });
}

void SALACAD::carrega(int listRow)
{
    if (listRow < 0 || listRow >= chrome_.listRows->rowCount()) return;
    // By the code: two employees may share a name.
    const QString code = chrome_.listRows->text(listRow, "X1");
    guard([&] {
        if (const auto row = employees::byCode(code)) shown(*row);
    });
    chrome_.tabs->setCurrentIndex(0);
    // Through the name field and on, as a Tab would; passing the name of the employee
    // just loaded reloads nothing.
    X2->setFocus();
    focusNext();
}

void SALACAD::grava()
{
    guard([this] {
        if (record_.value("X9").isEmpty()) record_.setValue("X9", "0");
        if (const auto missing = record_.firstMissing()) return missing->say();
        Row values = record_.values();
        if (values.text("X10").isEmpty()) values.remove("X10");   // an empty date keeps the stored one
        // A code proposed for a new employee and taken meanwhile by another copy of the
        // program gives way to the next one.
        const QString code = employees::save(X1->text(), values, newRecord_);
        X1->setText(code);
        newRecord_ = false;
        shownName_ = X2->currentText();
        fillList(listOrder_);   // the Pesquisa tab and the name list show what was just saved
        dialogs().message(texts::doneWithSuccess);
    });
}

void SALACAD::apaga()
{
    if (X2->currentText().isEmpty()) {
        dialogs().message(texts::searchBeforeDeleting);
        X2->setFocus();
        return;
    }
    if (!dialogs().ask(texts::confirmDelete)) return;
    guard([this] {
        // The code of an employee not yet saved is only proposed: a row under it belongs to
        // another copy of the program.
        if (!newRecord_) employees::remove(X1->text());
        limpa();
    });
}

} // namespace people
