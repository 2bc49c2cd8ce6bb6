#include "people/SALACAD.h"

#include "people/Common.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "shell/Rotinas.h"

#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace people {

using namespace platform::db;
using namespace platform::ui;

namespace {

const QString kFile = QStringLiteral("SALA.Mdb");
constexpr int kStrip = 480;   // the fields' places count from the tab control's top edge

} // namespace


const QStringList& SALACAD::columns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (int i = 1; i <= 21; ++i) c << QString("X%1").arg(i);
        return c;
    }();
    return cols;
}

SALACAD::SALACAD() : Form("SALACAD", QStringLiteral("Cadastro -> Funcionários"))
{
    setEnterMode(EnterMode::EnterAsTab);
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    auto* body = new QWidget(this);
    body->setObjectName("body");

    QStyle* look = style();
    const std::vector<BarCommand> commands = {
        {"Command16", "sdf", "Grava ", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
        {"Command8", "we", "Novo   ", look->standardIcon(QStyle::SP_BrowserReload), "Novo", [this] { limpa(); }},
        {"Command11", "asd", "Apaga  ", look->standardIcon(QStyle::SP_DialogDiscardButton), "Apaga", [this] { apaga(); }},
        {"Command1", "wqewq", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
    };
    QList<QWidget*> buttons;
    for (QPushButton* b : commandBar(*this, body, bar, commands, {0, 0, 735, 615, 720, QSize(28, 28)})) {
        b->setStyleSheet("background: white;");
        buttons << b;
    }

    auto* statusCaption = new QLabel(QStringLiteral("STATUS:"), body);
    statusCaption->setFont(captionFont());
    place(statusCaption, 6240, 120, 1575, 225);
    X4 = new ComboField("X4", body);
    X4->addItems({"ATIVO", "BLOQUEADO"});
    place(X4, 6240, 360, 1575, 315);

    QWidget* record;
    QWidget* list;
    SSTab1 = recordTabs(body, QString(), record, list);
    place(SSTab1, 120, 780, 7770, 5760);

    struct F { const char* name; const char* caption; int left, top, width; };
    const F fields[] = {
        {"X2", "NOME DO FUNCIONÁRIO:", 360, 840, 5415}, {"X3", "FUNÇÃO:", 360, 1560, 2055},
        {"X7", "DEPTO.:", 2520, 1560, 4575},            {"X8", "SETOR:", 360, 2280, 3615},
        {"X10", "DATA ADMISSÃO:", 4200, 2280, 1215},    {"X11", "SALÁRIO:", 5640, 2280, 1455},
        {"X12", "CARTEIRA DE TRABALHO:", 360, 3000, 3855}, {"X13", "CARTEIRA DE MOTORISTA:", 4440, 3000, 2655},
        {"X14", "R.G.:", 360, 3720, 3855},              {"X15", "CPF:", 4440, 3720, 2655},
        {"X16", "ENDEREÇO:", 360, 4440, 4575},          {"X17", "BAIRRO:", 5040, 4440, 2055},
        {"X18", "CIDADE:", 360, 5160, 2055},            {"X19", "UF:", 2520, 5160, 495},
        {"X20", "FONE 1:", 3120, 5160, 2055},           {"X21", "FONE 2:", 5280, 5160, 1815},
        {"X1", "CÓDIGO:", 6360, 840, 735},
    };
    QList<QWidget*> order;
    for (const F& f : fields) {
        const QString name = f.name;
        auto* cap = new QLabel(QString::fromUtf8(f.caption), record);
        cap->setFont(captionFont());
        place(cap, f.left, f.top - kStrip - 225, std::max(f.width, 2400), 225);
        QWidget* w;
        if (name == "X2") w = X2 = new ComboField(name, record);
        else if (name == "X10") {
            w = X10 = new MaskedField(name, "##/##/####", record);
            X10->setPromptChar(' ');   // blanks in the places not yet typed
        }
        else if (name == "X11") w = X11 = new AmountBox(name, record);
        else w = new TextField(name, record);
        place(w, f.left, f.top - kStrip, f.width, 315);
        if (name == "X1") {
            X1 = static_cast<TextField*>(w);
            X1->setEnabled(false);
            X1->setFocusPolicy(Qt::NoFocus);
        } else {
            order << w;
        }
    }
    auto* search = commandButton("Command17", QString(), [this] { buscaNome(true); });
    search->setParent(record);
    search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    place(search, 5820, 840 - kStrip, 375, 315);

    // Kept with the row, never shown.
    for (const char* hidden : {"X5", "X6", "X9"}) {
        auto* t = new TextField(hidden, record);
        t->hide();
        t->setFocusPolicy(Qt::NoFocus);
        if (QString(hidden) == "X9") X9 = t;
    }

    Grid1 = new FlexGrid("Grid1", list);
    Grid1->setCols(3);
    Grid1->setRows(1);
    // The titles' padding only sized the columns: the widths below do that here, and the
    // titles show without it (padded, they were cut short with an ellipsis).
    Grid1->setTextMatrix(0, 0, QStringLiteral("Código"));
    Grid1->setTextMatrix(0, 1, QStringLiteral("Nome"));
    Grid1->setTextMatrix(0, 2, QStringLiteral("Status"));
    Grid1->setColWidthTwips(0, 900);
    Grid1->setColWidthTwips(1, 4800);
    Grid1->setColWidthTwips(2, 1500);
    place(Grid1, 60, 60, 7560, 5200);
    connect(Grid1, &FlexGrid::rowDoubleClicked, this, [this](int r) { command([this, r] { carrega(r); }); });

    order << buttons << Grid1 << X4 << search;
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    // Field rules beyond the convention.
    onEnter(X2, [] { Pointer::restore(); });
    onLeave(X2, [this] { buscaNome(false); });
    onLeave(X10, [this] {
        if (!platform::brDate(shell::FormatDate8(X10->value())).isValid()) X10->setValue(QString());
    });
    amountField(X11, true);

    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, twips(8010), barHeight);
    body->setGeometry(0, barHeight, twips(8010), twips(6600));
    resize(twips(8010), barHeight + twips(6600));
}

QString SALACAD::value(const QString& column) const
{
    return fieldText(findField(const_cast<SALACAD*>(this), column));
}

void SALACAD::setValue(const QString& column, const QString& text)
{
    setFieldText(findField(this, column), text);
}

void SALACAD::load()
{
    OneFailureMessage once;
    centerForm();
    X11->setText("0,00");
    X9->setText("0,00");
    Grid1->setRows(1);
    X4->setValue("ATIVO");
    drawCode();
    fillList("X2");
    X2->setFocus();
}

void SALACAD::limpa()
{
    OneFailureMessage once;
    X9->setText("0,00");
    Grid1->setRows(1);
    for (const QString& c : columns())
        if (c != "X1" && c != "X9") setValue(c, QString());
    X4->setValue("ATIVO");
    X11->setText("0,00");
    drawCode();
    fillList("X1");
    X2->setFocus();
}

void SALACAD::drawCode()
{
    guarded([this] { X1->setText(Database::open(kFile).nextCode("SALA", "X1", 4)); });
    newRecord_ = true;
    shownName_.clear();
}

void SALACAD::fillList(const QString& orderColumn)
{
    guarded([&] {
        Rows rows = Database::open(kFile).query("SELECT X1, X2, X4 FROM SALA");
        if (orderColumn == "X2") sortRows(rows, "X2");
        else std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.text("X1") < b.text("X1"); });
        const QString typed = X2->currentText();
        X2->clear();
        Grid1->setRows(1);
        for (const Row& r : rows) {
            X2->addItem(r.text("X2"));
            Grid1->addItem(QStringList{r.text("X1"), r.text("X2"), r.text("X4")}.join('\t'));
        }
        X2->setEditText(typed);
        shell::Stripe(*Grid1, 0xFFFF00);
    });
}

void SALACAD::buscaNome(bool always)
{
    const QString typed = X2->currentText();
    if (typed.isEmpty()) return;   // no employee is saved without a name
    // Passing through the name of the employee shown keeps the unsaved edits.
    if (!always && !newRecord_ && foldCase(typed) == foldCase(shownName_)) return;
    guarded([&] {
        const auto row = Database::open(kFile).first("SELECT * FROM SALA WHERE fold(X2) = fold(?) ORDER BY rowid LIMIT 1", {typed});
        if (!row) return;
        if (!always && !newRecord_ && row->text("X1") == X1->text()) return;
        for (const QString& c : columns())
            if (c != "X2") setValue(c, row->text(c));
        newRecord_ = false;
        shownName_ = row->text("X2");
    });
}

void SALACAD::carrega(int listRow)
{
    if (listRow < Grid1->fixedRows() || listRow >= Grid1->rows()) return;
    // By the code: two employees may share a name.
    const QString code = Grid1->textMatrix(listRow, 0);
    guarded([&] {
        const auto row = Database::open(kFile).first("SELECT * FROM SALA WHERE X1 = ? ORDER BY rowid LIMIT 1", {code});
        if (!row) return;
        for (const QString& c : columns()) setValue(c, row->text(c));
        newRecord_ = false;
        shownName_ = row->text("X2");
    });
    SSTab1->setCurrentIndex(0);
    // Through the name field and on, as a Tab would; passing the name of the employee
    // just loaded reloads nothing.
    X2->setFocus();
    focusNext();
}

void SALACAD::grava()
{
    if (X9->text().isEmpty()) X9->setText("0");
    if (X2->currentText().isEmpty()) {
        dialogs().message(QStringLiteral("O campo [Nome], não pode ficar em branco."));
        X2->setFocus();
        return;
    }
    QString code = X1->text();
    const QString admission = X10->value();
    const bool saved = guarded([&] {
        auto db = Database::open(kFile);
        auto tx = db.transaction();
        const bool exists = db.first("SELECT 1 FROM SALA WHERE X1 = ?", {code}).has_value();
        // A code proposed for a new employee and taken meanwhile by another copy of
        // the program gives way to the next free one.
        if (newRecord_ && (exists || code.isEmpty())) code = db.nextCode("SALA", "X1", 4);
        QStringList names;
        Params values;
        for (const QString& c : columns()) {
            if (c == "X1") continue;
            if (c == "X10") {
                if (admission.isEmpty()) continue;   // an empty date keeps the stored one
                names << c;
                values.push_back(shell::FormatDate8(admission));
                continue;
            }
            names << c;
            values.push_back(value(c));
        }
        if (!newRecord_ && exists) {
            QStringList sets;
            for (const QString& n : names) sets << n + " = ?";
            values.push_back(code);
            db.exec("UPDATE SALA SET " + sets.join(", ") + " WHERE X1 = ?", values);
        } else {
            names.prepend("X1");
            values.insert(values.begin(), code);
            db.exec("INSERT INTO SALA (" + names.join(", ") + ") VALUES (" + QStringList(names.size(), "?").join(", ") + ")",
                    values);
        }
        tx.commit();
    });
    if (!saved) return;
    X1->setText(code);
    newRecord_ = false;
    shownName_ = X2->currentText();
    dialogs().message(QStringLiteral("Operação realizada com sucesso."));
}

void SALACAD::apaga()
{
    OneFailureMessage once;
    if (X2->currentText().isEmpty()) {
        dialogs().message(QStringLiteral("Faça a busca do cadastro para depois excluir."));
        X2->setFocus();
        return;
    }
    if (!dialogs().ask(QStringLiteral("Confirma exclusão?"))) return;
    const QString code = X1->text();
    const bool done = guarded([&] {
        // The code of an employee not yet saved is only proposed: a row under it belongs to
        // another copy of the program.
        if (newRecord_) return;
        Database::open(kFile).exec("DELETE FROM SALA WHERE rowid = (SELECT rowid FROM SALA WHERE X1 = ? LIMIT 1)", {code});
    });
    if (done) limpa();
}

} // namespace people
