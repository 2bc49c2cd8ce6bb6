/*
 * Exercises the cash book's functions directly, without its window: numbering, storing, totals,
 * listing by day, removal and posting inside another file's transaction. Rows enter the book
 * either through store(), which writes codes, dates and amounts raw so that odd data can be set
 * up, or through append(), which picks the code itself. Results are read back through entries(),
 * totals() or plain SQL. The tests rely on each one starting with an empty book, since they expect
 * exact codes and row counts.
 */
#include "FinanceTestUtil.h"
#include "WindowTest.h"

#include "platform/db/ShownRows.h"
#include "finance/cash/CashBook.h"
#include "platform/BrDate.h"
#include "platform/db/Schema.h"
#include "platform/Clock.h"

using namespace finance::cash;
using platform::db::Database;
using platform::db::Value;

namespace {

// Runs during static initialisation, so table T of Partner.Mdb is declared before a test opens
// that file.
const bool declared = [] {
    platform::db::declareTable("Partner.Mdb", "T", {"CODIGO"});
    return true;
}();

using financetest::day;

struct Stored { QString code, date, operation, amount; };

// Goes round append() on purpose: the code is the caller's, and dates, operations or amounts that
// cannot be read are written as they are. The columns not named here stay null.
void store(const std::vector<Stored>& rows)
{
    declare();
    auto db = Database::open(kFile);
    for (const auto& r : rows)
        db.exec("INSERT INTO Cada (codigo, A1, A2, A5) VALUES (?, ?, ?, ?)", {r.code, r.date, r.operation, r.amount});
}

} // namespace

using CashBookTest = WindowTest;

TEST_F(CashBookTest, EmptyBookStartsAtOneWithZeroTotals)
{
    const Totals t = totals();
    EXPECT_EQ(t.dayDebits, platform::Cents(0));
    EXPECT_EQ(t.dayCredits, platform::Cents(0));
    EXPECT_EQ(t.dayBalance, platform::Cents(0));
    EXPECT_EQ(t.general, platform::Cents(0));
    EXPECT_EQ(append(Entry{.date = day(0), .operation = kCredit, .amount = "10,00"}), "0000001");
}

TEST_F(CashBookTest, NumberingFollowsTheHighestCodeAndRestartsAfterDeletingAll)
{
    std::vector<Stored> nine;
    // Pads the number to seven digits with zeros, so 1 becomes "0000001" and 9 becomes "0000009".
    for (int i = 1; i <= 9; ++i) nine.push_back({QString("%1").arg(i, 7, 10, QChar('0')), day(0), kCredit, "1"});
    store(nine);
    EXPECT_EQ(append(Entry{.date = day(0), .operation = kDebit}), "0000010");

    // Nine stored entries and the one just appended make the ten reported as removed.
    EXPECT_EQ(removeAll(), 10);
    EXPECT_EQ(append(Entry{.date = day(0), .operation = kDebit}), "0000001");

    // The largest seven-digit code is followed by an eight-digit one, still listed last.
    store({{"9999999", day(0), kCredit, "1"}});
    // Codes must be compared as numbers here. As text "9999999" sorts after "10000000", so a
    // textual maximum would give out 10000000 a second time and the listing would end with the
    // wrong entry.
    EXPECT_EQ(append(Entry{.date = day(0), .operation = kDebit}), "10000000");
    const Entries all = entries();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.back().code, "10000000");
}

TEST_F(CashBookTest, AppendStoresEveryColumnAsGivenAndKeepsAnUnsetNameNull)
{
    const QString withName = append(Entry{.date = "07/03/2026", .operation = kCredit, .document = "00012",
                                          .type = "", .amount = "1.234,50", .history = "Entrada de Recibo",
                                          .plan = "Receita Recibo", .name = QString("Imobiliária")});
    const QString without = append(Entry{.date = "07/03/2026", .operation = kDebit, .document = "1/12",
                                         .type = "Locação", .amount = "1500,5", .history = "Repasse x",
                                         .plan = "LOCAÇÃO"});
    const auto rows = select(kFile, "SELECT * FROM Cada ORDER BY codigo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("codigo"), withName);
    EXPECT_EQ(rows[0].text("A3"), "00012");
    EXPECT_EQ(rows[0].text("A5"), "1.234,50");
    EXPECT_EQ(rows[0].text("PLANO"), "Receita Recibo");
    EXPECT_EQ(rows[0].value("NOME"), Value(QString("Imobiliária")));
    EXPECT_EQ(rows[1].text("codigo"), without);
    EXPECT_EQ(rows[1].text("A4"), "Locação");
    // The amount keeps the spelling it was given: "1500,5" is not rewritten as "1.500,50".
    EXPECT_EQ(rows[1].text("A5"), "1500,5");
    EXPECT_TRUE(rows[1].isNull("NOME"));

    auto db = Database::open(kFile);
    ASSERT_TRUE(findByName(db, "Imobiliária"));
    EXPECT_EQ(findByName(db, "Imobiliária")->code, withName);
    // An empty name finds nothing, even though the book holds an entry without a name.
    EXPECT_FALSE(findByName(db, ""));
}

// The four totals over a book of mixed, odd and unreadable rows.
TEST_F(CashBookTest, TotalsCountOnlyReadableDebitsAndCreditsAndTodayForTheDay)
{
    store({
        {"0000001", day(0), kCredit, "1.500,00"},
        {"0000002", day(0), kDebit, "200,5"},
        {"0000003", day(-1), kCredit, "1000"},        // yesterday: general balance only
        {"0000004", day(3), kDebit, "50,00"},         // in the future: general balance only
        {"0000005", day(0), "débito", "999,00"},      // not exactly "Débito": no total
        {"0000006", day(0), "Credito", "999,00"},     // without its accent: no total
        {"0000007", "", kCredit, "70,00"},            // no date: no day, but the general balance
        {"0000008", "31/02/2026", kDebit, "5,00"},    // no such day: no day
        {"0000009", day(0), kCredit, "abc"},          // not an amount: adds nothing
        {"0000010", day(0), kCredit, ""},
        {"0000011", "xx", "", ""},
        {"0000012", day(0), kDebit, "-80,00"},        // a closing that posted a negative balance
    });
    // Only 0000001 counts as a credit of the day. The day's debits are 200,50 less the 80,00 of
    // the negative closing, 120,50, which leaves a day balance of 1.379,50.
    const Totals t = totals();
    EXPECT_EQ(t.dayCredits, platform::Cents(150000));
    EXPECT_EQ(t.dayDebits, platform::Cents(20050 - 8000));
    EXPECT_EQ(t.dayBalance, platform::Cents(150000 - 12050));
    // The general balance takes in other days, the future, and missing or impossible dates:
    // credits of 2.570,00 less debits of 175,50 give 2.394,50.
    EXPECT_EQ(t.general, platform::Cents((150000 + 100000 + 7000) - (20050 + 5000 + 500 - 8000)));

    // Yesterday is "today" for a refresh made then.
    const Totals y = totals(platform::today().addDays(-1));
    EXPECT_EQ(y.dayCredits, platform::Cents(100000));
    EXPECT_EQ(y.dayDebits, platform::Cents(0));
    // The day passed in moves only the day's figures; the general balance does not depend on it.
    EXPECT_EQ(y.general, t.general);
}

TEST_F(CashBookTest, LargeSumsStayExactToTheCent)
{
    store({{"0000001", day(0), kDebit, "1.000.000,00"},
                 {"0000002", day(0), kDebit, "234.567,89"},
                 {"0000003", day(0), kCredit, "0,01"}});
    // The single cent of credit shows any rounding loss: 0,01 less 1.234.567,89 must give exactly
    // -1.234.567,88.
    const Totals t = totals();
    EXPECT_EQ(platform::formatMoney(t.dayDebits), "1.234.567,89");
    EXPECT_EQ(platform::formatMoney(t.dayBalance), "-1.234.567,88");
}

TEST_F(CashBookTest, SumsOfListedEntriesFollowTheSameRules)
{
    // "CRÉDITO" in capitals is not the credit operation, and "x" and the empty amount add nothing,
    // so the balance is 1.500,00 - 200,50 = 1.299,50.
    Sums s;
    for (const auto& [op, amount] : std::vector<std::pair<QString, QString>>{
             {kCredit, "1.500,00"}, {kDebit, "200,5"}, {"CRÉDITO", "7"}, {kCredit, "x"}, {kDebit, ""}})
        s.add(Entry{.operation = op, .amount = amount});
    EXPECT_EQ(s.credits, platform::Cents(150000));
    EXPECT_EQ(s.debits, platform::Cents(20050));
    EXPECT_EQ(s.balance(), platform::Cents(129950));
}

TEST_F(CashBookTest, EntriesOfADayComeInCodeOrder)
{
    store({{"0000003", day(0), kCredit, "1"}, {"0000001", day(0), kDebit, "1"},
                 {"0000002", day(-1), kDebit, "1"}, {"0000004", "bad", kDebit, "1"}});
    QStringList codes;
    for (const Entry& e : entriesOn(platform::today())) codes << e.code;
    EXPECT_EQ(codes, (QStringList{"0000001", "0000003"}));
    // The entry with the unreadable date belongs to no day, yet the full listing still has it.
    EXPECT_EQ(entries().size(), 4u);
}

TEST_F(CashBookTest, RemoveDeletesOnlyTheGivenCodeWhileItIsAsShown)
{
    const QString a = append(Entry{.date = day(0), .operation = kCredit, .amount = "1500"});
    const QString b = append(Entry{.date = day(0), .operation = kCredit, .amount = "2"});
    // Stands for the row as the user saw it, with just the operation and the amount. The date is
    // left out and the removal below still succeeds, so columns missing from the row are not
    // compared.
    const auto shown = [](const QString& amount) {
        platform::db::Row r;
        r.set("A2", kCredit);
        r.set("A5", amount);
        return r;
    };
    // Gives the refusal's message, or an empty string when the removal went through. Another kind
    // of exception is not caught and fails the test.
    const auto refusal = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const platform::db::NotAsShown& e) {
            return e.text();
        }
        return QString();
    };
    EXPECT_EQ(refusal([&] { removeEntry(a, shown("1.499,00")); }),
              QString::fromUtf8("O lançamento %1 foi alterado por outro usuário; nada foi apagado.").arg(a));
    // These calls depend on their order: the refused one must leave the entry in place, this one
    // deletes it, and the next finds it gone.
    EXPECT_EQ(refusal([&] { removeEntry(a, shown("1.500,00")); }), "");   // as a grid shows "1500"
    EXPECT_EQ(refusal([&] { removeEntry(a, shown("1.500,00")); }),
              QString::fromUtf8("O lançamento %1 não existe mais; nada foi apagado.").arg(a));
    // The amount matches entry b, but without a code nothing may be deleted; b must survive.
    EXPECT_NE(refusal([&] { removeEntry("", shown("2")); }), "");
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries().front().code, b);
}

// A writer of another file posts its cash entry in its own transaction: both or neither.
TEST_F(CashBookTest, AppendInsideACallersTransactionCommitsOrRollsBackWithIt)
{
    {
        // The block sets the lifetimes: tx is destroyed before db, and being uncommitted it rolls
        // back the rows of both files before they are counted.
        auto db = Database::open("Partner.Mdb");
        const QString schema = attach(db);
        auto tx = db.transaction();
        db.exec("INSERT INTO T (CODIGO) VALUES ('A')");
        EXPECT_EQ(append(db, Entry{.date = day(0), .operation = kCredit, .amount = "5"}, schema), "0000001");
        // no commit: a failure after the cash entry was written
    }
    EXPECT_EQ(rows("Partner.Mdb", "T"), 0);
    EXPECT_EQ(rows(kFile, "Cada"), 0);

    {
        auto db = Database::open("Partner.Mdb");
        const QString schema = attach(db);
        auto tx = db.transaction();
        db.exec("INSERT INTO T (CODIGO) VALUES ('B')");
        // The rolled back entry used up no number, so the code is 0000001 again. The next append
        // sees this still uncommitted row through the same connection and takes 0000002.
        EXPECT_EQ(append(db, Entry{.date = day(0), .operation = kCredit, .amount = "5"}, schema), "0000001");
        EXPECT_EQ(append(db, Entry{.date = day(0), .operation = kDebit, .amount = "2"}, schema), "0000002");
        tx.commit();
    }
    EXPECT_EQ(rows("Partner.Mdb", "T"), 1);
    EXPECT_EQ(rows(kFile, "Cada"), 2);
    // 5,00 in and 2,00 out leave 3,00, or 300 cents.
    EXPECT_EQ(totals().dayBalance, platform::Cents(300));
}

TEST_F(CashBookTest, AFileLockedByAnotherCopyFailsTheAppend)
{
    // Another copy holds the write lock: the append fails instead of writing a second code.
    declare();
    auto other = Database::open(kFile);
    // Held until the test ends, so the append below meets the lock for its whole wait.
    auto held = other.transaction();
    // The timeout is shared by all connections, so it is shortened for this one append and put
    // back; otherwise later tests would run with the short wait.
    const int before = Database::busyTimeout();
    Database::setBusyTimeout(50);
    EXPECT_THROW(append(Entry{.date = day(0), .operation = kCredit}), platform::db::DbError);
    Database::setBusyTimeout(before);
}
