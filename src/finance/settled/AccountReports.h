#pragma once
// The account reports without windows: which variant a report window prints (from its title
// and the chosen order), which accounts it takes, and the rows it writes into Rela3.
//
// Reports by period ("RELATÓRIO DE CONTAS A PAGAR" ...): ten variants, each kind in due-date and
// issue-date order, and the settled kinds in two forms of the operation order (R7X.rpt lists
// them, R777.rpt lists them day by day). Reports by chart-of-accounts entry ("RELATÓRIO DE
// CONTAS A PAGAR POR PLANO DE CONTAS" ...): twelve variants, each kind in the three orders.

#include "finance/settled/Rela3.h"
#include "finance/settled/SettledRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace finance::settled {

// The order options of the report windows.
enum class ReportOrder {
    Due,              // "Ordem de Vencimento."
    Issue,            // "Ordem de Emissão."
    Operation,        // "Ordem de Operação."
    OperationByDay,   // the second "Ordem de Operação." of the reports by period
};

struct ReportVariant {
    AccountKind kind = AccountKind::ToPay;
    PeriodField field = PeriodField::Due;
    QString rela;                   // RELA: the title, " - ", the order word and a point
    QString templateFile;
    bool byChart = false;           // only the accounts of one chart-of-accounts entry
    bool operationAsIssue = false;  // D2 of the scratch row holds the operation date
    bool asksPreview = false;       // "Deseja visualizar a impressão?" before printing
};

// The titles the report menu writes: "RELATÓRIO DE CONTAS A PAGAR", ... and "RELATÓRIO DE
// CONTAS A PAGAR POR PLANO DE CONTAS", ...
QString periodTitle(AccountKind kind);
QString chartTitle(AccountKind kind);

// The variant of a report by period; nullopt for a title that is none of the four, and for
// the open kinds in an operation order (an open account has no operation date to order by).
std::optional<ReportVariant> periodVariant(const QString& title, ReportOrder order);
// The variant of a report by chart-of-accounts entry; nullopt for a title that is none of the
// four (ReportOrder::OperationByDay is the operation order here).
std::optional<ReportVariant> chartVariant(const QString& title, ReportOrder order);
// Whether the report by period has a variant in that order (the window disables the others).
bool periodHasOrder(const QString& title, ReportOrder order);

// A period's end as the reports print it: the day without its leading zero ("5/03/2025").
QString periodText(const QDate& day);

struct ReportRequest {
    ReportVariant variant;
    Period period;
    QString chartEntry;   // the accounts' D8, compared exactly (reports by chart-of-accounts entry)
};
// The scratch rows of one print: the accounts of the variant's kind (and entry) whose date of
// the variant's field lies in the period, by that date (ties in the order given, code order).
// `accounts` holds at least the accounts of the period, with the columns reportColumns() names.
std::vector<Rela3Row> reportRows(platform::db::Rows accounts, const ReportRequest& request);
// The account columns reportRows reads.
const QStringList& reportColumns();
// What the report says of itself whatever rows it has: its title (RELA), chart entry (TIPO)
// and period (DI, DF), as its rows carry them; a report without rows prints them from here.
platform::db::Row reportParameters(const ReportRequest& request);

} // namespace finance::settled
