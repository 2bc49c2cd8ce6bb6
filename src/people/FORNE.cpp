#include "people/FORNE.h"

#include "people/Common.h"

#include "platform/BrDate.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "shell/Rotinas.h"
#include "shell/Shared.h"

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

namespace {

const QString kFile = QStringLiteral("FORNEX.MDB");
const QString kContacts = QStringLiteral("FORNE2.Mdb");
const QString kCarriers = QStringLiteral("TRAN.mdb");
constexpr int kStrip = 360;   // the fields' places count from the tab control's top edge

const QString kEntryMask = QStringLiteral("##############");

QString today() { return platform::formatBrDate(QDate::currentDate()); }

void textColour(QWidget* w, quint32 bbggrr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, vbColor(bbggrr));
    w->setPalette(p);
}

} // namespace

const QStringList& FORNE::recordColumns()
{
    static const QStringList cols = {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11",
                                     "a14", "a15", "a16", "a17", "a18", "a19", "a20", "a21", "a24", "a34"};
    return cols;
}

FORNE::FORNE() : Form("FORNE", QStringLiteral("Fornecedores"))
{
    setEnterMode(EnterMode::EnterAsTab);
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    auto* body = new QWidget(this);
    body->setObjectName("body");

    // Toolbar and menu bar.
    QStyle* look = style();
    const std::vector<BarCommand> commands = {
        {"Command16", "c1", "Grava ", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
        {"Command3", "c2", "Novo   ", look->standardIcon(QStyle::SP_BrowserReload), "Novo", [this] { novo(); }},
        {"Command2", "c3", "Apaga  ", look->standardIcon(QStyle::SP_DialogDiscardButton), "Apaga", [this] { apaga(); }},
        {"Command7", "c5", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
    };
    QList<QWidget*> toolbar;
    for (QPushButton* b : commandBar(*this, body, bar, commands, {0, 0, 735, 615, 720, QSize(28, 28)})) {
        b->setStyleSheet("background: white;");
        toolbar << b;
    }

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
        QPushButton* b = commandButton(n.name, QString::fromUtf8(n.glyph), [this, f = n.fn] { (this->*f)(); });
        b->setParent(body);
        b->setToolTip(QString::fromUtf8(n.tip));
        QFont f = b->font();
        f.setPointSize(7);
        b->setFont(f);
        place(b, n.left, 120, 300, 375);
        nav << b;
    }

    QWidget* record;
    QWidget* list;
    SSTab1 = recordTabs(body, QStringLiteral("MS Sans Serif"), record, list);
    place(SSTab1, 120, 720, 10335, 6495);

    struct F { const char* name; const char* caption; int left, top, width; };
    const F fields[] = {
        {"A2", "NOME", 240, 720, 5175},          {"A3", "NOME FANTASIA", 6000, 720, 2895},
        {"A4", "DT.CADASTRO", 9120, 720, 1095},  {"A5", "TELEFONE 1", 240, 1320, 1695},
        {"A6", "TELEFONE 2", 2040, 1320, 1695},  {"A7", "FAX", 3840, 1320, 1575},
        {"A8", "CNPJ / CPF", 5520, 1320, 2655},  {"A9", "INSC.ESTADUAL", 8280, 1320, 1935},
        {"A10", "ENDEREÇO", 240, 1920, 5175},    {"a11", "BAIRRO", 5520, 1920, 2055},
        {"A20", "LINHA DE PRODUTOS", 7680, 1920, 2535}, {"a14", "CIDADE", 240, 2520, 3375},
        {"A15", "UF", 3720, 2520, 495},          {"A16", "CEP", 4320, 2520, 1095},
        {"A17", "SITE", 5520, 2520, 4695},       {"A18", "BANCO", 240, 3120, 2415},
        {"A19", "AGÊNCIA", 2760, 3120, 855},     {"A21", "CONTA", 3720, 3120, 1695},
        {"A24", "TRANSPORTADORA UTILIZADA", 5520, 3120, 3375}, {"A1", "CÓDIGO", 9480, 3120, 735},
        {"A34", "OBSERVAÇÕES", 240, 3840, 5175}, {"A31", "CONTATO", 5520, 3840, 1455},
        {"A32", "EMAIL", 7080, 3840, 1815},      {"A33", "DT.NASC.", 9000, 3840, 735},
    };
    for (const F& f : fields) {
        const QString name = f.name;
        auto* cap = new QLabel(QString::fromUtf8(f.caption), record);
        cap->setFont(captionFont());
        place(cap, f.left, f.top - kStrip - 240, std::max(f.width, 1500), 240);
        QWidget* w;
        if (name == "A2") w = A2 = new ComboField(name, record);
        else if (name == "A20") w = new ComboField(name, record);
        else if (name == "A24") w = A24 = new ComboField(name, record);
        else if (name == "A4") w = A4 = new MaskedField(name, "##/##/####", record);
        else if (name == "A8") w = A8 = new MaskedField(name, QString(), record);
        else if (name == "A33") w = A33 = new MaskedField(name, "##/##", record);
        else if (name == "A34") { A34 = new QPlainTextEdit(record); A34->setObjectName(name); w = A34; }
        else {
            auto* t = new TextField(name, record);
            if (name == "A15") t->setMaxLength(2);
            if (name == "A16") t->setMaxLength(10);
            if (name == "A1") A1 = t;
            if (name == "A31") A31 = t;
            if (name == "A32") A32 = t;
            w = t;
        }
        textColour(w, name == "A34" ? 0x0000FF : 0xFF0000);
        place(w, f.left, f.top - kStrip, f.width, name == "A34" ? 2475 : 315);
    }
    A8->setMaxLength(64);
    A1->setTextMargins(0, 0, 0, 0);
    A1->setAlignment(Qt::AlignCenter);

    auto* byName = commandButton("Command17", QString(), [this] { buscaNome(true); });
    byName->setParent(record);
    byName->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    place(byName, 5520 - 75, 720 - kStrip, 375, 315);
    place(A2, 240, 720 - kStrip, 5100, 315);

    auto* carriers = commandButton("Command8", "<<", [this] { transportadoras(); });
    carriers->setParent(record);
    carriers->setStyleSheet("font-weight: bold;");
    place(carriers, 9000, 3120 - kStrip, 375, 315);

    auto* addContact = commandButton("Command1", "<<", [this] { lancaContato(); });
    addContact->setParent(record);
    addContact->setStyleSheet("font-weight: bold;");
    addContact->setToolTip(QStringLiteral("Lançar"));
    place(addContact, 9840, 3840 - kStrip, 375, 315);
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
    const QStringList contactHeads = {"CONTATO", "EMAIL", "DT.NASC."};
    for (int c = 0; c < 3; ++c) Grid1->setTextMatrix(0, c, contactHeads[c]);
    Grid1->setColWidthTwips(0, 1700);
    Grid1->setColWidthTwips(1, 2150);
    Grid1->setColWidthTwips(2, 780);
    place(Grid1, 5520, 4200 - kStrip, 4695, 2055);
    connect(Grid1, &FlexGrid::rowDoubleClicked, this, [this](int r) {
        if (r >= Grid1->fixedRows() && r < Grid1->rows()) Grid1->removeItem(r);
    });

    Grid2 = new FlexGrid("Grid2", list);
    Grid2->setFont(gridFont);
    Grid2->setCols(4);
    Grid2->setRows(1);
    const QStringList listHeads = {"Código", "Fornecedor", "Telefone", "Linha"};
    for (int c = 0; c < 4; ++c) Grid2->setTextMatrix(0, c, listHeads[c]);
    const int widths[] = {900, 5100, 1700, 1900};
    for (int c = 0; c < 4; ++c) Grid2->setColWidthTwips(c, widths[c]);
    place(Grid2, 240, 480 - kStrip, 9855, 5895);
    connect(Grid2, &FlexGrid::rowDoubleClicked, this, [this](int r) { command([this, r] { carrega(r); }); });

    auto* help = new QPushButton(QStringLiteral("Ajuda"), body);
    help->setObjectName("Image4");
    help->setFlat(true);
    help->setFocusPolicy(Qt::NoFocus);
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->setCursor(Qt::PointingHandCursor);
    place(help, 9480, 7320, 945, 315);
    connect(help, &QPushButton::clicked, this, [this] { ajuda(); });

    // Tab order.
    QList<QWidget*> order;
    for (const char* n : {"A2", "A3", "A5", "A6", "A7", "A8", "A9", "A10", "a11", "A20", "a14", "A15", "A16",
                          "A17", "A18", "A19", "A21", "A24", "A34", "A31", "A32", "A33"})
        order << findField(this, n);
    order << addContact << toolbar << nav[3] << nav[0] << nav[1] << nav[2] << carriers << Grid1 << A4
          << A1 << Grid2 << byName;
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    // Field rules.
    autoComplete(A2);
    autoComplete(A24);
    onEnter(A2, [] { Pointer::restore(); });
    onLeave(A2, [this] { buscaNome(false); });
    onLeave(A1, [this] {
        const QString typed = A1->text().trimmed();
        bool digits = !typed.isEmpty();
        for (const QChar c : typed) digits = digits && c.isDigit();
        if (digits) A1->setText(formatNumber(typed, "000000"));
        // Passing through the code of the supplier shown keeps what is on screen.
        if (A1->text().isEmpty() || A1->text() == loadedCode_) return;
        BUSCA();
    });
    for (const char* phone : {"A5", "A6", "A7"}) {
        auto* f = static_cast<TextField*>(findField(this, phone));
        onLeave(f, [this, f] { phoneForm(f); });
    }
    onLeave(A4, [this] {
        if (!platform::brDate(shell::FormatDate8(A4->value())).isValid()) A4->setValue(today());
    });
    onEnter(A8, [this] {
        A8->setMask(kEntryMask);
        A8->selectAll();
    });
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
            const QString laid = digits.left(8) + "/" + digits.mid(8, 4) + "-" + digits.right(2);
            if (shell::ValidaCNPJ(laid) != "True") {
                A8->setValue(QString());
                A8->setFocus();
            }
        } else {
            A8->setValue(QString());
        }
    });

    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, twips(10545), barHeight);
    body->setGeometry(0, barHeight, twips(10545), twips(7635));
    resize(twips(10545), barHeight + twips(7635));
}

void FORNE::load()
{
    centerForm();
    Grid1->setRows(1);
    A4->setValue(today());
    fillList();
    SSTab1->setCurrentIndex(0);
}

void FORNE::fillList()
{
    guarded([this] {
        Rows rows = Database::open(kFile).query("SELECT * FROM cli");
        sortRows(rows, "a2");
        const QString typed = A2->currentText();
        A2->clear();
        Grid2->setRows(1);
        for (const Row& r : rows) {
            A2->addItem(r.text("a2"));
            Grid2->addItem(QStringList{r.text("a1"), r.text("a2"), r.text("a5"), r.text("a20")}.join('\t'));
        }
        A2->setEditText(typed);
    });
}

void FORNE::showTaxNumber(const QString& stored)
{
    const QString t = stored.trimmed();
    bool plain = true;
    for (const QChar c : t) plain = plain && (c.isDigit() || QStringLiteral("./- ").contains(c));
    int digits = 0;
    for (const QChar c : t) digits += c.isDigit() ? 1 : 0;
    if (t.size() == 14) A8->setMask("##.###.###/####-##");
    else if (t.size() == 11) A8->setMask("###.###.###-##");
    else if (!plain || digits > 14) A8->setMask(QString());   // not a number this window wrote: shown as stored
    else if (digits > A8->mask().count('#')) A8->setMask(kEntryMask);
    A8->setValue(t.isEmpty() ? QString() : (A8->mask().isEmpty() ? stored : t));
}

void FORNE::fill(const Row& row)
{
    for (const QString& c : recordColumns()) {
        if (c == "a8") showTaxNumber(row.text(c));
        else setFieldText(findField(this, c), row.text(c));
    }
    loadedCode_ = row.text("a1");
    loadedName_ = row.text("a2");
}

void FORNE::loadContacts(const QString& code)
{
    guarded([&] {
        const Rows rows = Database::open(kContacts).query("SELECT * FROM CLI WHERE CD = ? ORDER BY rowid", {code});
        Grid1->setRows(1);
        for (const Row& r : rows)
            Grid1->addItem(QStringList{r.text("A1"), r.text("A2"), r.text("A3")}.join('\t'));
    });
}

bool FORNE::fillByCode(const QString& code)
{
    bool found = false;
    guarded([&] {
        const auto row = Database::open(kFile).first("SELECT * FROM cli WHERE a1 = ? ORDER BY rowid LIMIT 1", {code});
        if (!row) return;
        fill(*row);
        found = true;
    });
    // A code with no row leaves the window, contacts included, as it is.
    if (found) loadContacts(code);
    return found;
}

void FORNE::BUSCA()
{
    auto busy = Pointer::busy();
    fillByCode(A1->text());
}

void FORNE::buscaNome(bool always)
{
    const QString typed = A2->currentText();
    // Passing through the name of the supplier shown keeps unsaved edits and contact rows.
    const bool shown = !loadedCode_.isEmpty();
    if (!always && shown && foldCase(typed) == foldCase(loadedName_)) return;
    guarded([&] {
        const auto row = Database::open(kFile).first("SELECT * FROM cli WHERE fold(a2) = fold(?) ORDER BY rowid LIMIT 1", {typed});
        if (!row) return;
        if (!always && shown && row->text("a1") == loadedCode_) return;
        fill(*row);
        loadContacts(A1->text());
    });
}

void FORNE::phoneForm(TextField* field)
{
    const QString t = field->text();
    if (t.size() == 9) field->setText("(" + t.left(2) + ")" + t.mid(2, 3) + "-" + t.mid(5, 4));
    else if (t.size() == 10) field->setText("(" + t.left(2) + ")" + t.mid(2, 4) + "-" + t.mid(6, 4));
}

void FORNE::grava()
{
    if (A2->currentText().isEmpty()) {
        dialogs().message(QStringLiteral("O campo Razão Social, não pode ficar em branco."));
        A2->setFocus();
        return;
    }
    auto busy = Pointer::busy();
    QString code = A1->text();
    // A supplier is new unless the code shown is the one loaded (or saved) last.
    const bool isNew = code.isEmpty() || code != loadedCode_;
    Params values;
    for (const QString& c : recordColumns()) {
        if (c == "a1") continue;
        const QString v = fieldText(findField(this, c));
        values.push_back(c == "a4" ? shell::FormatDate8(v) : v);
    }
    std::vector<QStringList> contacts;
    for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r)
        contacts.push_back({Grid1->textMatrix(r, 0), Grid1->textMatrix(r, 1), Grid1->textMatrix(r, 2)});

    const bool saved = guarded([&] {
        auto db = Database::open(kFile);
        db.attach(kContacts, "contatos");
        auto tx = db.transaction();
        const bool exists = db.first("SELECT 1 FROM main.cli WHERE a1 = ?", {code}).has_value();
        // A new code is drawn (or one another copy took meanwhile replaced) inside the
        // transaction, so nobody's new supplier is overwritten.
        if (isNew && (code.isEmpty() || exists)) code = db.nextCode("cli", "a1", 6);
        QStringList others = recordColumns();
        others.removeAll("a1");
        Params p = values;
        if (!isNew && exists) {
            QStringList sets;
            for (const QString& c : others) sets << c + " = ?";
            p.push_back(code);
            db.exec("UPDATE main.cli SET " + sets.join(", ") + " WHERE a1 = ?", p);
        } else {
            p.insert(p.begin(), code);
            db.exec("INSERT INTO main.cli (a1, " + others.join(", ") + ") VALUES (" +
                        QStringList(int(p.size()), "?").join(", ") + ")",
                    p);
        }
        db.exec("DELETE FROM contatos.CLI WHERE CD = ?", {code});
        for (const QStringList& c : contacts)
            db.exec("INSERT INTO contatos.CLI (CD, A1, A2, A3) VALUES (?, ?, ?, ?)", {code, c[0], c[1], c[2]});
        tx.commit();
    });
    if (!saved) return;
    A1->setText(code);
    loadedCode_ = code;
    loadedName_ = A2->currentText();
    Pointer::restore();
    dialogs().message(QStringLiteral(" Operação realizada com  sucesso."), Buttons::Ok, Icon::Information,
                      QStringLiteral("Fornecedores"));
}

void FORNE::novo()
{
    fillList();
    Grid1->setRows(1);
    A4->setValue(today());
    for (const QString& c : recordColumns())
        if (c != "a4") setFieldText(findField(this, c), QString());
    A2->setEditText(QString());
    A8->setMask(kEntryMask);
    A31->clear();
    A32->clear();
    A33->setValue(QString());
    loadedCode_.clear();
    loadedName_.clear();
    Pointer::restore();
    A2->setFocus();
}

void FORNE::apaga()
{
    if (A2->currentText().isEmpty()) {
        dialogs().message(QStringLiteral("Faça a busca do cadastro para depois excluir."));
        A2->setFocus();
        return;
    }
    if (!dialogs().ask(QStringLiteral("Confirma exclusão?"))) return;
    auto busy = Pointer::busy();
    const QString code = A1->text();
    const bool done = guarded([&] {
        if (code.isEmpty()) return;   // a supplier never saved: nothing to delete
        auto db = Database::open(kFile);
        db.attach(kContacts, "contatos");
        auto tx = db.transaction();
        db.exec("DELETE FROM main.cli WHERE a1 = ?", {code});
        db.exec("DELETE FROM contatos.CLI WHERE CD = ?", {code});
        tx.commit();
    });
    if (done) novo();
}

void FORNE::lancaContato()
{
    if (A31->text().isEmpty()) return;
    Grid1->addItem(QStringList{A31->text(), A32->text(), formatNumber(A33->value(), "00/00")}.join('\t'));
    A31->clear();
    A32->clear();
    A33->setValue(QString());
    A31->setFocus();
}

void FORNE::transportadoras()
{
    guarded([this] {
        Rows rows = Database::open(kCarriers).query("SELECT * FROM cli");
        sortRows(rows, "A2");
        const QString typed = A24->currentText();
        A24->clear();
        for (const Row& r : rows)
            if (!r.isNull("A2")) A24->addItem(r.text("A2"));
        A24->setEditText(typed);
    });
}

void FORNE::primeiro()
{
    guarded([this] {
        const Rows rows = Database::open(kFile).query("SELECT * FROM cli ORDER BY a1");
        if (rows.empty()) return;
        fill(rows.front());
        loadContacts(A1->text());
    });
}

void FORNE::ultimo()
{
    guarded([this] {
        const Rows rows = Database::open(kFile).query("SELECT * FROM cli ORDER BY a1");
        if (rows.empty()) return;
        fill(rows.back());
        loadContacts(A1->text());
    });
}

void FORNE::anterior()
{
    if (A1->text().isEmpty()) return;
    guarded([this] {
        const Rows rows = Database::open(kFile).query("SELECT a1 FROM cli ORDER BY a1");
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text("a1") != A1->text()) continue;
            if (i > 0) fillByCode(rows[i - 1].text("a1"));
            return;
        }
    });
}

void FORNE::proximo()
{
    if (A1->text().isEmpty()) return;
    bool first = true;
    guarded([&] {
        const Rows rows = Database::open(kFile).query("SELECT a1 FROM cli ORDER BY a1");
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].text("a1") != A1->text()) continue;
            first = false;
            if (i + 1 < rows.size()) fillByCode(rows[i + 1].text("a1"));
            else Pointer::restore();
            return;
        }
    });
    // From a code that is not stored, "next" shows the first supplier.
    if (first) primeiro();
}

void FORNE::carrega(int listRow)
{
    if (listRow < Grid2->fixedRows() || listRow >= Grid2->rows()) return;
    // By the code: two suppliers may share a name.
    fillByCode(Grid2->textMatrix(listRow, 0));
    SSTab1->setCurrentIndex(0);
    A2->setFocus();
}

void FORNE::ajuda()
{
    dialogs().message(QStringLiteral("O Ajuda, será aberto minimizado na barra de tarefas."));
    shell::startHelpViewer();
}

} // namespace people
