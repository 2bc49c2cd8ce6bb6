// The settled-account search and the deletion by period as the program runs them: the
// statements of the store on a table of accounts written every way older data holds them.
#include "SettledFixture.h"
#include "WindowTest.h"

#include "finance/accounts/AccountStore.h"
#include "finance/settled/SettledStore.h"

using namespace finance::settled;
using namespace settledtest;

namespace {

class SettledStoreTest : public WindowTest {
protected:
    // The fixture's accounts as the only rows of the account table.
    void store()
    {
        exec(finance::accounts::kAccountsFile, "DELETE FROM CADA");
        for (const Row& a : settledFixture()) {
            std::map<QString, QString> values;
            for (const QString& column : a.names())
                if (!a.isNull(column)) values[column] = a.text(column);
            insertRow(finance::accounts::kAccountsFile, finance::accounts::kAccountsTable, values);
        }
    }
};

} // namespace

TEST_F(SettledStoreTest, TheSearchListsTheSettledAccountsOfOneSideInThePeriodInTheChosenOrder)
{
    store();
    struct Case {
        const char* name;
        SettledQuery query;
        QStringList codes;
        const char* values;   // the totals as the window shows them
        const char* paid;
    };
    const Case cases[] = {
        // Both ends of the period belong to it; open accounts, the other side, a side written in
        // small letters and a due date that is no date are never listed; a value that is no
        // amount and an empty amount paid add nothing.
        {"due dates by day", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::DueDate},
         {"000006", "000002", "000001", "000008"}, "1.500,50", "1.510,00"},
        {"received", {AccountKind::Received, kMarch, PeriodField::Due, finance::settled::SearchOrder::DueDate}, {"000004"}, "1.800,00", "1.800,00"},
        {"start after end", {AccountKind::Paid, {kMarch.last, kMarch.first}, PeriodField::Due, finance::settled::SearchOrder::DueDate}, {}, "0,00", "0,00"},
        {"one day", {AccountKind::Paid, {QDate(2025, 3, 5), QDate(2025, 3, 5)}, PeriodField::Due, finance::settled::SearchOrder::DueDate},
         {"000002"}, "200,50", "210,00"},
        // A due day its month lacks is the month's last day.
        {"clamped day", {AccountKind::Paid, {QDate(2025, 4, 30), QDate(2025, 4, 30)}, PeriodField::Due, finance::settled::SearchOrder::DueDate},
         {"000009"}, "1,00", "1,00"},
        // The issue date: an account without one is passed over.
        {"issue dates", {AccountKind::Paid, {QDate(2025, 2, 1), QDate(2025, 2, 28)}, PeriodField::Issue, finance::settled::SearchOrder::DueDate},
         {"000002", "000001"}, "1.200,50", "1.210,00"},
        // The operation date: the due date does not count, nor does an account without one.
        {"operation dates", {AccountKind::Paid, {QDate(2025, 3, 1), QDate(2025, 3, 10)}, PeriodField::Operation, finance::settled::SearchOrder::DueDate},
         {"000007", "000001"}, "1.005,00", "1.005,00"},
        {"values by amount", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Amount},
         {"000006", "000002", "000008", "000001"}, "1.500,50", "1.510,00"},
        {"clients in Portuguese order", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Client},
         {"000002", "000008", "000001", "000006"}, "1.500,50", "1.510,00"},
        {"documents", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Document},
         {"000002", "000006", "000008", "000001"}, "1.500,50", "1.510,00"},
        {"types", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Type},
         {"000001", "000006", "000002", "000008"}, "1.500,50", "1.510,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettledList list = settledAccounts(accountsOfKindIn(c.query.kind, c.query.field, c.query.period), c.query);
        EXPECT_EQ(settledCodes(list.accounts), c.codes);
        EXPECT_EQ(platform::formatMoney(list.values.sum), c.values);
        EXPECT_EQ(platform::formatMoney(list.paid.sum), c.paid);
    }
}

TEST_F(SettledStoreTest, TheDeletionByPeriodTakesTheKindsAccountsWhoseDueDateLiesInThePeriod)
{
    // The codes one deletion takes from the whole table, each run on the table afresh.
    const auto taken = [&](AccountKind kind, const Period& p) {
        store();
        const int deleted = deleteAccountsByPeriod(kind, p).deleted;
        QStringList gone = settledCodes(settledFixture());
        for (const Row& left : select(finance::accounts::kAccountsFile, "SELECT CODIGO FROM CADA")) gone.removeAll(left.text("CODIGO"));
        EXPECT_EQ(deleted, gone.size());
        return gone;
    };
    // Tested on the due date even for the settled kinds (000001 was paid on the ninth).
    EXPECT_EQ(taken(AccountKind::Paid, {QDate(2025, 3, 10), QDate(2025, 3, 31)}), (QStringList{"000001", "000008"}));
    EXPECT_EQ(taken(AccountKind::Paid, kMarch), (QStringList{"000001", "000002", "000006", "000008"}));
    EXPECT_EQ(taken(AccountKind::ToPay, kMarch), QStringList{"000003"});
    EXPECT_EQ(taken(AccountKind::Received, kMarch), QStringList{"000004"});
    EXPECT_EQ(taken(AccountKind::ToReceive, kMarch), QStringList{});
    EXPECT_EQ(taken(AccountKind::Paid, {kMarch.last, kMarch.first}), QStringList{});
    EXPECT_EQ(deletionQuestion(AccountKind::ToReceive),
              "Deseja apagar todas as contas a receber, dentro do período selecionado?");
    EXPECT_EQ(deletionKindItems(), (QStringList{"CONTAS PAGAS", "CONTAS A PAGAR", "CONTAS RECEBIDAS", "CONTAS A RECEBER"}));
}

