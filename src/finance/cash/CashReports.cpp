/*
 * Turns cash entries into the rows and parameters that the period reports and the day print are
 * made from. Each row builder fetches its entries, splits the amount into a debit or a credit cell
 * and passes the values by position against its column list; the period one first drops the
 * entries the chosen report does not take. The parameter builders work apart from the rows, both
 * starting from the balance and its note. declareScratch declares the tables from the same column
 * lists.
 */
#include "finance/cash/CashReports.h"

#include "platform/db/Keys.h"
#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/db/Schema.h"

namespace finance::cash {

using platform::db::Row;
using platform::db::Rows;
using platform::db::Value;

namespace {

// DE or CR carries the amount by the direction, L says which; other operations carry neither.
struct Side { Value de, cr, l; };
// A credit of "80,00" gives no DE, CR "80,00" and L "C". The unused cell has no value at all,
// rather than a zero.
Side sideOf(const Entry& e)
{
    switch (directionOf(e.operation)) {
    case Direction::Debit: return {e.amount, std::nullopt, QString("D")};
    case Direction::Credit: return {std::nullopt, e.amount, QString("C")};
    case Direction::Other: break;
    }
    // Three cells without a value: the entry still gets its row in the complete report and the day
    // print.
    return {};
}

bool takes(ReportKind kind, const Entry& e, const QString& plan)
{
    switch (kind) {
    case ReportKind::Complete: return true;
    case ReportKind::DebitsOnly: return directionOf(e.operation) == Direction::Debit;
    case ReportKind::CreditsOnly: return directionOf(e.operation) == Direction::Credit;
    case ReportKind::ByPlan: return platform::db::foldKey(e.plan) == platform::db::foldKey(plan);   // as the search by plan
    }
    return false;
}

} // namespace

const QStringList& periodColumns()
{
    // periodReportRows gives its thirteen values in exactly this order, so a column added or moved
    // here must change there too.
    static const QStringList c{"CODIGO", "A1", "A2", "A3", "A4", "A6", "DI", "DF", "NOME", "SALDO", "DE", "CR", "L"};
    return c;
}

const QStringList& dayColumns()
{
    // dayPrintRows follows this order by position. The balance goes in twice, under limi and
    // SALDO, and NOME holds the agency's name, where the period rows put the entry's own.
    static const QStringList c{"CODIGO", "A1", "hora", "A2", "A3", "A4", "A6", "limi", "NOME", "SALDO", "DE", "CR", "L"};
    return c;
}

void declareScratch()
{
    platform::db::declareTable(kPeriodFile, kScratchTable, periodColumns());
    platform::db::declareTable(kDayFile, kScratchTable, dayColumns());
}

const QStringList& reportKindItems()
{
    // The positions must match the order of ReportKind, because reportKindOf casts the index and
    // periodReportParameters looks the text up by the kind's number.
    static const QStringList items{"COMPLETO", "SOMENTE DÉBITOS", "SOMENTE CRÉDITOS", "POR PLANO DE CONTAS"};
    return items;
}

std::optional<ReportKind> reportKindOf(const QString& item)
{
    const qsizetype i = reportKindItems().indexOf(item);
    if (i < 0) return std::nullopt;
    return static_cast<ReportKind>(i);
}

QString templateOf(ReportKind kind)
{
    return kind == ReportKind::ByPlan ? QStringLiteral("PLA.rpt") : QStringLiteral("R5.rpt");
}

Rows periodReportRows(const PeriodReport& r)
{
    Rows out;
    const QString di = platform::formatBrDate(r.first);
    const QString df = platform::formatBrDate(r.last);
    // The period's entries come by date (ties by code) from the date index, not from every entry.
    for (const Entry& e : entriesBetween(r.first, r.last)) {
        if (!takes(r.kind, e, r.plan)) continue;
        const Side s = sideOf(e);
        // The plan report puts the requested plan in L instead of the letter D or C; DE and CR
        // still tell the side.
        const Value l = r.kind == ReportKind::ByPlan ? Value(r.plan) : s.l;
        out.emplace_back(periodColumns(), std::vector<Value>{e.code, e.date, e.operation, e.document, e.type,
                                                             e.history, di, df, e.name, r.balance, s.de, s.cr, l});
    }
    return out;
}

Rows dayPrintRows(const DayPrint& p)
{
    Rows out;
    const QString hora = p.now.toString(QStringLiteral("HH:mm:ss"));
    for (const Entry& e : entriesOn(p.day)) {
        const Side s = sideOf(e);
        out.emplace_back(dayColumns(),
                         std::vector<Value>{e.code, e.date, hora, e.operation, e.document, "Forma: " + e.type,
                                            e.history + ' ' + e.document, p.balance, p.agencyName, p.balance,
                                            s.de, s.cr, s.l});
    }
    return out;
}

Row balanceParameters(const Balance& balance)
{
    Row p;
    p.set("SALDO", platform::formatMoney(balance.cents));
    p.set("SALDO_NOTA", platform::uncountedNote(balance.unreadable));
    return p;
}

Row periodReportParameters(const PeriodReport& r, const Balance& accumulated)
{
    // SALDO is formatted from the cents here, while the rows carry r.balance as given: 123450
    // cents read "1.234,50" here even if the rows say "1234,5".
    Row p = balanceParameters(accumulated);
    p.set("DI", platform::formatBrDate(r.first));
    p.set("DF", platform::formatBrDate(r.last));
    p.set("OPCAO", reportKindItems().value(int(r.kind)));
    if (r.kind == ReportKind::ByPlan) p.set("PLANO", r.plan);
    return p;
}

Row dayPrintParameters(const QDate& day, const QTime& now, const Balance& movement, const Balance& closing)
{
    // SALDO is the closing balance; the day's movement gets its own pair of names below.
    Row p = balanceParameters(closing);
    p.set("DIA", platform::formatBrDate(day));
    p.set("HORA", now.toString(QStringLiteral("HH:mm:ss")));
    p.set("MOVIMENTO", platform::formatMoney(movement.cents));
    p.set("MOVIMENTO_NOTA", platform::uncountedNote(movement.unreadable));
    return p;
}

} // namespace finance::cash
