// The installment store's numbering and the lists read from it: the lease lists, the
// settlement window's searches and totals, the properties offered and the lease listing.
#include "LeaseFixture.h"

#include "leases/Installments.h"
#include "leases/LeaseRules.h"
#include "platform/BrDate.h"
#include "platform/Clock.h"

using namespace leases;
using platform::db::Database;
using platform::db::Row;

using LeaseListsTest = LeaseFixture;

// Asking for the next number and using it are separate steps: nextConta only looks, so asking
// again gives the same answer until a row takes the number. That is why 000042 is both the answer
// here and the first number drawn below.
TEST_F(LeaseListsTest, RowNumbersAreSixDigitsDrawnAboveEveryNumberIssued)
{
    EXPECT_EQ(nextConta(), "000001");
    // The explicit conta takes the place of the fixture's own numbering, which would give 000101.
    // The row is inserted directly, not through appendInstallment, so numbering has to take
    // account of stored rows it did not issue.
    addInstallment({{"conta", "000041"}, {"A1", "0001"}});
    EXPECT_EQ(nextConta(), "000042");
    {
        // All twelve numbers are drawn inside one transaction, so each draw must see the ones
        // before it while they are still uncommitted. The block ends before the delete and the
        // next question, which closes this connection first.
        auto db = leases::open();
        auto tx = db.transaction();
        QStringList used;
        for (int i = 0; i < 12; ++i) used << appendInstallment(db, Row({"A1"}, {QString("0002")}));
        tx.commit();
        EXPECT_EQ(used.first(), "000042");
        EXPECT_EQ(used.last(), "000053");
    }
    // A number once given out is not given again, even after its row is gone.
    exec(kFile, "DELETE FROM ficha WHERE A1 = '0002'");
    // Row 000041 is the highest one left, so a number worked out from the remaining rows alone
    // would be 000042 again. 000054 follows the last number issued, 000053.
    EXPECT_EQ(nextConta(), "000054");
}

TEST_F(LeaseListsTest, LeaseListsGroupTheRowsOfEachLeaseByState)
{
    // 0001: renewed (two end dates), its first installments with IPTU; 0002 closed; 0003 open.
    addInstallment({{"A1", "0001"}, {"A6", "Ana"}, {"A3", "01/01/2025"}, {"v1", "1100"}, {"TP", "LOCA"}});
    addInstallment({{"A1", "0001"}, {"A6", "Ana"}, {"A3", "01/01/2025"}, {"v1", "1000"}, {"TP", "LOCA"}});
    addInstallment({{"A1", "0001"}, {"A6", "Ana"}, {"A3", "01/01/2026"}, {"v1", "1000"}, {"TP", "LOCA"}});
    addInstallment({{"A1", "0002"}, {"A6", "Bia"}, {"A3", "01/01/2025"}, {"TP", "ENCERRADO"}});
    addInstallment({{"A1", "0003"}, {"A6", "Caio"}, {"A3", "01/06/2025"}, {"TP", "LOCA"}});

    // Joins code and end date, so one string shows both which lease is listed and which of its
    // terms was chosen.
    const auto codes = [](const platform::db::Rows& rows) {
        QStringList out;
        for (const Row& r : rows) out << r.text("A1") + " " + r.text("A3");
        return out;
    };
    // The fault: a renewed lease was listed once per term. Each lease once, with its current term.
    EXPECT_EQ(codes(leaseList(LeaseState::Open)), (QStringList{"0001 01/01/2026", "0003 01/06/2025"}));
    EXPECT_EQ(codes(leaseList(LeaseState::Closed)), (QStringList{"0002 01/01/2025"}));
    EXPECT_EQ(codes(leaseList(LeaseState::Any)), (QStringList{"0001 01/01/2026", "0002 01/01/2025", "0003 01/06/2025"}));
    // Five rows and three leases are stored, so this count is not the length of the Any list
    // above, where 0001 stands once.
    EXPECT_EQ(leaseCount(), 4);
}

TEST_F(LeaseListsTest, TheSettlementBoxesListEveryCodeAndEachTenantOnceInPortugueseOrder)
{
    // The codes go in out of order, so the lists below cannot pass by returning rows as stored. Zé
    // is entered under 0010 and 0003 to give a repeated name.
    addProperty("0010", {{"L1", "Zé"}});
    addProperty("9", {{"L1", "Álvaro"}});
    addProperty("10", {{"L1", "maria"}});
    addProperty("0001", {{"L1", "MARIA"}});
    addProperty("0002", {{"L1", ""}});
    addProperty("0004", {});
    addProperty("0005", {{"L1", "Alvaro"}});
    addProperty("0003", {{"L1", "Zé"}});
    addProperty("0006", {{"L1", "Ana Paula"}});
    // Codes by width, then by text.
    EXPECT_EQ(rentalCodes(), (QStringList{"9", "10", "0001", "0002", "0003", "0004", "0005", "0006", "0010"}));
    // Each name once, none empty; accents count, letter case does not: names alike but for it
    // stand as the lowest code (by width first) has them.
    EXPECT_EQ(rentalTenants(), (QStringList{"Alvaro", "Álvaro", "Ana Paula", "maria", "MARIA", "Zé"}));
}

// Only LOCADO keeps a property out. One marked VENDIDO is still offered, and so are those whose
// Q37 is empty or was not given.
TEST_F(LeaseListsTest, PropertiesOfferedForAnOpeningAreThoseNotLeased)
{
    addProperty("0003", {{"Q37", "LIVRE"}});
    addProperty("0001", {{"Q37", "LOCADO"}});
    addProperty("0002", {{"Q37", "VENDIDO"}});
    addProperty("0004", {});
    addProperty("0005", {{"Q37", ""}});
    EXPECT_EQ(offeredProperties(), (QStringList{"0002", "0003", "0004", "0005"}));
}

TEST_F(LeaseListsTest, SettlementSearches)
{
    // Today is read once and every relative due date and search range is built from it, so rows
    // and ranges stay in step even if midnight passes during the run.
    const QDate today = platform::today();
    const auto day = [&](int offset) { return platform::formatBrDate(today.addDays(offset)); };
    addInstallment({{"conta", "000001"}, {"A1", "0001"}, {"A6", "D'Ávila"}, {"VC", day(1)}, {"v1", "100"}, {"v12", "10"}});
    addInstallment({{"conta", "000002"}, {"A1", "0001"}, {"A6", "D'Ávila"}, {"VC", day(0)}, {"v1", "200"}, {"v12", "20"},
                    {"DP", day(0)}, {"VP", "200"}});
    addInstallment({{"conta", "000003"}, {"A1", "0002"}, {"A6", "Bia"}, {"VC", day(-1)}, {"v1", "300,50"}, {"v12", "30"}});
    addInstallment({{"conta", "000004"}, {"A1", "0002"}, {"A6", "Bia"}, {"VC", day(0)}, {"v1", "400"},
                    {"TP", "ENCERRADO"}});
    // A legacy due date the month lacks is read as the month's last day.
    addInstallment({{"conta", "000005"}, {"A1", "0003"}, {"A6", "Caio"}, {"VC", "31/2/2021"}, {"v1", "1"}});
    // A null DP is passed on purpose: the key is present, so the fixture does not fill in its
    // empty string. Null and empty must both count as unpaid.
    addInstallment({{"conta", "000006"}, {"A1", "0003"}, {"A6", "Caio"}, {"VC", "1/3/2021"}, {"v1", "1"}, {"DP", QString()}});

    const auto contas = [](const platform::db::Rows& rows) {
        QStringList out;
        for (const Row& r : rows) out << r.text("conta");
        return out;
    };
    // By due date, not by the due date's text.
    EXPECT_EQ(contas(openInstallments()), (QStringList{"000005", "000006", "000003", "000001"}));
    EXPECT_EQ(unpaidList().contas, (QStringList{"000005", "000006", "000003", "000001"}));
    // Both ends of the range count. Rows 000002 and 000004 are also due today, but the first is
    // paid and the second closed, so only yesterday's 000003 is left.
    EXPECT_EQ(contas(installmentsDueBetween(today.addDays(-1), today, false)), QStringList{"000003"});
    EXPECT_EQ(contas(installmentsDueBetween(today, today, false)), QStringList{});
    // The last argument picks paid rows instead of unpaid ones: 000001, due tomorrow, lies in the
    // range but is left out.
    EXPECT_EQ(contas(installmentsDueBetween(today, today.addDays(1), true)), QStringList{"000002"});
    EXPECT_EQ(contas(installmentsDueBetween(QDate(2021, 2, 28), QDate(2021, 2, 28), false)), QStringList{"000005"});
    EXPECT_EQ(contas(openInstallmentsOfProperty("0001")), QStringList{"000001"});
    // By tenant: paid ones too, letter case aside, an apostrophe in the name.
    EXPECT_EQ(contas(installmentsOfTenant("d'ávila")), (QStringList{"000001", "000002"}));

    // The open rows give 100 + 300,50 + 1 + 1 = 402,50, held as 40250 cents. The paid 200 and the
    // closed 400 are not in it.
    EXPECT_EQ(unpaidList().totals.gross.sum, platform::Cents(40250));
    const auto totals = settlementTotals(openInstallments());
    EXPECT_EQ(totals.gross.sum, platform::Cents(40250));
    // 10 + 30 = 40,00; the two rows of 0003 have no v12 and add nothing.
    EXPECT_EQ(totals.admin.sum, platform::Cents(4000));
    EXPECT_EQ(shownTotal(totals.gross.sum, true), "402,50");
    EXPECT_EQ(shownTotal(platform::Cents(), false), "0");

    const QStringList cells = settlementCells(openInstallmentsOfProperty("0002").front());
    // An assertion that stops the test, because the lines after it index into the cells.
    ASSERT_EQ(cells.size(), 17);
    EXPECT_EQ(cells[col::Conta], "000003");
    EXPECT_EQ(cells[col::Gross], "300,50");
    EXPECT_EQ(cells[col::Code], "0002");
    EXPECT_TRUE(cells[6].isEmpty() && cells[7].isEmpty());
}

TEST_F(LeaseListsTest, ListingOrdersAndTotals)
{
    addProperty("0001", {{"Q8", "Rua A, 1"}});
    addProperty("0002", {{"Q8", "Rua B, 2"}});
    // 0001 renewed with a later end date: listed once, with that term's first row.
    addInstallment({{"A1", "0001"}, {"A6", "Zeca"}, {"A13", "CASA"}, {"A11", "Olga"}, {"A3", "01/01/2025"},
                    {"v1", "1100"}, {"v3", "1000"}, {"v10", "900"}, {"v12", "100"}});
    addInstallment({{"A1", "0001"}, {"A6", "Zeca"}, {"A13", "CASA"}, {"A11", "Olga"}, {"A3", "01/01/2025"},
                    {"v1", "1000"}, {"v3", "1000"}, {"v10", "900"}, {"v12", "100"}});
    addInstallment({{"A1", "0001"}, {"A6", "Zeca"}, {"A13", "CASA"}, {"A11", "Olga"}, {"A3", "01/01/2026"},
                    {"v1", "1200"}, {"v3", "1200"}, {"v10", "1000"}, {"v12", "200"}});
    addInstallment({{"A1", "0002"}, {"A6", "Álvaro"}, {"A13", "SALA"}, {"A11", "Bruno"}, {"v1", "500"}, {"v3", "450,50"},
                    {"v10", "400"}, {"v12", "50,50"}});
    // No property is added for 0009, so it is listed only if leases without a match in the
    // register are kept.
    addInstallment({{"A1", "0009"}, {"A6", "Beto"}, {"A13", "APTO"}, {"A11", "Ciro"}, {"v1", "700"}, {"v3", "700"},
                    {"v10", "600"}, {"v12", "100"}});
    addInstallment({{"A1", "0010"}, {"A6", "Fechado"}, {"v3", "999"}, {"TP", "ENCERRADO"}});

    const auto firstColumn = [](const Listing& l, int c) {
        QStringList out;
        for (const QStringList& r : l.rows) out << r[c];
        return out;
    };
    const Listing byCode = leaseListing(ListingOrder::Code);
    EXPECT_EQ(firstColumn(byCode, 0), (QStringList{"0001", "0002", "0009"}));
    EXPECT_EQ(byCode.rows[0], (QStringList{"0001", "Zeca", "CASA", "", "01/01/2026", "1.200,00", "200,00", "Olga", "",
                                           "1.000,00", "1.200,00", "", "Rua A, 1"}));
    EXPECT_EQ(byCode.rows[2].last(), "");   // no such property in the rental register
    EXPECT_EQ(byCode.count(), 3);
    // 1.200 + 450,50 + 700 = 2.350,50, taken from v3. Only the current term of 0001 counts, and
    // the closed lease's 999 stays out.
    EXPECT_EQ(byCode.net.sum, platform::Cents(235050));
    EXPECT_EQ(byCode.transfers.sum, platform::Cents(200000));
    EXPECT_EQ(byCode.admin.sum, platform::Cents(35050));

    // Álvaro comes first because the accented letter sorts with A; by plain character value it
    // would follow Zeca.
    EXPECT_EQ(firstColumn(leaseListing(ListingOrder::Tenant), 1), (QStringList{"Álvaro", "Beto", "Zeca"}));
    EXPECT_EQ(firstColumn(leaseListing(ListingOrder::Type), 2), (QStringList{"APTO", "CASA", "SALA"}));
    EXPECT_EQ(firstColumn(leaseListing(ListingOrder::Owner), 7), (QStringList{"Bruno", "Ciro", "Olga"}));
    // The order may move rows but must not change which leases are listed or what they add up to.
    for (auto order : {ListingOrder::Tenant, ListingOrder::Type, ListingOrder::Owner}) {
        const Listing l = leaseListing(order);
        EXPECT_EQ(l.net.sum, byCode.net.sum);
        EXPECT_EQ(l.count(), byCode.count());
    }

    // With no WHERE clause this closes every lease, leaving the listing with stored rows but
    // nothing open.
    exec(kFile, "UPDATE ficha SET TP = 'ENCERRADO'");
    const Listing none = leaseListing(ListingOrder::Code);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(none.net.sum, platform::Cents(0));
}
