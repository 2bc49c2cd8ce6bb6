// Rendering a long report to PDF, as the financial listings do with a large ledger.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/ReportControl.h"

#include "Floors.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

using platform::db::Database;

namespace {

constexpr int kReportRows = 10000;

const bool declared = [] {
    using namespace platform::db;
    // prepare() inserts into CADA without naming columns, so its seven values must follow this
    // order.
    declareTable("BenchRel.Mdb", "CADA", {"CODIGO", "D3", "D4", "NOME", "D6", "D5", "GRUPO"});
    declareTable("BenchAg.Mdb", "C15", {"NOME", "FONE", "FAX", "END", "COMP", "BAIRRO", "CIDADE", "UF",
                                        "CEP", "CNPJ", "EMAIL"});
    return true;
}();

// A listing of accounts: agency header, six columns, groups with totals, a grand total.
const char* kTemplate = R"json({
    "title": "RELAÇÃO DE CONTAS POR GRUPO",
    "page": {"size": "A4", "orientation": "portrait", "margins": [12, 10, 12, 10]},
    "font": {"family": "DejaVu Sans", "size": 8.5},
    "table": "CADA",
    "header": {
        "source": {"file": "BenchAg.Mdb", "table": "C15"},
        "lines": [
            {"text": "{NOME}", "size": 13, "bold": true, "align": "center"},
            {"text": "{END} {COMP} - {BAIRRO} - {CIDADE}/{UF} - CEP {CEP}", "align": "center"},
            {"text": "Fone: {FONE}   Fax: {FAX}   CNPJ: {CNPJ}   {EMAIL}", "align": "center"}
        ]
    },
    "columns": [
        {"title": "Código", "field": "CODIGO", "width": 16},
        {"title": "Vencimento", "field": "D3", "width": 24, "format": "dd/mm/yyyy"},
        {"title": "Documento", "field": "D4", "width": 24},
        {"title": "Cliente / Fornecedor", "field": "NOME"},
        {"title": "Histórico", "field": "D6", "width": 48, "wrap": true},
        {"title": "Valor", "field": "D5", "width": 26, "align": "right", "format": "#,##0.00"}
    ],
    "groups": [
        {"field": "GRUPO", "header": "Grupo: {GRUPO}", "footer": "Total do grupo {GRUPO} ({@count})"}
    ],
    "order": [{"field": "D3", "type": "date"}, {"field": "NOME"}],
    "sum": ["D5"],
    "summary": "TOTAL GERAL ({@count} contas)",
    "stripe": true,
    "footer": {"left": "Emitido em {@today}", "right": "Página {@page} de {@pages}"}
})json";

// bench.rpt doubles as the sign that the data was made: while it exists, nothing is written. To
// see a change to the template or the rows, remove it together with both databases, since the
// inserts would otherwise add to the old rows.
void prepare()
{
    QFile t(platform::db::programFile("bench.rpt"));
    if (t.exists()) return;
    t.open(QIODevice::WriteOnly);
    t.write(kTemplate);
    t.close();
    {
        // The braces close the agency's connection before the ledger is filled. FAX, COMP and
        // EMAIL are not given, though the header lines refer to them.
        auto ag = Database::open("BenchAg.Mdb");
        ag.exec("INSERT INTO C15 (NOME, FONE, END, BAIRRO, CIDADE, UF, CEP, CNPJ) VALUES "
                "('IMOBILIÁRIA EXEMPLO LTDA', '(11) 5555-0000', 'Rua das Flores, 100', 'Centro', "
                "'São Paulo', 'SP', '01000-000', '00.000.000/0001-91')");
    }
    static const char* groups[] = {"ALUGUÉIS", "CONDOMÍNIO", "ÁGUA E LUZ", "IMPOSTOS", "COMISSÕES", "DIVERSOS"};
    auto db = Database::open("BenchRel.Mdb");
    auto tx = db.transaction();
    for (int i = 1; i <= kReportRows; ++i) {
        // Due dates run from 01/01/2024 to 30/12/2024 and repeat after 365 rows. They are stored
        // as day-first text, which is why the template orders D3 as a date: as plain text 01/02
        // would come before 02/01.
        const QDate due = QDate(2024, 1, 1).addDays(i % 365);
        // Row 10, for example, is 000010, due 11/01/2024, "NF 70", worth 110,10, in COMISSÕES (10
        // % 6 = 4). Every tenth row has a long history that must wrap in its 48 wide column, so
        // row heights vary.
        db.exec("INSERT INTO CADA VALUES (?, ?, ?, ?, ?, ?, ?)",
                {QString::number(i).rightJustified(6, '0'), due.toString("dd/MM/yyyy"),
                 QString("NF %1").arg(i * 7), QString("Cliente número %1 da Conceição").arg(i % 997),
                 i % 10 == 0 ? QString("Histórico longo que ocupa mais de uma linha na coluna do relatório, parcela %1").arg(i)
                             : QString("Parcela %1").arg(i % 12 + 1),
                 QString("%1,%2").arg(100 + i % 5000).arg(i % 100, 2, 10, QChar('0')),
                 QString(groups[i % 6])});
    }
    tx.commit();
}

void ReportToPdf10k(benchmark::State& state)
{
    prepare();
    const QString pdf = QDir(platform::db::programFolder()).filePath("bench.pdf");
    int pages = 0;
    for (auto _ : state) {
        // A new control for each iteration, so reading the template and the data is timed together
        // with the drawing.
        platform::report::ReportControl report;
        report.dataFile = "BenchRel.Mdb";
        report.reportFile = "bench.rpt";
        report.destination = platform::report::Destination::Pdf;
        report.pdfPath = pdf;
        report.quiet = true;
        if (!report.run()) {
            state.SkipWithError(report.lastError().toStdString().c_str());
            // SkipWithError() only marks the run as failed; the loop has to be left by hand.
            break;
        }
        pages = report.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(ReportToPdf10k)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

// The floor: as many A4 pages of as many lines of text, drawn by a bare QPainter loop into a PDF.
void ReportToPdf10k_Floor(benchmark::State& state)
{
    prepare();
    platform::report::ReportControl probe;
    probe.dataFile = "BenchRel.Mdb";
    probe.reportFile = "bench.rpt";
    probe.quiet = true;
    // The real report is built once, untimed, so that the floor can draw the same text on the same
    // number of pages.
    const auto doc = probe.build();
    if (!doc) {
        state.SkipWithError("no document");
        return;
    }
    std::vector<QStringList> pages;
    for (int p = 0; p < doc->pageCount(); ++p) pages.push_back(doc->pageText(p));
    const QString pdf = QDir(platform::db::programFolder()).filePath("floor.pdf");
    for (auto _ : state) {
        // Writer and painter are made anew for each PDF. The painter is declared second, so it is
        // destroyed first and ends the document while its writer still exists.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 300 dots per inch the 8.5 point font is about 35 dots high, so the step of 40 below
        // keeps the lines apart.
        writer.setResolution(300);
        QPainter painter(&writer);
        QFont font("DejaVu Sans");
        font.setPointSizeF(8.5);
        painter.setFont(font);
        for (size_t p = 0; p < pages.size(); ++p) {
            // The writer begins with its first page open; calling newPage() for page 0 too would
            // leave a blank sheet in front.
            if (p > 0) writer.newPage();
            // Each page starts again at the top: its first line is at 100, its second at 140.
            int y = 100;
            for (const QString& line : pages[p]) {
                painter.drawText(100, y, line);
                y += 40;
            }
        }
    }
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(ReportToPdf10k_Floor)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

} // namespace
