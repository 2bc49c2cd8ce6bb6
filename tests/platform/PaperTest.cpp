// What an agency hands out on paper: nothing cut, nothing missing, every page says what it is.
// Each case renders a template from a small fixture and reads the pages.
#include "WindowTest.h"

#include "platform/Phone.h"
#include "platform/TaxNumber.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace platform;
using namespace platform::report;

namespace {

const QChar kEllipsis(0x2026);

QString allText(const std::vector<QStringList>& pages)
{
    QStringList out;
    for (const QStringList& p : pages) out << p;
    return out.join('\n');
}

} // namespace

class PaperTest : public WindowTest {
protected:
    void writeTemplate(const QString& name, const QByteArray& json)
    {
        QFile f(folder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    // A one-table file whose rows are the given values of the given columns.
    void table(const QString& file, const QString& name, const QStringList& columns, const std::vector<QStringList>& rows)
    {
        auto db = db::Database::open(file);
        db.exec(QString("CREATE TABLE IF NOT EXISTS \"%1\" (\"%2\" TEXT)").arg(name, columns.join("\" TEXT, \"")));
        db.exec(QString("DELETE FROM \"%1\"").arg(name));
        auto tx = db.transaction();
        for (const QStringList& r : rows) {
            db::Params p;
            for (const QString& v : r) p.push_back(v);
            db.exec(QString("INSERT INTO \"%1\" VALUES (%2)").arg(name, QStringList(r.size(), "?").join(", ")), p);
        }
        tx.commit();
    }
    ReportControl pdf(const QString& data, const QString& tpl)
    {
        ReportControl rc;
        rc.dataFile = data;
        rc.reportFile = tpl;
        rc.destination = Destination::Pdf;
        // ZAV_TEMPLATE_PDFS=<folder> keeps the PDFs there, to look at the pages.
        const QString keep = qEnvironmentVariable("ZAV_TEMPLATE_PDFS");
        rc.pdfPath = (keep.isEmpty() ? folder() : keep) + "/paper-" + tpl + ".pdf";
        return rc;
    }
};

// A template the data folder lacks is read from beside the executable; the folder's own wins.
TEST_F(PaperTest, TemplatesAreFoundBesideTheProgramWhenTheDataFolderHasNone)
{
    const QString name = "zz_paper_shipped.rpt";
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    struct Cleanup {
        QString path;
        ~Cleanup() { QFile::remove(path); }
    } cleanup{beside};
    {
        QFile f(beside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"j({"title": "DO PROGRAMA", "table": "T", "columns": [{"title": "A", "field": "A"}]})j");
    }
    table("papel.mdb", "T", {"A"}, {{"1"}});
    auto shipped = pdf("papel.mdb", name);
    ASSERT_TRUE(shipped.run()) << shipped.lastError().toStdString();
    EXPECT_TRUE(shipped.renderedPages().at(0).contains("DO PROGRAMA"));

    writeTemplate(name, R"j({"title": "DA IMOBILIÁRIA", "table": "T", "columns": [{"title": "A", "field": "A"}]})j");
    auto own = pdf("papel.mdb", name);
    ASSERT_TRUE(own.run()) << own.lastError().toStdString();
    EXPECT_TRUE(own.renderedPages().at(0).contains("DA IMOBILIÁRIA"));

    // Missing in both places: the failure names the template and why, on its second line.
    auto missing = pdf("papel.mdb", "zz_nenhum.rpt");
    EXPECT_FALSE(missing.run());
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Operação não realizada.\nRelatório zz_nenhum.rpt: modelo não encontrado na pasta do programa"});

    // A damaged template is named once, with what is wrong with it.
    dialogs().clear();
    writeTemplate("zz_quebrado.rpt", R"j({"title": quebrado)j");
    auto broken = pdf("papel.mdb", "zz_quebrado.rpt");
    EXPECT_FALSE(broken.run());
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith("Operação não realizada.\nRelatório zz_quebrado.rpt: JSON inválido na posição"))
        << dialogs().texts()[0].toStdString();
    EXPECT_EQ(dialogs().texts()[0].count("zz_quebrado"), 1);
}

// Values from the agency's lists and registers print whole: a smaller size, or wrapped.
TEST_F(PaperTest, ValuesAreNeverCut)
{
    const QString address = QString("Rua Longa de Exemplo número %1, ").repeated(8).arg(1).left(255);
    const QString issuer = "LUCIANA BARROS TEIXEIRA DE ALBUQUERQUE";
    table("papel.mdb", "T", {"SIT", "TIPO", "END", "NOME"},
          {{"EM NEGOCIAÇÃO", "CASA EM CONDOMÍNIO", address, issuer}, {"VENDIDO", "CASA", "Rua A", "Ana"}});
    writeTemplate("lista.rpt", R"j({"table": "T", "columns": [
        {"title": "Situação", "field": "SIT", "width": 22}, {"title": "Tipo", "field": "TIPO", "width": 18},
        {"title": "Endereço", "field": "END", "width": 60}]})j");
    writeTemplate("ficha.rpt", R"j({"layout": "document", "table": "T", "items": [
        {"type": "field", "x": 0, "y": 0, "width": 60, "label": "Emitente:", "labelWidth": 20, "field": "NOME"},
        {"type": "field", "x": 0, "y": 6, "width": 120, "label": "Endereço:", "labelWidth": 20, "field": "END"},
        {"type": "text", "x": 0, "y": 12, "text": "Fim {SIT}"}]})j");
    for (const QString tpl : {"lista.rpt", "ficha.rpt"}) {
        auto rc = pdf("papel.mdb", tpl);
        ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
        const QString text = allText(rc.renderedPages());
        EXPECT_FALSE(text.contains(kEllipsis)) << text.toStdString();
        QString flat = text;
        flat.replace('\n', ' ');
        if (tpl == QString("lista.rpt")) {
            // Wrapped at a readable size, word by word: no word cut in two.
            EXPECT_TRUE(text.contains("NEGOCIAÇÃO")) << text.toStdString();
            EXPECT_TRUE(text.contains("CONDOMÍNIO")) << text.toStdString();
        } else {
            EXPECT_TRUE(flat.contains(issuer)) << text.toStdString();
            EXPECT_TRUE(flat.contains(address.trimmed().simplified())) << flat.toStdString();
            // What lies below a wrapped value moves down under it.
            const QStringList& first = rc.renderedPages().at(0);
            EXPECT_EQ(first.at(first.size() - 2), "Fim EM NEGOCIAÇÃO") << text.toStdString();   // above the footer
        }
    }
}

// Pages say what they are: a report without rows prints its title, chart entry and period;
// columns a kind of report never fills are left out; a selection has its own title.
TEST_F(PaperTest, PagesSayWhatTheyAre)
{
    writeTemplate("contas.rpt", R"j({"title": "{RELA}", "subtitle": ["{TIPO}", "Período: {DI:date} a {DF:date}"],
        "table": "R", "columns": [{"title": "Doc", "field": "DI", "width": 70}, {"title": "Valor", "field": "D5", "width": 20},
        {"title": "Dt.Oper.", "field": "PG", "width": 20, "hideEmpty": true},
        {"title": "Vlr.Operação", "field": "VP", "width": 20, "hideEmpty": true}],
        "sum": ["D5", "VP"], "summary": "TOTAL DO PERÍODO: {@count} conta(s)"})j");
    db::Row params;
    params.set("RELA", "RELATÓRIO DE CONTAS A PAGAR - OPERAÇÃO.");
    params.set("TIPO", "PLANO DE CONTAS: LUZ");
    params.set("DI", "1/12/2026");
    params.set("DF", "31/12/2026");
    const QStringList columns{"RELA", "TIPO", "DI", "DF", "D5", "PG", "VP"};
    const struct {
        const char* what;
        std::vector<QStringList> rows;
        QStringList lines;      // printed
        QStringList absent;     // not printed anywhere
    } cases[] = {
        {"no rows",
         {},
         {"RELATÓRIO DE CONTAS A PAGAR - OPERAÇÃO.", "PLANO DE CONTAS: LUZ", "Período: 01/12/2026 a 31/12/2026",
          "Doc | Valor", "TOTAL DO PERÍODO: 0 conta(s) | 0,00"},
         {"Dt.Oper.", "Vlr.Operação"}},
        {"open accounts",
         {{params.text("RELA"), "", "1/12/2026", "31/12/2026", "10,00", "", ""}},
         {"Doc | Valor", "TOTAL DO PERÍODO: 1 conta(s) | 10,00"},
         {"Dt.Oper.", "Vlr.Operação"}},
        {"settled accounts",
         {{params.text("RELA"), "", "1/12/2026", "31/12/2026", "10,00", "05/12/2026", "9,00"}},
         {"Doc | Valor | Dt.Oper. | Vlr.Operação", "TOTAL DO PERÍODO: 1 conta(s) | 10,00 | 9,00"},
         {}},
    };
    for (const auto& c : cases) {
        table("contas.mdb", "R", columns, c.rows);
        auto rc = pdf("contas.mdb", "contas.rpt");
        rc.parameters = params;
        ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
        const QStringList page = rc.renderedPages().at(0);
        for (const QString& l : c.lines) EXPECT_TRUE(page.contains(l)) << c.what << ": " << l.toStdString() << "\n"
                                                                       << page.join('\n').toStdString();
        for (const QString& l : c.absent) EXPECT_FALSE(page.join('\n').contains(l)) << c.what << ": " << l.toStdString();
    }

    // A selection printed with its list's template takes its own title.
    auto site = pdf("contas.mdb", "contas.rpt");
    site.title = "RELAÇÃO DO SITE";
    ASSERT_TRUE(site.run());
    EXPECT_EQ(site.renderedPages().at(0).first(), "RELAÇÃO DO SITE");
}

// A period report's totals never stand alone on a page: they keep at least their last row.
TEST_F(PaperTest, TotalsKeepTheirLastRow)
{
    writeTemplate("periodo.rpt", R"j({"table": "R", "columns": [{"title": "Dia", "field": "A", "width": 30},
        {"title": "Valor", "field": "V", "width": 30}], "groups": [{"field": "G", "header": "Grupo {G}", "footer": "Total {G}"}],
        "sum": ["V"], "summary": "TOTAL GERAL"})j");
    for (int n = 40; n <= 75; ++n) {
        std::vector<QStringList> rows;
        for (int i = 0; i < n; ++i) rows.push_back({QString::number(i), "1,00", i < n / 2 ? "A" : "B"});
        table("periodo.mdb", "R", {"A", "V", "G"}, rows);
        auto rc = pdf("periodo.mdb", "periodo.rpt");
        ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
        for (const QStringList& page : rc.renderedPages()) {
            // The first line under the headings is never a totals line.
            const qsizetype headings = page.indexOf("Dia | Valor");
            ASSERT_GE(headings, 0);
            QString first = page.value(headings + 1);
            if (first.startsWith("Grupo ")) first = page.value(headings + 2);
            EXPECT_FALSE(first.startsWith("Total ") || first.startsWith("TOTAL GERAL")) << n << " rows:\n"
                                                                                       << page.join('\n').toStdString();
        }
    }
}

// A receipt copy never splits over two pages, however long its payer or its text.
TEST_F(PaperTest, AReceiptCopyNeverSplits)
{
    const QString payer = QString("MARIA APARECIDA DOS SANTOS OLIVEIRA ").repeated(9).left(317);
    QStringList columns{"n1", "n2", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "v1", "A10", "A11", "A12", "A13", "A14",
                        "memo", "EXTENSO", "IMOVEL", "ENDIMOVEL", "ALUGUEL", "TAXA"};
    QStringList row(columns.size(), "1,00");
    row[2] = payer;
    row[15] = QString("Observação longa. ").repeated(20);
    table("LOCA2.MDB", "LOCA", columns, {row});
    for (const QString tpl : {"loca5.rpt", "loca6.rpt"}) {
        auto rc = pdf("LOCA2.MDB", tpl);
        ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
        int copies = 0;
        for (const QStringList& page : rc.renderedPages()) {
            const QString text = page.join('\n');
            const int titles = text.count("RECIBO DE");
            const int ends = text.count("Via d");
            EXPECT_EQ(titles, ends) << tpl.toStdString() << ":\n" << text.toStdString();
            copies += ends;
            EXPECT_FALSE(text.contains(kEllipsis));
        }
        EXPECT_EQ(copies, 2) << tpl.toStdString();
    }
}

// Tax numbers and phones on paper are written the usual way, whatever form was stored; capitals
// keep their accents.
TEST_F(PaperTest, TaxNumbersPhonesAndCapitalsAsWritten)
{
    const struct {
        const char* value;
        const char* format;
        const char* shown;
    } cases[] = {
        {"86288366757", "taxid", "862.883.667-57"},
        {"862883667-57", "cpf", "862.883.667-57"},
        {"12345678/0001-95", "cnpj", "12.345.678/0001-95"},
        {"12.345.678/0001-95", "taxid", "12.345.678/0001-95"},
        {"12.345.678-9", "taxid", "12.345.678-9"},   // an RG: as stored
        {"1140041000", "phone", "(11) 4004-1000"},
        {"(11)95555-4444", "phone", "(11) 95555-4444"},
        {"São Paulo", "upper", "SÃO PAULO"},
        {"SãO PAULO", "upper", "SÃO PAULO"},
        {"Rua A  ", "trim", "Rua A"},
        {"04110000", "cep", "04110-000"},
        {"80.001-970", "cep", "80001-970"},
        {"0411000", "cep", "0411000"},   // not a CEP: as stored
        {"10/5/2025", "date", "10/05/2025"},
        // The text a masked box stores when nothing was typed prints nothing.
        {"___.___.___-__", "taxid", ""},
        {"(  )    -    ", "phone", ""},
        {"__/__/____", "date", ""},
        {"6", "percent", "6%"},
        {"6.5", "percent", "6,5%"},
        {"6% (seis por cento)", "percent", "6% (seis por cento)"},
        {"Forma: PIX", "after:Forma:", "PIX"},
        {"Forma: ", "after:Forma:", ""},
        {"Dinheiro", "after:Forma:", "Dinheiro"},
        // A count with its noun: singular for one only.
        {"1", "contato|contatos", "1 contato"},
        {"0", "contato|contatos", "0 contatos"},
        {"12", "imóvel|imóveis", "12 imóveis"},
        {"x", "conta|contas", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatValue(c.value, c.format), c.shown) << c.value << " " << c.format;
}

// An empty value prints nothing: a labelled part of a line goes with its label and its
// separator, a field with its label; a line whose values are all empty is left out.
TEST_F(PaperTest, AnEmptyValuePrintsNothing)
{
    writeTemplate("partes.rpt", R"j({"layout": "document", "table": "T", "footer": false, "items": [
        {"type": "text", "x": 0, "y": 0, "text": "{END}[ - {BAIRRO}][ - CEP {CEP:cep}]"},
        {"type": "text", "x": 0, "y": 6, "text": "[Fone: {FONE:phone}][   Fax: {FAX:phone}][   CNPJ: {CNPJ:taxid}]"},
        {"type": "field", "x": 0, "y": 12, "width": 80, "label": "CPF:", "labelWidth": 12, "field": "CPF", "format": "taxid"},
        {"type": "text", "x": 0, "y": 18, "text": "Fim[[1]"}]})j");
    const QStringList columns{"END", "BAIRRO", "CEP", "FONE", "FAX", "CNPJ", "CPF"};
    const struct {
        const char* what;
        QStringList row;
        QStringList lines;
    } cases[] = {
        {"everything",
         {"Rua A, 1", "Centro", "04110000", "1140041000", "1140041001", "12345678000195", "86288366757"},
         {"Rua A, 1 - Centro - CEP 04110-000", "Fone: (11) 4004-1000   Fax: (11) 4004-1001   CNPJ: 12.345.678/0001-95",
          "CPF: | 862.883.667-57", "Fim[1]"}},
        {"no fax, no CEP",
         {"Rua A, 1", "Centro", "", "1140041000", "", "12345678000195", "86288366757"},
         {"Rua A, 1 - Centro", "Fone: (11) 4004-1000   CNPJ: 12.345.678/0001-95", "CPF: | 862.883.667-57", "Fim[1]"}},
        {"the first parts empty",
         {"", "Centro", "04110000", "", "1140041001", "", "___.___.___-__"},
         {"Centro - CEP 04110-000", "Fax: (11) 4004-1001", "Fim[1]"}},
        {"nothing",
         {"", "", "", "", "", "", ""},
         {"Fim[1]"}},
    };
    for (const auto& c : cases) {
        table("partes.mdb", "T", columns, {c.row});
        auto rc = pdf("partes.mdb", "partes.rpt");
        ASSERT_TRUE(rc.run()) << rc.lastError().toStdString();
        EXPECT_EQ(rc.renderedPages().at(0), c.lines) << c.what << ":\n" << rc.renderedPages().at(0).join('\n').toStdString();
    }
}
