#include "people/clientes.h"

#include "people/Common.h"

#include "platform/BrDate.h"
#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "shell/Rotinas.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

namespace people {

using namespace platform::db;
using namespace platform::ui;

namespace {

const QString kFile = QStringLiteral("Cada.Mdb");
const QStringList kRoles = {"PROPRIETÁRIO", "INQUILINO", "FIADOR", "OUTROS", "VENDEDOR"};
// The record tab's fields sit below the tab strip: their places are given from the
// control's top edge, so the strip's height comes off.
constexpr int kStrip = 360;

QLabel* caption(QWidget* page, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, page);
    l->setFont(captionFont());
    l->setTextFormat(Qt::PlainText);
    place(l, left, top - kStrip - 225, std::max(width, 1800), 225);
    return l;
}

void navy(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, vbColor(0x800000));
    w->setPalette(p);
}

} // namespace

const QStringList& clientes::recordColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (int i = 1; i <= 27; ++i) c << QString("A%1").arg(i);
        return c;
    }();
    return cols;
}

clientes::clientes() : Form("clientes", QStringLiteral("Cadastro de Clientes"))
{
    setEnterMode(EnterMode::QueuedTab);

    auto* bar = new QMenuBar(this);
    bar->setObjectName("menu");
    bar->setNativeMenuBar(false);
    auto* body = new QWidget(this);
    setBackColor(body, vbColor(kGrey));

    QStyle* look = style();
    const std::vector<BarCommand> commands = {
        {"SSCommand1", "mnuGrava", "Grava   ", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
        {"SSCommand2", "mnuNovo", "Novo    ", look->standardIcon(QStyle::SP_FileIcon), "Novo", [this] { novo(); }},
        {"SSCommand5", "mnuApaga", "Apaga     ", look->standardIcon(QStyle::SP_TrashIcon), "Apaga", [this] { apaga(); }},
        {"SSCommand7", "mnuImprime", "Imprime   ", look->standardIcon(QStyle::SP_FileDialogDetailedView), "Imprime",
         [this] { imprime(); }},
        {"SSCommand8", "mnuVolta", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
    };
    QList<QWidget*> buttons;
    for (QPushButton* b : commandBar(*this, body, bar, commands, {120, 60, 855, 855, 855, QSize(32, 32)}))
        buttons << b;

    SSTab1 = new QTabWidget(body);
    SSTab1->setObjectName("SSTab1");
    place(SSTab1, 120, 1020, 11400, 6360);
    auto* list = new QWidget;
    auto* record = new QWidget;
    list->setObjectName("Pesquisa");
    record->setObjectName("Cadastro");
    setBackColor(list, vbColor(kGrey));
    setBackColor(record, vbColor(kGrey));
    SSTab1->addTab(list, QStringLiteral("01- Pesquisa"));
    SSTab1->addTab(record, QStringLiteral("02- Cadastro"));
    buildList(list);
    buildRecord(record);

    // Tab order: the 27 fields, the five buttons, the tab control; the date comes late.
    QList<QWidget*> order;
    for (const QString& c : recordColumns()) order << findField(this, c);
    order << buttons << nome << Text1 << Text2 << findChild<QWidget*>("Command1") << DBGrid1 << Q5;
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, twips(11640), barHeight);
    body->setGeometry(0, barHeight, twips(11640), twips(7500));
    setFixedSize(twips(11640), barHeight + twips(7500));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

void clientes::buildList(QWidget* page)
{
    const QString captions[] = {"Proprietários", "Inquilinos", "Fiadores", "Outros", "Vendedor"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(captions[i], page);
        o->setObjectName(QString("Option%1").arg(i + 1));
        place(o, 120 + i * 1560, 150, 1500, 315);
        const QString role = kRoles[i];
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
        SSTab1->setCurrentIndex(1);
        A1->setFocus();
    });
    go->setParent(page);
    place(go, 9600, 780, 1335, 435);

    connect(nome, &QLineEdit::textChanged, this, [this](const QString& t) { search("A2", t); });
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { search("A22", t); });
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) { search("A23", t); });

    DBGrid1 = new FlexGrid("DBGrid1", page);
    DBGrid1->setCols(5);
    DBGrid1->setRows(1);
    const QStringList heads = {"Nome", "Telefone", "Telefone R", "Celular", "Código"};
    for (int c = 0; c < 5; ++c) DBGrid1->setTextMatrix(0, c, heads[c]);
    place(DBGrid1, 120, 1320, 10815, 4215);
    const int widths[] = {5250, 1500, 1500, 1500, 900};
    for (int c = 0; c < 5; ++c) DBGrid1->setColWidthTwips(c, widths[c]);
    connect(DBGrid1, &FlexGrid::rowDoubleClicked, this, [this](int r) { command([this, r] { carrega(r); }); });

    auto* hint = new QLabel(QStringLiteral("Para consultar os dados de um duplo clique sobre o nome do mesmo."), page);
    place(hint, 120, 5580, 8000, 255);
}

void clientes::buildRecord(QWidget* page)
{
    struct F { const char* name; const char* caption; int left, top, width; };
    const F fields[] = {
        {"A1", "TIPO:", 120, 720, 1695},        {"A2", "NOME:", 1920, 720, 4815},
        {"A3", "CPF / CNPJ:", 6840, 720, 2415}, {"A4", "RG/INSC.ESTADUAL:", 9360, 720, 1455},
        {"A5", "ENDEREÇO:", 120, 1440, 5055},   {"A6", "BAIRRO:", 5640, 1440, 1575},
        {"A7", "CIDADE / U.F.:", 7320, 1440, 2175}, {"A8", "CEP:", 9600, 1440, 1215},
        {"A9", "ENDEREÇO PARA CORRESPONDÊNCIA:", 120, 2160, 5055}, {"A10", "BAIRRO:", 5640, 2160, 1575},
        {"a11", "CIDADE / U.F.:", 7320, 2160, 2175}, {"a12", "CEP:", 9600, 2160, 1215},
        {"a13", "ENDEREÇO COMERCIAL:", 120, 2880, 5055}, {"a14", "BAIRRO:", 5640, 2880, 1575},
        {"A15", "CIDADE / U.F.:", 7320, 2880, 2175}, {"A16", "CEP:", 9600, 2880, 1215},
        {"A17", "PROFISSÃO:", 120, 3600, 2175}, {"A18", "NACIONALIDADE:", 2400, 3600, 2415},
        {"A19", "DIA/MÊS:", 4920, 3600, 615},   {"A20", "ESTADO CÍVIL:", 5640, 3600, 2055},
        {"A21", "REGIME DE CASAMENTO:", 7800, 3600, 3015},
        {"A22", "TELEFONE COMERCIAL:", 120, 4320, 1815}, {"A23", "TELEFONE RESIDÊNCIAL:", 2400, 4320, 1815},
        {"A24", "TELEFONE CELULAR:", 4680, 4320, 1815}, {"A25", "E-MAIL:", 6840, 4320, 3975},
        {"A26", "OBSERVAÇÕES:", 120, 5040, 6375}, {"A27", "STATUS:", 6840, 5040, 1575},
        {"Q5", "DATA:", 8520, 5040, 1095},
    };
    for (const F& f : fields) {
        const QString name = f.name;
        caption(page, f.caption, f.left, f.top, f.width);
        QWidget* w = nullptr;
        if (name == "A1" || name == "A27") {
            auto* c = new ComboField(name, page);
            c->addItems(name == "A1" ? kRoles : QStringList{"ATIVO", "INATIVO"});
            c->setCurrentIndex(-1);
            (name == "A1" ? A1 : A27) = c;
            w = c;
        } else if (name == "A3") {
            auto* m = new MaskedField(name, QString(), page);
            m->setMaxLength(64);
            w = m;
        } else if (name == "A19") {
            A19 = new MaskedField(name, "##/##", page);
            w = A19;
        } else if (name == "Q5") {
            Q5 = new MaskedField(name, "##/##/####", page);
            w = Q5;
        } else if (name == "A26") {
            A26 = new QPlainTextEdit(page);
            A26->setObjectName(name);
            w = A26;
        } else {
            auto* t = new TextField(name, page);
            t->setMaxLength(255);
            if (name == "A2") A2 = t;
            w = t;
        }
        navy(w);
        place(w, f.left, f.top - kStrip, f.width, name == "A26" ? 975 : 315);
    }
    CODIGO = new QLabel(page);
    CODIGO->setObjectName("CODIGO");
    CODIGO->setAlignment(Qt::AlignCenter);
    CODIGO->setTextFormat(Qt::PlainText);
    CODIGO->setStyleSheet("font-weight: bold;");
    place(CODIGO, 9720, 5520 - kStrip, 1095, 315);

    // The registration date: Enter moves on and is not typed; no selection on entry;
    // an empty or impossible date becomes today's.
    setEnterMode(Q5, EnterMode::EnterAsTab);
    onEnter(Q5, [this] { Q5->deselect(); });
    onLeave(Q5, [this] {
        const QString shown = shell::FormatDate8(Q5->value());
        if (Q5->value().isEmpty() || !platform::brDate(shown).isValid())
            Q5->setValue(platform::formatBrDate(QDate::currentDate()));
    });
}

void clientes::load()
{
    centerForm();
    defaults();
    fullList();
    drawCode();
    SSTab1->setCurrentIndex(0);
}

void clientes::defaults()
{
    Q5->setValue(platform::formatBrDate(QDate::currentDate()));
    A1->setValue(kRoles[0]);
    A27->setValue("ATIVO");
    for (const QString& c : recordColumns()) {
        if (c == "A1" || c == "A27") continue;
        setFieldText(findField(this, c), QString());
    }
}

void clientes::drawCode()
{
    guarded([this] {
        auto db = Database::open(kFile);
        CODIGO->setText(db.nextCode("CADA", "codigo", 5));
        NN->setText(db.first("SELECT count(*) AS n FROM CADA")->text("n"));
    });
    newRecord_ = true;
}

void clientes::fillList(const QString& where, const Params& params, const QString& orderColumn)
{
    guarded([&] {
        Rows rows = Database::open(kFile).query("SELECT * FROM CADA" + (where.isEmpty() ? QString() : " WHERE " + where), params);
        sortRows(rows, orderColumn);
        DBGrid1->setRedraw(false);
        DBGrid1->setRows(1);
        for (const Row& r : rows)
            DBGrid1->addItem(QStringList{r.text("A2"), r.text("A22"), r.text("A23"), r.text("A24"), r.text("codigo")}.join('\t'));
        DBGrid1->setRedraw(true);
    });
}

void clientes::fullList() { fillList(QString(), {}, "A2"); }

void clientes::roleFilter(const QString& role)
{
    fillList("fold(A1) = fold(?)", {role}, "A2");
    NN->setText("0");
    guarded([&] {
        const Rows rows = Database::open(kFile).query("SELECT codigo FROM CADA WHERE fold(A1) = fold(?)", {role});
        NN->setText(QString::number(rows.size()));
    });
}

void clientes::search(const QString& column, const QString& typed)
{
    // The typed text is a plain prefix: quotes, "*", "%" and "_" are matched as themselves.
    fillList(QString("fold(%1) LIKE ? ESCAPE '\\'").arg(column), {likePrefix(typed)}, column);
}

void clientes::carrega(int listRow)
{
    if (listRow < DBGrid1->fixedRows() || listRow >= DBGrid1->rows()) return;
    // By the code, not by the name: names repeat.
    const QString code = DBGrid1->textMatrix(listRow, 4);
    guarded([&] {
        const auto row = Database::open(kFile).first("SELECT * FROM CADA WHERE codigo = ?", {code});
        if (!row) return;
        CODIGO->setText(code);
        Q5->setValue(row->text("DATA"));
        loadFields(this, *row, recordColumns());
        newRecord_ = false;
    });
    SSTab1->setCurrentIndex(1);
}

void clientes::grava()
{
    if (A2->text().isEmpty()) {
        dialogs().message(QStringLiteral("Falta o nome do cliente."));
        A2->setFocus();
        return;
    }
    Params values;
    values.push_back(shell::FormatDate8(Q5->value()));
    for (const QString& c : recordColumns()) values.push_back(fieldText(findField(this, c)));

    QString code = CODIGO->text();
    const bool saved = guarded([&] {
        auto busy = Pointer::busy();
        auto db = Database::open(kFile);
        auto tx = db.transaction();
        const bool exists = db.first("SELECT 1 FROM CADA WHERE codigo = ?", {code}).has_value();
        // A code drawn for a new person that another copy of the program has taken
        // since is replaced by the next free one: nobody's new record is overwritten.
        if (newRecord_ && (exists || code.isEmpty())) code = db.nextCode("CADA", "codigo", 5);
        QStringList sets;
        sets << "DATA = ?";
        for (const QString& c : recordColumns()) sets << c + " = ?";
        Params p = values;
        p.push_back(code);
        if (!newRecord_ && exists) {
            db.exec("UPDATE CADA SET " + sets.join(", ") + " WHERE codigo = ?", p);
        } else {
            QStringList marks(29, "?");
            Params ins{code};
            ins.insert(ins.end(), values.begin(), values.end());
            db.exec("INSERT INTO CADA (codigo, DATA, " + recordColumns().join(", ") + ") VALUES (" + marks.join(", ") + ")", ins);
        }
        tx.commit();
    });
    if (!saved) return;
    CODIGO->setText(code);
    newRecord_ = false;
    dialogs().message(QStringLiteral("Operação realizada."));
    fullList();
}

void clientes::novo()
{
    fullList();
    defaults();
    drawCode();
    A1->setFocus();
}

void clientes::apaga()
{
    if (!dialogs().ask(QStringLiteral("Confirma exclusão?"))) return;
    const QString code = CODIGO->text();
    const bool done = guarded([&] {
        auto db = Database::open(kFile);
        db.exec("DELETE FROM CADA WHERE codigo = ?", {code});
    });
    if (!done) return;
    novo();
}

void clientes::imprime()
{
    if (A2->text().isEmpty()) {
        dialogs().message(QStringLiteral("Primeiro faça a busca do cliente que deseja imprimir."));
        return;
    }
    platform::report::ReportControl report;
    report.dataFile = kFile;
    report.selection.conditions.push_back({"CADA", "codigo", CODIGO->text()});
    report.reportFile = "cada.rpt";
    report.run();   // the report control reports its own failures
}

} // namespace people
