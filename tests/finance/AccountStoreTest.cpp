// The account file's numbering, searches and list files, on a fixture ledger.
#include "FinanceTestUtil.h"
#include "WindowTest.h"

#include "finance/accounts/AccountStore.h"
#include "platform/db/Schema.h"

using namespace finance::accounts;
using platform::db::Database;
using platform::db::Rows;

namespace {

using financetest::u;

// Checks how accounts are numbered, searched, listed and posted to the cash book, using real
// database files. The account fixture fills a small ledger before each of its tests, which then
// open the file again and compare the codes found, in order, with those expected. Tests built on
// the plain window fixture add their own rows instead. The expected lists rest on the ledger's
// exact dates, names and amounts, so changing one of its rows can alter several tests.
struct Account { const char* code; const char* d1; const char* d3; const char* d4; const char* d5;
                 const char* d6; const char* d7; const char* d9; const char* d10; const char* bx; };

// The values are bound by position, so the struct's fields, the column list and the ledger rows
// must keep one order. Columns not named here, such as PARCELA, are left unset, which the test of
// unlinked receivables relies on.
void store(Database& db, const Account& a)
{
    db.exec("INSERT INTO CADA (CODIGO, D1, D3, D4, D5, D6, D7, D9, D10, BX) VALUES (?,?,?,?,?,?,?,?,?,?)",
            {u(a.code), u(a.d1), u(a.d3), u(a.d4), u(a.d5), u(a.d6), u(a.d7), u(a.d9), u(a.d10), u(a.bx)});
}

// Keeps the order of the rows, so a comparison checks the sorting as well as the selection.
QStringList codes(const Rows& rows)
{
    QStringList out;
    for (const auto& r : rows) out << r.text("CODIGO");
    return out;
}

class AccountStoreTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before this fixture opens a file.
        WindowTest::SetUp();
        auto db = Database::open(kAccountsFile);
        // The rows hold the awkward cases on purpose: a day its month lacks, a missing date,
        // one-digit months, names differing only in case, and accented initials. Rows ending in F
        // are expected in none of the open-account searches.
        const Account ledger[] = {
            {"000001", "Pagar", "10/12/2025", "B-7", "100,00", "Luz", "BOLETO", "Companhia", "", "A"},
            {"000002", "Pagar", "05/01/2026", "a-1", "20,00", "Água", "PIX", "Saneamento", "", "A"},
            {"000003", "Pagar", "15/12/2025", "C-2", "1.000,00", "Aluguel", "CHEQUE", "Érico", "", "A"},
            {"000004", "Pagar", "12/12/2025", "D", "5", "Pago", "PIX", "Outro", "", "F"},           // settled
            {"000005", "Receber", "11/12/2025", "1/12", "700", "Locação", "BOLETO", "Ana", "0007", "A"},
            {"000006", "Pagar", "31/11/2025", "E", "20,00", "Telefone", "BOLETO", "Brisa", "", "A"}, // 30/11
            {"000007", "Pagar", "", "F", "1", "Sem data", "PIX", "Zé", "", "A"},
            {"000008", "Receber", "10/1/2026", "2/12", "700", "Locação", "BOLETO", "ana", "0007", "A"},
            {"000009", "Receber", "10/2/2026", "3/12", "700", "Locação", "BOLETO", "Ana", "0007", "F"},
        };
        for (const auto& a : ledger) store(db, a);
    }
};

} // namespace

TEST_F(WindowTest, AccountCodesStartAtOneAndAreSixDigits)
{
    auto db = Database::open(kAccountsFile);
    EXPECT_EQ(nextAccountCode(db), "000001");
    // An empty file has no last account, and numbering then starts at one.
    EXPECT_FALSE(lastAccount(db));
    db.exec("INSERT INTO CADA (CODIGO) VALUES ('000009')");
    // The next code is the last one plus one, padded again to six digits: 000009 leads to 000010.
    EXPECT_EQ(nextAccountCode(db), "000010");
    EXPECT_EQ(lastAccount(db)->text("CODIGO"), "000009");
    EXPECT_EQ(findAccount(db, "000009")->text("CODIGO"), "000009");
    // The lookup compares the whole code, so a short typed code has to be padded before it is
    // searched.
    EXPECT_FALSE(findAccount(db, "9"));
}

TEST_F(AccountStoreTest, PeriodSearchListsOpenAccountsOfOneSideInEachOrder)
{
    auto db = Database::open(kAccountsFile);
    // Both ends are put to the test: 000006, stored as 31/11, is read as 30/11 and falls on the
    // first day, while 000002 is due on the last.
    const QDate from(2025, 11, 30), to(2026, 1, 5);   // both ends included
    struct Case { Order order; QStringList expected; };
    const Case cases[] = {
        {Order::DueDate, {"000006", "000001", "000003", "000002"}},   // by date, not by the text
        {Order::Document, {"000002", "000001", "000003", "000006"}},  // a-1, B-7, C-2, E
        {Order::Amount, {"000002", "000006", "000001", "000003"}},    // 20 before 100, ties by code
        {Order::Type, {"000001", "000006", "000003", "000002"}},
        {Order::Client, {"000006", "000001", "000003", "000002"}},    // Brisa, Companhia, Érico, Saneamento
        {Order::History, {"000002", "000003", "000001", "000006"}},   // Água, Aluguel, Luz, Telefone
    };
    // All the orders must return the same four accounts. 000004 is settled and 000007 has no due
    // date, so neither appears.
    for (const auto& c : cases)
        EXPECT_EQ(codes(openAccountsDue(db, "Pagar", from, to, c.order)), c.expected) << int(c.order);

    EXPECT_EQ(codes(openAccountsDue(db, "Receber", from, to)), (QStringList{"000005"}));
    // Null dates lift the period, which brings in 000008, due on 10/01/2026; 000009 stays out
    // because it is settled.
    EXPECT_EQ(codes(openAccountsDue(db, "Receber", QDate(), QDate())), (QStringList{"000005", "000008"}));
    EXPECT_TRUE(openAccountsDue(db, "Pagar", QDate(2027, 1, 1), QDate(2027, 2, 1)).empty());
    EXPECT_TRUE(openAccountsDue(db, "pagar", from, to).empty());   // the side is exact

    const Rows listed = openAccountsDue(db, "Pagar", from, to);
    // 20 + 20 + 100 + 1000 = 1.140,00.
    EXPECT_EQ(platform::formatMoney(sumOfValues(listed).sum), "1.140,00");
}

TEST_F(AccountStoreTest, ReferenceAndClientSearchesIgnoreCaseSideAndPeriod)
{
    auto db = Database::open(kAccountsFile);
    // 000009 has the same reference but is settled, so it is not listed.
    EXPECT_EQ(codes(openAccountsByReference(db, "0007")), (QStringList{"000005", "000008"}));
    EXPECT_EQ(codes(openAccountsByClient(db, "ANA")), (QStringList{"000005", "000008"}));
    EXPECT_EQ(codes(openAccountsByClient(db, u("érico"))), (QStringList{"000003"}));
    EXPECT_EQ(codes(openAccountsByClient(db, "ERICO")), (QStringList{"000003"}));   // typed without its accent
    // Quotes in the search text are part of the name looked for, so no client matches.
    EXPECT_TRUE(openAccountsByClient(db, "' OR 1=1 --").empty());
}

// What a rent settlement that finds no receivable linked to an installment names: the receivables
// of its property and installment that no installment holds, settled ones marked.
TEST_F(AccountStoreTest, ASettlementWithoutItsReceivableNamesTheUnlinkedOnesOfItsPropertyAndInstallment)
{
    auto db = Database::open(kAccountsFile);
    // Each added row tries one condition. 000010 matches but is settled, so it is named with its
    // mark; 000011 gets linked to an installment below; 000012 is a payable.
    store(db, {"000010", "Receber", "10/1/2026", "2/12", "700", "Locação", "BOLETO", "Ana", "0007", "F"});
    store(db, {"000011", "Receber", "10/1/2025", "2/12", "700", "Locação", "BOLETO", "Ana", "0007", "A"});
    store(db, {"000012", "Pagar", "10/1/2026", "2/12", "90", "IPTU", "BOLETO", "Prefeitura", "0007", "A"});
    db.exec("UPDATE CADA SET PARCELA = '000050' WHERE CODIGO = '000011'");   // another installment's
    EXPECT_EQ(unlinkedReceivables(db, "0007", "2/12"), (QStringList{"000008", "000010 (baixada)"}));
    EXPECT_EQ(unlinkedReceivables(db, "0007", "4/12"), QStringList{});
    // Installment 1/12 exists, but under property 0007, so both property and installment have to
    // match.
    EXPECT_EQ(unlinkedReceivables(db, "0008", "1/12"), QStringList{});
}

TEST_F(AccountStoreTest, TheDayListHoldsOpenAccountsOfOneSideDueThatDayByCode)
{
    auto db = Database::open(kAccountsFile);
    // Falls due on the same day as 000001, so the list has two rows whose order can be checked.
    store(db, {"000010", "Pagar", "10/12/2025", "G", "0,50", "Luz", "PIX", "X", "", "A"});
    const Rows day = openAccountsDueOn(db, "Pagar", QDate(2025, 12, 10));
    EXPECT_EQ(codes(day), (QStringList{"000001", "000010"}));
    // 000004 is the one account due that day.
    EXPECT_TRUE(openAccountsDueOn(db, "Pagar", QDate(2025, 12, 12)).empty());   // settled
}

TEST_F(WindowTest, ListFilesKeepOneEntryPerTextAndGiveItsGroup)
{
    const QString file = "Cc7.Mdb";
    // Empties the list so that the entries expected below are just the ones inserted here.
    exec(file, "DELETE FROM A1");
    exec(file, "INSERT INTO A1 (A1) VALUES ('Zeta'), (NULL), (?), ('beta'), ('beta')", {u("Ágio")});
    // The row without a value reads as an empty entry and sorts first. The order ignores case and
    // accents, placing Ágio before beta, and a duplicate already stored is still listed twice.
    EXPECT_EQ(readList(file), (QStringList{"", u("Ágio"), "beta", "beta", "Zeta"}));

    // An entry differing only in case counts as present and is not added; the result tells whether
    // a row was written.
    EXPECT_FALSE(includeInList(file, "ZETA"));
    EXPECT_FALSE(includeInList(file, ""));   // the row without a value counts as the empty entry
    EXPECT_TRUE(includeInList(file, "D'Ávila"));
    EXPECT_FALSE(includeInList(file, u("d'ávila")));
    // Five rows were inserted above and one was accepted since; the refused entries added nothing.
    EXPECT_EQ(rows(file, "A1"), 6);

    // Removal ignores case as well, but takes out a single row, so the other beta remains.
    EXPECT_TRUE(removeFromList(file, "BETA"));   // one of the two
    EXPECT_EQ(readList(file), (QStringList{"", u("Ágio"), "beta", "D'Ávila", "Zeta"}));
    EXPECT_TRUE(removeFromList(file, "D'Ávila"));
    // Removing an entry that is not there reports false.
    EXPECT_FALSE(removeFromList(file, "Gama"));

    // The groups ship filled; an entry without a group has none.
    EXPECT_EQ(groupOf(u("Locação")), "RECEITAS");
    EXPECT_EQ(groupOf(u("locação")), "RECEITAS");
    EXPECT_EQ(groupOf("O'Neil"), "");
    EXPECT_FALSE(readList("C7.Mdb").isEmpty());
    EXPECT_FALSE(readList("C8.Mdb").isEmpty());
}

TEST_F(WindowTest, TenantsAreTheRentalRegistersNonEmptyNames)
{
    // The column has to be declared before the insert below can name it.
    platform::db::declareTable("IMO2.Mdb", "IMO", {"CODIGO", "L1"});   // the tenant's column
    exec("IMO2.Mdb", "INSERT INTO IMO (CODIGO, L1) VALUES ('0001', 'Paulo'), ('0002', ''), ('0003', NULL), "
                     "('0004', ?), ('0005', 'Paulo')", {u("Álvaro")});
    // Blank and NULL names are left out, while a name held by two rentals appears twice. The
    // accented initial sorts with A.
    EXPECT_EQ(tenantNames(), (QStringList{u("Álvaro"), "Paulo", "Paulo"}));
}

TEST_F(AccountStoreTest, TheCashEntryOfASettlementIsPostedOnceAndOnlyWhileTheAccountIsSettled)
{
    const auto loaded = findAccount(QStringLiteral("000001"));
    ASSERT_TRUE(loaded);
    // Edits a copy, because the settlement is handed both the new fields and the row as it was
    // loaded.
    platform::db::Row fields = *loaded;
    fields.set("VP", QStringLiteral("100,00"));
    fields.set("PG", QStringLiteral("10/12/2025"));
    settleAccount({QStringLiteral("000001"), fields, false, *loaded}, QDate(2025, 12, 10));

    // Another copy reverses the settlement before this one answers the cash question.
    Database::open(kAccountsFile).exec("UPDATE CADA SET BX = 'A' WHERE CODIGO = '000001'");
    EXPECT_THROW(postSettlementToCash(QStringLiteral("000001"), fields, QDate(2025, 12, 10)), platform::db::Refused);
    // The refusal must leave no entry in the cash book.
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 0);

    // Settled again: posted once, the second time refused.
    Database::open(kAccountsFile).exec("UPDATE CADA SET BX = 'F' WHERE CODIGO = '000001'");
    // The first cash entry gets a seven-digit code, one digit longer than an account's.
    EXPECT_EQ(postSettlementToCash(QStringLiteral("000001"), fields, QDate(2025, 12, 10)), "0000001");
    EXPECT_THROW(postSettlementToCash(QStringLiteral("000001"), fields, QDate(2025, 12, 10)), platform::db::Refused);
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 1);
    // The account row now holds the code of its cash entry, which ties the two files together.
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "CODIGO = '000001' AND CX = '0000001'"), 1);
}
