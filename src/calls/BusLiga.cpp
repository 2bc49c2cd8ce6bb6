/*
 * Builds a search window over recorded calls: by period and type, by period and employee, or the
 * whole list, shown in one grid that can be printed or opened row by row. The two period searches
 * read their rows through fill into rows_, while the full list has a model of its own, all_.
 * Whichever model is the grid's source is the listing in force, and printing and double-clicks
 * read from it. Each search also records its criteria in listed_, which later become the report's
 * parameters.
 */
#include "calls/BusLiga.h"

#include "calls/CallRules.h"
#include "calls/CallStore.h"
#include "calls/LIGA.h"

#include "platform/BrDate.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Scratch.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/QueryModel.h"
#include "shell/Rotinas.h"
#include "platform/Clock.h"

#include <QDate>

#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace calls {

using namespace platform::db;
using namespace platform::ui;

namespace {

// The first name in each row is the key by which the searches read the field. Each search button
// stands just past its combo: B3 ends at 2760 + 3255 = 6015 and its button starts at 6060.
const FieldRow kBusLigaFields[] = {
    FieldRow{"B1", "DATA INICIAL", Kind::date(OnInvalid::Today).blankPrompt(), {120, 600, 1215}}.today(),
    FieldRow{"B2", "DATA FINAL:", Kind::date(OnInvalid::Today).blankPrompt(), {1440, 600, 1215}}.today(),
    FieldRow{"B3", "TIPO:", Kind::combo(kTypesFile, "L2", "A1"), {2760, 600, 3255}}.autoComplete(),
    FieldRow{"B4", "CONTATO PARA:", Kind::combo(kEmployeeFile, "SALA", "X2"), {6600, 600, 3255}}.autoComplete(),
};

// Shared by rows_ and all_, so both listings look alike. The order matters: printing takes the
// first eight columns, so CODIGO stays ninth, off the paper, yet is there for escolhe to look up
// the call. The widths add up to 18100 against a grid 12135 wide, hence the fitColumns in the
// constructor.
std::vector<ListColumn> callColumnsShown()
{
    return {{"Data", "L1", 1100, ColumnForm::Date, shownDate},
            {"Cliente / Empresa", "L2", 3000},
            {"Contato", "L3", 1800},
            {"Fone", "L4", 1500},
            {"Ligação para", "L6", 1900},
            {"Tipo", "L7", 1900},
            {"Assunto", "L8", 3000},
            {"Retorno", "L9", 3000},
            {"Código", "CODIGO", 900}};
}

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
    rows_ = new RowsModel(callColumnsShown(), this);
    shell::ColourRowByDate(*rows_);   // the newest first, as each was put in under the titles
    Grid1 = new ListView("Grid1", rows_, this);
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSizeF(8.25);
    Grid1->setFont(gridFont);
    place(Grid1, 120, 1320, 12135, 6480);
    Grid1->fitColumns();   // every column in view; a cut text shows whole in its tooltip
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { escolhe(r); }); });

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

// Puts the window back to its starting state: fields cleared, grid on an empty rows_ even if the
// full list was in view, and the combo lists filled again.
void BusLiga::load()
{
    guard([this] {
        centerForm();
        fields_.clear();
        Grid1->setSource(rows_);
        rows_->setRows({});
        fields_.fillLists();
    });
}

// Gives the field's date, or today when the text is no valid date. The replacement is written back
// to the field, so the screen shows the period that is really searched.
QDate BusLiga::day(const QString& column)
{
    QDate d = platform::brDate(fields_.value(column));
    if (!d.isValid()) {
        d = platform::today();
        fields_.setValue(column, platform::formatBrDate(d));
    }
    return d;
}

// The listing goes in row by row right under the headings, so the last one read stands on top.
void BusLiga::fill(const std::function<Rows()>& read)
{
    // The full list may be in view; without this the result would go into a model the grid isn't
    // showing. Emptying it before the read keeps the previous search's rows from standing under
    // the new criteria if the read fails.
    Grid1->setSource(rows_);
    rows_->setRows({});
    guard([&] {
        Rows calls = read();
        std::reverse(calls.begin(), calls.end());
        rows_->setRows(std::move(calls));
    });
}

void BusLiga::porTipo()
{
    // Leaves before anything changes, so the listing in view and its criteria in listed_ still
    // belong together.
    if (fields_.value("B1").isEmpty() || fields_.value("B2").isEmpty() || fields_.value("B3").isEmpty()) return;
    const QDate from = day("B1"), to = day("B2");
    const QString type = fields_.value("B3");
    listed_ = Row();
    listed_.set("DI", platform::formatBrDate(from));
    listed_.set("DF", platform::formatBrDate(to));
    listed_.set("CRITERIO", QStringLiteral("tipo ") + type);
    fill([&] { return callsOfType(from, to, type); });
}

// Unlike porTipo, goes on with blank fields: the dates pass through day, and an empty employee is
// still searched for, printed as "(nenhum)".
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
    // A fresh Row drops the DI, DF and FUNCIONARIO of an earlier search, which would otherwise be
    // printed with the full list.
    listed_ = Row();
    listed_.set("CRITERIO", QStringLiteral("todos os contatos"));
    Grid1->setSource(rows_);
    rows_->setRows({});
    guard([this] {
        // Every call of ten years, newest first, read as the list scrolls.
        if (!all_) {
            all_ = allCallsModel(callColumnsShown(), this);
            shell::ColourRowByDate(*all_);
        }
        // The model is built once and kept, but the listing is asked for again on each press. The
        // grid switches to it only afterwards, so a failure before that leaves the empty rows_ in
        // view.
        listAllCalls(*all_);
        Grid1->setSource(all_);
    });
}

void BusLiga::imprime()
{
    guard([this] {
        // Filled and printed under one lock: another copy printing at once waits its turn.
        platform::report::ScratchTable scratch(kReportFile, "A1");
        // The printed copy: A1 to A8 from the listing's first eight columns, in its order.
        static const QStringList columns{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
        // Reads from the grid's current source, so the same code prints a period search or the
        // full list.
        Grid1->source()->eachShownRow(8, [&](const QStringList& cells) { scratch.add(columns, cells); });
        platform::report::ReportControl report;
        report.reportFile = QStringLiteral("RELA20.rpt");
        // The criteria come from the search that filled the grid, not from the fields, which may
        // have been edited since.
        report.parameters = listed_;
        report.windowTitle = windowTitle();
        scratch.print(report);
    });
}

void BusLiga::escolhe(int row)
{
    // Guards the text lookup below against a row number outside the current source, such as -1 or
    // one past the end.
    if (row < 0 || row >= Grid1->source()->rowCount()) return;
    const QString code = Grid1->source()->text(row, "CODIGO");
    guard([&] {
        // Read afresh by its code, as the row holds only the listed columns; when no call comes
        // back, nothing opens.
        const auto call = callByCode(code);
        if (!call) return;
        if (auto* log = forms().registered<LIGA>()) log->mostra(*call);
    });
}

} // namespace calls
