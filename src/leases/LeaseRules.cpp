/*
 * Turns the text columns of a lease into checked terms, dated installments, receivables, grid
 * cells, totals and the questions put to the user. The functions work on the rows and texts handed
 * to them and keep no state between calls. An opening runs in order: checkTerms() refuses bad
 * terms and fills in an empty start date, schedule() expands the terms into one row per month, and
 * receivableOf() derives an account from each such row. The remaining functions format stored rows
 * for the lists or work out amounts. Sums are done in exact fixed-point or whole cents and turned
 * back into text at the end.
 */
#include "leases/LeaseRules.h"

#include "finance/cash/CashRules.h"
#include "platform/BrDate.h"
#include "platform/Collate.h"
#include "platform/Money.h"
#include "platform/Texts.h"
#include "shell/Rotinas.h"

#include <algorithm>
#include <map>

namespace leases {

using platform::Cents;
using platform::shownMoney;
using platform::db::Row;
using platform::db::Rows;
using finance::cash::plainAmount;

namespace {

// ASCII digits only: QChar::isDigit() would also accept the digits of other scripts. An empty text
// is not a number here.
bool allDigits(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

// --- texts -----------------------------------------------------------------------------------

QString referenceCode(const QString& typed)
{
    const QString t = typed.trimmed();
    if (!allDigits(t)) return t;
    // Leading zeros go first so that one code has one spelling: "7", "07" and "00007" all become
    // "0007", while "12345" stays as it is. The last digit is kept, so "000" becomes "0000". A
    // code with any other character is returned only trimmed.
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    return digits.rightJustified(4, '0');
}

// An empty or unreadable text counts as zero, so callers that must tell the two apart need
// platform::brMoney() itself.
Cents amountOf(const QString& text) { return platform::brMoney(text).value_or(Cents()); }

int wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    // Reads the leading digits and stops at the first other character: "12 x" gives 12, while ""
    // and "-3" give 0. The bound on n ends the loop after at most six significant digits (999999),
    // so the int cannot overflow.
    int n = 0, i = 0;
    while (i < t.size() && t[i].isDigit() && n < 100000) n = n * 10 + t[i++].digitValue();
    return n;
}

// --- due dates -------------------------------------------------------------------------------

QString dueDateText(const QString& day, int month, int year, bool twoDigitMonth)
{
    const QString typed = day.trimmed();
    const int d = wholeNumber(typed);
    const QDate fitted = platform::clampedDate(year, month, d);
    // The typed spelling survives only when the fitted day is the same number, so "05" stays "05";
    // when the day had to be moved to fit the month, the fitted day is written instead.
    const QString dayText = fitted.isValid() && fitted.day() == d ? typed : QString::number(fitted.day());
    const QString monthText = twoDigitMonth ? QString::number(month).rightJustified(2, '0') : QString::number(month);
    return dayText + '/' + monthText + '/' + QString::number(year).rightJustified(4, '0');
}

// --- the terms and their checks --------------------------------------------------------------

namespace {
const QString kStartCaption = QStringLiteral("INÍCIO LOCAÇÃO");
const QString kEndCaption = QStringLiteral("FIM LOCAÇÃO");
} // namespace

std::optional<Refusal> checkEndDate(const QString& start, const QString& end, bool emptyTaken)
{
    // Emptiness is accepted only when the caller asks for it; otherwise an empty end fails as an
    // invalid date just below.
    if (emptyTaken && end.trimmed().isEmpty()) return std::nullopt;
    const QDate last = platform::brDate(end);
    if (!last.isValid()) return Refusal{platform::texts::naming(kEndCaption, platform::texts::invalidDate), "A3"};
    const QDate first = platform::brDate(start);
    // An end equal to the start passes. With an unreadable start there is nothing to compare, so
    // only the end's own validity is checked; checkTerms() has already refused such a start before
    // calling.
    if (first.isValid() && last < first)
        return Refusal{platform::texts::naming(kEndCaption, platform::texts::endBeforeStart), "A3"};
    return std::nullopt;
}

// Returns the first refusal found, so the order of the checks decides which message the user sees.
// The row is changed in one case: an empty A2 receives today's date.
std::optional<Refusal> checkTerms(Row& terms, const QDate& today)
{
    const auto blank = [&](const char* c) { return terms.text(c).trimmed().isEmpty(); };
    const QString day = terms.text("A9").trimmed();
    // A digit string too long for an int makes toInt() return 0, so it is refused here too.
    if (!allDigits(day) || day.toInt() < 1 || day.toInt() > 31) return Refusal{kNoDueDay, "A9"};
    if (blank("A6")) return Refusal{kNoTenant, ""};
    if (blank("V11")) return Refusal{kNoTransferDay, "V11"};
    // An empty start is the Part's today; any other date is the user's, taken only when right.
    if (terms.text("A2").trimmed().isEmpty()) terms.set("A2", platform::formatBrDate(today));
    if (!platform::brDate(terms.text("A2")).isValid())
        return Refusal{platform::texts::naming(kStartCaption, platform::texts::invalidDate), "A2"};
    // Runs after A2 has been filled in, so the end is compared with the start that schedule() will
    // use.
    if (auto end = checkEndDate(terms.text("A2"), terms.text("A3"), true)) return end;
    if (blank("A10")) return Refusal{kNoTerm, ""};
    if (blank("A5")) return Refusal{kNoBillingForm, "A5"};
    if (wholeNumber(terms.text("V4")) == 0) return Refusal{kNoInstallments, "V4"};
    return std::nullopt;
}

// --- the schedule ----------------------------------------------------------------------------

Cents installmentAmount(const Row& terms, int i)
{
    // The parts added exactly, the sum rounded to cents once.
    const auto part = [&](const char* c) { return platform::brFixed4(terms.text(c)).value_or(platform::Fixed4()); };
    // V5 is added to the first V6 installments and V7 to the first V9. With V1 1000, V5 50, V6 3,
    // V7 20 and V9 1, installment 1 is 1070, 2 and 3 are 1050, and the rest 1000. An unreadable
    // part adds nothing, and an empty V6 or V9 reads as 0, which no installment number reaches.
    platform::Fixed4 amount = part("V1");
    if (i <= wholeNumber(terms.text("V6"))) amount += part("V5");
    if (i <= wholeNumber(terms.text("V9"))) amount += part("V7");
    return platform::roundToCents(amount);
}

Rows schedule(const Row& terms)
{
    // Only the month and year of the start place the installments; the day comes from A9. A start
    // of 15/11/2024 with A9 "10" and V4 "4" gives 10/11/2024, 10/12/2024, 10/01/2025 and
    // 10/2/2025, numbered 1/4 to 4/4.
    const QDate start = platform::brDate(terms.text("A2"));
    const int n = wholeNumber(terms.text("V4"));
    Rows out;
    // Terms that did not pass checkTerms() can end here with no rows, which the caller sees as an
    // empty list and not as an error.
    if (!start.isValid() || n <= 0) return out;
    out.reserve(size_t(n));

    // The terms every row repeats.
    Row base;
    for (const char* c : {"A1", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13"})
        base.set(c, terms.text(c));
    base.set("A2", platform::formatBrDate(start));
    base.set("A3", platform::formatBrDate(platform::brDate(terms.text("A3"))));
    base.set("x1", terms.text("F1"));
    base.set("TP", kOpen);
    base.set("DP", QString(""));
    base.set("VP", QString(""));
    // Number 1 is left out because v1 differs by installment and is set in the loop.
    for (int k : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}) base.set(QString("v%1").arg(k), terms.text(QString("V%1").arg(k)));
    for (int k = 1; k <= 15; ++k) base.set(QString("vl%1").arg(k), QStringLiteral("0"));

    const QString count = terms.text("V4").trimmed();
    int month = start.month();
    int year = start.year();
    for (int i = 1; i <= n; ++i) {
        // The month is advanced at the end of each pass, so it stands at 13 just after a December
        // row.
        if (month == 13) {
            month = 1;
            ++year;
        }
        Row row = base;
        // Two digits for the first month and for every January; none to spare otherwise.
        row.set("VC", dueDateText(terms.text("A9"), month, year, i == 1 || month == 1));
        row.set("PAR", QString::number(i) + '/' + count);
        row.set("v1", plainAmount(installmentAmount(terms, i)));
        out.push_back(std::move(row));
        ++month;
    }
    return out;
}

// Expects a row as schedule() builds it. The amount owed is v3, not the gross v1, and D10 carries
// the property code on its own besides the description in D6.
Row receivableOf(const Row& installment, const QDate& today)
{
    Row r;
    r.set("D1", QStringLiteral("Receber"));
    r.set("D2", platform::formatBrDate(today));
    r.set("D3", installment.text("VC"));
    r.set("D4", installment.text("PAR"));
    r.set("D5", installment.text("v3"));
    r.set("D6", "Locação - Ref.: " + installment.text("A1") + " - " + installment.text("A13"));
    r.set("D7", installment.text("A5"));
    r.set("D8", QStringLiteral("Locação"));
    r.set("D9", installment.text("A6"));
    r.set("D10", installment.text("A1"));
    r.set("NOME", QString(""));
    r.set("GRUPO", QString(""));
    r.set("BX", QStringLiteral("A"));
    return r;
}

namespace {
// `a` less `b`, worked out exactly and rounded to cents once, as plain text.
std::optional<QString> plainDifference(const QString& a, const QString& b)
{
    // Nothing is returned when either text is unreadable, so a typing error does not pass as zero.
    // Rounding after the subtraction matters: 10,006 less 0,003 gives 10,00, whereas rounding each
    // first would give 10,01.
    const auto x = platform::fixed4Operand(a);
    const auto y = platform::fixed4Operand(b);
    if (!x || !y) return std::nullopt;
    return plainAmount(platform::roundToCents(*x - *y));
}
} // namespace

std::optional<QString> netRent(const QString& gross, const QString& discount) { return plainDifference(gross, discount); }

std::optional<QString> adminRevenue(const QString& netRent, const QString& percent)
{
    const auto net = platform::fixed4Operand(netRent);
    const auto pct = platform::fixed4Operand(percent);   // up to four decimals
    if (!net || !pct) return std::nullopt;
    // The net is rounded to cents before the percentage is applied, so the revenue follows from
    // the amount as money: 1.000,00 at 10 gives 100,00.
    return platform::formatMoney(platform::percentOf(platform::roundToCents(*net), *pct));
}

std::optional<QString> transferOf(const QString& netRent, const QString& revenue) { return plainDifference(netRent, revenue); }

// --- the lease window's lists ----------------------------------------------------------------

QString agreedDue(const Row& r)
{
    // A row without the agreed date falls back to its own due date; both grids show the date
    // through here.
    return r.has(kAgreedDue) ? r.text(kAgreedDue) : r.text("VC");
}

QStringList installmentCells(const Row& r)
{
    // The position in the list is the grid column, so a cell added or moved here must be matched
    // by the window's headers.
    return {agreedDue(r), r.text("PAR"), shownMoney(r.text("v1")), shownMoney(r.text("v2")),
            shownMoney(r.text("v3")), r.text("DP"), r.text("VP"), r.text("A6")};
}

QString paidInstallmentsQuestion(int paid)
{
    const QString count = paid == 1 ? QStringLiteral("1 parcela paga, que será excluída")
                                    : QStringLiteral("%1 parcelas pagas, que serão excluídas").arg(paid);
    return "Esta locação tem " + count + " com as demais. Deseja continuar?";
}

QString paidDeletionQuestion(int paid, bool marked)
{
    const QString which = paid == 1 ? QStringLiteral("1 parcela paga, que será excluída com a sua conta já recebida")
                                    : QStringLiteral("%1 parcelas pagas, que serão excluídas com as suas contas já recebidas")
                                          .arg(paid);
    // `marked` changes only the opening words: paid rows among a selection, or paid rows of the
    // whole lease.
    return (marked ? QStringLiteral("Entre as parcelas selecionadas há ") : QStringLiteral("Esta locação tem ")) + which +
           QStringLiteral(" (os lançamentos do caixa permanecem). Deseja continuar?");
}

QString unpaidOnClosingQuestion(int count, platform::Cents total)
{
    const QString which = count == 1 ? QStringLiteral("1 parcela não paga")
                                     : QStringLiteral("%1 parcelas não pagas").arg(count);
    // Both values go in one arg() call, which replaces the markers in a single pass, so text
    // inserted for %1 is not searched for %2.
    return QStringLiteral("Esta locação tem %1, de %2 ao todo: as suas contas a receber serão excluídas com o "
                          "encerramento. Deseja continuar?")
        .arg(which, platform::formatMoney(total));
}

std::optional<QString> shortPaymentLine(const QString& label, const QString& received, const QString& owed)
{
    const auto r = platform::brMoney(received);
    const auto o = platform::brMoney(owed);
    // A line is given only for a readable amount strictly below the debt: 800,00 received of
    // 1.000,00 reports 200,00 left open, while an equal or larger payment gives nothing.
    if (!r || !o || *r >= *o) return std::nullopt;
    return QStringLiteral("%1: recebido %2 de %3; a diferença de %4 fica em aberto.")
        .arg(label, platform::formatMoney(*r), platform::formatMoney(*o), platform::formatMoney(*o - *r));
}

std::optional<platform::Cents> transferOnReceived(const QString& net, const QString& transfer, const QString& received)
{
    const auto n = platform::brMoney(net);
    const auto t = platform::brMoney(transfer);
    const auto r = platform::brMoney(received);
    // A share is worked out only for a short payment on a positive net, which also keeps the
    // divisor below above zero. In the other cases the caller gets nothing and must settle for the
    // full transfer or none itself.
    if (!n || !t || !r || *n <= platform::Cents() || *r >= *n) return std::nullopt;
    // Rounded once, half away from zero.
    const qint64 scaled = t->count() * r->count();
    // Adding half the divisor before the integer division rounds to the nearest cent: net 3,00,
    // transfer 2,00 and received 1,00 give (20000 + 150) / 300 = 67, so 0,67. C++ division
    // truncates toward zero, so a negative product is negated, rounded and negated back.
    const qint64 half = n->count() / 2;
    return platform::Cents(scaled >= 0 ? (scaled + half) / n->count() : -((-scaled + half) / n->count()));
}

// --- the rent settlement window --------------------------------------------------------------

QStringList settlementCells(const Row& r)
{
    // The first cell carries no data, and A13 fills two cells. Unlike installmentCells(), VP is
    // formatted as money here, while v11 is shown as stored.
    return {QString(), agreedDue(r), r.text("PAR"), shownMoney(r.text("v1")), shownMoney(r.text("v2")),
            shownMoney(r.text("v3")), r.text("DP"), shownMoney(r.text("VP")), r.text("A6"), r.text("conta"),
            shownMoney(r.text("v12")), r.text("A13"), r.text("A1"), r.text("A11"), r.text("v11"),
            shownMoney(r.text("v10")), r.text("A13")};
}

ListTotals settlementTotals(const Rows& installments)
{
    ListTotals t;
    for (const Row& r : installments) {
        t.gross.add(r.text("v1"));
        t.admin.add(r.text("v12"));
    }
    return t;
}

// An empty list shows a bare 0, while rows that add up to nothing show zero formatted as money.
QString shownTotal(Cents cents, bool anyRow) { return anyRow ? platform::formatMoney(cents) : QStringLiteral("0"); }

// --- the lease listing -----------------------------------------------------------------------

Listing listingOf(Rows groups, const std::map<QString, QString>& addresses, ListingOrder order)
{
    // Any other order leaves the key null and the rows as they arrived, so `groups` must already
    // be sorted by code; the ties of a sorted listing rely on this as well.
    const char* key = order == ListingOrder::Tenant ? "A6"
                      : order == ListingOrder::Type ? "A13"
                      : order == ListingOrder::Owner ? "A11"
                                                     : nullptr;
    if (key) platform::sortRowsPt(groups, key);   // stable: ties keep the code order

    Listing out;
    for (const Row& g : groups) {
        // The same row as g: one row carries both the term's columns and the amounts of its first
        // installment.
        const Row& first = g;
        const auto it = addresses.find(g.text("A1"));
        out.rows.push_back({g.text("A1"), g.text("A6"), g.text("A13"), g.text("A5"), g.text("A3"),
                            shownMoney(first.text("v1")), shownMoney(first.text("v12")), g.text("A11"),
                            g.text("A9"), shownMoney(first.text("v10")), shownMoney(first.text("v3")), g.text("x1"),
                            it == addresses.end() ? QString() : it->second});
        // The totals add the stored texts, not the formatted cells. A property with no known
        // address still gets its row and counts in them.
        out.net.add(first.text("v3"));
        out.transfers.add(first.text("v10"));
        out.admin.add(first.text("v12"));
    }
    return out;
}

// --- receipts --------------------------------------------------------------------------------

QString receiptTotal(const QString& value, const QString& fine, const QString& reserve)
{
    // Empty or unreadable parts count as zero through amountOf(), so a receipt with no fine needs
    // no special case: 1.000,00 plus 50,00 less 200,00 gives 850,00. The result is not held at
    // zero, so a reserve above the rest makes it negative.
    return plainAmount(amountOf(value) + amountOf(fine) - amountOf(reserve));
}

} // namespace leases
