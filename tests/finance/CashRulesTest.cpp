/*
 * Checks the cash book's rules by writing entries and receipts as raw text into the database and
 * comparing what the cash functions return: codes in order, sums in cents, formatted texts and
 * report columns. Rows go in through a direct insert, so the odd dates, amounts and operations in
 * them reach the reading code exactly as typed. The listing, search, balance and report functions
 * then read the same table back. The expected lists and sums leave no room for other rows, so a
 * test has to start on an empty table. Pure text functions are checked from tables of input and
 * output pairs.
 */
#include "FinanceTestUtil.h"
#include "WindowTest.h"

#include "finance/cash/CashReports.h"
#include "finance/cash/CashListStore.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/Receipts.h"
#include "platform/BrDate.h"
#include "platform/Clock.h"

using namespace finance::cash;
using platform::db::Database;

namespace {

using financetest::day;
// For the arguments of the functions under test; stored rows keep their dates as plain text, so
// that forms such as "xx" or "31/04/2024" can be written at all.
QDate date(const char* text) { return platform::brDate(text); }

// The members stand in the order the tests find handy, not in the table's: plan comes fifth here
// but goes to the last column, PLANO, and amount goes to A5. A new member belongs at the end, or
// the positional initializers below shift.
struct CashRow { QString code, date, operation, amount, plan = {}, document = {}, type = {}, history = {}; };

// Adds to what is already stored and clears nothing. The values are bound in the order of the
// column list, so a change to one needs the same change to the other.
void storeRows(const std::vector<CashRow>& rows)
{
    auto db = Database::open(kFile);
    for (const auto& r : rows)
        db.exec("INSERT INTO Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {r.code, r.date, r.operation, r.document, r.type, r.amount, r.history, r.plan});
}

// Keeps the order of the entries, so comparing the result checks the sorting as well as the
// selection.
QStringList codes(const Entries& entries)
{
    QStringList out;
    for (const Entry& e : entries) out << e.code;
    return out;
}

// A null becomes "<NULL>", which tells a column with no value from one holding an empty text.
QStringList column(const platform::db::Rows& rows, const char* name)
{
    QStringList out;
    for (const auto& r : rows) out << r.value(name).value_or("<NULL>");
    return out;
}

} // namespace

using CashRulesTest = WindowTest;

TEST_F(CashRulesTest, AmountTexts)
{
    // The grid form groups thousands, shows two decimals and drops a lone zero before the comma:
    // "0,5" gives ",50" and "-0,5" gives "-,50". A third decimal goes, so "1234567,891" ends in
    // ",89". Text that is no amount comes back unchanged.
    const std::pair<const char*, const char*> grid[] = {
        {"1500", "1.500,00"}, {"1.500,00", "1.500,00"}, {"0,5", ",50"}, {",50", ",50"}, {"0", ",00"},
        {"", ""}, {"abc", "abc"}, {"-80,00", "-80,00"}, {"-0,5", "-,50"}, {"1234567,891", "1.234.567,89"}};
    for (const auto& [in, out] : grid) EXPECT_EQ(gridAmount(in), out) << in;

    // The plain form has no thousands separator and drops trailing zeros of the cents: 123450
    // cents give "1234,5" and 8000 give "80". Below one real the leading zero stays, with the sign
    // before it.
    const std::pair<qint64, const char*> plain[] = {
        {123450, "1234,5"}, {8000, "80"}, {-5, "-0,05"}, {0, "0"}, {1, "0,01"}, {-123456789, "-1234567,89"}};
    for (const auto& [in, out] : plain) EXPECT_EQ(finance::cash::plainAmount(platform::Cents(in)), out) << in;

    // Unlike the grid form, the stored form keeps the zero before the comma and turns an empty
    // text into "0,00"; "dez" still passes through untouched.
    const std::pair<const char*, const char*> stored[] = {
        {"1500,5", "1.500,50"}, {",50", "0,50"}, {"", "0,00"}, {"-80,00", "-80,00"}, {"dez", "dez"}};
    for (const auto& [in, out] : stored) EXPECT_EQ(storedAmount(in), out) << in;
}

TEST_F(CashRulesTest, ListingByDateShowsThatDayBesideTodaysBalance)
{
    // Today has 100,00 in and 40,00 out, hence the balance of 6000 cents expected below. The
    // "Outra" entry of two days ago is listed but belongs to neither sum.
    storeRows({{"0000004", day(0), kCredit, "100,00"}, {"0000001", day(-2), kDebit, "30,00"},
           {"0000002", day(-2), kCredit, "1.000,00"}, {"0000003", day(-2), "Outra", "5,00"},
           {"0000005", day(0), kDebit, "40,00"}});
    const Listing other = listByDate(platform::today().addDays(-2));
    EXPECT_EQ(codes(other.rows), (QStringList{"0000001", "0000002", "0000003"}));
    EXPECT_EQ(other.listed.debits, platform::Cents(3000));
    EXPECT_EQ(other.listed.credits, platform::Cents(100000));
    EXPECT_EQ(other.balance, platform::Cents(6000));   // today's, not that day's

    // A day without entries empties the rows and their sums, yet the balance is still today's.
    const Listing none = listByDate(platform::today().addDays(-9));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.listed.debits + none.listed.credits, platform::Cents(0));
    EXPECT_EQ(none.balance, platform::Cents(6000));
}

TEST_F(CashRulesTest, ListingAllComesByDateWithTheBalanceOfAll)
{
    // By the day of the month a text order would put 01/02 before 02/01; dates come first.
    storeRows({{"0000001", "01/02/2024", kCredit, "10,00"}, {"0000002", "02/01/2024", kDebit, "3,00"},
           {"0000003", "", kCredit, "1,00"}, {"0000004", "02/01/2024", kCredit, "2,00"},
           {"0000005", "15/12/2023", "crédito", "9,00"}});
    const Listing all = listAll();
    // The two entries of 02/01 follow their codes, and the one without a date comes last.
    EXPECT_EQ(codes(all.rows), (QStringList{"0000005", "0000002", "0000004", "0000001", "0000003"}));
    // 10,00 + 1,00 + 2,00: the undated entry counts, while the 9,00 of "crédito" in small letters
    // is listed but not summed, since the operation must match exactly here.
    EXPECT_EQ(all.listed.credits, platform::Cents(1300));
    EXPECT_EQ(all.listed.debits, platform::Cents(300));
    EXPECT_EQ(all.balance, platform::Cents(1000));
    EXPECT_EQ(all.balance, totals().general);
}

TEST_F(CashRulesTest, SearchTakesThePeriodAndPlanAndSumsByTheOperationsBeginning)
{
    storeRows({{"0000001", "01/03/2024", kCredit, "1.500,00", "ALUGUEL"},
           {"0000002", "31/03/2024", kDebit, "200,5", "D'ÁGUA"},
           {"0000003", "15/03/2024", "CRÉDITO estorno", "90", "aluguel"},
           {"0000004", "01/04/2024", kCredit, "7,00", "ALUGUEL"},
           {"0000005", "29/02/2024", kDebit, "7,00", "ALUGUEL"},
           {"0000006", "xx", kDebit, "7,00", "ALUGUEL"},
           {"0000007", "10/03/2024", "Outra", "8,00", "ALUGUEL"}});
    // Entries 1 and 2 lie on the two bounds and 4 and 5 one day outside them; the "xx" date falls
    // in no period.
    SearchQuery q{date("01/03/2024"), date("31/03/2024")};
    // With no order chosen the rows come by code: by date, 0000007 of 10/03 would stand before
    // 0000003 of 15/03.
    EXPECT_EQ(codes(search(q)), (QStringList{"0000001", "0000002", "0000003", "0000007"}));
    Sums s = searchSums(q);
    // 1.500,00 + 90,00. "CRÉDITO estorno" counts because its beginning names a credit, whereas
    // "Outra" adds to neither side.
    EXPECT_EQ(s.credits, platform::Cents(159000));
    EXPECT_EQ(s.debits, platform::Cents(20050));

    q.plan = "Aluguel";   // letter case aside, no wildcard
    EXPECT_EQ(codes(search(q)), (QStringList{"0000001", "0000003", "0000007"}));
    EXPECT_EQ(searchSums(q).balance(), platform::Cents(159000));
    // The apostrophe has to reach the query as part of the value, not end a quoted text.
    q.plan = "D'ÁGUA";
    EXPECT_EQ(codes(search(q)), QStringList{"0000002"});
    EXPECT_EQ(searchSums(q).balance(), platform::Cents(-20050));
    q.plan = "ALUG%";
    EXPECT_TRUE(search(q).empty());
    s = searchSums(q);
    EXPECT_EQ(s.credits + s.debits, platform::Cents(0));

    q = {date("01/04/2024"), date("01/03/2024")};   // first day after the last
    EXPECT_TRUE(search(q).empty());
}

TEST_F(CashRulesTest, SearchOrdersByValueDateAndPortugueseText)
{
    storeRows({{"0000001", "01/03/2024", kCredit, "1.500,00", "Zelo", "", "", "água"},
           {"0000002", "02/03/2024", kDebit, "200,5", "Álvaro", "", "", "Bala"},
           {"0000003", "03/03/2024", kCredit, "90", "beta", "", "", "abacaxi"},
           {"0000004", "04/03/2024", kDebit, "90", "", "", "", "Água"}});
    SearchQuery q{date("01/01/2024"), date("31/12/2024")};
    // VALOR compares numbers: as text, "1.500,00" would come before "200,5" and "90". PLANO puts
    // the empty plan first and "Álvaro" before "beta", although Á has a higher code point than b.
    // Rows equal in value or operation follow in code order.
    const std::pair<const char*, QStringList> cases[] = {
        {"VALOR", {"0000003", "0000004", "0000002", "0000001"}},
        {"PLANO", {"0000004", "0000002", "0000003", "0000001"}},
        {"HISTÓRICO", {"0000003", "0000004", "0000001", "0000002"}},   // equal but for case: code-point order
        {"OPERAÇÃO", {"0000001", "0000003", "0000002", "0000004"}},
    };
    for (const auto& [item, expected] : cases) {
        // The lookup returns an optional that is read here without a check, so an item added to
        // the cases must be a name it knows.
        q.order = *searchOrderOf(QString::fromUtf8(item));
        EXPECT_EQ(codes(search(q)), expected) << item;
    }
    EXPECT_EQ(searchOrderItems().size(), 6);
    EXPECT_FALSE(searchOrderOf("DATA"));
}

// The lists that read their rows as they scroll come in pieces an index serves; one after
// another they must give the order of the whole list, and the totals the same sums, whatever
// form older data stored its dates, amounts and codes in.
TEST_F(CashRulesTest, PiecedListsAndKeyedTotalsReadOddFormsAsTheRowsDo)
{
    storeRows({{"0000003", "5/3/2024", kCredit, "10"}, {"0000001", "05032024", kDebit, "1.000,5"},
           {"12", "31/04/2024", kCredit, "abc"}, {"00000010", "05/03/2024", "crédito", "2,00"},
           {"0000002", "", kDebit, "7,00"}, {"0000004", "30/04/2024", "Débito x", "dez"},
           {"", "05/03/2024", kCredit, "  "}, {"0000005", "xx/03/2024", kCredit, "1,00"}});
    auto db = Database::open(kFile);
    // Leaves codigo out of the insert, which storeRows cannot do, to get a row whose code is null
    // rather than empty.
    db.exec("INSERT INTO Cada (A1, A2, A5) VALUES ('05/03/2024', ?, '3,00')", {kCredit});   // no code

    // Runs the pieces one after another and joins their codes. A row that falls in no piece, or in
    // two, therefore shows as a difference from the single query. An empty condition means the
    // whole table.
    const auto listed = [&](const std::vector<ListingSql>& parts) {
        QStringList out;
        for (const ListingSql& p : parts)
            for (const auto& r : db.query("SELECT codigo FROM Cada" + (p.where.isEmpty() ? "" : " WHERE " + p.where) +
                                              " ORDER BY " + p.order, p.params))
                out << r.value("codigo").value_or("<NULL>");
        return out;
    };
    // Length comes before text, so "12" precedes "0000001" and the eight-digit "00000010" ends the
    // list; the null code comes ahead of the empty one.
    const QStringList byCode = listed({{{}, {}, "length(codigo), codigo"}});   // the order of entries()
    EXPECT_EQ(listed(everyEntryByCode()), byCode);
    EXPECT_EQ(byCode.first(), "<NULL>");
    EXPECT_EQ(byCode.last(), "00000010");
    EXPECT_EQ(listed(everyEntryByDate()), listed({{{}, {}, allEntriesOrder()}}));

    // 5/3/2024, 05032024 and 05/03/2024 are one day; 31/04 is the month's last day.
    EXPECT_EQ(codes(entriesOn(date("05/03/2024"))).size(), 5);
    // The entry of 31/04 is found on 30/04, and "12" leads because its code is shorter.
    EXPECT_EQ(codes(entriesOn(date("30/04/2024"))), (QStringList{"12", "0000004"}));
    const Totals t = totals(date("05/03/2024"));
    EXPECT_EQ(t.dayDebits, platform::Cents(100050));
    EXPECT_EQ(t.dayCredits, platform::Cents(1000 + 300));   // "crédito" is no exact credit; blanks are no amount
    // The general total ignores dates: it takes in the 1,00 of "xx/03/2024" and the undated debit
    // of 7,00. The unreadable "abc" adds nothing.
    EXPECT_EQ(t.general, platform::Cents(1000 + 300 + 100 - 100050 - 700));
    // Same sum as above without those 100 and 700 cents, because a balance up to a day needs a
    // date it can read.
    EXPECT_EQ(accumulatedBalance(date("30/04/2024")), platform::Cents(1000 + 300 - 100050));
    const Sums s = searchSums({date("01/03/2024"), date("30/04/2024")});
    EXPECT_EQ(s.credits, platform::Cents(1000 + 200 + 300));   // by the operation's beginning, letter case aside
    EXPECT_EQ(s.debits, platform::Cents(100050));

    const Unreadable all = unreadableInAll();
    EXPECT_EQ(all.credits, 1);   // "abc"; blanks are no amount, not an unreadable one
    EXPECT_EQ(all.debits, 1);    // "dez" of "Débito x"
    // Both unreadable amounts are dated in April, so a search over March reports none.
    const Unreadable march = unreadableIn(searchSql({date("01/03/2024"), date("31/03/2024")}));
    EXPECT_EQ(march.credits + march.debits, 0);
}

TEST_F(CashRulesTest, SearchGridEditsAreCheckedPerColumn)
{
    // An empty `stored` means the edit must be refused.
    struct Case { const char* column; const char* typed; std::optional<const char*> stored; };
    // An edited date is stricter than one read from a row: 31/02 is refused, not moved to the
    // month's end. A dot followed by three digits separates thousands ("1.500" is 1.500,00), but
    // in "12.5" it is the decimal mark. Negative, empty and four-decimal amounts are refused, and
    // so is an edit of the code, while an empty plan is allowed.
    const Case cases[] = {
        {"A1", "5/3/2024", "05/03/2024"}, {"A1", "31/02/2024", std::nullopt}, {"A1", "", std::nullopt},
        {"A2", "crédito", "Crédito"}, {"A2", " DEBITO ", "Débito"}, {"A2", "Saída", std::nullopt},
        {"A5", "1500,5", "1.500,50"}, {"A5", "1.500", "1.500,00"}, {"A5", "12.5", "12,50"},
        {"A5", "-80", std::nullopt}, {"A5", "12,3415", std::nullopt}, {"A5", "dez", std::nullopt}, {"A5", "", std::nullopt},
        {"A6", "qualquer texto", "qualquer texto"}, {"PLANO", "", ""},
        {"codigo", "0000009", std::nullopt},
    };
    for (const Case& c : cases) {
        // Declared anew for each case, so a message found below comes from this call and not from
        // an earlier refusal.
        QString error;
        const auto out = checkedEdit(c.column, QString::fromUtf8(c.typed), &error);
        if (c.stored) {
            // Stops the test before the empty optional would be read on the next line.
            ASSERT_TRUE(out) << c.column << " " << c.typed;
            EXPECT_EQ(*out, QString::fromUtf8(*c.stored));
        } else {
            EXPECT_FALSE(out) << c.column << " " << c.typed;
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST_F(CashRulesTest, AccumulatedBalanceCountsFrom1980UpToTheLastDay)
{
    storeRows({{"0000001", "31/12/1979", kCredit, "1000"}, {"0000002", "01/01/1980", kCredit, "100,00"},
           {"0000003", "10/05/2024", kDebit, "30,5"}, {"0000004", "11/05/2024", kCredit, "999"},
           {"0000005", "10/05/2024", "Outra", "50"}, {"0000006", "", kCredit, "50"}});
    // 100,00 - 30,50 = 69,50. Left out are the credit of 1979, the undated one, "Outra" and the
    // entry of the day after.
    EXPECT_EQ(accumulatedBalance(date("10/05/2024")), platform::Cents(6950));
    EXPECT_EQ(accumulatedBalance(date("11/05/2024")), platform::Cents(6950 + 99900));
    // Even when the last day asked for is that of the 1979 credit, it stays out, as it lies before
    // the starting day.
    EXPECT_EQ(accumulatedBalance(date("31/12/1979")), platform::Cents(0));
}

TEST_F(CashRulesTest, PeriodReportRowsTakeTheKindsEntries)
{
    storeRows({{"0000001", "02/05/2024", kCredit, "100,00", "ALUGUEL", "D1", "Dinheiro", "Recebido"},
           {"0000002", "01/05/2024", kDebit, "30,5", "LUZ", "D2", "Cheque", "Pago"},
           {"0000003", "01/05/2024", "Outra", "5", "aluguel"},
           {"0000004", "01/06/2024", kCredit, "1", "ALUGUEL"},
           {"0000005", "31/04/2024", kCredit, "7"}});
    // The last member is the balance as text; the report copies it to every row and does not work
    // it out from the entries.
    PeriodReport r{ReportKind::Complete, date("01/05/2024"), date("31/05/2024"), "", "1234,5"};
    auto rows = periodReportRows(r);
    // By date, then code. The entry of 31/04 is read as 30/04 and so falls just before the period.
    EXPECT_EQ(column(rows, "CODIGO"), (QStringList{"0000002", "0000003", "0000001"}));
    // The amounts appear as stored ("30,5", not "30,50"), in DE or CR according to the operation.
    // "Outra" leaves both null, and L too.
    EXPECT_EQ(column(rows, "DE"), (QStringList{"30,5", "<NULL>", "<NULL>"}));
    EXPECT_EQ(column(rows, "CR"), (QStringList{"<NULL>", "<NULL>", "100,00"}));
    EXPECT_EQ(column(rows, "L"), (QStringList{"D", "<NULL>", "C"}));
    EXPECT_EQ(column(rows, "SALDO"), (QStringList{"1234,5", "1234,5", "1234,5"}));
    // DI is the first day of the period, not the entry's own date: the third row is dated 02/05.
    EXPECT_EQ(column(rows, "DI"), (QStringList{"01/05/2024", "01/05/2024", "01/05/2024"}));
    EXPECT_EQ(rows[2].text("A6"), "Recebido");
    EXPECT_EQ(rows[2].text("A4"), "Dinheiro");

    r.kind = ReportKind::DebitsOnly;
    EXPECT_EQ(column(periodReportRows(r), "CODIGO"), QStringList{"0000002"});
    r.kind = ReportKind::CreditsOnly;
    EXPECT_EQ(column(periodReportRows(r), "CODIGO"), QStringList{"0000001"});
    // By plan, the operation no longer matters, so "Outra" is included. The plan matches whatever
    // its letter case, and L carries the plan in place of D or C.
    r.kind = ReportKind::ByPlan;
    r.plan = "ALUGUEL";
    rows = periodReportRows(r);
    EXPECT_EQ(column(rows, "CODIGO"), (QStringList{"0000003", "0000001"}));
    EXPECT_EQ(column(rows, "L"), (QStringList{"ALUGUEL", "ALUGUEL"}));
    EXPECT_EQ(templateOf(ReportKind::ByPlan), "PLA.rpt");
    EXPECT_EQ(templateOf(*reportKindOf("SOMENTE DÉBITOS")), "R5.rpt");

    r.first = date("01/06/2024");
    r.last = date("01/05/2024");
    EXPECT_TRUE(periodReportRows(r).empty());

    // A day its month lacks is read as the month's last day, as the balance reads it.
    r = {ReportKind::Complete, date("30/04/2024"), date("30/04/2024"), "", "0"};
    EXPECT_EQ(column(periodReportRows(r), "CODIGO"), QStringList{"0000005"});
}

TEST_F(CashRulesTest, DayPrintRowsCarryTheBalanceNameAndTime)
{
    storeRows({{"0000002", "07/03/2026", kDebit, "50,00", "", "", "", "Luz"},
           {"0000001", "07/03/2026", kCredit, "1.500,00", "", "NF 9", "Dinheiro", "Venda"},
           {"0000003", "08/03/2026", kCredit, "1"}});
    const auto rows = dayPrintRows({date("07/03/2026"), "-1.234,56", "IMOBILIÁRIA", QTime(14, 5, 9)});
    // The rows are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("CODIGO"), "0000001");
    EXPECT_EQ(rows[0].text("A4"), "Forma: Dinheiro");
    // History and document are joined with a space, which remains when the document is empty, as
    // in "Luz " further down. In the same way "Forma: " stays without a type.
    EXPECT_EQ(rows[0].text("A6"), "Venda NF 9");
    EXPECT_EQ(rows[0].text("CR"), "1.500,00");
    EXPECT_TRUE(rows[0].isNull("DE"));
    EXPECT_EQ(rows[0].text("L"), "C");
    EXPECT_EQ(rows[0].text("hora"), "14:05:09");
    // The balance text goes into two columns, limi and SALDO.
    EXPECT_EQ(rows[0].text("limi"), "-1.234,56");
    EXPECT_EQ(rows[0].text("SALDO"), "-1.234,56");
    EXPECT_EQ(rows[0].text("NOME"), "IMOBILIÁRIA");
    EXPECT_EQ(rows[1].text("A4"), "Forma: ");
    EXPECT_EQ(rows[1].text("A6"), "Luz ");
    EXPECT_EQ(rows[1].text("DE"), "50,00");
    // With no entries there are no rows at all, so nothing carries the balance or the name either.
    EXPECT_TRUE(dayPrintRows({date("09/03/2026"), "0,00", "", QTime(1, 0)}).empty());
}

TEST_F(CashRulesTest, ReceiptTexts)
{
    // Pads with zeros to five digits; a longer number is not cut and an empty one stays empty.
    const std::pair<const char*, const char*> numbers[] = {
        {"7", "00007"}, {"00041", "00041"}, {"123456", "123456"}, {"", ""}, {"0", "00000"}};
    for (const auto& [in, out] : numbers) EXPECT_EQ(receiptNumber(in), out) << in;

    // The spacing and punctuation of the frame, including the apostrophe before the bracket, are
    // part of the expected text. An amount below one real leaves out the reais part, and an empty
    // amount leaves the bare frame.
    EXPECT_EQ(amountInWordsFrame("1.234,50"),
              QString::fromUtf8("( Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.' )."));
    EXPECT_EQ(amountInWordsFrame("0,50"), QString::fromUtf8("( Cinquenta centavos.' )."));
    EXPECT_EQ(amountInWordsFrame(""), "( ' ).");

    platform::db::Row c15({"NOME", "COMP", "FONE", "FAX", "END", "BAIRRO", "CIDADE", "UF", "CNPJ"},
                          {QString("IMOB"), std::nullopt, QString("1"), QString("2"), QString("Rua A"),
                           QString("Centro"), QString("Campinas"), std::nullopt, QString("00.000")});
    // The header has seven texts whatever is missing. With UF null, "Campinas" appears nowhere and
    // the sixth text is empty; with COMP null, the name stands alone.
    EXPECT_EQ(agencyHeader(c15), (QStringList{"IMOB", "1", "2", "Rua A  ", "Centro", "", "00.000"}));
    // Without an agency row there are still seven texts, all empty, so a caller can rely on the
    // positions.
    EXPECT_EQ(agencyHeader(std::nullopt), QStringList(7));
    c15.set("COMP", QString("00000-J"));   // the council number is named on paper
    EXPECT_EQ(agencyHeader(c15).first(), "IMOB    CRECI 00000-J");

    // An empty amount becomes "0,00" and an empty name the default agency name; the receipt's
    // number is kept as the entry's document.
    const Entry e = receiptCashEntry("00012", "", "", date("07/03/2026"));
    EXPECT_EQ(e.date, "07/03/2026");
    EXPECT_EQ(e.operation, kCredit);
    EXPECT_EQ(e.document, "00012");
    EXPECT_EQ(e.amount, "0,00");
    EXPECT_EQ(e.name, kDefaultAgencyName);
    EXPECT_EQ(receiptCashEntry("1", "1,00", "Minha Imobiliária").name, QString::fromUtf8("Minha Imobiliária"));
}

TEST_F(CashRulesTest, ReceiptsOfAPeriodComeByDateWithBothBoundsIncluded)
{
    // Receipts 1 and 2 lie on the bounds and 5 and 6 outside them. As text, "01/02/2024" would
    // sort before "02/01/2024", so the order expected below also shows that real dates are
    // compared.
    exec(kReceiptFile, "INSERT INTO RECI (CODIGO, R4) VALUES ('00001', '01/02/2024'), ('00002', '02/01/2024'), "
                       "('00003', '31/01/2024'), ('00004', 'xx'), ('00005', '03/02/2024'), ('00006', '01/01/2024')");
    EXPECT_EQ(column(receiptsBetween(date("02/01/2024"), date("01/02/2024")), "CODIGO"),
              (QStringList{"00002", "00003", "00001"}));
    EXPECT_TRUE(receiptsBetween(date("02/02/2024"), date("01/02/2024")).empty());
}
