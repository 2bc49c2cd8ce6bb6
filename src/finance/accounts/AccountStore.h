#pragma once
// The account file (table CADA of Contas.Mdb) and the list files of the account windows,
// without windows. Lease administration and the settled-accounts windows use it too.

#include "finance/accounts/AccountRules.h"
#include "finance/cash/CashBook.h"
#include "platform/db/Database.h"
#include "platform/db/Record.h"
#include "platform/Clock.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace finance::accounts {

inline const QString kAccountsFile = QStringLiteral("Contas.Mdb");
inline const QString kAccountsTable = QStringLiteral("CADA");
inline constexpr int kCodeWidth = 6;

// The list files: one table A1 with the one column A1.
inline const QString kChartFile = QStringLiteral("Cc6.Mdb");        // chart of accounts
inline const QString kTypesFile = QStringLiteral("Cc7.Mdb");        // types
inline const QString kHistoriesFile = QStringLiteral("Cc8.Mdb");    // histories
inline const QString kSettleTypesFile = QStringLiteral("C7.Mdb");   // types of the settlement
inline const QString kSettleHistoriesFile = QStringLiteral("C8.Mdb"); // histories of the settlement
// What a settlement's cash entry adds to the account's history.
inline const QString kSettledMark = QStringLiteral(" (*) ");
// The groups of the chart of accounts: table A1, A1 the group, A2 the chart entry.
inline const QString kGroupsFile = QStringLiteral("GRUPO.mdb");

// The account record's columns, in the order a new account stores them.
const QStringList& accountColumns();
// The account record: CODIGO a drawn six-digit code.
const platform::db::TableSpec& accountTable();
// Declares the account file and the list files with the schema registry.
void declareTables();

// --- the account record ------------------------------------------------------------------------

// The account with that code, if any.
std::optional<platform::db::Row> findAccount(const platform::db::Database& db, const QString& code);
// The code a new account would take now; only the saving transaction makes it the account's.
QString nextAccountCode(const platform::db::Database& db);
// The account created last (the highest code), if any.
std::optional<platform::db::Row> lastAccount(const platform::db::Database& db);
// The same three, each opening Contas.Mdb for its own read.
std::optional<platform::db::Row> findAccount(const QString& code);
QString nextAccountCode();
// A relaunch's source read at once: the account created last, if any, and the code a new
// account would take now.
struct LastAndNext {
    std::optional<platform::db::Row> last;
    QString next;
};
LastAndNext lastAndNextAccount();
// Adds a new account inside the caller's transaction on Contas.Mdb, under a code drawn there;
// `values` names the columns to store (the code among them is ignored). Returns the code.
QString addAccount(platform::db::Database& db, const platform::db::Row& values);

// --- rent receivables ---------------------------------------------------------------------------
// Lease administration writes one receivable per installment, with the property code in D10 and
// the installment text in D4 ("3/12"), and links it to its installment by the installment's row
// number (conta of LOCA.MDB's ficha) in kInstallmentLink, which no window edits: a receivable
// whose due date or amount was changed here is still its installment's.
inline const QString kInstallmentLink = QStringLiteral("PARCELA");

// The rule that links an installment to its receivable, for installments that have none linked
// (a file of an earlier version, or receivables another copy wrote without the link): the first
// receivable not linked yet with the installment's property, installment text and due date (read
// as a day), an open one before a settled one, as the earlier versions took it; else, when the
// due date was changed, the only receivable ("Receber") not linked yet with its property and
// installment text, provided no other installment claims it and it is settled exactly when the
// installment is paid. One statement on a connection to the accounts file (main) to which
// LOCA.MDB is attached as `loca`; `scope` chooses the installments (a condition on their row
// `i`, whose values the caller binds).
QString rentLinkStatement(const QString& loca, const QString& scope);
// Runs it inside the caller's write transaction; returns how many receivables it linked.
int linkRentReceivables(platform::db::Database& db, const QString& loca, const QString& scope,
                        const platform::db::Params& params = {});
// Receivables written without the link by a program that did not keep it (the column holds
// NULL, where this program writes "" or the installment's row number): each is linked by the rule
// above, in one transaction over the accounts file and LOCA.MDB, and the rest are marked as seen
// (""). The windows that show rents call it as they open or read an account. Nothing is opened
// for writing when there is none, and nothing done when LOCA.MDB holds no installment; files that
// cannot be written now (another copy holds them) are left for the next call, or for the
// settlement, which links what it needs: the window goes on all the same. Returns how many it
// linked.
int linkStrayReceivables();
// What a settlement that found no receivable linked to an installment names for the user to look
// at: the receivables ("Receber") not linked yet with its property and installment text, in code order, a
// settled one marked " (baixada)". Read on a connection to the accounts file (main).
QStringList unlinkedReceivables(const platform::db::Database& db, const QString& property, const QString& installment);

// --- what the account windows write ----------------------------------------------------------
// Each runs in one transaction over the files it writes: all of it is stored or none of it.
// A database failure throws platform::db::DbError; a refusal throws platform::db::Refused.

// A new account from the entry window: `values` holds D1 to D10 and GRUPO as the window has
// them. `shownCode` is the code of an account the window brought in by its code: when that
// account is stored the entry is refused ("Este lançamento já foi incluido, [Verifique].").
// Settled at once, the account is stored settled (PG its due date, VP its value) and, for
// "Pagar" or "Receber", its cash entry dated `today` is added in the same transaction.
// Returns the new account's code.
QString enterAccount(const platform::db::Row& values, const QString& shownCode, bool settledAtOnce,
                     const QDate& today = platform::today());

// The column where a settlement keeps the code of the cash entry it posted ("0": it posted
// none), so that reversing the settlement finds that entry by a key no user types.
inline const QString kCashLink = QStringLiteral("CX");
inline const QString kNoCashEntry = QStringLiteral("0");

struct Settlement {
    QString code;               // the account settled
    platform::db::Row fields;   // D1 to D9 (dates dd/mm/yyyy), PG, VP, DVP, G1, G2, G3 as shown
    bool postToCash = false;    // the payment goes into the cash book too
    platform::db::Row loaded;   // the account as the window read it
};
struct Settled {
    QString remainderCode;      // the re-issued rest of a receivable paid short; "" when none
    QString cashCode;           // the cash entry; "" when none
    QString installment;        // a rent's installment settled with it, "3/12 (Ref. 0007)"; "" when none
};
// A rent receivable (linked to its installment) is settled with its installment and its cash
// credit at once (finance::rent::settle), and only as received: a change that would leave the
// two records apart is refused with this text.
inline const QString kRentSettledElsewhere = QStringLiteral("Esta conta é de aluguel: baixe-a em Baixa locações.");
// The commands of the settlement window act on the account only while it is stored as the
// window read it (`loaded`): an account deleted or changed by another copy since is refused
// with platform::db::NotAsShown naming it, and nothing is written.
//
// Settles an account: rewrites it from the settlement's fields and marks it settled, re-issues
// the unpaid rest of a receivable settled short as a new open account (with an empty
// reference), and posts the payment into the cash book when asked. An account already
// settled is refused ("Esta conta já foi baixada."), as is an operation other than "Pagar"
// or "Receber".
Settled settleAccount(const Settlement& settlement, const QDate& today = platform::today());
// Posts the payment of a settlement already stored into the cash book, in a transaction of its
// own (the settlement window asks about it once the settlement is said): `fields` as given to
// settleAccount for the account `code`, which keeps the entry's code (kCashLink) while it is
// settled. Returns the cash entry's code; "" for an operation the cash book does not take.
// Refused, with nothing posted, when the account is no longer settled or its payment is
// already in the cash book.
QString postSettlementToCash(const QString& code, const platform::db::Row& fields,
                             const QDate& today = platform::today());
// Refuses an account that is already settled (read outside any transaction, so that a
// window can say so before it asks its questions); false when no account has the code.
bool checkOpenAccount(const QString& code);
// Rewrites D1 to D9 of an open account, every other column kept. A settled account is
// refused ("Esta conta já foi baixada."): its settlement is reversed first.
void alterAccount(const QString& code, const platform::db::Row& fields, const platform::db::Row& loaded);
// Removes an account.
void deleteAccount(const QString& code, const platform::db::Row& loaded);

// --- searches of open accounts -------------------------------------------------------------------

// The orders of the open-accounts list, in the order the window offers them.
enum class Order { DueDate, Document, Amount, Type, Client, History };
const QStringList& orderItems();          // "VENCIMENTO", "Nº DOC", "VALOR", "TIPO", "CLIENTE", "HISTÓRICO"
std::optional<Order> orderOf(const QString& item);

// Open accounts of one operation ("Pagar" or "Receber", exact) due from `from` to `to`
// (both included; an invalid date leaves that end open), in `order`: due dates by date and
// amounts by value, ties by code; the text columns in Portuguese order. A stored due date
// that is no date never fails the search: a day past its month's end counts as the month's
// last day, and a text that is no date at all lies in no period.
platform::db::Rows openAccountsDue(const platform::db::Database& db, const QString& operation, const QDate& from,
                                   const QDate& to, Order order = Order::DueDate);
// Open accounts, payables and receivables alike, whose reference key (D10) or client (D9)
// equals `text` without regard to letter case or accents, by due date.
platform::db::Rows openAccountsByReference(const platform::db::Database& db, const QString& text);
platform::db::Rows openAccountsByClient(const platform::db::Database& db, const QString& text);
// Open accounts of one operation due on `day`, in code order (the entry window's list).
platform::db::Rows openAccountsDueOn(const platform::db::Database& db, const QString& operation, const QDate& day);
// The same searches, each opening Contas.Mdb for its own read.
platform::db::Rows openAccountsDue(const QString& operation, const QDate& from, const QDate& to,
                                   Order order = Order::DueDate);
platform::db::Rows openAccountsByReference(const QString& text);
platform::db::Rows openAccountsByClient(const QString& text);
platform::db::Rows openAccountsDueOn(const QString& operation, const QDate& day);

// The total of the accounts' values (D5), each as the list shows it; a value that is no amount
// is left out and counted.
platform::MoneyTotal sumOfValues(const platform::db::Rows& accounts);

// --- the list files ----------------------------------------------------------------------------

// Every entry of a list file in Portuguese order (a row without a value as an empty entry).
QStringList readList(const QString& file);
// Adds `text` to a list file unless an entry equal to it (letter case aside) is there;
// true when it was added.
bool includeInList(const QString& file, const QString& text);
// Removes one entry equal to `text` (letter case aside); true when one was removed.
bool removeFromList(const QString& file, const QString& text);
// The group of a chart-of-accounts entry in GRUPO.mdb; "" when it has none.
QString groupOf(const QString& chartEntry);

// The tenants' names of the rental register (IMO2.Mdb), non-empty, in Portuguese order,
// the same name as often as it is stored.
QStringList tenantNames();

} // namespace finance::accounts
