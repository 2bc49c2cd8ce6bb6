#include "finance/accounts/AccountStore.h"

#include "platform/BrDate.h"
#include "platform/db/Schema.h"

namespace finance::accounts {

using platform::db::Database;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;

namespace {

const QString kListTable = QStringLiteral("A1");

// The due date as a sortable key, read as every reader of the ledger reads it.
const QString kDue = QStringLiteral("brdate(D3)");

QString orderClause(Order order)
{
    switch (order) {
    case Order::DueDate: return kDue + ", CODIGO";
    case Order::Document: return "COALESCE(D4, '') COLLATE ptbr, CODIGO";
    case Order::Amount: return "cents(D5), CODIGO";
    case Order::Type: return "COALESCE(D7, '') COLLATE ptbr, CODIGO";
    case Order::Client: return "COALESCE(D9, '') COLLATE ptbr, CODIGO";
    case Order::History: return "COALESCE(D6, '') COLLATE ptbr, CODIGO";
    }
    return "CODIGO";
}

QString dayKey(const QDate& d) { return d.toString("yyyyMMdd"); }

Rows openAccountsWhere(const Database& db, const QString& column, const QString& text)
{
    return db.query(QString("SELECT * FROM CADA WHERE fold(%1) = fold(?) AND BX = ? ORDER BY %2, CODIGO")
                        .arg(column, kDue),
                    {text, kOpen});
}

} // namespace

const QStringList& accountColumns()
{
    static const QStringList columns{"CODIGO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10",
                                     "NOME", "GRUPO", "BX", "PG", "VP", "DVP", "G1", "G2", "G3"};
    return columns;
}

void declareTables()
{
    using platform::db::declareIndex;
    using platform::db::declareTable;
    declareTable(kAccountsFile, kAccountsTable, accountColumns());
    // Accounts are found by their code, and lease administration finds its receivables by
    // property code and installment.
    declareIndex(kAccountsFile, kAccountsTable, {"CODIGO"});
    declareIndex(kAccountsFile, kAccountsTable, {"D10", "D4"});
    for (const QString& file : {kChartFile, kTypesFile, kHistoriesFile, kSettleTypesFile, kSettleHistoriesFile})
        declareTable(file, kListTable, {"A1"});
    declareTable(kGroupsFile, kListTable, {"A1", "A2"});
}

std::optional<Row> findAccount(const Database& db, const QString& code)
{
    return db.first("SELECT * FROM CADA WHERE CODIGO = ? ORDER BY rowid LIMIT 1", {code});
}

QString nextAccountCode(const Database& db)
{
    return db.nextCode(kAccountsTable, "CODIGO", kCodeWidth);
}

std::optional<Row> lastAccount(const Database& db)
{
    return db.first("SELECT * FROM CADA WHERE CODIGO NOT GLOB '*[^0-9]*' AND CODIGO <> '' "
                    "ORDER BY CAST(CODIGO AS INTEGER) DESC, rowid DESC LIMIT 1");
}

const QStringList& orderItems()
{
    static const QStringList items{"VENCIMENTO", "Nº DOC", "VALOR", "TIPO", "CLIENTE", "HISTÓRICO"};
    return items;
}

std::optional<Order> orderOf(const QString& item)
{
    const int i = orderItems().indexOf(item);
    if (i < 0) return std::nullopt;
    return static_cast<Order>(i);
}

Rows openAccountsDue(const Database& db, const QString& operation, const QDate& from, const QDate& to, Order order)
{
    // The bounds as sortable keys; an end without a date leaves that side of the period open.
    const QString low = from.isValid() ? dayKey(from) : QStringLiteral("00000000");
    const QString high = to.isValid() ? dayKey(to) : QStringLiteral("99999999");
    return db.query(QString("SELECT * FROM CADA WHERE D1 = ? AND BX = ? AND %1 BETWEEN ? AND ? ORDER BY %2")
                        .arg(kDue, orderClause(order)),
                    {operation, kOpen, low, high});
}

Rows openAccountsByReference(const Database& db, const QString& text)
{
    return openAccountsWhere(db, "D10", text);
}

Rows openAccountsByClient(const Database& db, const QString& text)
{
    return openAccountsWhere(db, "D9", text);
}

Rows openAccountsDueOn(const Database& db, const QString& operation, const QDate& day)
{
    return db.query(QString("SELECT * FROM CADA WHERE D1 = ? AND BX = ? AND %1 = ? ORDER BY CODIGO").arg(kDue),
                    {operation, kOpen, dayKey(day)});
}

QStringList openListCells(const Row& a)
{
    return {a.text("D3"), a.text("D4"), listAmount(a.text("D5")), a.text("D7"),
            a.text("D9"), a.text("CODIGO"), a.text("D6")};
}

QStringList dayListCells(const Row& a)
{
    return {a.text("D3"), a.text("D4"), listAmount(a.text("D5")), a.text("D7"),
            a.text("D6"), a.text("D9"), a.text("D8"), a.text("CODIGO")};
}

Units sumOfValues(const Rows& accounts)
{
    Units sum = 0;
    for (const Row& a : accounts) sum += readAmount(a.text("D5")).value_or(0);
    return sum;
}

QStringList readList(const QString& file)
{
    QStringList entries;
    const Rows rows = Database::open(file).query("SELECT A1 FROM A1 ORDER BY COALESCE(A1, '') COLLATE ptbr, rowid");
    for (const Row& r : rows) entries << r.text("A1");
    return entries;
}

bool includeInList(const QString& file, const QString& text)
{
    auto db = Database::open(file);
    auto tx = db.transaction();
    if (db.first("SELECT 1 FROM A1 WHERE fold(COALESCE(A1, '')) = fold(?)", {text})) return false;
    db.exec("INSERT INTO A1 (A1) VALUES (?)", {text});
    tx.commit();
    return true;
}

bool removeFromList(const QString& file, const QString& text)
{
    auto db = Database::open(file);
    return db.exec("DELETE FROM A1 WHERE rowid = (SELECT rowid FROM A1 WHERE fold(COALESCE(A1, '')) = fold(?) "
                   "ORDER BY rowid LIMIT 1)",
                   {text})
        > 0;
}

QString groupOf(const QString& chartEntry)
{
    const auto row = Database::open(kGroupsFile)
                         .first("SELECT A1 FROM A1 WHERE fold(A2) = fold(?) ORDER BY rowid LIMIT 1", {chartEntry});
    return row ? row->text("A1") : QString();
}

QStringList tenantNames()
{
    QStringList names;
    const Rows rows = Database::open(QStringLiteral("IMO2.Mdb"))
                          .query("SELECT L1 FROM IMO WHERE COALESCE(L1, '') <> '' ORDER BY L1 COLLATE ptbr, rowid");
    for (const Row& r : rows) names << r.text("L1");
    return names;
}

} // namespace finance::accounts
