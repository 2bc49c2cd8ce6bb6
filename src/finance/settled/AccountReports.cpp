/*
 * Turns a report title and an order into a variant, then turns accounts into the rows that variant
 * prints. The variant carries every later choice (kind, date field, template, flags), so
 * reportRows never looks at the title or order again. Titles are recognised by rebuilding them
 * with the functions that write them, so the two cannot drift apart. Nothing here reads or writes
 * a database; the caller supplies the accounts.
 */
#include "finance/settled/AccountReports.h"

namespace finance::settled {

using platform::db::Column;
using platform::db::Row;
using platform::db::Rows;
using platform::db::Value;

namespace {

// kindOfTitle tries only these, so a kind left out would have no title recognised.
const AccountKind kAllKinds[] = {AccountKind::ToPay, AccountKind::Paid, AccountKind::ToReceive, AccountKind::Received};

// titleOf is periodTitle or chartTitle. The match is exact, so a chart title, with its longer
// ending, is never taken for a period title.
std::optional<AccountKind> kindOfTitle(const QString& title, QString (*titleOf)(AccountKind))
{
    for (AccountKind k : kAllKinds)
        if (title == titleOf(k)) return k;
    return std::nullopt;
}

PeriodField fieldOf(ReportOrder order)
{
    switch (order) {
    case ReportOrder::Due: return PeriodField::Due;
    case ReportOrder::Issue: return PeriodField::Issue;
    case ReportOrder::Operation:
    case ReportOrder::OperationByDay: return PeriodField::Operation;
    }
    // Reached only for a value outside the enum; each named order returns above.
    return PeriodField::Due;
}

QString orderWord(PeriodField field)
{
    switch (field) {
    case PeriodField::Due: return QStringLiteral("VENCIMENTO");
    case PeriodField::Issue: return QStringLiteral("EMISSÃO");
    case PeriodField::Operation: return QStringLiteral("OPERAÇÃO");
    }
    return {};
}

} // namespace

QString periodTitle(AccountKind kind) { return QStringLiteral("RELATÓRIO DE ") + kindName(kind); }

QString chartTitle(AccountKind kind) { return periodTitle(kind) + QStringLiteral(" POR PLANO DE CONTAS"); }

std::optional<ReportVariant> periodVariant(const QString& title, ReportOrder order)
{
    const auto kind = kindOfTitle(title, periodTitle);
    if (!kind) return std::nullopt;
    const bool settled = isSettledKind(*kind);
    ReportVariant v;
    v.kind = *kind;
    v.field = fieldOf(order);
    // For accounts to pay by due date: "RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO."
    v.rela = title + " - " + orderWord(v.field) + '.';
    switch (order) {
    case ReportOrder::Due: v.templateFile = settled ? "R7.rpt" : "R6.rpt"; break;
    case ReportOrder::Issue:
        v.templateFile = settled ? "R77.rpt" : "R66.rpt";
        v.asksPreview = *kind == AccountKind::ToPay;
        break;
    case ReportOrder::Operation:
        // The half-filled variant is dropped here; periodHasOrder relies on this nullopt to report
        // the order as unavailable.
        if (!settled) return std::nullopt;
        v.templateFile = "R7X.rpt";
        break;
    case ReportOrder::OperationByDay:
        if (!settled) return std::nullopt;
        v.templateFile = "R777.rpt";
        // The field stays Operation, so accounts are still chosen by operation date; the flag only
        // changes what reportRows puts in D2.
        v.operationAsIssue = true;
        break;
    }
    return v;
}

std::optional<ReportVariant> chartVariant(const QString& title, ReportOrder order)
{
    const auto kind = kindOfTitle(title, chartTitle);
    if (!kind) return std::nullopt;
    ReportVariant v;
    v.kind = *kind;
    v.field = fieldOf(order);
    v.rela = title + " - " + orderWord(v.field) + '.';
    v.byChart = true;
    v.asksPreview = true;
    // Goes by field rather than order, so both operation orders reach R102.rpt. Unlike
    // periodVariant, open kinds are accepted here too.
    switch (v.field) {
    case PeriodField::Due: v.templateFile = isSettledKind(*kind) ? "R11.rpt" : "R10.rpt"; break;
    case PeriodField::Issue: v.templateFile = "R101.rpt"; break;
    case PeriodField::Operation: v.templateFile = "R102.rpt"; break;
    }
    return v;
}

bool periodHasOrder(const QString& title, ReportOrder order) { return periodVariant(title, order).has_value(); }

QString periodText(const QDate& day)
{
    if (!day.isValid()) return {};
    return QString::number(day.day()) + day.toString(QStringLiteral("/MM/yyyy"));
}

const QStringList& reportColumns()
{
    // A column newly read by reportRows must be added here as well, since callers need only supply
    // the columns named in this list.
    static const QStringList columns{"D1", "BX", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "NOME", "PG", "VP", "DVP"};
    return columns;
}

std::vector<Rela3Row> reportRows(Rows accounts, const ReportRequest& r)
{
    const ReportVariant& v = r.variant;
    const bool settled = isSettledKind(v.kind);
    // The accounts arrive by value, so erasing and sorting leave the caller's list as it was.
    std::erase_if(accounts, [&](const Row& a) {
        if (!inPeriod(a, v.field, r.period) || !isOfKind(a, v.kind)) return true;
        // The entry is compared as stored: no trimming, letter case counting; none never matches.
        return v.byChart && a.value("D8") != r.chartEntry;
    });
    // The reports by period read the accounts by due date; those by entry by the period's field.
    sortAccounts(accounts, columnOf(v.byChart ? v.field : PeriodField::Due), SortType::Date);

    const QString di = periodText(r.period.first);
    const QString df = periodText(r.period.last);
    // Each column's position is found once for the whole list, not by name in every row.
    static const QStringList copiedNames{"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10"};
    std::vector<Column> copied;
    for (const QString& c : copiedNames) copied.emplace_back(c);
    const Column name("NOME"), paid("PG"), amountPaid("VP"), paidOn("DVP");
    std::vector<Rela3Row> out;
    out.reserve(accounts.size());
    for (const Row& a : accounts) {
        Rela3Row row;
        // Nine copied columns plus room for nine more; at most eight follow (EMPRESA, RELA, TIPO,
        // DI, DF, PG, VP, DVP), so the row never has to grow.
        row.reserve(copied.size() + 9);
        for (const Column& c : copied) row.push_back({c.name(), c.of(a)});
        // Position 0 is D2 because D2 leads copiedNames; reordering that list would overwrite
        // another column with the operation date.
        if (v.operationAsIssue) row[0].second = paid.of(a);
        row.push_back({"EMPRESA", name.of(a)});
        row.push_back({"RELA", v.rela});
        if (v.byChart) row.push_back({"TIPO", QStringLiteral("PLANO DE CONTAS: ") + r.chartEntry});
        row.push_back({"DI", di});
        row.push_back({"DF", df});
        // An open kind ordered by operation, possible only in the chart reports, gets PG but
        // neither VP nor DVP.
        if (settled || v.field == PeriodField::Operation) row.push_back({"PG", paid.of(a)});
        if (settled) {
            row.push_back({"VP", amountPaid.of(a)});
            row.push_back({"DVP", paidOn.of(a)});
        }
        out.push_back(std::move(row));
    }
    return out;
}

Row reportParameters(const ReportRequest& r)
{
    Row p;
    p.set("RELA", r.variant.rela);
    // Must stay worded as the TIPO pair in reportRows, so that a report reads the same with rows
    // or without.
    if (r.variant.byChart) p.set("TIPO", QStringLiteral("PLANO DE CONTAS: ") + r.chartEntry);
    p.set("DI", periodText(r.period.first));
    p.set("DF", periodText(r.period.last));
    return p;
}

} // namespace finance::settled
