#include "calls/BusLiga.h"

#include "calls/CallRules.h"
#include "calls/CallStore.h"
#include "calls/LIGA.h"

#include "platform/BrDate.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Scratch.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/QueryModel.h"
#include "shell/Rotinas.h"
#include "platform/Clock.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace calls {

using namespace platform::db;
using namespace platform::ui;

namespace {

const FieldRow kBusLigaFields[] = {
    FieldRow{"B1", "DATA INICIAL", Kind::date(OnInvalid::Today).blankPrompt(), {120, 600, 1215}}.today(),
    FieldRow{"B2", "DATA FINAL:", Kind::date(OnInvalid::Today).blankPrompt(), {1440, 600, 1215}}.today(),
    FieldRow{"B3", "TIPO:", Kind::combo(kTypesFile, "L2", "A1"), {2760, 600, 3255}}.autoComplete(),
    FieldRow{"B4", "CONTATO PARA:", Kind::combo(kEmployeeFile, "SALA", "X2"), {6600, 600, 3255}}.autoComplete(),
};

const QStringList kTitles{"Data", "Cliente / Empresa", "Contato", "Fone", "Ligação para", "Tipo",
                          "Assunto", "Retorno", "Código"};
const QList<int> kBusLigaWidths{1100, 3000, 1800, 1500, 1900, 1900, 3000, 3000, 900};

} // namespace

BusLiga::BusLiga() : Form("BusLiga", QStringLiteral("Busca Contatos"))
{
    setClosesOnEscape(true);
    setEnterMode(EnterMode::EnterAsTab);
    setSelectOnEntry(false);
    setBackColor(this, vbColor(kGrey));
    setAutoFillBackground(true);

    fields_.build(*this, this, kBusLigaFields);
    QStyle* look = style();
    const auto button = [&](const QString& name, const QString& caption, QStyle::StandardPixmap icon,
                            const QString& tip, std::function<void()> fn) {
        auto* b = commandButton(name, caption, std::move(fn));
        if (caption.isEmpty()) b->setIcon(look->standardIcon(icon));
        b->setToolTip(tip);
        return b;
    };
    QPushButton* byType = button("Command1", {}, QStyle::SP_FileDialogContentsView,
                                 QStringLiteral("Busca pelo período e tipo"), [this] { porTipo(); });
    place(byType, 6060, 600, 375, 315);
    QPushButton* byEmployee = button("Command2", {}, QStyle::SP_FileDialogContentsView,
                                     QStringLiteral("Busca pelo período e contato para"), [this] { porFuncionario(); });
    place(byEmployee, 9900, 600, 375, 315);
    QPushButton* close = button("SSCommand5", {}, QStyle::SP_DialogCloseButton, QStringLiteral("Volta"),
                                [this] { this->close(); });
    place(close, 11520, 120, 735, 735);

    auto* hint = new QLabel(QStringLiteral("PARA CONSULTAR, DE UM DUPLO CLICK SOBRE A MESMA:"), this);
    hint->setFont(BuildStyle::defaultCaptionFont());
    place(hint, 120, 1080, 8000, 225);
    Grid1 = new FlexGrid("Grid1", this);
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSizeF(8.25);
    Grid1->setFont(gridFont);
    Grid1->setCols(int(kTitles.size()));
    Grid1->setRows(1);
    Grid1->setHeadings(kTitles, kBusLigaWidths);
    place(Grid1, 120, 1320, 12135, 6480);
    Grid1->keepWhole(0, QStringLiteral("00/00/0000"));
    Grid1->fitColumns();   // every column in view; a cut text shows whole in its tooltip
    connect(Grid1, &FlexGrid::rowDoubleClicked, this, [this](int r) { command([this, r] { escolhe(r); }); });

    QPushButton* print = button("Command3", {}, QStyle::SP_FileDialogDetailedView, QStringLiteral("Imprime"),
                                [this] { imprime(); });
    place(print, 120, 7920, 735, 735);
    QPushButton* all = button("Command4", QStringLiteral("TODOS"), {}, {}, [this] { todos(); });
    place(all, 11040, 8040, 1215, 495);

    QList<QWidget*> order = fields_.tabOrder();
    order << Grid1 << close << byType << byEmployee << print << all;
    chainTabOrder(order);

    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(twips(12390), twips(8760));
}

void BusLiga::load()
{
    guard([this] {
        centerForm();
        fields_.clear();
        Grid1->setRows(1);
        fields_.fillLists();
    });
}

QDate BusLiga::day(const QString& column)
{
    QDate d = platform::brDate(fields_.value(column));
    if (!d.isValid()) {
        d = platform::today();
        fields_.setValue(column, platform::formatBrDate(d));
    }
    return d;
}

// The listing goes in row by row right under the headings, each row painted there, so the
// last one read stands on top.
void BusLiga::fill(const std::function<Rows()>& read)
{
    guard([&] {
        Grid1->setRows(1);
        const Rows calls = read();
        Grid1->setRedraw(false);
        for (const Row& call : calls) {
            Grid1->addRow(searchListCells(call), 1);
            shell::ColourRowByDate(*Grid1, 1);
        }
        Grid1->setRedraw(true);
    });
}

void BusLiga::porTipo()
{
    if (fields_.value("B1").isEmpty() || fields_.value("B2").isEmpty() || fields_.value("B3").isEmpty()) return;
    const QDate from = day("B1"), to = day("B2");
    const QString type = fields_.value("B3");
    listed_ = Row();
    listed_.set("DI", platform::formatBrDate(from));
    listed_.set("DF", platform::formatBrDate(to));
    listed_.set("CRITERIO", QStringLiteral("tipo ") + type);
    fill([&] { return callsOfType(from, to, type); });
}

void BusLiga::porFuncionario()
{
    const QDate from = day("B1"), to = day("B2");
    const QString employee = fields_.value("B4");
    listed_ = Row();
    listed_.set("DI", platform::formatBrDate(from));
    listed_.set("DF", platform::formatBrDate(to));
    listed_.set("CRITERIO", QStringLiteral("contato para o funcionário"));
    listed_.set("FUNCIONARIO", employee.isEmpty() ? QStringLiteral("(nenhum)") : employee);
    fill([&] { return callsForEmployee(from, to, employee); });
}

void BusLiga::todos()
{
    listed_ = Row();
    listed_.set("CRITERIO", QStringLiteral("todos os contatos"));
    guard([this] {
        Grid1->setRows(1);
        // Every call of ten years: the grid fills as it scrolls. The rows stand as fill() leaves
        // them, each put in under the headings, so the newest stands first and the k-th put in
        // is coloured with k+1 rows in the grid.
        if (!all_) all_ = allCallsModel(this);
        listAllCalls(*all_);
        const int n = all_->rowCount();
        Grid1->setLazyRows(n, [m = all_](int i) { return searchListCells(m->row(i)); });
        Grid1->addRowDress([n](FlexGrid& g, int row) { shell::ColourRowByDate(g, row, shell::IsEvenDigit(qint64(n - row + 2))); });
    });
}

void BusLiga::imprime()
{
    guard([this] {
        // Filled and printed under one lock: another copy printing at once waits its turn.
        platform::report::ScratchTable scratch(kReportFile, "A1");
        // The printed copy: A1 to A8 from the listing's first eight columns, in its order.
        for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r) {
            std::vector<QPair<QString, Value>> values;
            for (int c = 0; c < 8; ++c) values.push_back({QString("A%1").arg(c + 1), Grid1->textMatrix(r, c)});
            scratch.add(values);
        }
        platform::report::ReportControl report;
        report.reportFile = QStringLiteral("RELA20.rpt");
        report.parameters = listed_;
        report.windowTitle = windowTitle();
        scratch.print(report);
    });
}

void BusLiga::escolhe(int row)
{
    if (row < Grid1->fixedRows() || row >= Grid1->rows()) return;
    const QString code = Grid1->textMatrix(row, 8);
    guard([&] {
        const auto call = callByCode(code);
        if (!call) return;
        if (auto* log = qobject_cast<LIGA*>(forms().get("LIGA"))) log->mostra(*call);
    });
}

} // namespace calls
