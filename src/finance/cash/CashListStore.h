#pragma once
// The cash book's lists as the cash windows read them: the two listings of the cash book, the
// cash search with its sums, the entries whose amounts could not be read, the accumulated
// balance of the cash reports, and the lists the cash windows offer.
//
// Every function throws platform::db::DbError when a file cannot be read.

#include "finance/cash/CashBook.h"
#include "finance/cash/CashRules.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace finance::cash {

// --- the cash book's listings --------------------------------------------------------------

// How many debits and credits (an operation that begins with "Débito" or "Crédito", letter case
// aside) hold an amount older data left unreadable (platform::isUnreadableMoney): what their
// sums left out, and their balance both.
struct Unreadable {
    qint64 debits = 0;
    qint64 credits = 0;
    qint64 both() const { return debits + credits; }
    Unreadable& operator+=(const Unreadable& other);
};

struct Listing {
    Entries rows;
    Sums listed;               // DÉBITOS and CRÉDITOS
    platform::Cents balance{}; // SALDO DO CAIXA
    Unreadable listedLeftOut{};  // the rows the two sums left out
    qint64 balanceLeftOut = 0;   // the rows the balance left out
};
// ">POR DATA": the entries of `day` in code order with their sums, beside today's balance.
Listing listByDate(const QDate& day, const QDate& today = platform::today());
// "> VER TODOS": every entry by date (undated ones last, ties by code), the sums of all of
// them, and the balance of all entries.
Listing listAll();
// The order of "> VER TODOS" as SQL over Cada: by date, undated entries last, ties by code.
QString allEntriesOrder();

// --- the cash search -----------------------------------------------------------------------

struct SearchQuery {
    QDate first;                 // both days included
    QDate last;
    std::optional<QString> plan{}; // only entries of this chart-of-accounts entry (letter case aside)
    SearchOrder order = SearchOrder::Code;
};
// The entries dated within the period (an undated entry is in none), in the query's order:
// dates by day, amounts by value, texts in Portuguese order, ties by code.
Entries search(const SearchQuery& query);
// The search's sums: an operation that begins with "Débito" or "Crédito" (letter case aside).
Sums searchSums(const SearchQuery& query);

// A list of cash entries as SQL over Cada, for a grid that reads its rows as they are shown:
// the condition (empty: every entry) with its parameters, the order, and how many entries it
// lists when the kept sums tell (the grid then reads its rows a page at a time, in an order an
// index serves).
struct ListingSql {
    QString where;
    platform::db::Params params;
    QString order;
    std::optional<qint64> count{};
};
// The search's rows, as search() reads them.
ListingSql searchSql(const SearchQuery& query);
// The same list for a grid: by code, a period's entries are counted from the kept sums and read
// a page at a time, through the date index when the period holds few of the book's entries, else
// in the order of the code index.
ListingSql searchListing(const SearchQuery& query);
// Every entry in the order of "> VER TODOS" (allEntriesOrder()), in two pieces that the index on
// the date and the code serves: the dated entries, then the undated ones; counted.
std::vector<ListingSql> everyEntryByDate();
// Every entry in code order, as entries() reads them (the codes by length, each length by code,
// as the index on both serves them); counted.
std::vector<ListingSql> everyEntryByCode();
// The unreadable amounts among the entries that meet `where`.
Unreadable unreadableIn(const ListingSql& list);
// The entries a window holds.
Unreadable unreadableIn(const Entries& entries);
// The entries dated `day`, and every entry.
Unreadable unreadableOn(const QDate& day);
Unreadable unreadableInAll();

// --- the cash reports ----------------------------------------------------------------------

// Credits minus debits of the entries dated from balanceStart() to `upTo`, both included.
platform::Cents accumulatedBalance(const QDate& upTo);

// --- the lists the cash windows offer ----------------------------------------------------------

// The items of a list file the cash windows offer (table A1, column A1: types, histories, the
// chart of accounts), in Portuguese order.
QStringList listItems(const QString& file);

} // namespace finance::cash
