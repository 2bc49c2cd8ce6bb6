#pragma once
// The rules of the settled-accounts windows that need no widget: the four account kinds, the
// period tests, the settled-accounts search with its orders and totals, the selection of the
// deletion by period and what the reversal of a settlement writes. Plain account rows (columns
// of the account record CADA of Contas.Mdb) in, plain values out.

#include "finance/accounts/AccountRules.h"
#include "platform/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace finance::settled {

// --- account kinds ---------------------------------------------------------------------------

// A kind is a side (D1 "Pagar" or "Receber") and a status (BX "A" open, "F" settled).
enum class AccountKind { ToPay, Paid, ToReceive, Received };
// "CONTAS A PAGAR", "CONTAS PAGAS", "CONTAS A RECEBER", "CONTAS RECEBIDAS".
QString kindName(AccountKind kind);
std::optional<AccountKind> kindOf(const QString& name);
QString sideOf(AccountKind kind);
QString statusOf(AccountKind kind);
bool isSettledKind(AccountKind kind);
// The account's D1 and BX are the kind's side and status, exactly (letter case included).
bool isOfKind(const platform::db::Row& account, AccountKind kind);

// --- periods ---------------------------------------------------------------------------------

// The date of an account a period is tested on.
enum class PeriodField { Due, Issue, Operation };
// D3, D2, PG.
QString columnOf(PeriodField field);

// A stored date as every list, search and report reads it (a one-digit day or month is
// accepted; a day its month lacks is the month's last day); an invalid QDate when it is none.
QDate accountDate(const QString& stored);

struct Period {
    QDate first;   // both days belong to the period
    QDate last;
    bool contains(const QDate& day) const { return day.isValid() && day >= first && day <= last; }
};
// The account's date of `field` lies in the period. A missing or unreadable date lies in none.
bool inPeriod(const platform::db::Row& account, PeriodField field, const Period& period);

// --- orders ----------------------------------------------------------------------------------

enum class SortType { Date, Money, Text };
// Sorts accounts by one column: dates by day and amounts by value, an empty or unreadable one
// first; texts in Portuguese order. Accounts equal in the column keep the order given.
void sortAccounts(platform::db::Rows& accounts, const QString& column, SortType type);

// --- the settled-accounts search -------------------------------------------------------------

// "PELO VENCIMENTO", "PELA EMISSÃO", "PELA OPERAÇÃO (PAG./REC.)".
const QStringList& periodFieldItems();
std::optional<PeriodField> periodFieldOf(const QString& item);

enum class SearchOrder { DueDate, Document, Amount, Type, Client, History };
// "VENCIMENTO", "Nº DOC", "VALOR", "TIPO", "CLIENTE", "HISTÓRICO".
const QStringList& searchOrderItems();
std::optional<SearchOrder> searchOrderOf(const QString& item);
void sortAccounts(platform::db::Rows& accounts, SearchOrder order);

// The two kinds the search offers: "CONTAS PAGAS", "CONTAS RECEBIDAS".
const QStringList& settledKindItems();

struct SettledQuery {
    AccountKind kind = AccountKind::Paid;
    Period period;
    PeriodField field = PeriodField::Due;
    SearchOrder order = SearchOrder::DueDate;
};
struct SettledList {
    platform::db::Rows accounts;
    // The totals of each row's amount as the list shows it; an amount that cannot be read is
    // left out and counted.
    platform::MoneyTotal values{};   // D5
    platform::MoneyTotal paid{};     // VP where it has a value
};
// The list of the settled accounts the store read for the query (accountsOfKindIn: of the
// query's side, its date of the query's field in the period), with their totals, in the query's
// order. A kind that is not settled lists nothing.
SettledList settledAccounts(platform::db::Rows accounts, const SettledQuery& query);
// An amount as the list shows it: "###,###.00", an empty amount (no amount paid) empty.
QString settledAmount(const QString& stored);

// --- deleting accounts by period -------------------------------------------------------------

// The four kinds the deletion offers: "CONTAS PAGAS", "CONTAS A PAGAR", "CONTAS RECEBIDAS",
// "CONTAS A RECEBER".
const QStringList& deletionKindItems();
// "Deseja apagar todas as contas pagas, dentro do período selecionado?" and the like.
QString deletionQuestion(AccountKind kind);

// --- the reversal of a settlement ------------------------------------------------------------

enum class ReversalCheck {
    Ok,
    NotSettled,   // the account is open (another copy reversed it, or it was never settled)
    NoAmount,     // the amount to reopen the account with is empty or cannot be read
};
// Whether a stored account can be reopened with the amount `paid` (the amount box as shown).
ReversalCheck checkReversal(const platform::db::Row& stored, const QString& paid);
// The columns the reversal writes: BX "A", VP "0", D5 the amount paid as shown, DVP "0".
platform::db::Row reversedColumns(const QString& paid);

// The settled-account window's interest: `ratePercent` of the value (no days counted), and the
// value with that interest, each "###,##0.00". A step that cannot be worked out gives "0": no
// rate, no interest; no value, neither.
struct ValueInterest {
    QString interest;   // G3
    QString paid;       // VP
};
ValueInterest interestOnValue(const QString& value, const QString& ratePercent);

} // namespace finance::settled
