/*
 * Turns account rows and combo texts into the answers the settled-accounts windows need, without
 * opening a file. The kinds are the base: each fixes a side (D1) and a status (BX), and the row
 * tests, the search and the reversal rest on that pair. Several item lists match their enums by
 * position, so a list and its enum have to change together. The search list is built from rows the
 * caller has already filtered. For a reversal, checkReversal comes first, because reversedColumns
 * writes whatever amount it is given.
 */
#include "finance/settled/SettledRules.h"

#include "finance/accounts/AccountRules.h"
#include "platform/BrDate.h"
#include "platform/Collate.h"

#include <algorithm>
#include <functional>

namespace finance::settled {

using accounts::kOpen;
using accounts::kPagar;
using accounts::kReceber;
using accounts::kSettled;
using platform::db::Row;
using platform::db::Rows;

namespace {

struct KindInfo {
    AccountKind kind;
    const char* name;
    const char* question;
};
// The name is both the text shown and the key kindOf() matches, so rewording one changes what is
// accepted as well.
const KindInfo kKinds[] = {
    {AccountKind::ToPay, "CONTAS A PAGAR", "Deseja apagar todas as contas a pagar, dentro do período selecionado?"},
    {AccountKind::Paid, "CONTAS PAGAS", "Deseja apagar todas as contas pagas, dentro do período selecionado?"},
    {AccountKind::ToReceive, "CONTAS A RECEBER",
     "Deseja apagar todas as contas a receber, dentro do período selecionado?"},
    {AccountKind::Received, "CONTAS RECEBIDAS",
     "Deseja apagar todas as contas recebidas, dentro do período selecionado?"},
};

// The reference points into the constant table and stays valid. A kind missing from the table
// would quietly get the first entry, ToPay.
const KindInfo& infoOf(AccountKind kind)
{
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

} // namespace

// --- account kinds ---------------------------------------------------------------------------

QString kindName(AccountKind kind) { return QString::fromUtf8(infoOf(kind).name); }

// The match is exact: "CONTAS PAGAS" gives Paid, while "Contas Pagas" or a trailing blank gives
// nullopt.
std::optional<AccountKind> kindOf(const QString& name)
{
    for (const KindInfo& k : kKinds)
        if (name == QString::fromUtf8(k.name)) return k.kind;
    return std::nullopt;
}

// Whatever is not one of the two payable kinds counts as Receber, so a kind added to the enum
// would land there unless it is named here.
QString sideOf(AccountKind kind)
{
    return kind == AccountKind::ToPay || kind == AccountKind::Paid ? kPagar : kReceber;
}

QString statusOf(AccountKind kind) { return isSettledKind(kind) ? kSettled : kOpen; }

bool isSettledKind(AccountKind kind) { return kind == AccountKind::Paid || kind == AccountKind::Received; }

bool isOfKind(const Row& account, AccountKind kind)
{
    return account.value("D1") == sideOf(kind) && account.value("BX") == statusOf(kind);
}

// --- periods ---------------------------------------------------------------------------------

QString columnOf(PeriodField field)
{
    switch (field) {
    case PeriodField::Due: return QStringLiteral("D3");
    case PeriodField::Issue: return QStringLiteral("D2");
    case PeriodField::Operation: return QStringLiteral("PG");
    }
    // Reached only by a value outside the enum; the empty name then stands for no column.
    return {};
}

QDate accountDate(const QString& stored) { return platform::storedDate(stored); }

bool inPeriod(const Row& account, PeriodField field, const Period& period)
{
    return period.contains(accountDate(account.text(columnOf(field))));
}

// --- orders ----------------------------------------------------------------------------------

namespace {

// Sorts by a key read once per row, not once per comparison: a year of accounts is some
// fifteen thousand rows, and parsing their dates in every comparison is most of a search.
template <class Key, class Less> void sortByKey(Rows& rows, const std::function<Key(const Row&)>& keyOf, Less less)
{
    // Each key is paired with its row's original index, so the sort moves small pairs and not
    // whole rows.
    std::vector<std::pair<Key, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) keys.emplace_back(keyOf(rows[i]), i);
    // Stability is what keeps rows with equal keys in the order given; std::sort would not promise
    // it.
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    Rows sorted;
    sorted.reserve(rows.size());
    // Each index occurs once, so no row is moved from twice. Until the assignment below, rows
    // holds only moved-from entries.
    for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

} // namespace

void sortAccounts(Rows& accounts, const QString& column, SortType type)
{
    switch (type) {
    case SortType::Text:
        platform::sortRowsPt(accounts, column);
        return;
    case SortType::Date:
        // An unreadable date sorts as the earliest (an invalid QDate is below every day).
        sortByKey<QDate>(accounts, [&](const Row& r) { return accountDate(r.text(column)); },
                         [](const QDate& x, const QDate& y) { return !x.isValid() ? y.isValid() : y.isValid() && x < y; });
        return;
    case SortType::Money:
        // An amount that cannot be read is an empty optional and sorts first: "", 10, 2 becomes
        // "", 2, 10. Two unreadable amounts compare as equal, which the sort needs for a valid
        // ordering.
        sortByKey<std::optional<accounts::Units>>(
            accounts, [&](const Row& r) { return accounts::readAmount(r.text(column)); },
            [](const auto& x, const auto& y) { return !x ? bool(y) : y && *x < *y; });
        return;
    }
}

// --- the settled-accounts search -------------------------------------------------------------

const QStringList& periodFieldItems()
{
    static const QStringList items{"PELO VENCIMENTO", "PELA EMISSÃO", "PELA OPERAÇÃO (PAG./REC.)"};
    return items;
}

std::optional<PeriodField> periodFieldOf(const QString& item)
{
    // Runs parallel to periodFieldItems(): "PELA EMISSÃO" is item 1 and so gives Issue, whose
    // column is D2.
    static const PeriodField fields[] = {PeriodField::Due, PeriodField::Issue, PeriodField::Operation};
    const qsizetype i = periodFieldItems().indexOf(item);
    if (i < 0) return std::nullopt;
    return fields[i];
}

const QStringList& searchOrderItems()
{
    static const QStringList items{"VENCIMENTO", "Nº DOC", "VALOR", "TIPO", "CLIENTE", "HISTÓRICO"};
    return items;
}

std::optional<SearchOrder> searchOrderOf(const QString& item)
{
    const qsizetype i = searchOrderItems().indexOf(item);
    if (i < 0) return std::nullopt;
    // The cast holds only while SearchOrder lists its values in the order of searchOrderItems():
    // "VALOR" is item 2, and Amount is 2.
    return static_cast<SearchOrder>(i);
}

void sortAccounts(Rows& accounts, SearchOrder order)
{
    switch (order) {
    case SearchOrder::DueDate: return sortAccounts(accounts, "D3", SortType::Date);
    case SearchOrder::Document: return sortAccounts(accounts, "D4", SortType::Text);
    case SearchOrder::Amount: return sortAccounts(accounts, "D5", SortType::Money);
    case SearchOrder::Type: return sortAccounts(accounts, "D7", SortType::Text);
    case SearchOrder::Client: return sortAccounts(accounts, "D9", SortType::Text);
    case SearchOrder::History: return sortAccounts(accounts, "D6", SortType::Text);
    }
}

const QStringList& settledKindItems()
{
    static const QStringList items{kindName(AccountKind::Paid), kindName(AccountKind::Received)};
    return items;
}

// Only the query's kind and order are used here. Its period and field must already have been
// applied to the rows, since a row outside them would be listed and totalled.
SettledList settledAccounts(Rows accounts, const SettledQuery& q)
{
    SettledList out;
    if (!isSettledKind(q.kind)) return out;
    // The totals are taken before the move below, which empties the parameter.
    for (const Row& a : accounts) {
        out.values.add(a.text("D5"));
        out.paid.add(a.text("VP"));
    }
    out.accounts = std::move(accounts);
    sortAccounts(out.accounts, q.order);
    return out;
}

QString settledAmount(const QString& stored)
{
    return stored.isEmpty() ? stored : accounts::listAmount(stored);
}

// --- deleting accounts by period -------------------------------------------------------------

const QStringList& deletionKindItems()
{
    // This order differs from AccountKind's (item 0 is Paid, enum value 0 is ToPay), so a choice
    // has to go through kindOf() and not through its index.
    static const QStringList items{kindName(AccountKind::Paid), kindName(AccountKind::ToPay),
                                   kindName(AccountKind::Received), kindName(AccountKind::ToReceive)};
    return items;
}

QString deletionQuestion(AccountKind kind) { return QString::fromUtf8(infoOf(kind).question); }

// --- the reversal of a settlement ------------------------------------------------------------

ReversalCheck checkReversal(const Row& stored, const QString& paid)
{
    // The status is tested first, so an open account reports NotSettled even when its amount is
    // unreadable too.
    if (stored.value("BX") != kSettled) return ReversalCheck::NotSettled;
    // This asks only whether an amount could be read, not how large it is.
    if (!accounts::readAmount(paid)) return ReversalCheck::NoAmount;
    return ReversalCheck::Ok;
}

// The amount paid replaces the account's value: one of 100 settled with 110 reopens with D5 110
// and VP 0. Columns not set here are absent from the row.
Row reversedColumns(const QString& paid)
{
    Row r;
    r.set("BX", kOpen);
    r.set("VP", QStringLiteral("0"));
    r.set("D5", paid.trimmed());
    r.set("DVP", QStringLiteral("0"));
    return r;
}

ValueInterest interestOnValue(const QString& value, const QString& ratePercent)
{
    // Both start at "0", so a step that fails below simply leaves its figure there. A value of 200
    // at 1.5 percent gives interest 3 and paid 203.
    ValueInterest r{QStringLiteral("0"), QStringLiteral("0")};
    // One day at the rate: the rate is a percentage of the value itself.
    if (const auto i = accounts::interestOn(QStringLiteral("1"), ratePercent, value))
        r.interest = accounts::totalText(accounts::readAmount(i->g3).value_or(accounts::Units()));
    // The value plus the interest as shown.
    const auto v = accounts::readAmount(value);
    // Reading the interest back from its text makes the two displayed figures add up. Without a
    // usable rate it reads "0", and paid is the value alone.
    const auto g = accounts::readAmount(r.interest);
    if (v && g) r.paid = accounts::totalText(*v + *g);
    return r;
}

} // namespace finance::settled
