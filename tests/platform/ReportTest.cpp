// The report engine: templates, layout, selection, destinations and the preview window.
#include "WindowTest.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Renderer.h"
#include "platform/report/Template.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Scratch.h"
#include "platform/db/Schema.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QLabel>

using namespace platform;
using namespace platform::report;

namespace {

struct Account {
    QString codigo, d3, d4, nome, d6, d5, grupo;
};

} // namespace

class ReportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ReportControl::setPrinterStandIn(QString());   // no printer unless a test sets one
        ReportControl::clearRuns();
    }
    void TearDown() override
    {
        ReportControl::setPrinterStandIn(std::nullopt);
        WindowTest::TearDown();
    }

    void accounts(const std::vector<Account>& rows, const QString& rela = "CONTAS A PAGAR")
    {
        auto db = db::Database::open("amostra.mdb");
        db.script("CREATE TABLE IF NOT EXISTS CADA (CODIGO TEXT, D3 TEXT, D4 TEXT, NOME TEXT, D6 TEXT, D5 TEXT, "
                  "GRUPO TEXT, RELA TEXT)");
        auto tx = db.transaction();
        for (const Account& a : rows)
            db.exec("INSERT INTO CADA VALUES (?, ?, ?, ?, ?, ?, ?, ?)", {a.codigo, a.d3, a.d4, a.nome, a.d6, a.d5, a.grupo, rela});
        tx.commit();
    }

    void agency()
    {
        exec("C15.Mdb", "DELETE FROM C15");   // the one agency row replaces the installed sample
        exec("C15.Mdb", "INSERT INTO C15 (NOME, END, COMP, BAIRRO, CIDADE, UF, CEP, FONE, FAX, CNPJ, EMAIL) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {QString("IMOBILIÁRIA MODELO LTDA"), QString("Rua das Flores, 100"), QString("J-1234"),
              QString("Centro"), QString("Curitiba"), QString("PR"), QString("80000-000"), QString("(41) 3333-0000"),
              QString(""), QString("12.345.678/0001-90"), QString("contato@modelo.com.br")});
    }

    void writeTemplate(const QString& name, const QByteArray& json)
    {
        QFile f(folder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }

    ReportControl report(const QString& data, const QString& report, Destination d = Destination::Pdf)
    {
        ReportControl rc;
        rc.dataFile = data;
        rc.reportFile = report;
        rc.destination = d;
        rc.pdfPath = folder() + "/out.pdf";
        return rc;
    }

    // The preview of a listing of `count` accounts (null when it did not open).
    PreviewWindow* previewOfAccounts(ReportControl& rc, int count)
    {
        std::vector<Account> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({QString("%1").arg(i + 1, 6, 10, QChar('0')), "01/01/2025", "", "Nome", "", "1,00", "G"});
        accounts(rows);
        rc = report("amostra.mdb", "amostra.rpt", Destination::Preview);
        return rc.run() ? rc.preview() : nullptr;
    }

    static bool isPdf(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray all = f.readAll();
        return all.startsWith("%PDF-") && all.trimmed().endsWith("%%EOF");
    }
};

// A listing over three groups, long enough for several pages: headings and page header on
// every page, groups in Portuguese order, dates in date order, sums and counts in cents.
TEST_F(ReportTest, ListingGroupsSortsTotalsAndBreaksPages)
{
    agency();
    std::vector<Account> rows;
    const QStringList groups{"Zinco", "Água", "Banco"};
    for (int i = 0; i < 150; ++i) {
        const QString g = groups[i % 3];
        // Dates across a year's turn, written out of order: text order would be wrong.
        const QDate d = QDate(2024, 12, 20).addDays((i * 37) % 60);
        const Cents v(100000 + i * 1234 + 5);
        rows.push_back({QString("%1").arg(i + 1, 6, 10, QChar('0')), formatBrDate(d), "NF " + QString::number(i),
                        i % 2 ? "Álvaro Souza" : "Bruno Lima", i == 7 ? QString(200, 'h') : "Aluguel", formatMoney(v), g});
    }
    accounts(rows);

    auto rc = report("AMOSTRA.MDB", "Amostra.RPT");   // names found without regard to case
    ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
    EXPECT_TRUE(dialogs().texts().isEmpty());
    const auto& pages = rc.renderedPages();
    ASSERT_GE(pages.size(), 3u);

    QStringList body;   // the row lines, in order
    QStringList groupOrder;
    QMap<QString, QString> footers;
    QString summary;
    int continued = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages[p];
        ASSERT_GE(lines.size(), 7);
        EXPECT_EQ(lines[0], "IMOBILIÁRIA MODELO LTDA");
        EXPECT_EQ(lines[1], "Rua das Flores, 100 - Centro - CURITIBA/PR - CEP 80000-000");
        EXPECT_EQ(lines[3], "contato@modelo.com.br");
        EXPECT_EQ(lines[4], QStringLiteral("RELAÇÃO DE CONTAS POR GRUPO"));
        EXPECT_EQ(lines[5], "CONTAS A PAGAR");
        EXPECT_EQ(lines[6], QStringLiteral("Código | Vencimento | Documento | Cliente / Fornecedor | Histórico | Valor"));
        EXPECT_EQ(lines.last(), QString("Emitido em %1 | Página %2 de %3")
                                    .arg(formatBrDate(platform::today())).arg(p + 1).arg(pages.size()));
        for (const QString& l : lines.mid(7, lines.size() - 8)) {
            if (l.startsWith("Grupo: ") && l.endsWith(QStringLiteral(" (continuação)"))) {
                // A group that goes on over a page break is named again under the headings.
                EXPECT_EQ(l, "Grupo: " + groupOrder.last() + QStringLiteral(" (continuação)"));
                EXPECT_EQ(l, lines[7]);
                ++continued;
            } else if (l.startsWith("Grupo: ")) groupOrder << l.mid(7);
            else if (l.startsWith("Total do grupo")) footers[groupOrder.last()] = l;
            else if (l.startsWith("TOTAL GERAL")) summary = l;
            else if (l.startsWith("00")) body << l;
        }
    }
    EXPECT_EQ(groupOrder, (QStringList{"Água", "Banco", "Zinco"}));
    EXPECT_GT(continued, 0);
    EXPECT_EQ(footers["Água"], "Total do grupo Água (50) | 95.969,00");
    EXPECT_EQ(footers["Banco"], "Total do grupo Banco (50) | 96.586,00");
    EXPECT_EQ(footers["Zinco"], "Total do grupo Zinco (50) | 95.352,00");
    EXPECT_EQ(summary, "TOTAL GERAL (150 contas) | 287.907,00");
    ASSERT_EQ(body.size(), 150);
    // Within each group the due dates ascend; the amounts are formatted.
    QDate last;
    int seen = 0;
    for (const QString& l : body) {
        const QStringList cells = l.split(" | ");
        ASSERT_EQ(cells.size(), 6) << l.toStdString();
        const QDate d = brDate(cells[1]);
        if (seen++ % 50 != 0) {
            EXPECT_LE(last, d) << l.toStdString();
        }
        last = d;
        EXPECT_TRUE(brMoney(cells[5]).has_value() && cells[5].contains(',') && cells[5].contains('.'));
    }
    // The long history wraps onto extra lines instead of being cut.
    const QString all = [&] { QStringList a; for (const auto& p : pages) a << p; return a.join('\n'); }();
    EXPECT_EQ(all.count('h'), 200);
    EXPECT_TRUE(isPdf(folder() + "/out.pdf"));
}

// A report with no rows still gives a page with its header and a zero summary; a missing
// agency record leaves the header lines out rather than printing their separators.
TEST_F(ReportTest, EmptyListingHasOnePage)
{
    accounts({});
    auto rc = report("amostra.mdb", "amostra.rpt");
    ASSERT_TRUE(rc.run());
    ASSERT_EQ(rc.pageCount(), 1);
    const QStringList& p = rc.renderedPages()[0];
    EXPECT_EQ(p[0], QStringLiteral("RELAÇÃO DE CONTAS POR GRUPO"));
    EXPECT_TRUE(p.contains("TOTAL GERAL (0 contas) | 0,00"));
    EXPECT_TRUE(p.last().endsWith("Página 1 de 1"));
}

// The selection filters with bound values: a quote in the value is plain text, never SQL.
TEST_F(ReportTest, SelectionFiltersWithBoundValues)
{
    accounts({{"000001", "01/01/2025", "", "D'ÁVILA", "", "10,00", "G"},
              {"000002", "02/01/2025", "", "SILVA", "", "20,00", "G"},
              {"000003", "03/01/2025", "", "SOUZA", "", "30,00", "H"}});
    struct Case {
        std::vector<Condition> conditions;
        bool anyOf;
        QStringList codes;
        QString formula;
    };
    const std::vector<Case> cases{
        {{{"CADA", "NOME", "D'ÁVILA"}}, false, {"000001"}, "{CADA.NOME} = 'D''ÁVILA'"},
        {{{"cada", "nome", "x' OR '1'='1"}}, false, {}, "{cada.nome} = 'x'' OR ''1''=''1'"},
        {{{"CADA", "NOME", "d'ávila"}}, false, {"000001"}, "{CADA.NOME} = 'd''ávila'"},   // case aside
        {{{"CADA", "NOME", "D'AVILA"}}, false, {}, "{CADA.NOME} = 'D''AVILA'"},           // accents count
        {{{"CADA", "GRUPO", "G"}, {"CADA", "CODIGO", "000002", "<>"}}, false, {"000001"},
         "{CADA.GRUPO} = 'G' and {CADA.CODIGO} <> '000002'"},
        {{{"CADA", "NOME", "SOUZA"}, {"CADA", "NOME", "SILVA"}}, true, {"000002", "000003"},
         "{CADA.NOME} = 'SOUZA' or {CADA.NOME} = 'SILVA'"},
    };
    for (const Case& c : cases) {
        auto rc = report("amostra.mdb", "amostra.rpt");
        rc.selection.conditions = c.conditions;
        rc.selection.anyOf = c.anyOf;
        EXPECT_EQ(rc.selection.formula(), c.formula);
        ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
        QStringList codes;
        for (const QString& l : rc.renderedPages()[0])
            if (l.startsWith("00000")) codes << l.left(6);
        EXPECT_EQ(codes, c.codes) << c.formula.toStdString();
        EXPECT_EQ(ReportControl::runs().back().formula, c.formula);
    }
    EXPECT_EQ(rows("amostra.mdb", "CADA"), 3);
}

// A template's own record selection keeps only the rows that hold text in its columns, and
// applies besides the caller's selection, "or" selections included.
TEST_F(ReportTest, TemplatesSelectRowsWithText)
{
    accounts({{"000001", "", "", "SOUZA", "", "10,00", "G"},
              {"000002", "", "", "  ", "", "20,00", "G"},
              {"000003", "", "", "", "", "30,00", "H"},
              {"000004", "", "", "SILVA", "", "40,00", "H"}});
    exec("amostra.mdb", "UPDATE CADA SET NOME = NULL WHERE CODIGO = '000003'");
    writeTemplate("com.rpt", R"({"table": "CADA", "rowsWith": ["NOME"],
                                 "columns": [{"title": "Código", "field": "CODIGO"}]})");
    for (const bool anyOf : {false, true}) {
        auto rc = report("amostra.mdb", "com.rpt");
        rc.selection.anyOf = anyOf;
        rc.selection.conditions = {{"CADA", "GRUPO", "G"}, {"CADA", "GRUPO", "H"}};
        ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
        EXPECT_EQ(rc.renderedPages()[0].filter("00000"), anyOf ? QStringList({"000001", "000004"}) : QStringList());
    }
    EXPECT_THROW(parseTemplate(R"({"rowsWith": ["NO ME"]})"), TemplateError);
}

// Every failure returns false and shows one message: the default, the caller's own, or none.
TEST_F(ReportTest, FailuresReportOneMessage)
{
    accounts({{"000001", "01/01/2025", "", "A", "", "10,00", "G"}});
    writeTemplate("wrong.rpt", R"({"table": "CADA", "columns": [{"title": "X", "field": "NAOEXISTE"}]})");
    writeTemplate("broken.rpt", R"({"table": "CADA", "columns": [)");
    struct Case {
        QString data, report;
        Condition condition;
        QString failureMessage;
        bool quiet;
        QStringList texts;
    };
    const QString other = "Operação não realizada. Verifique a impressora.";
    const std::vector<Case> cases{
        {"amostra.mdb", "naoexiste.rpt", {}, "", false, {"Operação não realizada."}},
        {"naoexiste.mdb", "amostra.rpt", {}, "", false, {"Operação não realizada."}},
        {"amostra.mdb", "wrong.rpt", {}, "", false, {"Operação não realizada."}},
        {"amostra.mdb", "broken.rpt", {}, "", false, {"Operação não realizada."}},
        {"amostra.mdb", "amostra.rpt", {"CADA", "NAOEXISTE", "1"}, "", false, {"Operação não realizada."}},
        {"amostra.mdb", "amostra.rpt", {"OUTRA", "NOME", "1"}, "", false, {"Operação não realizada."}},
        {"amostra.mdb", "amostra.rpt", {"CADA", "NOME", "1", "; DROP"}, "", false, {"Operação não realizada."}},
        {"amostra.mdb", "../amostra.rpt", {}, "", false, {"Operação não realizada."}},
        {"amostra.mdb", "naoexiste.rpt", {}, other, false, {other}},
        {"amostra.mdb", "naoexiste.rpt", {}, "", true, {}},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        auto rc = report(c.data, c.report, Destination::Preview);
        if (!c.condition.table.isEmpty()) rc.selection.conditions = {c.condition};
        rc.failureMessage = c.failureMessage;
        rc.quiet = c.quiet;
        EXPECT_FALSE(rc.run()) << c.report.toStdString();
        EXPECT_FALSE(rc.lastError().isEmpty());
        // The first line as the window says; the second names the template and the cause.
        QStringList expected = c.texts;
        for (QString& t : expected) t += "\nRelatório " + c.report + ": " + rc.lastError();
        EXPECT_EQ(dialogs().texts(), expected) << rc.lastError().toStdString();
        EXPECT_EQ(rc.preview(), nullptr);
        EXPECT_EQ(rc.pageCount(), 0);
        EXPECT_FALSE(ReportControl::runs().back().ok);
    }
    // A missing data file is not created by trying to print from it.
    EXPECT_FALSE(QFile::exists(folder() + "/naoexiste.mdb"));
    EXPECT_EQ(rows("amostra.mdb", "CADA"), 1);
}

// Direct printing: no printer is a printing error; a working printer gets every page.
TEST_F(ReportTest, DirectPrintingNeedsAPrinter)
{
    accounts({{"000001", "01/01/2025", "", "A", "", "10,00", "G"}});
    auto rc = report("amostra.mdb", "amostra.rpt", Destination::Printer);
    EXPECT_FALSE(rc.run());
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada. Verifique a impressora."});

    dialogs().clear();
    const QString paper = folder() + "/impressora.pdf";
    ReportControl::setPrinterStandIn(paper);
    EXPECT_TRUE(rc.run()) << rc.lastError().toStdString();
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_TRUE(isPdf(paper));
}

// The preview: a real window titled by the report, page navigation, zoom, print, PDF, close.
TEST_F(ReportTest, PreviewWindowNavigatesPrintsAndSaves)
{
    ReportControl rc;
    PreviewWindow* w = previewOfAccounts(rc, 130);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("RELAÇÃO DE CONTAS POR GRUPO"));
    const int n = w->pageCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(n, rc.pageCount());
    EXPECT_EQ(text(w, "PageLabel"), QString("Página 1 de %1").arg(n));
    EXPECT_FALSE(control(w, "Previous")->isEnabled());

    click(w, "Next");
    EXPECT_EQ(text(w, "PageLabel"), QString("Página 2 de %1").arg(n));
    click(w, "Last");
    EXPECT_EQ(w->currentPage(), n - 1);
    EXPECT_FALSE(control(w, "Next")->isEnabled());
    click(w, "Previous");
    EXPECT_EQ(w->currentPage(), n - 2);
    click(w, "First");
    EXPECT_EQ(w->currentPage(), 0);

    // Zoom: 200 % is twice 100 %.
    w->setZoom(100);
    const int width100 = qobject_cast<QLabel*>(control(w, "PageView"))->pixmap().width();
    w->setZoom(200);
    const int width200 = qobject_cast<QLabel*>(control(w, "PageView"))->pixmap().width();
    EXPECT_NEAR(width200, 2 * width100, 2);
    EXPECT_EQ(qobject_cast<QComboBox*>(control(w, "Zoom"))->currentText(), "200%");

    // "Imprimir" without a printer says so; with one it prints.
    click(w, "Print");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada. Verifique a impressora."});
    dialogs().clear();
    ReportControl::setPrinterStandIn(folder() + "/papel.pdf");
    click(w, "Print");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_TRUE(isPdf(folder() + "/papel.pdf"));

    // "Salvar PDF": the chosen name gets its extension; cancelling writes nothing.
    dialogs().answerFile(folder() + "/salvo");
    click(w, "SavePdf");
    EXPECT_TRUE(isPdf(folder() + "/salvo.pdf"));
    EXPECT_TRUE(dialogs().titles().contains("Salvar PDF"));
    click(w, "SavePdf");   // no answer: cancelled
    EXPECT_TRUE(dialogs().texts().isEmpty());

    click(w, "Close");
    settle();
    EXPECT_EQ(rc.preview(), nullptr);
}

// The preview is modeless, except over a modal window, where only a modal one can be used.
TEST_F(ReportTest, PreviewOverAModalWindowIsModal)
{
    accounts({{"000001", "01/01/2025", "", "A", "", "10,00", "G"}});
    auto rc = report("amostra.mdb", "amostra.rpt", Destination::Preview);
    ASSERT_TRUE(rc.run());
    EXPECT_EQ(rc.preview()->windowModality(), Qt::NonModal);

    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    settle();
    auto over = report("amostra.mdb", "amostra.rpt", Destination::Preview);
    ASSERT_TRUE(over.run());
    EXPECT_EQ(over.preview()->windowModality(), Qt::ApplicationModal);
    EXPECT_NE(over.preview(), rc.preview());   // each run opens its own preview
}

// Free-form documents: one section per row (two receipts a page), labelled fields, wrapped
// blocks that push what lies below them, and a page-per-row sheet whose long text goes on
// over the next page.
TEST_F(ReportTest, FreeFormDocuments)
{
    agency();
    {
        auto db = db::Database::open("recibos.mdb");
        db.script("CREATE TABLE RECI (CODIGO TEXT, NOME TEXT, VALOR TEXT, DATA TEXT, OBS TEXT)");
        db.exec("INSERT INTO RECI VALUES ('0001', 'Maria da Silva', '1234,5', '05/03/2025', 'Aluguel de março')");
        db.exec("INSERT INTO RECI VALUES ('0002', 'João Pereira', '10', '06/03/2025', NULL)");
        db.exec("INSERT INTO RECI VALUES ('0003', 'Ana Costa', '99,99', '07/03/2025', ?)",
                {QString("Texto longo ").repeated(400).trimmed()});
    }
    writeTemplate("recibo.rpt", R"({
        "layout": "document", "perRow": "section", "sectionHeight": 130, "table": "RECI",
        "header": {"source": {"file": "C15.Mdb", "table": "C15"},
                   "lines": [{"text": "{NOME}", "bold": true, "size": 12}]},
        "footer": false,
        "items": [
            {"type": "text", "x": 0, "y": 0, "width": 186, "text": "RECIBO Nº {CODIGO}", "size": 14, "bold": true, "align": "center"},
            {"type": "box", "x": 0, "y": 8, "width": 186, "height": 30},
            {"type": "field", "x": 2, "y": 10, "label": "Valor:", "labelWidth": 20, "field": "VALOR", "format": "#,##0.00"},
            {"type": "field", "x": 100, "y": 10, "label": "Data:", "labelWidth": 15, "field": "DATA", "format": "date"},
            {"type": "block", "x": 2, "y": 18, "width": 90, "height": 4,
             "text": "Recebemos de {NOME} a importância de R$ {VALOR:money}, referente a {OBS}."},
            {"type": "text", "x": 2, "y": 30, "text": "{header.CIDADE}, {DATA}"},
            {"type": "line", "x": 100, "y": 60, "x2": 180, "y2": 60}
        ]})");
    auto rc = report("recibos.mdb", "recibo.rpt");
    ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
    const auto& pages = rc.renderedPages();
    ASSERT_EQ(pages.size(), 2u);   // two sections a page
    const QStringList& p1 = pages[0];
    EXPECT_EQ(p1.mid(0, 3), (QStringList{"IMOBILIÁRIA MODELO LTDA", "RECIBO Nº 0001", "Valor: | 1.234,50 | Data: | 05/03/2025"}));
    // The block wraps into several lines, and the city line below it moves down past them.
    const qsizetype city = p1.indexOf("Curitiba, 05/03/2025");
    ASSERT_GT(city, 4);
    EXPECT_EQ(p1.mid(3, city - 3).join(' '),
              QStringLiteral("Recebemos de Maria da Silva a importância de R$ 1.234,50, referente a Aluguel de março."));
    const QString second = p1.mid(city + 1).join(' ');
    EXPECT_TRUE(second.contains(QStringLiteral("Recebemos de João Pereira a importância de R$ 10,00, referente a .")));
    // The third receipt's long text is cut at its section's end, not spilled over the page.
    const QStringList& p2 = pages[1];
    EXPECT_EQ(p2[1], "RECIBO Nº 0003");
    EXPECT_LT(p2.size(), 40);

    // A sheet per row: the long text goes on over the next page, the line after it follows it.
    writeTemplate("ficha.rpt", R"({
        "layout": "document", "title": "FICHA", "table": "RECI",
        "items": [
            {"type": "field", "x": 0, "y": 0, "label": "Nome:", "field": "NOME"},
            {"type": "block", "x": 0, "y": 8, "width": 100, "height": 10, "text": "{OBS}"},
            {"type": "text", "x": 0, "y": 20, "text": "Fim da ficha {CODIGO}"}
        ]})");
    auto sheet = report("recibos.mdb", "ficha.rpt");
    sheet.selection.conditions = {{"RECI", "CODIGO", "0003"}};
    ASSERT_TRUE(sheet.run()) << sheet.lastError().toStdString();
    ASSERT_GE(sheet.pageCount(), 2);
    const QStringList& last = sheet.renderedPages().back();
    EXPECT_EQ(last[0], "FICHA");
    EXPECT_EQ(last[last.size() - 2], "Fim da ficha 0003");
    EXPECT_EQ(last.last(), QString("Página %1 de %1").arg(sheet.pageCount()));
    int words = 0;
    for (const auto& p : sheet.renderedPages()) words += p.join(' ').count("longo");
    EXPECT_EQ(words, 400);
}

// The PDF is a real PDF, and poppler can draw it (when it is installed).
TEST_F(ReportTest, PdfRendersWithPoppler)
{
    agency();
    accounts({{"000001", "01/01/2025", "NF 1", "Álvaro", "Aluguel", "1500,00", "Água"},
              {"000002", "02/01/2025", "NF 2", "Bruno", "Condomínio", "320,10", "Água"}});
    auto rc = report("amostra.mdb", "amostra.rpt");
    ASSERT_TRUE(rc.run());
    ASSERT_TRUE(isPdf(folder() + "/out.pdf"));
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
    QProcess p;
    p.start(pdftoppm, {"-r", "40", "-png", "-f", "1", "-l", "1", folder() + "/out.pdf", folder() + "/page"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(folder() + "/page-1.png"));
}

// A box drawn round a block stretches as the block grows; a box below it moves down.
TEST_F(ReportTest, BoxesStretchWithTheirBlocks)
{
    const Template t = parseTemplate(R"({
        "layout": "document", "footer": false,
        "items": [
            {"type": "box", "x": 0, "y": 0, "width": 100, "height": 20},
            {"type": "block", "x": 2, "y": 2, "width": 60, "height": 5, "text": "{OBS}"},
            {"type": "box", "x": 0, "y": 30, "width": 100, "height": 5}
        ]})");
    for (const QString& obs : {QString("curto"), QString("palavra ").repeated(60)}) {
        const db::Rows rows{db::Row({"OBS"}, {obs})};
        const Document d = layoutReport(t, rows, nullptr);
        ASSERT_EQ(d.pageCount(), 1);
        std::vector<Op> boxes, texts;
        for (const Op& op : d.pages[0].ops) {
            if (op.kind == Op::Rect) boxes.push_back(op);
            if (op.kind == Op::Text) texts.push_back(op);
        }
        ASSERT_EQ(boxes.size(), 2u);
        const double blockEnd = texts.back().y + texts.back().h;
        const double grown = std::max(0.0, blockEnd - (texts.front().y + 5));
        EXPECT_NEAR(boxes[0].h, 20 + grown, 0.01) << obs.size();
        EXPECT_NEAR(boxes[1].y - boxes[0].y, 30 + grown, 0.01);
        EXPECT_GT(boxes[0].y + boxes[0].h, blockEnd);
        if (obs.size() > 10) {
            EXPECT_GT(grown, 10);
        }
    }
}

// A document is built apart from where it goes: built once, it is sent to a PDF and to the
// preview with the same pages; without an observer (the program) no run is kept in memory.
TEST_F(ReportTest, BuildingIsApartFromSending)
{
    accounts({{"000001", "01/01/2025", "", "A", "", "10,00", "G"}});
    auto rc = report("amostra.mdb", "amostra.rpt");
    const auto doc = rc.build();
    ASSERT_TRUE(doc.has_value()) << rc.lastError().toStdString();
    EXPECT_TRUE(forms().openForms().isEmpty()) << "building shows nothing";
    EXPECT_TRUE(ReportControl::runs().empty()) << "nothing was sent yet";
    ASSERT_TRUE(rc.send(*doc));
    EXPECT_TRUE(isPdf(folder() + "/out.pdf"));
    rc.destination = Destination::Preview;
    ASSERT_TRUE(rc.send(*doc));
    ASSERT_NE(rc.preview(), nullptr);
    EXPECT_EQ(rc.preview()->pageCount(), doc->pageCount());
    EXPECT_EQ(ReportControl::runs().size(), 2u);

    setReportObserver(nullptr);
    ASSERT_TRUE(rc.send(*doc));
    EXPECT_TRUE(ReportControl::runs().empty());
}

// Two copies of the program printing from one scratch table at once: the second waits for the
// first (or is told the file is in use), and neither prints the other's rows.
TEST_F(ReportTest, TwoCopiesPrintingAScratchTableNeverMixTheirRows)
{
    db::declareTable("Rascunho.Mdb", "CADA", {"CODIGO", "D3", "D4", "NOME", "D6", "D5", "GRUPO", "RELA"});
    const auto codes = [](const ReportControl& rc) {
        QStringList out;
        for (const QString& l : rc.renderedPages()[0])
            if (l.startsWith("00")) out << l.left(6);
        return out;
    };
    db::Database::setBusyTimeout(50);
    auto first = report("Rascunho.Mdb", "amostra.rpt");
    {
        ScratchTable mine("Rascunho.Mdb", "CADA");
        mine.add({{"CODIGO", QString("000001")}, {"D3", QString("01/01/2025")}, {"D5", QString("1,00")},
                  {"GRUPO", QString("G")}});
        // Meanwhile the other copy tries to fill the same table for its own print.
        EXPECT_THROW(ScratchTable("Rascunho.Mdb", "CADA"), db::DbError);
        ASSERT_TRUE(mine.print(first)) << first.lastError().toStdString();
    }
    EXPECT_EQ(codes(first), QStringList{"000001"});

    auto second = report("Rascunho.Mdb", "amostra.rpt");
    ScratchTable theirs("Rascunho.Mdb", "CADA");
    theirs.add({{"CODIGO", QString("000002")}, {"D3", QString("02/01/2025")}, {"D5", QString("2,00")},
                {"GRUPO", QString("G")}});
    ASSERT_TRUE(theirs.print(second));
    EXPECT_EQ(codes(second), QStringList{"000002"});
    EXPECT_EQ(rows("Rascunho.Mdb", "CADA"), 1) << "the rows of the last print stay in the file";
}

// A report that takes its title from its rows leaves the title and subtitle lines out when it
// has none to fill them from, rather than print "Período:  a ".
TEST_F(ReportTest, TitleLinesWithoutValuesAreLeftOut)
{
    writeTemplate("titulado.rpt", R"({"title": "{RELA}", "subtitle": ["Período: {D3} a {D4}", "Fixo"],
                                     "columns": [{"title": "Código", "field": "CODIGO"}]})");
    accounts({});
    auto rc = report("amostra.mdb", "titulado.rpt");
    ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
    EXPECT_EQ(rc.renderedPages()[0].mid(0, 2), (QStringList{"Fixo", "Código"}));

    accounts({{"000001", "01/01/2025", "31/01/2025", "A", "", "1,00", "G"}}, "CONTAS PAGAS");
    ASSERT_TRUE(rc.run());
    EXPECT_EQ(rc.renderedPages()[0].mid(0, 3),
              (QStringList{"CONTAS PAGAS", "Período: 01/01/2025 a 31/01/2025", "Fixo"}));
}

// A wrapped column measures each candidate line from the words already on it; words whose
// accents are separate marks are measured whole. Either way every word prints whole, in order.
TEST_F(ReportTest, WrappedTextKeepsEveryWordWhateverItsAccents)
{
    writeTemplate("estreito.rpt", R"({"columns": [{"title": "Código", "field": "CODIGO", "width": 20},
                                                  {"title": "Histórico", "field": "D6", "width": 28, "wrap": true}]})");
    const QString composed = QStringLiteral("Aluguel da Conceição referente ao mês de março pago em espécie");
    const QString marks = QStringLiteral("Aluguel da Concei\u00e7a\u0303o referente ao me\u0302s de marc\u0327o pago");
    accounts({{"000001", "01/01/2025", "", "", composed, "1,00", "G"},
              {"000002", "01/01/2025", "", "", marks, "1,00", "G"}});
    auto rc = report("amostra.mdb", "estreito.rpt");
    ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
    const QStringList& page = rc.renderedPages()[0];
    for (const auto& [code, text] : {std::pair{QStringLiteral("000001"), composed}, {QStringLiteral("000002"), marks}}) {
        qsizetype first = 0;
        while (first < page.size() && !page[first].startsWith(code + " | ")) ++first;
        ASSERT_LT(first, page.size()) << page.join('\n').toStdString();
        QStringList lines{page[first].section(" | ", 1)};
        for (qsizetype i = first + 1; i < page.size() && !page[i].contains(" | ") && !page[i].startsWith("Página"); ++i)
            lines << page[i];
        EXPECT_GT(lines.size(), 1) << "a text wider than its column wraps";
        EXPECT_EQ(lines.join(' '), text);
    }
}

// A scratch print takes the rows it wrote when the report reads them in the order written, and
// reads the table when it orders them: either way it prints what the table holds (a column a
// row left unwritten, a name in other letters, an empty text).
TEST_F(ReportTest, AScratchPrintPrintsWhatTheTableHolds)
{
    db::declareTable("Rascunho.Mdb", "CADA", {"CODIGO", "D5", "NOME"});
    const QByteArray columns = R"("columns": [{"title": "Código", "field": "CODIGO"}, {"title": "Nome", "field": "nome"},
                                              {"title": "Valor", "field": "D5", "format": "money"}],
                                 "summary": "Total: {@count}")";
    writeTemplate("escrito.rpt", "{" + columns + "}");
    writeTemplate("ordenado.rpt", R"({"order": [{"field": "CODIGO", "type": "number"}], )" + columns + "}");
    writeTemplate("decrescente.rpt",
                  R"({"order": [{"field": "D5", "type": "money", "descending": true}], )" + columns + "}");
    writeTemplate("comnome.rpt", R"({"rowsWith": ["NOME"], )" + columns + "}");
    using Cells = std::vector<QPair<QString, db::Value>>;
    for (const auto& [tpl, codes] : {std::pair{"escrito.rpt", QStringList{"000002", "000001", "000003"}},
                                     std::pair{"ordenado.rpt", QStringList{"000001", "000002", "000003"}},
                                     std::pair{"decrescente.rpt", QStringList{"000002", "000001", "000003"}},
                                     std::pair{"comnome.rpt", QStringList{"000001"}}}) {
        auto printed = report("Rascunho.Mdb", tpl);
        {
            ScratchTable fill("Rascunho.Mdb", "CADA");
            fill.add(Cells{{"CODIGO", QString("000002")}, {"D5", QString("2,00")}});
            fill.add(Cells{{"NOME", QString("Ana")}, {"codigo", QString("000001")}});
            fill.add(Cells{{"CODIGO", QString("000003")}, {"D5", QString("")}, {"NOME", std::nullopt}});
            ASSERT_TRUE(fill.print(printed)) << printed.lastError().toStdString();
        }
        auto read = report("Rascunho.Mdb", tpl);
        ASSERT_TRUE(read.run()) << read.lastError().toStdString();
        EXPECT_EQ(printed.renderedPages(), read.renderedPages()) << tpl;
        QStringList listed;
        for (const QString& l : printed.renderedPages()[0])
            if (l.startsWith("00")) listed << l.left(6);
        EXPECT_EQ(listed, codes) << tpl;
    }
}

// The rows of one fill may name different columns: each is written into its own.
TEST_F(ReportTest, AScratchFillWritesRowsOfDifferentShapes)
{
    db::declareTable("Rascunho.Mdb", "CADA", {"CODIGO", "D5", "NOME"});
    {
        using Cells = std::vector<QPair<QString, db::Value>>;
        ScratchTable fill("Rascunho.Mdb", "CADA");
        fill.add(Cells{{"CODIGO", QString("000001")}, {"D5", QString("1,00")}});
        fill.add(Cells{{"CODIGO", QString("000002")}, {"D5", QString("2,00")}});
        fill.add(Cells{{"NOME", QString("Ana")}, {"CODIGO", QString("000003")}});
        fill.add(Cells{{"CODIGO", QString("000004")}, {"D5", QString("4,00")}});
        fill.keep();
    }
    QStringList stored;
    for (const auto& r : select("Rascunho.Mdb", "SELECT * FROM CADA ORDER BY rowid"))
        stored << r.text("CODIGO") + "/" + r.value("D5").value_or("-") + "/" + r.value("NOME").value_or("-");
    EXPECT_EQ(stored, (QStringList{"000001/1,00/-", "000002/2,00/-", "000003/-/Ana", "000004/4,00/-"}));
}

// A scratch fill that is kept without printing stays in the file; one that is neither kept nor
// printed leaves the table as it was.
TEST_F(ReportTest, AScratchFillIsKeptOnlyWhenSaidSo)
{
    db::declareTable("Rascunho.Mdb", "CADA", {"CODIGO", "D5"});
    {
        ScratchTable kept("Rascunho.Mdb", "CADA");
        kept.add({{"CODIGO", QString("000001")}});
        kept.keep();
    }
    EXPECT_EQ(rows("Rascunho.Mdb", "CADA"), 1);
    {
        ScratchTable dropped("Rascunho.Mdb", "CADA");
        dropped.add({{"CODIGO", QString("000002")}});
    }
    EXPECT_EQ(select("Rascunho.Mdb", "SELECT CODIGO FROM CADA").at(0).text("CODIGO"), "000001");
}

// A listing is paged first and each page drawn when asked for, in any order: every page is the
// page a whole layout draws (groups running on over a page, totals, stripes, wrapped cells,
// "page N of M" in the footer and the page number in the title).
TEST_F(ReportTest, APagedListingDrawsEachPageAsTheWholeLayoutDoes)
{
    const Template t = parseTemplate(R"json({
        "title": "CONTAS - folha {@page}",
        "columns": [
            {"title": "Código", "field": "CODIGO", "width": 20},
            {"title": "Histórico", "field": "D6", "width": 50, "wrap": true},
            {"title": "Nome", "field": "NOME"},
            {"title": "Valor", "field": "D5", "width": 25, "align": "right", "format": "#,##0.00"}
        ],
        "groups": [{"field": "GRUPO", "header": "Grupo: {GRUPO}", "footer": "Total de {GRUPO} ({@count})"}],
        "sum": ["D5"],
        "summary": "TOTAL GERAL ({@count})",
        "stripe": true,
        "footer": {"left": "Emitido em {@today}", "right": "Página {@page} de {@pages}"}
    })json");
    db::Rows rows;
    for (int i = 0; i < 400; ++i)
        rows.push_back(db::Row({"CODIGO", "D6", "NOME", "D5", "GRUPO"},
                               {QString::number(i).rightJustified(6, '0'),
                                i % 7 == 0 ? QString("histórico comprido ").repeated(6) : QString("parcela"),
                                QString("Cliente %1").arg(i), QString("%1,50").arg(i), QString("G%1").arg(i / 90)}));
    const QDate day(2025, 3, 14);
    const Document whole = layoutReport(t, rows, nullptr, day);
    ASSERT_GE(whole.pageCount(), 8);

    Paper paper(t, rows, std::nullopt, day, {});
    EXPECT_EQ(paper.pageCount(), whole.pageCount());
    EXPECT_EQ(paper.pagesLaidOut(), 0) << "paging draws nothing";
    const auto same = [&](int page) {
        const report::Page& a = paper.document().pages[size_t(page)];
        const report::Page& b = whole.pages[size_t(page)];
        if (a.ops.size() != b.ops.size()) return false;
        for (size_t i = 0; i < a.ops.size(); ++i) {
            const Op &x = a.ops[i], &y = b.ops[i];
            if (x.kind != y.kind || x.text != y.text || x.x != y.x || x.y != y.y || x.w != y.w || x.h != y.h ||
                x.pen != y.pen || x.color != y.color || x.drop != y.drop ||
                paper.document().fonts[size_t(x.font)] != whole.fonts[size_t(y.font)])
                return false;
        }
        return true;
    };
    const int last = whole.pageCount() - 1;
    for (const int page : {last, 0, last / 2, 1, last - 1}) {
        paper.layOut(page);
        EXPECT_TRUE(same(page)) << "page " << page;
    }
    EXPECT_EQ(paper.pagesLaidOut(), 5);
    EXPECT_EQ(paper.document().pageText(1).last(), QString("Emitido em 14/03/2025 | Página 2 de %1").arg(last + 1));
    EXPECT_EQ(paper.document().pageText(1).first(), "CONTAS - folha 2");
    paper.whole();
    for (int page = 0; page <= last; ++page) EXPECT_TRUE(same(page)) << "page " << page;
}

// The preview of a long listing lays out the page it shows, and the pages it goes to; printing
// and saving get every page.
TEST_F(ReportTest, ThePreviewLaysOutOnlyThePagesItShows)
{
    setReportObserver(nullptr);   // as in the program: no run kept, no page text asked for
    ReportControl rc;
    PreviewWindow* w = previewOfAccounts(rc, 300);
    ASSERT_NE(w, nullptr);
    const int n = w->pageCount();
    ASSERT_GE(n, 6);
    EXPECT_EQ(text(w, "PageLabel"), QString("Página 1 de %1").arg(n));
    EXPECT_EQ(w->paper().pagesLaidOut(), 1);
    // The rows were read before it opened: another copy writes to the file meanwhile.
    db::Database::setBusyTimeout(50);
    EXPECT_NO_THROW(exec("amostra.mdb", "DELETE FROM CADA"));
    click(w, "Last");
    EXPECT_EQ(text(w, "PageLabel"), QString("Página %1 de %1").arg(n));
    EXPECT_EQ(w->paper().pagesLaidOut(), 2);
    EXPECT_TRUE(w->paper().document().pageText(n - 1).last().endsWith(QString("Página %1 de %1").arg(n)));

    dialogs().answerFile(folder() + "/salvo.pdf");
    click(w, "SavePdf");
    EXPECT_TRUE(isPdf(folder() + "/salvo.pdf"));
    EXPECT_EQ(w->paper().pagesLaidOut(), n);
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty()) GTEST_SKIP() << "pdfinfo not installed";
    QProcess p;
    p.start(pdfinfo, {folder() + "/salvo.pdf"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(n))));
}
