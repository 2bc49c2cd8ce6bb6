/*
 * Builds the supplier window and carries a supplier between its controls and the store. The
 * constructor lays out the record, the contact being typed and the lists, then attaches the rules
 * that run on entering and leaving fields. Look-ups by code, by name, from the list or by the
 * navigation buttons end in fill() and then loadContacts(). loadedCode_ and loadedName_ remember
 * the stored supplier on screen: they decide whether leaving a field reloads it and whether
 * grava() saves a new supplier or replaces one. Contacts live in Grid1 until grava() passes them
 * to the store.
 */
#include "people/FORNE.h"

#include "people/SupplierStore.h"

#include "platform/BrDate.h"
#include "platform/Collate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Register.h"
#include "shell/Rotinas.h"
#include "shell/Shared.h"

#include <QRegularExpression>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace people {

using namespace platform::db;
using namespace platform::ui;
namespace texts = platform::texts;

namespace {

// Fourteen places hold either tax number while it is typed, the 11 digits of a CPF or the 14 of a
// CNPJ; the layout is chosen only once the length is known.
const QString kEntryMask = QStringLiteral("##############");

// The supplier's record, in tab order; the registration date and the code come late.
const FieldRow kForneFields[] = {
    FieldRow{"A2", "NOME", Kind::combo(), {240, 720, 5100}}.autoComplete()
        .required("O campo Razão Social, não pode ficar em branco."),
    FieldRow{"A3", "NOME FANTASIA", Kind::text(), {6000, 720, 2895}},
    FieldRow{"A5", "TELEFONE 1", Kind::text(), {240, 1320, 1695}},
    FieldRow{"A6", "TELEFONE 2", Kind::text(), {2040, 1320, 1695}},
    FieldRow{"A7", "FAX", Kind::text(), {3840, 1320, 1575}},
    FieldRow{"A8", "CNPJ / CPF", Kind::masked(QString()).blankPrompt(), {5520, 1320, 2655}}.limit(64),
    FieldRow{"A9", "INSC.ESTADUAL", Kind::text(), {8280, 1320, 1935}},
    FieldRow{"A10", "ENDEREÇO", Kind::text(), {240, 1920, 5175}},
    FieldRow{"a11", "BAIRRO", Kind::text(), {5520, 1920, 2055}},
    FieldRow{"A20", "LINHA DE PRODUTOS", Kind::combo(), {7680, 1920, 2535}},
    FieldRow{"a14", "CIDADE", Kind::text(), {240, 2520, 3375}},
    FieldRow{"A15", "UF", Kind::text(), {3720, 2520, 495}}.limit(2),
    FieldRow{"A16", "CEP", Kind::text(), {4320, 2520, 1095}}.limit(10),
    FieldRow{"A17", "SITE", Kind::text(), {5520, 2520, 4695}},
    FieldRow{"A18", "BANCO", Kind::text(), {240, 3120, 2415}},
    FieldRow{"A19", "AGÊNCIA", Kind::text(), {2760, 3120, 855}},
    FieldRow{"A21", "CONTA", Kind::text(), {3720, 3120, 1695}},
    FieldRow{"A24", "TRANSPORTADORA UTILIZADA", Kind::combo(), {5520, 3120, 3375}}.autoComplete(),
    FieldRow{"A34", "OBSERVAÇÕES", Kind::note(), {240, 3840, 5175, 2475}}.colour(0x0000FF),
    // A little left of its place, so that the box, as wide as its date, stays within the tab.
    FieldRow{"A4", "DT.CADASTRO", Kind::date(OnInvalid::Refuse).blankPrompt(), {8960, 720, 1095}}.today(),
    FieldRow{"A1", "CÓDIGO", Kind::text(), {9480, 3120, 735}},
};

// The contact being typed, added to the contact grid by "<<".
const FieldRow kContact[] = {
    FieldRow{"A31", "CONTATO", Kind::text(), {5520, 3840, 1455}},
    FieldRow{"A32", "EMAIL", Kind::text(), {7080, 3840, 1815}},
    FieldRow{"A33", "DT.NASC.", Kind::masked("##/##").blankPrompt(), {9000, 3840, 735}},
};

BuildStyle fieldStyle()
{
    BuildStyle style = RegisterChrome::fieldStyle();
    style.captionGap = 240;
    style.captionHeight = 240;
    style.minCaptionWidth = 1500;
    // The colour value has blue in its high byte, so 0xFF0000 is blue here and not the red of the
    // usual RGB order.
    style.textColour = 0xFF0000;   // blue
    return style;
}

} // namespace

FORNE::FORNE() : Form("FORNE", QStringLiteral("Fornecedores"))
{
    setEnterMode(EnterMode::EnterAsTab);
    QStyle* look = style();
    chrome_ = buildChrome(*this, {
        .client = {10545, 7635},
        .commands = {
            {"Command16", "c1", "Grava ", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
            {"Command3", "c2", "Novo   ", look->standardIcon(QStyle::SP_BrowserReload), "Novo", [this] { novo(); }},
            {"Command2", "c3", "Apaga  ", look->standardIcon(QStyle::SP_DialogDiscardButton), "Apaga", [this] { apaga(); }},
            {"Command7", "c5", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
        },
        .buttons = {0, 0, 735, 615, 720, QSize(28, 28)},
        .whiteButtons = true,
        .tabs = {"Cadastro", "Pesquisa"},
        .tabsPlace = {120, 720, 10335, 6495},
        .tabFontFamily = "MS Sans Serif",
        .list = ListSpec{"Grid2", 1, {240, 480, 9855, 5895},
                         {{"Código", "a1", 900}, {"Fornecedor", "a2", 5100}, {"Telefone", "a5", 1700},
                          {"Linha", "a20", 1900}}},
    });
    QWidget* body = chrome_.body;
    QWidget* record = chrome_.pages[0];
    Grid2 = chrome_.list;

    // Navigation, in code order.
    struct Nav { const char* name; const char* tip; const char* glyph; int left; void (FORNE::*fn)(); };
    const Nav navs[] = {
        {"Command9", "Primeiro", "|◀", 9000, &FORNE::primeiro},
        {"Command10", "Volta", "◀", 9360, &FORNE::anterior},
        {"Command11", "Avança", "▶", 9720, &FORNE::proximo},
        {"Command12", "Último", "▶|", 10080, &FORNE::ultimo},
    };
    QList<QWidget*> nav;
    for (const Nav& n : navs) {
        // The method pointer is copied into the lambda because navs is local to the constructor; a
        // reference to it would dangle by the time the button is clicked. The buttons belong to
        // the body, above the tabs, so they stay in reach on both pages.
        QPushButton* b = commandButton(n.name, QString::fromUtf8(n.glyph), [this, f = n.fn] { (this->*f)(); });
        b->setParent(body);
        b->setToolTip(QString::fromUtf8(n.tip));
        QFont f = b->font();
        f.setPointSize(7);
        b->setFont(f);
        place(b, n.left, 120, 300, 375);
        nav << b;
    }

    record_.build(*this, record, kForneFields, fieldStyle());
    // The contact has a binding of its own, so that lancaContato() can clear it without touching
    // the supplier, and record_.values() in grava() does not carry the half-typed contact.
    contact_.build(*this, record, kContact, fieldStyle());
    // These pointers can be fetched only after both build() calls have created the controls, and
    // the field rules below rely on them.
    A1 = record_.field<TextField>("A1");
    A2 = record_.field<ComboField>("A2");
    A4 = record_.field<MaskedField>("A4");
    A8 = record_.field<MaskedField>("A8");
    A24 = record_.field<ComboField>("A24");
    A31 = contact_.field<TextField>("A31");
    A33 = contact_.field<MaskedField>("A33");

    A1->setTextMargins(0, 0, 0, 0);
    // Six digits in a narrow box: a point smaller, so that no digit is cut off.
    QFont codeFont = A1->font();
    codeFont.setPointSizeF(codeFont.pointSizeF() - 1);
    A1->setFont(codeFont);
    A1->setAlignment(Qt::AlignCenter);
    // The product line is a combo drawn as a plain edit box: it never has a list to drop.
    record_.field("A20")->setStyleSheet(
        "QComboBox { padding-right: 0px; } QComboBox::drop-down { width: 0px; border: none; }"
        " QComboBox::down-arrow { image: none; width: 0px; }");

    auto* byName = commandButton("Command17", QString(), [this] { buscaNome(true); });
    byName->setParent(record);
    byName->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    RegisterChrome::placeOnTab(byName, {5520 - 75, 720, 375, 315});

    auto* carriers = commandButton("Command8", "<<", [this] { transportadoras(); });
    carriers->setParent(record);
    carriers->setStyleSheet("font-weight: bold;");
    RegisterChrome::placeOnTab(carriers, {9000, 3120, 375, 315});

    auto* addContact = commandButton("Command1", "<<", [this] { lancaContato(); });
    addContact->setParent(record);
    addContact->setStyleSheet("font-weight: bold;");
    addContact->setToolTip(QStringLiteral("Lançar"));
    RegisterChrome::placeOnTab(addContact, {9840, 3840, 375, 315});
    // A second Enter on the "<<" presses it.
    onKeyDown(addContact, [addContact](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        addContact->click();
        return true;
    });

    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSizeF(8.25);
    Grid1 = new FlexGrid("Grid1", record);
    Grid1->setFont(gridFont);
    Grid1->setCols(3);
    Grid1->setRows(1);
    Grid1->setHeadings({"CONTATO", "EMAIL", "DT.NASC."}, {1620, 2040, 960});
    RegisterChrome::placeOnTab(Grid1, {5520, 4200, 4695, 2055});
    connect(Grid1, &FlexGrid::rowDoubleClicked, this, [this](int r) {
        // The range check protects the heading row. Removing a contact changes the grid alone; the
        // store learns of it at the next grava().
        if (r >= Grid1->fixedRows() && r < Grid1->rows()) Grid1->removeItem(r);
    });
    Grid2->setFont(gridFont);
    Grid2->fitColumns();
    connect(Grid2, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { carrega(r); }); });

    auto* help = new QPushButton(QStringLiteral("Ajuda"), body);
    help->setObjectName("Image4");
    help->setFlat(true);
    help->setFocusPolicy(Qt::NoFocus);
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->setCursor(Qt::PointingHandCursor);
    place(help, 9480, 7320, 945, 315);
    connect(help, &QPushButton::clicked, this, [this] { ajuda(); });

    // Tab order: the record, the contact being typed, the commands, the lists; then the date
    // and the code.
    QList<QWidget*> order = record_.tabOrder();
    // The date and the code are taken out of the record's order and put back near the end, so that
    // neither stands in the chain twice.
    order.removeAll(A4);
    order.removeAll(A1);
    order << contact_.tabOrder() << addContact;
    for (QPushButton* b : chrome_.buttons) order << b;
    order << nav[3] << nav[0] << nav[1] << nav[2] << carriers << Grid1 << A4 << A1 << Grid2 << byName;
    chainTabOrder(order);

    // Field rules.
    onEnter(A2, [] { Pointer::restore(); });
    onLeave(A2, [this] { buscaNome(false); });
    // A code of digits alone is brought to six places before it is compared or looked up: "42" and
    // "0000042" both become "000042", while "1234567" keeps its seven digits and "AB1" stays as
    // typed. Without this, a short form of the code on screen would differ from loadedCode_ and
    // reload the supplier over unsaved edits.
    onLeave(A1, [this] {
        const QString typed = A1->text().trimmed();
        bool digits = !typed.isEmpty();
        for (const QChar c : typed) digits = digits && c.isDigit();
        if (digits) {
            QString code = typed;
            while (code.size() > 1 && code.startsWith('0')) code.remove(0, 1);
            A1->setText(code.rightJustified(6, '0'));
        }
        // Passing through the code of the supplier shown keeps what is on screen.
        if (A1->text().isEmpty() || A1->text() == loadedCode_) return;
        BUSCA();
    });
    for (const char* phone : {"A5", "A6", "A7"}) {
        auto* f = record_.field<TextField>(phone);
        onLeave(f, [this, f] { phoneForm(f); });
    }
    // A box last laid out for a CPF has only eleven places. Going back to the plain mask on entry
    // makes room to type a CNPJ over it.
    onEnter(A8, [this] {
        A8->setMask(kEntryMask);
        A8->selectAll();
    });
    // The count of digits picks the layout, and any other count, zero included, leaves the box
    // empty. The mask is set before the value, so that the digits fall into the new layout. A
    // number that fails its check is cleared and the focus comes back to the box.
    onLeave(A8, [this] {
        const QString digits = A8->value();
        if (digits.size() == 11) {
            A8->setMask("#########-##");
            A8->setValue(digits);
            if (shell::ValidaCPF(digits) != "True") {
                A8->setValue(QString());
                A8->setFocus();
            }
        } else if (digits.size() == 14) {
            A8->setMask("########/####-##");
            A8->setValue(digits);
            // The two checks take different forms: ValidaCPF gets the bare digits, ValidaCNPJ the
            // laid-out text, so "12345678000100" is passed as "12345678/0001-00". Both answer with
            // the text "True", not with a bool.
            const QString laid = digits.left(8) + "/" + digits.mid(8, 4) + "-" + digits.right(2);
            if (shell::ValidaCNPJ(laid) != "True") {
                A8->setValue(QString());
                A8->setFocus();
            }
        } else {
            A8->setValue(QString());
        }
    });

}

void FORNE::load()
{
    guard([this] {
        centerForm();
        // One row means the heading alone.
        Grid1->setRows(1);
        record_.clear();
        fillList();
        chrome_.tabs->setCurrentIndex(0);
        A2->setFocus();   // the first field of the tab order
    });
}

void FORNE::fillList()
{
    guard([this] {
        // A single read feeds both the names offered in A2 and the rows of the Pesquisa tab, so
        // the two agree. carrega() later takes the code from these same rows by their index.
        Rows rows = suppliers::all();
        platform::sortRowsPt(rows, "a2");
        QStringList names;
        for (const Row& r : rows) names << r.text("a2");
        A2->setItems(names);
        chrome_.listRows->setRows(rows);
    });
}

void FORNE::showTaxNumber(const QString& stored)
{
    // The length of the trimmed text, punctuation included, is tested first: 14 or 11 characters
    // take the full CNPJ or CPF layout. Otherwise, text with foreign characters or more than
    // fourteen digits loses the mask, and a plain number changes it only when the current one has
    // too few places: "12345678/0001-00" has 16 characters and 14 digits, so it replaces an
    // eleven-place mask by the plain one.
    const QString t = stored.trimmed();
    bool plain = true;
    for (const QChar c : t) plain = plain && (c.isDigit() || QStringLiteral("./- ").contains(c));
    int digits = 0;
    for (const QChar c : t) digits += c.isDigit() ? 1 : 0;
    if (t.size() == 14) A8->setMask("##.###.###/####-##");
    else if (t.size() == 11) A8->setMask("###.###.###-##");
    else if (!plain || digits > 14) A8->setMask(QString());   // not a number this window wrote: shown as stored
    else if (digits > A8->mask().count('#')) A8->setMask(kEntryMask);
    // Without a mask the text is shown exactly as stored, outer spaces included; with one, the
    // trimmed text is used.
    setFieldValue(A8, t.isEmpty() ? QString() : (A8->mask().isEmpty() ? stored : t));
}

void FORNE::fill(const Row& row, bool stepped)
{
    // This must come before showTaxNumber(), which may keep whatever mask it finds; otherwise the
    // layout of the previous supplier could carry over while stepping.
    if (stepped) A8->setMask(kEntryMask);
    Row shown = row;
    // The tax number is taken out of the copy, so that the general load does not push it through a
    // mask meant for another number; showTaxNumber() picks the mask and then sets it.
    shown.remove("a8");
    record_.load(shown);
    showTaxNumber(row.text("a8"));
    loadedCode_ = row.text("a1");
    loadedName_ = row.text("a2");
}

void FORNE::loadContacts(const QString& code)
{
    guard([&] {
        // The rows of the previous supplier go first, so that a supplier without contacts shows an
        // empty grid. The columns A1 to A3 read here belong to the contact rows, not to the
        // supplier.
        Grid1->setRows(1);
        for (const Row& c : suppliers::contacts(code)) Grid1->addRow({c.text("A1"), c.text("A2"), c.text("A3")});
    });
}

bool FORNE::fillByCode(const QString& code, bool stepped)
{
    bool found = false;
    guard([&] {
        const auto row = suppliers::byCode(code);
        if (!row) return;
        fill(*row, stepped);
        // Set as soon as the supplier is on screen, so the result does not depend on reading the
        // contacts.
        found = true;
        // A code with no row leaves the window, contacts included, as it is.
        loadContacts(code);
    });
    return found;
}

void FORNE::BUSCA()
{
    fillByCode(A1->text());
}

void FORNE::buscaNome(bool always)
{
    // Leaving A2 passes false and the button passes true. With "Silva" loaded, leaving the field
    // on "SILVA" stops before the database is read, and another spelling that finds the same code
    // stops after it; the button reloads in both cases. With no supplier loaded, a typed name that
    // is already stored brings that supplier up, even while a new one is being entered.
    const QString typed = A2->currentText();
    if (typed.isEmpty()) return;   // no supplier is saved without a name
    // Passing through the name of the supplier shown keeps unsaved edits and contact rows.
    const bool shown = !loadedCode_.isEmpty();
    if (!always && shown && foldCase(typed) == foldCase(loadedName_)) return;
    guard([&] {
        const auto row = suppliers::byName(typed);
        if (!row) return;
        if (!always && shown && row->text("a1") == loadedCode_) return;
        fill(*row);
        loadContacts(A1->text());
    });
}

void FORNE::phoneForm(TextField* field)
{
    const QString t = field->text();
    // A number the user wrote with its own separators ("3333-0000") is already in a form;
    // forming it again would garble it into "(33)33--0000".
    static const QRegularExpression separator(QStringLiteral("[-()./ ]"));
    if (t.contains(separator)) return;
    // Lengths count characters: "123456789" becomes "(12)345-6789" and "1234567890" becomes
    // "(12)3456-7890". Any other length stays as typed.
    if (t.size() == 9) field->setText("(" + t.left(2) + ")" + t.mid(2, 3) + "-" + t.mid(5, 4));
    else if (t.size() == 10) field->setText("(" + t.left(2) + ")" + t.mid(2, 4) + "-" + t.mid(6, 4));
}

void FORNE::grava()
{
    guard([this] {
        // A missing required field ends the save here, before anything is written.
        if (const auto missing = record_.firstMissing()) return missing->say();
        // A supplier is new unless the code shown is the one loaded (or saved) last.
        const bool isNew = A1->text().isEmpty() || A1->text() != loadedCode_;
        QList<QStringList> contacts;
        // Contacts come from the grid alone, below its heading; one still standing in A31 to A33
        // is not saved until "<<" adds it.
        for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r)
            contacts << QStringList{Grid1->textMatrix(r, 0), Grid1->textMatrix(r, 1), Grid1->textMatrix(r, 2)};
        const QString code = suppliers::save(A1->text(), record_.values(), isNew, contacts);
        // The store may return a code other than the one sent. Both the box and loadedCode_ must
        // take it, or the next Grava would see a difference and save the same supplier as new
        // again.
        A1->setText(code);
        loadedCode_ = code;
        loadedName_ = A2->currentText();
        fillList();   // the Pesquisa tab and the name list show what was just saved
        Pointer::restore();
        dialogs().message(QStringLiteral(" Operação realizada com  sucesso."), Buttons::Ok, Icon::Information,
                          QStringLiteral("Fornecedores"));
    });
}

void FORNE::novo()
{
    guard([this] {
        fillList();
        Grid1->setRows(1);
        A8->setMask(kEntryMask);
        record_.clear();
        contact_.clear();
        // With no loaded code, the next save counts as new and a name typed in A2 is looked up
        // again.
        loadedCode_.clear();
        loadedName_.clear();
        focusShown(A2);
    });
}

void FORNE::apaga()
{
    if (A2->currentText().isEmpty()) {
        dialogs().message(texts::searchBeforeDeleting);
        A2->setFocus();
        return;
    }
    if (!dialogs().ask(texts::confirmDelete)) return;
    // The window is cleared only after the removal has returned. If it throws, novo() is not
    // reached and the supplier stays on screen.
    guard([this] {
        const QString code = A1->text();
        if (!code.isEmpty()) suppliers::remove(code);   // a supplier never saved: nothing to delete
        novo();
    });
}

void FORNE::lancaContato()
{
    if (A31->text().isEmpty()) return;
    // The value holds the digits without the slash: "1503" becomes "15/03", and "503" is filled to
    // "0503" and becomes "05/03". An empty date stays empty.
    const QString day = A33->value().isEmpty() ? QString() : QString(A33->value()).rightJustified(4, '0').insert(2, '/');
    Grid1->addRow({A31->text(), contact_.value("A32"), day});
    contact_.clear();
    A31->setFocus();
}

void FORNE::transportadoras()
{
    // The carriers are read when the button is pressed, so each press offers them as they are
    // stored at that moment.
    guard([this] {
        Rows rows = suppliers::carriers();
        platform::sortRowsPt(rows, "A2");
        QStringList names;
        for (const Row& r : rows) names << r.text("A2");
        A24->setItems(names);
    });
}

void FORNE::step(int by)
{
    guard([&] {
        // The codes are read afresh at each step, so suppliers added or deleted meanwhile count.
        // First and last are absolute and work with an empty code; previous and next need one to
        // start from.
        const QStringList rows = suppliers::codes();
        if (rows.empty()) return;
        const int at = int(rows.lastIndexOf(A1->text()));
        int to;
        if (by == -2) to = 0;
        else if (by == 2) to = int(rows.size()) - 1;
        else if (A1->text().isEmpty()) return;
        // From a code that is not stored, "next" shows the first supplier.
        else if (at < 0) to = by > 0 ? 0 : -1;
        else to = at + by;
        // Stepping past either end does nothing: with three codes, "next" from index 2 gives 3 and
        // returns. The -1 chosen for "previous" from an unknown code ends here too.
        if (to < 0 || to >= int(rows.size())) return;
        fillByCode(rows[to], true);
    });
}

void FORNE::primeiro() { step(-2); }
void FORNE::anterior() { step(-1); }
void FORNE::proximo() { step(1); }
void FORNE::ultimo() { step(2); }

void FORNE::carrega(int listRow)
{
    if (listRow < 0 || listRow >= chrome_.listRows->rowCount()) return;
    // By the code: two suppliers may share a name.
    fillByCode(chrome_.listRows->text(listRow, "a1"));
    chrome_.tabs->setCurrentIndex(0);
    // Through the name field and on, as a Tab would; passing the name of the supplier
    // just loaded reloads nothing.
    A2->setFocus();
    // Moving on fires the leave rule of A2, so the supplier has to be loaded by now:
    // buscaNome(false) then finds the name equal to loadedName_ and returns.
    focusNext();
}

void FORNE::ajuda()
{
    shell::startHelpViewer(QStringLiteral("O Ajuda, será aberto minimizado na barra de tarefas."));
}

} // namespace people
