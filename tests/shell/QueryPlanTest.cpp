// The look-ups, searches and totals of the windows run on indexes and read a bounded number of
// rows: every statement they run is planned, and a full scan of a table that grows with the years
// (cash entries, accounts, installments, calls, receipts) or with the registers (properties,
// persons, suppliers, employees, proposals) fails the case. A list's page read in an index's
// order (LIMIT) is no scan where the case says so; a register read whole for a combo's list is
// allowed only where the case names it.
#include "WindowTest.h"

#include "calls/CallStore.h"
#include "finance/accounts/AccountStore.h"
#include "finance/accounts/BUSCON.h"
#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/CAIXA.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/CashListStore.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/Receipts.h"
#include "leases/BXCONTAS.h"
#include "leases/LeaseRules.h"
#include "leases/conloca.h"
#include "people/FORNE.h"
#include "people/SALACAD.h"
#include "people/clientes.h"
#include "platform/BrDate.h"
#include "platform/db/Record.h"
#include "properties/rental/CDIMOLOCA.h"
#include "properties/sale/CDIMO.h"
#include "sales/Proposals.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <sqlite3.h>

#include <functional>
#include <set>

using namespace platform::db;

namespace {

const QStringList kGrowing{"Cada", "ficha", "LIGA", "RECI", "IMO", "SALA", "cli", "PROPO"};

struct Plan {
    QString sql;
    QStringList steps;
};

// The plan of a statement on the connection that runs it (parameters unbound: the plan is the same).
QStringList planOf(const Database& db, const QString& sql)
{
    QStringList steps;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return {"unplanned: " + QString::fromUtf8(sqlite3_errmsg(db.handle()))};
    while (sqlite3_step(st) == SQLITE_ROW) steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return steps;
}

// The tables a statement names, by the names its plan uses for them (aliases included).
std::map<QString, QString> tablesOf(const QString& sql)
{
    std::map<QString, QString> out;
    static const QRegularExpression named(
        R"re((?:FROM|JOIN)\s+(?:"?\w+"?\.)?"?(\w+)"?(?:\s+(?:AS\s+)?(?!WHERE\b|ORDER\b|GROUP\b|JOIN\b|ON\b|LEFT\b|INNER\b|CROSS\b|LIMIT\b|USING\b|UNION\b|HAVING\b)(\w+))?)re",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression updated(R"re(^\s*UPDATE\s+(?:"?\w+"?\.)?"?(\w+))re", QRegularExpression::CaseInsensitiveOption);
    if (const auto m = updated.match(sql); m.hasMatch()) out[m.captured(1).toLower()] = m.captured(1);
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out[m.captured(1).toLower()] = m.captured(1);
        if (!m.captured(2).isEmpty()) out[m.captured(2).toLower()] = m.captured(1);
    }
    return out;
}

struct PlanCase {
    const char* what;
    std::function<void()> run;
    QStringList pages{};   // tables whose LIMIT reads in an index's order are pages of a list
    QStringList whole{};   // registers read whole here (a combo's list)
    std::function<void()> prepare{};   // run first, unwatched (the window the look-up is made in)
};

} // namespace

class QueryPlanTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A few rows in every file, so that every statement of the cases runs.
        const QDate today = platform::today();
        finance::cash::append({.date = platform::formatBrDate(today), .operation = finance::cash::kDebit, .document = "1",
                               .type = "Dinheiro", .amount = "10,00", .history = "Café", .plan = "LUZ", .name = QString()});
        leases::openLease(lease(), today, false);
        insertRow("IMO.Mdb", "IMO", {{"CODIGO", "0001"}, {"Q4", "Casa da praia"}, {"Q8", "Rua das Flores"}});
        insertRow("Cada.Mdb", "CADA", {{"codigo", "00001"}, {"A1", "INQUILINO"}, {"A2", "José da Silva"}});
    }

    static Row lease()
    {
        Row t;
        const QString start = platform::formatBrDate(platform::today());
        for (const auto& [k, v] : {std::pair{"A1", "0001"}, {"A5", "BOLETO"}, {"A6", "José da Silva"}, {"A9", "10"},
                                   {"A10", "12"}, {"A11", "Maria"}, {"A13", "CASA"}, {"V1", "1.000,00"}, {"V3", "950,00"},
                                   {"V4", "12"}, {"V10", "855,00"}, {"V11", "15"}, {"V12", "95,00"}})
            t.set(k, QString::fromUtf8(v));
        t.set("A2", start);
        t.set("A3", platform::formatBrDate(platform::today().addMonths(12)));
        return t;
    }

    // Runs a case, collecting the plan of every statement it runs but the schema's own.
    std::vector<Plan> plansOf(const std::function<void()>& run)
    {
        std::vector<Plan> plans;
        static const QRegularExpression schemaWork(
            R"re(^\s*(PRAGMA|BEGIN|COMMIT|ROLLBACK|CREATE|DROP|ALTER|ATTACH|EXPLAIN)\b|sqlite_master|pragma_)re",
            QRegularExpression::CaseInsensitiveOption);
        watchStatements([&](const Database& db, const QString& sql) {
            if (!schemaWork.match(sql).hasMatch()) plans.push_back({sql, planOf(db, sql)});
        });
        run();
        settle();
        watchStatements({});
        return plans;
    }
};

TEST_F(QueryPlanTest, TheWindowsLookUpSearchAndTotalOnIndexes)
{
    using namespace finance;
    const QDate today = platform::today();
    const auto accounts = [] { return Database::open(accounts::kAccountsFile); };
    const PlanCase cases[] = {
        {"the cash totals", [&] { cash::totals(today); }},
        {"the accumulated balance", [&] { cash::accumulatedBalance(today); }},
        {"the cash search's sums", [&] { cash::searchSums({today.addYears(-20), today}); }},
        {"the cash search's sums of a chart entry", [&] { cash::searchSums({today.addYears(-20), today, QString("luz")}); }},
        {"the day's cash entries", [&] { cash::entriesOn(today); }},
        {"a period's cash entries", [&] { cash::entriesBetween(today.addMonths(-1), today); }},
        {"opening the cash book", [&] { forms().show<cash::CAIXA>(); }, {}, {}},
        {"every cash entry", [&] { forms().show<cash::CAIXA>().verTodos(); }, {"Cada"}},
        {"opening the cash search", [&] { forms().show<cash::BUSCAIXA>(); }, {"Cada"}},
        {"a receipt search", [&] { cash::receiptsBetween(today.addYears(-1), today); }},
        {"the open accounts due in a period", [&] {
             accounts::openAccountsDue(accounts(), accounts::kPagar, today.addYears(-1), today, accounts::Order::DueDate);
         }},
        {"the open accounts due on a day", [&] { accounts::openAccountsDueOn(accounts(), accounts::kPagar, today); }},
        {"the open accounts of a client", [&] { accounts::openAccountsByClient(accounts(), "José"); }},
        {"an account by its code", [&] { accounts::findAccount(accounts(), "000001"); }},
        {"the proposal's property by code and nickname", [&] {
             sales::propertyByCode("0001");
             sales::propertyByNickname("casa da praia");
         }},
        {"the sale register's nickname", [&] {
             auto& w = forms().get<properties::CDIMO>();
             static_cast<QComboBox*>(control(&w, "Q4"))->setEditText("Casa da praia");
             w.loadByNickname();
         }, {}, {}, [&] { forms().show<properties::CDIMO>(); }},
        {"the rental register's nickname", [&] {
             auto& w = forms().get<properties::CDIMOLOCA>();
             static_cast<QComboBox*>(control(&w, "Q4"))->setEditText("Casa da praia");
             w.loadByNickname();
         }, {}, {}, [&] { forms().show<properties::CDIMOLOCA>(); }},
        {"the settlement's tenant box", [&] { leases::installmentsOfTenant("jose da silva"); }},
        {"the open installments", [&] { leases::openInstallments(); }},
        {"the installments due in a period", [&] { leases::installmentsDueBetween(today.addMonths(-1), today, false); }},
        {"the number of leases", [&] { leases::leaseCount(); }},
        {"the lease listing", [&] { leases::leaseListing(leases::ListingOrder::Code); }},
        {"opening the rent settlement", [&] { forms().show<leases::BXCONTAS>(); }, {}, {"IMO"}},
        {"opening the lease listing", [&] { forms().show<leases::conloca>(); }},
        {"a call by phone", [&] {
             calls::callByPhone("L4", "(48) 3222-1111");
             calls::callByPhone("L5", "(48) 3222-1111");
         }},
        {"the pending calls", [&] { calls::pendingCalls(); }},
        {"the person list", [&] { forms().show<people::clientes>(); }, {}, {"Cada"}},
        {"the person list of a role", [&] {
             static_cast<QRadioButton*>(control(&forms().get<people::clientes>(), "Option2"))->click();
         }, {}, {}, [&] { forms().show<people::clientes>(); }},
        {"a supplier by name", [&] {
             auto& w = forms().get<people::FORNE>();
             static_cast<QComboBox*>(control(&w, "A2"))->setEditText("Ferragens Brasil");
             w.buscaNome(true);
         }, {}, {}, [&] { forms().show<people::FORNE>(); }},
        {"an employee by name", [&] {
             auto& w = forms().get<people::SALACAD>();
             static_cast<QComboBox*>(control(&w, "X2"))->setEditText("Ana Paula");
             w.buscaNome(true);
         }, {}, {}, [&] { forms().show<people::SALACAD>(); }},
        {"a record by its code", [&] { loadRecord(Database::open("IMO.Mdb"), properties::CDIMO::table(), "0001"); }},
        {"the next code", [&] {
             auto db = Database::open("Cada.Mdb");
             auto tx = db.transaction();
             nextCode(db, people::clientes::table());
         }},
    };
    for (const PlanCase& c : cases) {
        if (c.prepare) c.prepare();
        settle();
        const auto plans = plansOf(c.run);
        EXPECT_FALSE(plans.empty()) << c.what;
        for (const Plan& p : plans) {
            const auto tables = tablesOf(p.sql);
            const bool paged = p.sql.contains(" LIMIT ", Qt::CaseInsensitive)
                               && !p.steps.join('\n').contains("TEMP B-TREE FOR ORDER BY");
            for (const QString& step : p.steps) {
                static const QRegularExpression scan(R"(^SCAN (\w+))");
                const auto m = scan.match(step);
                if (!m.hasMatch()) continue;
                const auto named = tables.find(m.captured(1).toLower());
                if (named == tables.end()) continue;   // a subquery's rows, planned on their own lines
                const QString table = named->second;
                if (!kGrowing.contains(table, Qt::CaseInsensitive)) continue;
                if (c.whole.contains(table, Qt::CaseInsensitive)) continue;
                if (paged && c.pages.contains(table, Qt::CaseInsensitive)) continue;
                ADD_FAILURE() << c.what << ": " << step.toStdString() << "\n  in " << p.sql.toStdString() << "\n  "
                              << p.steps.join("\n  ").toStdString();
            }
        }
    }
}
