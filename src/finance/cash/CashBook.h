#pragma once
// The cash book: table Cada of Caixa.Mdb, one row per movement of money. Every window that
// moves money (the cash book itself, opening and closing the cash, receipts, account
// settlements, rents and landlord transfers) writes its entries through this file; no other
// code writes the table. The file keeps beside it, by plain-SQL triggers, the debits, credits
// and count of the entries of every day, month and year (table zav_cash_sums), so that a total
// over the years reads a few rows; whoever writes the rows, the sums follow them.
//
// Every column is text. Amounts are Brazilian decimal text ("150,00", "1500,5", "1.500,00");
// the direction is carried by A2, exactly "Débito" or "Crédito". An amount that is not a
// number, an operation that is neither word, or a date that is no date are kept as stored and
// listed, but count in no sum (and an undated entry belongs to no day).

#include "finance/cash/CashRules.h"
#include "platform/Clock.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Record.h"
#include "platform/db/ShownRows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace finance::cash {

inline const QString kFile = QStringLiteral("Caixa.Mdb");
inline const QString kTable = QStringLiteral("Cada");
inline constexpr int kCodeWidth = 7;

// The columns in their stored order.
const QStringList& columns();
// The table as the record layer states it: key codigo, seven-digit codes.
const platform::db::TableSpec& table();

struct Entry {
    QString code{};                // codigo: seven digits; append() draws it
    QString date{};                // A1: dd/mm/yyyy
    QString operation{};           // A2: kDebit or kCredit
    QString document{};            // A3
    QString type{};                // A4
    QString amount{};              // A5: Brazilian decimal text as the writer has it
    QString history{};             // A6
    QString plan{};                // PLANO: chart-of-accounts entry
    platform::db::Value name{};    // NOME: std::nullopt where the writer does not set it

    static Entry fromRow(const platform::db::Row& row);
    // The entry as a row of the table (NOME only where the writer set it).
    platform::db::Row toRow() const;
};
using Entries = std::vector<Entry>;

enum class Direction { Debit, Credit, Other };
// Exactly "Débito" or "Crédito" (case and accents as written); anything else is Other.
Direction directionOf(const QString& operation);
// The amount in cents; text that is not an amount counts as nothing (0).
platform::Cents amountOf(const QString& amount);

// Debits and credits of a set of entries.
struct Sums {
    platform::Cents debits{};
    platform::Cents credits{};
    platform::Cents balance() const { return credits - debits; }
    void add(const Entry& entry);
};

// The four totals of the cash book window, each computed from zero.
struct Totals {
    platform::Cents dayDebits{};    // "DÉBITOS:"       today's debits
    platform::Cents dayCredits{};   // "CRÉDITOS:"      today's credits
    platform::Cents dayBalance{};   // "SALDO DO CAIXA:" today's credits minus debits
    platform::Cents general{};      // "SALDO GERAL:"   all credits minus all debits, any date
};

// --- writing -----------------------------------------------------------------------------
// Every function throws platform::db::DbError when the file cannot be read or written; a
// failed write leaves the table as it was.

// The table's declaration in the schema registry. The finance subsystem calls it at start;
// every function below makes sure of it too, so writers in other subsystems need not.
void declare();

// Attaches Caixa.Mdb to a connection the caller opened on another file, so that the caller's
// rows and its cash entry commit in one transaction. Call it before the transaction begins;
// returns the schema name to hand to append().
QString attach(platform::db::Database& db);

// The next code: one above the highest code the table holds or held since it was last emptied
// by removeAll(), seven digits ("0000001" on an empty table). Inside a write transaction it is
// the code append() would use.
QString nextCode(const platform::db::Database& db, const QString& schema = QStringLiteral("main"));

// Appends `entry` inside the caller's open write transaction on `db`, where Caixa.Mdb is
// `schema` ("main" when `db` is Caixa.Mdb itself, or the name attach() returned). The code is
// drawn there (entry.code is ignored); a code found taken is passed over. Returns the code.
QString append(platform::db::Database& db, const Entry& entry, const QString& schema = QStringLiteral("main"));
// Opens Caixa.Mdb and appends `entry` in a transaction of its own; returns the code used.
QString append(const Entry& entry);
// Opens Caixa.Mdb and, in one transaction, appends `entry` unless an entry named as it is (NOME,
// when not empty) is stored already: a second print of a landlord's receipt, here or in another
// copy of the program, books nothing. Returns that earlier entry; nothing when it appended.
std::optional<Entry> appendUnlessNamed(const Entry& entry);
// Stores a new amount in the entry `code` inside the caller's write transaction, Caixa.Mdb being
// `schema` (a simple receipt whose amount was changed, with its entry). Whether the entry was there.
bool setAmount(platform::db::Database& db, const QString& code, const QString& amount,
               const QString& schema = QStringLiteral("main"));
// What a reversal's history starts with, followed by the original's history.
inline const QString kReversalMark = QStringLiteral("ESTORNO ");
// Appends, inside the caller's transaction as append() does, the entry that undoes `original`:
// dated `day`, the opposite operation, the same amount, document, type and chart-of-accounts
// entry, and the history "ESTORNO " followed by the original's. `original` must be stored as it
// was read (else platform::db::NotAsShown naming it, and nothing is written). Returns the code.
QString appendReversal(platform::db::Database& db, const Entry& original, const QDate& day,
                       const QString& schema = QStringLiteral("main"));

// The commands below act on an entry a window listed only while it is stored as the window
// showed it (`shown`: some of its columns A1 to A6 and PLANO, the amount compared by value, as
// a grid shows it formatted); an entry deleted or changed since by another copy is refused with
// platform::db::NotAsShown naming it, and nothing is written.
//
// Deletes the entry with this code.
void removeEntry(const QString& code, const platform::db::Row& shown);
// Deletes every entry; numbering starts again at "0000001". Returns how many were deleted.
int removeAll();
// Stores a changed value in one column of the entry `code` (the cash search's grid); the
// code itself is not changed.
void updateColumn(const QString& code, const QString& column, const QString& value, const platform::db::Row& shown);

// --- reading -----------------------------------------------------------------------------

// The first entry (in code order) whose NOME is `name`, read on a connection the caller holds
// (a landlord transfer marks its entry with the installment's row number there).
std::optional<Entry> findByName(const platform::db::Database& db, const QString& name,
                                const QString& schema = QStringLiteral("main"));
// The entry with this code, if any.
std::optional<Entry> entry(const QString& code);
// The same, read on a connection the caller holds.
std::optional<Entry> entry(const platform::db::Database& db, const QString& code,
                           const QString& schema = QStringLiteral("main"));
// The last entry (in code order) with the operation, document, type, chart-of-accounts entry and
// amount (by value) of `like` and one of `histories`, read on a connection the caller holds.
std::optional<Entry> lastLike(const platform::db::Database& db, const Entry& like, const QStringList& histories,
                              const QString& schema = QStringLiteral("main"));
// Every entry, in code order.
Entries entries();
// The entries dated `day`, in code order.
Entries entriesOn(const QDate& day);
// The entries dated from `first` to `last` (both included), by date, ties by code.
Entries entriesBetween(const QDate& first, const QDate& last);
// The four totals, with `today` as the day (the computer's date at the moment of the refresh).
Totals totals(const QDate& today = platform::today());

// --- sums over the years -----------------------------------------------------------------
// Read from the kept sums: a few rows, whatever the years the book holds.

// Debits and credits of the entries dated from `first` to `last` (both included; none when
// `first` is after `last`), each operation taken as Sums::add takes it.
Sums sumsBetween(const QDate& first, const QDate& last);
// The same, taking as a debit or a credit every operation that begins with "Débito" or
// "Crédito", letter case and accents aside (the sums of the cash search).
Sums looseSumsBetween(const QDate& first, const QDate& last);
// The sums of every entry, dated or not (those of a list of all the entries).
Sums sumsOfAll();
// How many entries are dated from `first` to `last`; how many have a date and how many none.
qint64 countBetween(const QDate& first, const QDate& last);
struct Count {
    qint64 dated = 0;
    qint64 undated = 0;
};
Count count();

// The cash at the end of a day: the credits minus the debits of every entry dated up to `day`,
// both included (from `since` on, when it is a date), and how many of those entries' amounts
// could not be read and were left out of it.
struct Balance {
    platform::Cents cents{};
    qint64 unreadable = 0;
};
Balance balanceAt(const QDate& day, const QDate& since = QDate());

} // namespace finance::cash
