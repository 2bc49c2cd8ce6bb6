#include "finance/cash/CashListStore.h"

#include "platform/db/Keys.h"
#include "platform/BrDate.h"
#include "platform/Money.h"

namespace finance::cash {

using platform::Cents;
using platform::db::Database;
using platform::db::Params;

namespace {

const QString kTies = QStringLiteral("length(codigo), codigo");


Database openCash()
{
    declare();
    return Database::open(kFile);
}

Entries readEntries(const QString& sql, const Params& params = {})
{
    Database db = openCash();
    Entries out;
    for (const auto& r : db.query(sql, params)) out.push_back(Entry::fromRow(r));
    return out;
}

Sums sumsOf(const Entries& entries)
{
    Sums s;
    for (const Entry& e : entries) s.add(e);
    return s;
}

// The period (and chart-of-accounts) condition of the search, with its parameters.
QString searchCondition(const SearchQuery& q, Params& params)
{
    QString where = QStringLiteral("zkd_A1 BETWEEN ? AND ?");
    params.push_back(platform::db::dateKey(q.first));
    params.push_back(platform::db::dateKey(q.last));
    if (q.plan) {
        where += " AND " + platform::db::foldEquals(QStringLiteral("PLANO"));
        params.push_back(platform::db::foldKey(*q.plan));
    }
    return where;
}

} // namespace

Listing listByDate(const QDate& day, const QDate& today)
{
    Listing l;
    l.rows = entriesOn(day);
    l.listed = sumsOf(l.rows);
    l.balance = totals(today).dayBalance;
    l.listedLeftOut = unreadableIn(l.rows);
    l.balanceLeftOut = (day == today ? l.listedLeftOut : unreadableOn(today)).both();
    return l;
}

QString allEntriesOrder() { return QStringLiteral("zkd_A1 IS NULL, zkd_A1, ") + kTies; }

Listing listAll()
{
    Listing l;
    l.rows = readEntries(QStringLiteral("SELECT * FROM Cada ORDER BY ") + allEntriesOrder());
    l.listed = sumsOf(l.rows);
    l.balance = l.listed.balance();
    l.listedLeftOut = unreadableIn(l.rows);
    l.balanceLeftOut = l.listedLeftOut.both();
    return l;
}

ListingSql searchSql(const SearchQuery& q)
{
    ListingSql sql;
    sql.where = searchCondition(q, sql.params);
    switch (q.order) {
    case SearchOrder::Code: break;
    case SearchOrder::Operation: sql.order = "A2 COLLATE ptbr, "; break;
    case SearchOrder::Document: sql.order = "A3 COLLATE ptbr, "; break;
    case SearchOrder::Amount: sql.order = "coalesce(zkc_A5, 0), "; break;   // no amount counts as 0
    case SearchOrder::Type: sql.order = "A4 COLLATE ptbr, "; break;
    case SearchOrder::Plan: sql.order = "PLANO COLLATE ptbr, "; break;
    case SearchOrder::History: sql.order = "A6 COLLATE ptbr, "; break;
    }
    sql.order += kTies;
    return sql;
}

Entries search(const SearchQuery& q)
{
    const ListingSql sql = searchSql(q);
    return readEntries("SELECT * FROM Cada WHERE " + sql.where + " ORDER BY " + sql.order, sql.params);
}

ListingSql searchListing(const SearchQuery& q)
{
    ListingSql sql = searchSql(q);
    if (q.plan || q.order != SearchOrder::Code) return sql;
    const QDate first = q.first.isValid() ? q.first : QDate(1, 1, 1);
    sql.count = countBetween(first, q.last);
    // A page of a period that holds a good part of the book is found soonest along the code
    // index (the date left to each row); one of a shorter period, among that period's entries.
    if (*sql.count * 32 >= count().dated) sql.where = "+" + sql.where;
    else sql.order = "+" + sql.order;
    return sql;
}

std::vector<ListingSql> everyEntryByDate()
{
    const Count n = count();
    return {{QStringLiteral("zkd_A1 IS NOT NULL"), {}, "zkd_A1, " + kTies, n.dated},
            {QStringLiteral("zkd_A1 IS NULL"), {}, kTies, n.undated}};
}

std::vector<ListingSql> everyEntryByCode()
{
    // The entries without a code first (by row, as the index keeps equal keys), then by length
    // and code.
    const Count n = count();
    return {{QString(), {}, kTies, n.dated + n.undated}};
}

namespace {

void countUnreadable(Unreadable& u, const QString& operation, const QString& amount)
{
    if (!platform::isUnreadableMoney(amount)) return;
    if (operation.startsWith(kDebit, Qt::CaseInsensitive)) ++u.debits;
    else if (operation.startsWith(kCredit, Qt::CaseInsensitive)) ++u.credits;
}

} // namespace

Unreadable& Unreadable::operator+=(const Unreadable& other)
{
    debits += other.debits;
    credits += other.credits;
    return *this;
}

Unreadable unreadableIn(const ListingSql& list)
{
    // Only the entries without a cents key can be unreadable: the key's index finds them.
    Database db = openCash();
    const QString where = list.where.isEmpty() ? QString() : " AND (" + list.where + ")";
    Unreadable u;
    for (const auto& r : db.query("SELECT A2, A5 FROM Cada WHERE zkc_A5 IS NULL" + where, list.params))
        countUnreadable(u, r.text("A2"), r.text("A5"));
    return u;
}

Unreadable unreadableIn(const Entries& entries)
{
    Unreadable u;
    for (const Entry& e : entries) countUnreadable(u, e.operation, e.amount);
    return u;
}

Unreadable unreadableOn(const QDate& day) { return unreadableIn(ListingSql{QStringLiteral("zkd_A1 = ?"), {platform::db::dateKey(day)}, {}}); }

Unreadable unreadableInAll() { return unreadableIn(ListingSql{}); }

Sums searchSums(const SearchQuery& q)
{
    // A period alone is added from the sums the file keeps per day, month and year. (A first
    // day that is no date leaves the period open at its start; a last one that is none, empty.)
    if (!q.plan) return looseSumsBetween(q.first.isValid() ? q.first : QDate(1, 1, 1), q.last);
    // The operation's text starts with the kind, letter case and accents aside: the exact
    // words, or the fold key's prefix.
    const auto bounds = [](const QString& kind) {
        const QString low = platform::db::foldKey(kind);
        return Params{low, low + QString::fromUcs4(U"\U0010FFFF")};
    };
    Params params{kDebit, kCredit};
    for (const QString& kind : {kDebit, kCredit}) {
        const Params b = bounds(kind);
        params.insert(params.end(), b.begin(), b.end());
    }
    const QString where = searchCondition(q, params);
    Database db = openCash();
    const auto row = db.first(
        "SELECT coalesce(sum(CASE WHEN k = 'D' THEN c END), 0), coalesce(sum(CASE WHEN k = 'C' THEN c END), 0) "
        "FROM (SELECT zkc_A5 AS c, CASE WHEN A2 = ? THEN 'D' WHEN A2 = ? THEN 'C' "
        "WHEN zkf_A2 >= ? AND zkf_A2 < ? THEN 'D' WHEN zkf_A2 >= ? AND zkf_A2 < ? THEN 'C' END AS k "
        "FROM Cada WHERE " + where + ")", params);
    Sums s;
    if (row) {
        s.debits = Cents(row->at(0).value_or("0").toLongLong());
        s.credits = Cents(row->at(1).value_or("0").toLongLong());
    }
    return s;
}

Cents accumulatedBalance(const QDate& upTo)
{
    return balanceAt(upTo, balanceStart()).cents;
}

QStringList listItems(const QString& file)
{
    QStringList items;
    for (const auto& r : Database::open(file).query(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE ptbr")))
        items << r.text("A1");
    return items;
}

} // namespace finance::cash
