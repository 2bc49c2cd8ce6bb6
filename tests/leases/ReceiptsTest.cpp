// The tenant and landlord receipts: the employee required, the total, the scratch row and
// its print, the transfer booked once, and a fresh window each time.
#include "LeaseFixture.h"

#include "finance/cash/CashBook.h"
#include "leases/Receipts.h"
#include "platform/BrDate.h"
#include "platform/report/ReportControl.h"
#include "platform/Clock.h"

using namespace leases;
using platform::report::ReportControl;

namespace {

class ReceiptsTest : public LeaseFixture {
protected:
    void SetUp() override
    {
        LeaseFixture::SetUp();
        insertRow("SALA.Mdb", "SALA", {{"X1", "0001"}, {"X2", "Carlos Pereira"}});
        // An UPDATE adds no row, so the company's row must already be there after the base SetUp.
        // COMP then shows after the company's name in N1, and FONE goes to n2 of the printed row.
        exec("C15.Mdb", "UPDATE C15 SET COMP = 'J-123', FONE = '3333-0000'");
    }

    // The receipt as the settlement window fills it.
    template <class T>
    T& filled(const QString& name, const QString& conta, const QString& value, const QString& total)
    {
        // The fields are set before the window is displayed, and the same names serve both
        // receipts. A2 differs in meaning: the tenant's test passes a CPF, the landlord's an
        // installment number. The total goes to both a14 and ALUGUEL.
        T& w = forms().get<T>();
        w.setField("A2", conta);
        w.setField("A1", name);
        w.setField("A3", conta + "-APARTAMENTO");
        w.setField("A4", "Centro");
        w.setField("A5", "3/12");
        w.setField("A6", "10/5/2025");
        w.setField("A8", value);
        w.setField("a14", total);
        w.setField("IMOVEL", "0007");
        w.setField("ENDIMOVEL", "Rua A, 1 - Centro");
        w.setField("ALUGUEL", total);
        forms().display(&w);
        settle();
        return w;
    }
};

} // namespace

TEST_F(ReceiptsTest, TenantReceiptNeedsTheEmployeeAndPrintsItsRowWithTheTotal)
{
    auto& w = filled<recibo2>("Maria Souza", "123.456.789-09", "1.000,00", "1.000,00");
    EXPECT_EQ(w.value("N1"), "IMOBILIÁRIA MODELO  -  J-123");
    EXPECT_EQ(w.value("a12"), "0,00");

    // Without an employee the command stops before the scratch row is written and before a report
    // runs, and it moves the focus to the field to fill.
    click(&w, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o nome no campo recebido por."});
    EXPECT_TRUE(hasFocus(&w, "A10"));
    EXPECT_TRUE(ReportControl::runs().empty());
    EXPECT_EQ(rows(kReceiptScratchFile, kReceiptScratchTable), 0);

    // VALOR 1.000,00, MULTA 10,00, DESC.FUNDO RESERVA 50,00: TOTAL 960.
    type(&w, "a13", "10");
    type(&w, "a12", "50");
    // The total follows the two fields as they are typed, before anything is printed.
    EXPECT_EQ(w.value("a14"), "960");
    type(&w, "a11", "10/04 a 09/05");
    type(&w, "A10", "Carlos Pereira");
    click(&w, "Command1");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(ReportControl::runs()[0].reportFile, "loca5.rpt");
    EXPECT_EQ(ReportControl::runs()[0].dataFile, kReceiptScratchFile);
    const auto stored = select(kReceiptScratchFile, "SELECT * FROM LOCA");
    ASSERT_EQ(stored.size(), 1u);
    // v1 keeps the rent as filled in while A14 has the total, and EXTENSO spells the total. A12
    // and A13 are stored as typed, "50" and not "50,00".
    const std::pair<const char*, const char*> expected[] = {
        {"n1", "IMOBILIÁRIA MODELO  -  J-123"}, {"n2", "3333-0000"}, {"A1", "Maria Souza"}, {"A2", "123.456.789-09"},
        {"A5", "3/12"}, {"v1", "1.000,00"}, {"A10", "Carlos Pereira"}, {"A11", "10/04 a 09/05"}, {"A12", "50"},
        {"A13", "10"}, {"A14", "960"}, {"EXTENSO", "Novecentos e sessenta reais."}};
    for (const auto& [c, v] : expected) EXPECT_EQ(stored[0].text(c), v) << c;
    // A page is a list of lines with " | " between cells. Joined, it is searched for a piece of
    // text; page.contains on the list itself needs a whole line to match.
    const QStringList page = ReportControl::runs()[0].pages.at(0);
    EXPECT_TRUE(page.join('\n').contains("Maria Souza"));
    // The property by its code and street address, the tenant's CPF in its usual form.
    EXPECT_TRUE(page.contains("Imóvel: | 0007")) << page.join('\n').toStdString();
    EXPECT_TRUE(page.contains("Endereço: | Rua A, 1 - Centro"));
    EXPECT_TRUE(page.contains("CPF/CNPJ: | 123.456.789-09"));

    // The scratch table holds the last receipt printed only.
    click(&w, "Command1");
    EXPECT_EQ(rows(kReceiptScratchFile, kReceiptScratchTable), 1);
}

TEST_F(ReceiptsTest, LandlordReceiptBooksTheTransferOnceAndPrintsEveryTime)
{
    // 900,00 is the transfer and 1.000,00 the rent, so the paper must show their difference,
    // 100,00, as the fee.
    auto& w = filled<recibo3>("José Dono", "000123", "900,00", "1.000,00");
    // A2 is hidden here but still needed: it becomes the name of the cash entry.
    EXPECT_FALSE(control(&w, "A2")->isVisible());
    type(&w, "A7", "Itaú 4512");
    type(&w, "A10", "Carlos Pereira");
    click(&w, "Command1");
    click(&w, "Command1");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
    ASSERT_EQ(ReportControl::runs().size(), 2u);
    EXPECT_EQ(ReportControl::runs()[1].reportFile, "loca6.rpt");

    // Two prints gave two report runs but one entry, the first in an empty book, hence code
    // 0000001.
    const auto entries = finance::cash::entries();
    ASSERT_EQ(entries.size(), 1u);
    const auto& e = entries[0];
    EXPECT_EQ(e.code, "0000001");
    EXPECT_EQ(e.date, platform::formatBrDate(platform::today()));
    EXPECT_EQ(e.operation, "Débito");
    EXPECT_EQ(e.document, "Itaú 4512");
    EXPECT_EQ(e.type, "Locação");
    EXPECT_EQ(e.amount, "900,00");
    EXPECT_EQ(e.history, "Repasse 000123-APARTAMENTO");
    EXPECT_EQ(e.plan, "LOCAÇÃO");
    EXPECT_EQ(e.name, "000123");
    const auto stored = select(kReceiptScratchFile, "SELECT * FROM LOCA");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("A1"), "José Dono");
    // The words spell the transfer in A8, not the 1.000,00 in a14.
    EXPECT_EQ(stored[0].text("EXTENSO"), "Novecentos reais.");
    // The landlord's paper: rent - fee = transfer.
    const QStringList page = ReportControl::runs()[1].pages.at(0);
    for (const QString line : {"Aluguel | 1.000,00", "(-) Taxa de administração | 100,00", "(=) REPASSE | 900,00"})
        EXPECT_TRUE(page.join('\n').contains(line)) << line.toStdString() << "\n" << page.join('\n').toStdString();

    // Printed again with VALOR changed: the paper states the 900,00 the cash book holds, and says why.
    w.setField("A8", "800,00");
    // The booked amount wins over the field: A8 goes back to 900,00 and the scratch row and the
    // page follow it, while the entry is left as it was.
    click(&w, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"O repasse desta parcela já foi lançado no caixa em " +
                                             platform::formatBrDate(platform::today()) +
                                             " com o valor 900,00 (lançamento 0000001): o recibo sai com o valor "
                                             "lançado. Para mudar o valor, corrija o lançamento na janela Busca - Caixa."});
    EXPECT_EQ(w.value("A8"), "900,00");
    EXPECT_EQ(select(kReceiptScratchFile, "SELECT v1 FROM LOCA").at(0).text("v1"), "900,00");
    ASSERT_EQ(ReportControl::runs().size(), 3u);
    EXPECT_TRUE(ReportControl::runs()[2].pages.at(0).join('\n').contains("(=) REPASSE | 900,00"));
    EXPECT_EQ(finance::cash::entries().size(), 1u);

    // Another installment books its own transfer.
    dialogs().clear();
    // A2 decides what counts as already booked. A3 still reads 000123-APARTAMENTO, and the new
    // amount alone brought no second entry above; with another A2 it does.
    w.setField("A2", "000124");
    w.setField("A8", "800,00");
    click(&w, "Command1");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(finance::cash::entries().size(), 2u);
    EXPECT_EQ(finance::cash::entries()[1].amount, "800,00");
}

TEST_F(ReceiptsTest, LandlordReceiptWithoutEmployeeBooksNothing)
{
    auto& w = filled<recibo3>("José Dono", "000123", "900,00", "900,00");
    click(&w, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o nome no campo recebido por."});
    // The employee is checked before the booking, so a refused receipt leaves no entry that a
    // later print would take as already made.
    EXPECT_TRUE(finance::cash::entries().empty());
    EXPECT_TRUE(ReportControl::runs().empty());
}

TEST_F(ReceiptsTest, AReopenedReceiptStartsEmpty)
{
    auto& w = filled<recibo2>("Maria Souza", "1", "100", "100");
    type(&w, "a11", "março");
    type(&w, "A9", "obs");
    type(&w, "A7", "cheque");
    type(&w, "A10", "Carlos Pereira");
    type(&w, "a13", "5");
    w.close();
    settle();
    auto& again = forms().get<recibo2>();
    // Both the typed fields and A1, which the caller filled, must be blank, or one tenant's texts
    // would appear on the next receipt. The amount a13 returns to 0,00, not to an empty text.
    for (const char* f : {"a11", "A9", "A7", "A10", "A1"}) EXPECT_EQ(again.value(f), "") << f;
    EXPECT_EQ(again.value("a13"), "0,00");
}
