// The look-ups, searches and totals of the windows run on indexes and read a bounded number of
// rows: every statement they run is planned, and a full scan of a table that grows with the years
// (cash entries, accounts, installments, calls, receipts) or with the registers (properties,
// persons, suppliers, employees, proposals) fails the case. A list's page read in an index's
// order (LIMIT) is no scan where the case says so; a register read whole for a combo's list is
// allowed only where the case names it.
#include "StatementLog.h"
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
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace platform::db;

namespace {

// Matched by table name alone, without regard to case or file, so "Cada" covers the cash entries,
// the accounts and the persons alike. A scan of a table not named here passes the case unnoticed.
const QStringList kGrowing{"Cada", "ficha", "LIGA", "RECI", "IMO", "SALA", "cli", "PROPO"};

// One statement as it was run, with the lines of its query plan in the order the planner gave
// them.
struct Plan {
    QString sql;
    QStringList steps;
};

// The tables a statement names, by the names its plan uses for them (aliases included).
std::map<QString, QString> tablesOf(const QString& sql)
{
    // Keys are lower case because plans and statements may differ in case; values keep the
    // spelling of the statement. "FROM c.CLI k WHERE" gives cli -> CLI and k -> CLI, with the
    // schema name dropped.
    std::map<QString, QString> out;
    // The second capture is an optional alias. The negative lookahead keeps a keyword from being
    // taken for one: without it "FROM Cada WHERE" would record WHERE as an alias of Cada.
    static const QRegularExpression named(
        R"re((?:FROM|JOIN)\s+(?:"?\w+"?\.)?"?(\w+)"?(?:\s+(?:AS\s+)?(?!WHERE\b|ORDER\b|GROUP\b|JOIN\b|ON\b|LEFT\b|INNER\b|CROSS\b|LIMIT\b|USING\b|UNION\b|HAVING\b)(\w+))?)re",
        QRegularExpression::CaseInsensitiveOption);
    // An UPDATE names its target without FROM, so it needs a pattern of its own; a DELETE is found
    // by its FROM.
    static const QRegularExpression updated(R"re(^\s*UPDATE\s+(?:"?\w+"?\.)?"?(\w+))re", QRegularExpression::CaseInsensitiveOption);
    if (const auto m = updated.match(sql); m.hasMatch()) out[m.captured(1).toLower()] = m.captured(1);
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out[m.captured(1).toLower()] = m.captured(1);
        if (!m.captured(2).isEmpty()) out[m.captured(2).toLower()] = m.captured(1);
    }
    return out;
}

// The members after run have empty defaults, so a case without exceptions or preparation can leave
// them out. An entry in pages excuses a scan only under a LIMIT without a sort, while an entry in
// whole excuses any scan of that table.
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
        // Dated today, so that it falls inside the days and periods the cases ask for.
        finance::cash::append({.date = platform::formatBrDate(today), .operation = finance::cash::kDebit, .document = "1",
                               .type = "Dinheiro", .amount = "10,00", .history = "Café", .plan = "LUZ", .name = QString()});
        leases::openLease(lease(), today, false);
        // The nickname cases look for this "Casa da praia", once in another case, and code 0001 is
        // also the one the property look-ups use.
        insertRow("IMO.Mdb", "IMO", {{"CODIGO", "0001"}, {"Q4", "Casa da praia"}, {"Q8", "Rua das Flores"}});
        insertRow("Cada.Mdb", "CADA", {{"codigo", "00001"}, {"A1", "INQUILINO"}, {"A2", "José da Silva"}});
    }

    // The fields of one lease that starts today and ends twelve months later. Dates follow the
    // clock rather than being fixed, so the periods counted back from today in the cases keep
    // their meaning.
    static Row lease()
    {
        Row t;
        const QString start = platform::formatBrDate(platform::today());
        // The first element spells out std::pair and so settles the type of the list; the bare
        // braces after it are converted to that type.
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
        // Filled by the watcher through a reference while run() executes, then returned by value.
        std::vector<Plan> plans;
        watchStatements([&](const Database& db, const QString& sql) {
            // The watcher still records each statement it sees, so those run inside a case also
            // reach the check over all recorded statements at the end.
            testsupport::recordStatement(db, sql);
            if (!testsupport::isSchemaWork(sql)) plans.push_back({sql, testsupport::planOf(db, sql)});
        });
        run();
        // Comes before the watcher is given up, so that statements run by work still pending after
        // run() are collected as well.
        settle();
        // The watcher above refers to the local list, so it must no longer be the one installed
        // when this function returns.
        testsupport::recordStatements();
        return plans;
    }
};

// Runs each look-up on its own and reads its plans for lines that begin with SCAN. This depends on
// the plan and not on timing or row counts, so the few rows of SetUp are enough to show a full
// read.
TEST_F(QueryPlanTest, TheWindowsLookUpSearchAndTotalOnIndexes)
{
    using namespace finance;
    const QDate today = platform::today();
    // The lambda has the name of a namespace. A name before "::" is looked up among namespaces and
    // types only, so accounts::kAccountsFile still means the namespace.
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
             // Both look-ups belong to one case: a scan in either fails it under the same label.
             sales::propertyByCode("0001");
             sales::propertyByNickname("casa da praia");
         }},
        {"the sale register's nickname", [&] {
             // prepare has already shown this window, so get() finds it and the statements of its
             // opening are not counted here. The text is set on the combo first because
             // loadByNickname takes no argument.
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
             // The same number is looked up in both phone columns, since an index on one does not
             // serve the other.
             calls::callByPhone("L4", "(48) 3222-1111");
             calls::callByPhone("L5", "(48) 3222-1111");
         }},
        {"the pending calls", [&] { calls::pendingCalls(); }},
        {"the person list", [&] { forms().show<people::clientes>(); }, {}, {"Cada"}},
        {"the person list of a role", [&] {
             // Opening this window is allowed to read Cada whole, as the case above says. The
             // opening is therefore left to prepare, and the read made by the click gets no such
             // allowance.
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
             // Held in a local so that the transaction is still open while nextCode runs.
             auto tx = db.transaction();
             nextCode(db, people::clientes::table());
         }},
    };
    for (const PlanCase& c : cases) {
        if (c.prepare) c.prepare();
        // Lets what prepare started finish first, so that its statements are not counted against
        // the case.
        settle();
        const auto plans = plansOf(c.run);
        // Without a statement the loop below has nothing to check, and the case would pass having
        // proved nothing.
        EXPECT_FALSE(plans.empty()) << c.what;
        for (const Plan& p : plans) {
            const auto tables = tablesOf(p.sql);
            // A LIMIT bounds the reading only if the rows already come in order. With a temporary
            // B-tree for the ORDER BY, all the rows are read and sorted before the first is
            // returned, so such a statement is not treated as a page.
            const bool paged = p.sql.contains(" LIMIT ", Qt::CaseInsensitive)
                               && !p.steps.join('\n').contains("TEMP B-TREE FOR ORDER BY");
            for (const QString& step : p.steps) {
                // Anchored at SCAN, so SEARCH lines, which go straight to a range of an index, are
                // passed over. A scan of a covering index still matches, because it too walks
                // every entry.
                static const QRegularExpression scan(R"(^SCAN (\w+))");
                const auto m = scan.match(step);
                if (!m.hasMatch()) continue;
                // Plans name a table by its alias when it has one; the map leads back to the real
                // name that the lists use.
                const auto named = tables.find(m.captured(1).toLower());
                if (named == tables.end()) continue;   // a subquery's rows, planned on their own lines
                const QString table = named->second;
                if (!kGrowing.contains(table, Qt::CaseInsensitive)) continue;
                if (c.whole.contains(table, Qt::CaseInsensitive)) continue;
                // Both conditions are needed: the case must name the table, and the statement must
                // really read it in an index's order. "every cash entry" names Cada, yet fails if
                // its page has to be sorted.
                if (paged && c.pages.contains(table, Qt::CaseInsensitive)) continue;
                // Does not stop the test, so one run reports every scan found in every case.
                ADD_FAILURE() << c.what << ": " << step.toStdString() << "\n  in " << p.sql.toStdString() << "\n  "
                              << p.steps.join("\n  ").toStdString();
            }
        }
    }
}

// --- every statement the tests ran --------------------------------------------------------

namespace {

// The program's files whose tables grow with the years or with the registers, and those tables.
const std::map<QString, QStringList> kGrowingFiles{
    {"caixa.mdb", {"cada"}},  {"contas.mdb", {"cada", "caixa"}}, {"loca.mdb", {"ficha"}},
    {"liga.mdb", {"liga"}},   {"liga2.mdb", {"liga"}},           {"reci.mdb", {"reci"}},
    {"imo.mdb", {"imo"}},     {"imo2.mdb", {"imo"}},             {"cada.mdb", {"cada"}},
    {"sala.mdb", {"sala"}},   {"fornex.mdb", {"cli"}},           {"c31.mdb", {"propo"}},
};
// What a statement of a growing table filters it by, and what it orders it by (lower case).
struct Filters {
    std::map<QString, std::set<QString>> filtered;   // table -> columns compared with a value
    std::map<QString, std::set<QString>> ordered;    // table -> key columns of the ORDER BY
};

// Columns compared with a value in the WHERE and ON clauses (=, <, >, BETWEEN, IN, IS NULL: what
// an index can serve), each given to the table it names, or to the one table of the statement.
Filters filtersOf(const QString& sql, const std::map<QString, QString>& tables)
{
    // Built from the text alone, by patterns and not by a parser. A column that cannot be given to
    // a table with certainty is left out, so what is missed can hide a fault but does not put a
    // filter on the wrong table.
    Filters f;
    // The map holds a table under its name and its aliases; the set reduces these to the real
    // tables, so "main.cli s" counts as one.
    std::set<QString> distinct;
    for (const auto& [alias, table] : tables) distinct.insert(table.toLower());
    QString text = sql;
    // Empties the string literals, so that a word or an operator inside one is not read as part of
    // a clause.
    text.replace(QRegularExpression("'[^']*'"), "''");
    // Takes the text after WHERE or ON as far as the next clause, a closing parenthesis that ends
    // a subquery, or the end. The capture is lazy, so it stops at the first of these.
    static const QRegularExpression clause(
        R"re(\b(?:WHERE|ON)\b(.*?)(?=\bORDER\s+BY\b|\bGROUP\s+BY\b|\bLIMIT\b|\bUNION\b|\)\s*(?:AS\b|,|$|\bFROM\b|\bORDER\b|\bWHERE\b)|$))re",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The lookbehind leaves out a column written after "+", since SQLite does not use an index for
    // a term with a unary plus: "+zkd_A1 BETWEEN ? AND ?" gives no filter. "<>" is excluded as
    // well, and so is "=" before a qualified column, as in "k.CD = s.a1".
    static const QRegularExpression compared(
        R"re((?<![\w.+])(?:"?(\w+)"?\.)?"?([A-Za-z_]\w*)"?\s*(?:(?:=|>=|<=|>|<(?!>))(?!\s*"?[A-Za-z_]\w*"?\s*\.)|\bBETWEEN\b|\bIN\s*\(|\bIS\s+NULL\b|\bIS\s+NOT\s+NULL\b))re",
        QRegularExpression::CaseInsensitiveOption);
    // Keywords the pattern can catch in a column's place. In "CD NOT IN (?)" it is NOT that stands
    // before IN, so the match is dropped and the negated test counts as no filter.
    static const QSet<QString> words{"and", "or", "not", "null", "case", "when", "then", "else", "end", "where", "on"};
    // A qualified column goes to the table its qualifier stands for, and an unknown qualifier
    // gives none. An unqualified one has an owner only when the statement reads a single table;
    // with two or more it is ambiguous and gives an empty name, which the callers skip.
    const auto owner = [&](const QString& qualifier) -> QString {
        if (!qualifier.isEmpty()) {
            const auto t = tables.find(qualifier.toLower());
            return t == tables.end() ? QString() : t->second.toLower();
        }
        return distinct.size() == 1 ? *distinct.begin() : QString();
    };
    for (auto it = clause.globalMatch(text); it.hasNext();) {
        const QString body = it.next().captured(1);
        for (auto c = compared.globalMatch(body); c.hasNext();) {
            const auto m = c.next();
            if (words.contains(m.captured(2).toLower())) continue;
            if (const QString t = owner(m.captured(1)); !t.isEmpty()) f.filtered[t].insert(m.captured(2).toLower());
        }
    }
    static const QRegularExpression orderBy(R"re(\bORDER\s+BY\b(.*?)(?:\bLIMIT\b|$))re",
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Only columns that begin with zk are taken as keys, so "ORDER BY zkf_A2, rowid" gives zkf_a2
    // and "ORDER BY CODIGO" gives nothing.
    static const QRegularExpression key(R"re((?:"?(\w+)"?\.)?"?\b(zk\w+))re");
    // A single match: only the first ORDER BY of the statement is read, up to its LIMIT.
    if (const auto m = orderBy.match(text); m.hasMatch())
        for (auto k = key.globalMatch(m.captured(1)); k.hasNext();) {
            const auto km = k.next();
            if (const QString t = owner(km.captured(1)); !t.isEmpty()) f.ordered[t].insert(km.captured(2).toLower());
        }
    return f;
}

// What is wrong with the plan of one statement on `file`; empty when it reads a growing table
// only through an index on what it filters and orders.
QStringList planFaults(const QString& file, const QString& sql, const QStringList& plan)
{
    const auto growing = kGrowingFiles.find(file.toLower());
    // A file that is not in the map is never at fault, whatever its plan, which is why the same
    // table name can be judged in one file and ignored in another.
    if (growing == kGrowingFiles.end()) return {};
    const auto tables = tablesOf(sql);
    const Filters f = filtersOf(sql, tables);
    const bool sorted = plan.join('\n').contains("TEMP B-TREE FOR ORDER BY");
    const bool page = sql.contains(QRegularExpression(R"(\bLIMIT\b)", QRegularExpression::CaseInsensitiveOption));
    QStringList faults;
    // Captures the kind of step, the table or alias, and the rest of the line, where the index and
    // its constraints stand. Lines such as "USE TEMP B-TREE" do not match and are skipped.
    static const QRegularExpression step(R"re(^(SCAN|SEARCH) (?:\w+\.)?(\w+)(.*)$)re");
    static const QRegularExpression constraint(R"re((\w+)\s*[=<>])re");
    for (const QString& line : plan) {
        const auto m = step.match(line);
        if (!m.hasMatch()) continue;
        const auto named = tables.find(m.captured(2).toLower());
        if (named == tables.end()) continue;   // a subquery's rows, planned on their own lines
        const QString table = named->second.toLower();
        if (!growing->second.contains(table)) continue;
        std::set<QString> used;
        // The columns the index really narrows by stand in the parentheses: "(D1=? AND BX=? AND
        // zkd_PG>? AND zkd_PG<?)" gives d1, bx and zkd_pg. Reading starts at the parenthesis so
        // that the index's own name is not searched.
        if (const int open = m.captured(3).indexOf('('); open >= 0)
            for (auto c = constraint.globalMatch(m.captured(3).mid(open)); c.hasNext();) used.insert(c.next().captured(1).toLower());
        const auto filteredIt = f.filtered.find(table);
        const std::set<QString> filtered = filteredIt == f.filtered.end() ? std::set<QString>{} : filteredIt->second;
        const bool scan = m.captured(1) == "SCAN";
        // A page read in an index's order stops when the page is full: not the whole table.
        if (scan && !filtered.empty() && !(page && !sorted))
            faults << line + ": reads the whole table to filter it";
        // A search by rowid counts as a key because it goes straight to the row, without any
        // index.
        const auto isKey = [](const QString& c) { return c.startsWith("zk") || c == "rowid"; };
        // One key in use is enough: a statement that filters by two of them is not at fault for
        // the one its index leaves over.
        const bool keyUsed = std::any_of(used.begin(), used.end(), isKey);
        QStringList keysLeft;
        for (const QString& c : filtered)
            if (c.startsWith("zk") && !used.count(c)) keysLeft << c;
        // Example: a filter on D1, BX and zkd_PG served by "(D1=? AND BX=?)" leaves zkd_pg unused
        // and no key used, which is one fault. If zkd_PG also stands in the parentheses there is
        // none.
        if (!scan && !keyUsed && !keysLeft.isEmpty())
            faults << line + ": searches without the key it filters by (" + keysLeft.join(", ") + ")";
        // Concerns statements without a filter. "ORDER BY A2 LIMIT 50" with a sort reads
        // everything for one page, and "ORDER BY zkf_A2" with a sort shows that the key's index is
        // not used. A plain "SELECT * FROM CADA" sorts nothing and passes, since it is meant to
        // read the whole table.
        if (scan && filtered.empty() && sorted && (page || f.ordered.count(table)))
            faults << line + ": sorts the whole table" + (page ? " for one page" : " by a key its index leaves out");
    }
    return faults;
}

// Statements whose plan is known and kept, with why.
const std::pair<QRegularExpression, const char*> kKnownPlans[] = {
    {QRegularExpression(R"(^SELECT (\*|codigo) FROM Cada ORDER BY zkd_A1 IS NULL, zkd_A1, )"),
     "the printed list of every cash entry reads them all"},
    {QRegularExpression(R"(^SELECT \* FROM CADA WHERE CODIGO NOT GLOB)"),
     "the last account by code: served by the code index nextCode makes on first use"},
    {QRegularExpression(R"(^DELETE FROM contatos\.CLI WHERE CD = \?)"), "a supplier's contacts: a short list"},
};

} // namespace

// Tests planFaults itself on plans written by hand, without a database. Several statements appear
// twice with different plans, so that the result is shown to depend on the plan and not only on
// the text.
TEST(StatementPlans, TheCheckSeesWhatItLooksFor)
{
    const struct {
        const char* file;
        const char* sql;
        QStringList plan;
        int faults;
    } cases[] = {
        // The settled-account search with its date index gone: searched by type and state only.
        {"Contas.Mdb", "SELECT * FROM \"CADA\" WHERE D1 = ? AND BX = ? AND zkd_PG BETWEEN ? AND ? ORDER BY CODIGO",
         {"SEARCH CADA USING INDEX zav_idx_cada_d1_bx_zkd_d3 (D1=? AND BX=?)", "USE TEMP B-TREE FOR ORDER BY"}, 1},
        {"Contas.Mdb", "SELECT * FROM \"CADA\" WHERE D1 = ? AND BX = ? AND zkd_PG BETWEEN ? AND ? ORDER BY CODIGO",
         {"SEARCH CADA USING INDEX zav_idx_cada_d1_bx_zkd_pg (D1=? AND BX=? AND zkd_PG>? AND zkd_PG<?)",
          "USE TEMP B-TREE FOR ORDER BY"}, 0},
        {"LOCA.MDB", "SELECT * FROM ficha WHERE A1 = ?", {"SCAN ficha"}, 1},
        {"Caixa.Mdb", "SELECT rowid FROM \"Cada\" WHERE +zkd_A1 BETWEEN ? AND ? ORDER BY length(codigo), codigo LIMIT ? OFFSET ?",
         {"SCAN Cada USING INDEX zav_idx_cada_length_codigo__codigo"}, 0},
        {"Caixa.Mdb", "SELECT codigo FROM Cada ORDER BY A2 LIMIT 50", {"SCAN Cada", "USE TEMP B-TREE FOR ORDER BY"}, 1},
        {"Cada.Mdb", "SELECT codigo, A2 FROM CADA ORDER BY zkf_A2, rowid", {"SCAN CADA", "USE TEMP B-TREE FOR ORDER BY"}, 1},
        {"Cada.Mdb", "SELECT codigo, A2 FROM CADA ORDER BY zkf_A2, rowid", {"SCAN CADA USING INDEX zk_cada_zkf_a2"}, 0},
        {"Cada.Mdb", "SELECT * FROM CADA", {"SCAN CADA"}, 0},   // a register printed whole
        {"Probe.Mdb", "SELECT * FROM t WHERE a = ?", {"SCAN t"}, 0},
        // "<>" and a comparison with another table's column are no filter an index serves.
        {"IMO2.Mdb", "SELECT count(*) FROM IMO WHERE zkf_Q37 <> 'LOCADO'", {"SCAN IMO USING COVERING INDEX zk_imo_zkf_q37"}, 0},
        {"FORNEX.MDB", "SELECT s.a1, (SELECT count(*) FROM c.CLI k WHERE k.CD = s.a1) AS n FROM main.cli s",
         {"SCAN s USING COVERING INDEX zav_idx_cli_a1", "CORRELATED SCALAR SUBQUERY 1", "SEARCH k USING INDEX i (CD=?)"}, 0},
    };
    // The faults are worked out again for the message, so a wrong count shows which ones were
    // found.
    for (const auto& c : cases)
        EXPECT_EQ(planFaults(c.file, c.sql, c.plan).size(), size_t(c.faults)) << c.sql << "\n"
                                                                               << planFaults(c.file, c.sql, c.plan).join('\n').toStdString();
}

// Runs after every other test (see tests/CMakeLists.txt), on the plans they recorded.
TEST(StatementPlans, OnIndexes)
{
    const QDir folder(testsupport::statementFolder());
    const QStringList files = folder.entryList({"*.json"}, QDir::Files);
    // With an empty folder the loop would find no fault and the test would pass without having
    // looked at anything.
    ASSERT_FALSE(files.isEmpty()) << "no statement was recorded in " << folder.path().toStdString();
    QStringList wrong;
    for (const QString& name : files) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        // Runs of blanks and line breaks become single blanks, because the patterns of kKnownPlans
        // start at the first character and expect one blank between words.
        const QString sql = o["sql"].toString().simplified();
        QStringList plan;
        for (const auto& v : o["plan"].toArray()) plan << v.toString();
        const QStringList faults = planFaults(o["file"].toString(), sql, plan);
        if (faults.isEmpty()) continue;
        // Asked only once a fault has been found: a known plan excuses the fault, and an entry
        // whose statement has since become clean does no harm.
        if (std::any_of(std::begin(kKnownPlans), std::end(kKnownPlans),
                        [&](const auto& known) { return known.first.match(sql).hasMatch(); }))
            continue;
        // Collected rather than failed at once, so that one run lists them all, each with the test
        // that ran it.
        wrong << o["file"].toString() + ": " + sql + "\n    " + faults.join("\n    ") + "\n    (run by "
                     + o["test"].toString() + ")";
    }
    EXPECT_TRUE(wrong.isEmpty()) << "statements that read a growing table past its indexes:\n"
                                 << wrong.join('\n').toStdString();
}
