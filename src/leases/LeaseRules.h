#pragma once
// The rules of the lease windows that need no widget: the property code's form, amounts as
// the grids show them, due dates, the checks of a lease's terms, the installment schedule and
// each installment's receivable, the revenue of the administration, the days overdue, the
// receipt's total and texts, and the rows and totals of the lists.
//
// A lease's terms are the lease window's fields, as a row keyed by the fields' names: A1 to
// A13, F1 and V1 to V13 (dates dd/mm/yyyy, amounts as typed or as stored).

#include "platform/Money.h"
#include "platform/Row.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace leases {

// The states of an installment row.
inline const QString kOpen = QStringLiteral("LOCA");
inline const QString kClosed = QStringLiteral("ENCERRADO");

// --- texts ---------------------------------------------------------------------------------

// A property code in the "0000" form: a text of digits becomes that number with at least
// four digits ("5" gives "0005"); any other text, the empty one included, comes back trimmed.
QString referenceCode(const QString& typed);
// An amount text in cents; empty or unreadable text counts as nothing.
platform::Cents amountOf(const QString& text);
// The whole number a count field's text begins with ("12" 12, "012" 12, "" 0, "x" 0).
int wholeNumber(const QString& text);

// --- due dates -----------------------------------------------------------------------------

// The due date text of an installment: day, month and year joined by "/". The day is as typed
// ("5" stays "5"), or the month's last day where the month is shorter (a due day 31 falls on
// 30/4 and on 28/2); the month has two digits when `twoDigitMonth`, else none to spare.
QString dueDateText(const QString& day, int month, int year, bool twoDigitMonth);
// A stored due date is read as every stored date is (platform::storedDate): a legacy 31/2/2021
// is the month's last day; the days overdue are the accounts' (finance::accounts::daysOverdue).

// --- the terms and their checks ------------------------------------------------------------

// What a check refuses: the notice, and the field that takes the focus ("" for none).
struct Refusal {
    QString message;
    QString field;
};

inline const QString kNoDueDay = QStringLiteral("Este contrato não tem dia de vencimento cadastrado, operação cancelada.");
inline const QString kNoTenant = QStringLiteral("Este contrato não tem locatário, operação cancelada.");
inline const QString kNoTransferDay = QStringLiteral("Este contrato não tem dia de repasse cadastrado, operação cancelada.");
inline const QString kNoTerm = QStringLiteral("O prazo de locação não pode estar em branco.");
inline const QString kNoBillingForm = QStringLiteral("Selecione a forma de cobrança.");
inline const QString kNoInstallments = QStringLiteral("Selecione o número de parcelas antes.");

// The checks of opening and renewing, in their order; the first failing check is returned. An
// empty start date becomes `today` in `terms` (no notice); a start date typed wrong, and an end
// date typed wrong or before the start, are refused by name (checkEndDate), never replaced by
// today's; an end left empty stays empty. A due day that is not a day of the month (0, 32,
// letters) counts as no due day.
std::optional<Refusal> checkTerms(platform::db::Row& terms, const QDate& today);
// The end date of a lease against its start (no start: the end alone): the date message when it
// is no date (empty included, unless `emptyTaken`), "A data final não pode ser anterior à data
// inicial." before the start; both name "FIM LOCAÇÃO" and send the focus to A3.
std::optional<Refusal> checkEndDate(const QString& start, const QString& end, bool emptyTaken = false);

// --- the schedule --------------------------------------------------------------------------

// The installment rows of a lease (every column of ficha but conta), in order: N = V4 monthly
// installments from the start month, the first N counted by V6 carrying the IPTU V5 and the
// first counted by V9 the insurance V7. `terms` has passed checkTerms().
platform::db::Rows schedule(const platform::db::Row& terms);
// The amount of installment `i` (1-based): gross rent plus its IPTU and insurance parts, added
// exactly and rounded to cents once.
platform::Cents installmentAmount(const platform::db::Row& terms, int i);

// The open receivable an installment has in the accounts file (every column but the code):
// "Receber", issued today, due on the installment's due date, its PAR as the document, the net
// rent as the amount, the property code as the reference.
platform::db::Row receivableOf(const platform::db::Row& installment, const QDate& today);

// --- the lease window's derived values ------------------------------------------------------
// Each from the texts of its inputs, an empty text counting as 0; nothing when one is no number.

// The net rent V3: the gross rent less the discount, rounded to cents once, as plain text.
std::optional<QString> netRent(const QString& gross, const QString& discount);
// The administration revenue V12: the percentage (up to four decimals) of the net rent,
// rounded to cents once, "###,##0.00".
std::optional<QString> adminRevenue(const QString& netRent, const QString& percent);
// The transfer to the landlord V10: the net rent less the revenue, as plain text.
std::optional<QString> transferOf(const QString& netRent, const QString& revenue);

// --- the lease window's lists --------------------------------------------------------------

// The column the lists add to the installments they read: the due date the agency agreed, that
// of the receivable linked to the installment (changed in the accounts window, perhaps), else
// the installment's own VC.
inline const QString kAgreedDue = QStringLiteral("VENCIMENTO");

// An installment's due date as the lists show it and count days late from: kAgreedDue where the
// row was read with it, else VC.
QString agreedDue(const platform::db::Row& installment);

// The cells of an installment in the lease window's grid: due date, installment, gross,
// discount and net amounts, date paid, amount paid, tenant.
QStringList installmentCells(const platform::db::Row& installment);

// The question asked before an opening deletes paid installments.
QString paidInstallmentsQuestion(int paid);
// The question asked before a deletion takes paid installments with their settled receivables:
// of the lease's installments (the lease window), or of those marked (the rent settlement).
QString paidDeletionQuestion(int paid, bool marked);
// The question asked before closing a lease takes the receivables of its unpaid installments.
QString unpaidOnClosingQuestion(int count, platform::Cents total);

// A rent received short: the line that names it, "Parcela 3/12 (Ref. 0007): recebido 2.500,00 de
// 2.750,00; a diferença de 250,00 fica em aberto."; nullopt when `received` is not below `owed`
// (or either is no amount).
std::optional<QString> shortPaymentLine(const QString& label, const QString& received, const QString& owed);
// The landlord's transfer of a rent received short: the share of `transfer` that `received` is of
// `net`, in cents rounded once; nullopt when the rent was not received short (or a figure is no
// amount), the transfer then being the installment's own.
std::optional<platform::Cents> transferOnReceived(const QString& net, const QString& transfer, const QString& received);

// --- the rent settlement window ------------------------------------------------------------

// The seventeen cells of an installment in the settlement grid, its payment date and amount
// paid among them (empty while it is open).
QStringList settlementCells(const platform::db::Row& installment);

// Columns of the settlement grid the commands read.
namespace col {
inline constexpr int Mark = 0, Due = 1, Par = 2, Gross = 3, Net = 5, Paid = 6, PaidAmount = 7, Tenant = 8, Conta = 9, Admin = 10,
                     Type = 11, Code = 12, Landlord = 13, TransferDay = 14, Transfer = 15, Type2 = 16;
}

struct ListTotals {
    platform::MoneyTotal gross{};   // "TOTAL LOCAÇÕES BRUTO": the installments' amounts
    platform::MoneyTotal admin{};   // "TOTAL LOCAÇÕES ADM": their administration amounts
};
ListTotals settlementTotals(const platform::db::Rows& installments);
// A total as the labels show it: "0" while no row was listed, else "###,##0.00".
QString shownTotal(platform::Cents cents, bool anyRow);

// --- the lease listing -------------------------------------------------------------------

// The four orders of the listing's buttons: property code, tenant, property type, owner.
enum class ListingOrder { Code, Tenant, Type, Owner };
struct Listing {
    // Per open lease: code, tenant, type, billing form, end date, amount, administration, owner,
    // due day, transfer, net rent, guarantor, address (the amounts "###,##0.00").
    std::vector<QStringList> rows;
    platform::MoneyTotal net{};        // "TOTAL LOCAÇÕES"
    platform::MoneyTotal transfers{};  // "TOTAL REPASSES"
    platform::MoneyTotal admin{};      // "TOTAL ADM"
    int count() const { return int(rows.size()); }   // "TOTAL IMÓVEIS"
};
// The listing of the open leases from their current terms (`terms`: one row per property, by
// code, each with its term's first installment's columns A1, A6, A13, A5, A3, A11, A9, x1, v1,
// v3, v10, v12) and their addresses (`addresses`: property code -> Q8); in the order asked
// (text in Portuguese order, ties by code).
Listing listingOf(platform::db::Rows terms, const std::map<QString, QString>& addresses, ListingOrder order);

// --- receipts ------------------------------------------------------------------------------

// TOTAL: VALOR plus MULTA minus DESC.FUNDO RESERVA, as plain decimal text. An amount that is
// no number counts as nothing.
QString receiptTotal(const QString& value, const QString& fine, const QString& reserve);

} // namespace leases
