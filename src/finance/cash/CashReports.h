#pragma once
// What the cash prints hand the report control: the rows of the scratch table Rela2 of
// Rela2.Mdb (the four period reports) and of Rela2cx.Mdb (the day print).

#include "finance/cash/CashBook.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace finance::cash {

inline const QString kPeriodFile = QStringLiteral("Rela2.Mdb");
inline const QString kDayFile = QStringLiteral("Rela2cx.Mdb");
inline const QString kScratchTable = QStringLiteral("Rela2");
inline const QString kDayTemplate = QStringLiteral("cximpe.rpt");

// The scratch tables' declarations (the finance subsystem calls it at start).
void declareScratch();
const QStringList& periodColumns();
const QStringList& dayColumns();

// --- the four period reports -----------------------------------------------------------------

enum class ReportKind { Complete, DebitsOnly, CreditsOnly, ByPlan };
// "COMPLETO", "SOMENTE DÉBITOS", "SOMENTE CRÉDITOS", "POR PLANO DE CONTAS", in that order.
const QStringList& reportKindItems();
std::optional<ReportKind> reportKindOf(const QString& item);
// PLA.rpt for the chart-of-accounts report, R5.rpt for the other three.
QString templateOf(ReportKind kind);

struct PeriodReport {
    ReportKind kind = ReportKind::Complete;
    QDate first;           // DATA INICIAL
    QDate last;            // DATA FINAL
    QString plan;          // the chart-of-accounts entry of ByPlan (letter case aside)
    QString balance;       // the accumulated balance as printed (plainAmount)
};
// One Rela2 row per entry of the period that the report takes, by date (ties by code).
platform::db::Rows periodReportRows(const PeriodReport& report);
// What the period report says whether or not an entry falls in it: DI and DF, OPCAO (the
// report chosen), PLANO (the chart-of-accounts entry of ByPlan), SALDO and SALDO_NOTA.
platform::db::Row periodReportParameters(const PeriodReport& report, const Balance& accumulated);

// --- the day print ---------------------------------------------------------------------------

struct DayPrint {
    QDate day;             // the cash book's DATA
    QString balance;       // the caption of SALDO DO CAIXA, as shown
    QString agencyName;    // the agency record's name
    QTime now;             // the moment of printing
};
// One Rela2cx row per entry of the day, in code order.
platform::db::Rows dayPrintRows(const DayPrint& print);
// What the day print says whether or not the day has entries: DIA (dd/mm/yyyy), HORA (the
// moment of printing, hh:mm:ss as the rows carry it), MOVIMENTO (the day's credits minus debits)
// and SALDO (the cash at the day's end), each with its note of the amounts it could not read
// (MOVIMENTO_NOTA, SALDO_NOTA). The page header names the agency, from its record.
platform::db::Row dayPrintParameters(const QDate& day, const QTime& now, const Balance& movement,
                                     const Balance& closing);

// --- both ------------------------------------------------------------------------------------

// A balance on paper, "1.234,56", and its note ("" or "(1 valor ilegível não somado)").
platform::db::Row balanceParameters(const Balance& balance);

} // namespace finance::cash
