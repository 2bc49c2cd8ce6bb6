#include "leases/LeaseBook.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/RentState.h"
#include "finance/cash/CashBook.h"
#include "leases/Installments.h"
#include "leases/LeaseRules.h"
#include "platform/BrDate.h"
#include "platform/Collate.h"
#include "platform/db/Keys.h"

#include <map>

namespace leases {

using platform::db::Database;
using platform::db::Row;
using platform::db::Rows;

namespace {

namespace accounts = finance::accounts;

const QString kRentalFile = QStringLiteral("IMO2.Mdb");

// The files of one lease action joined on one connection: the rent's three files (the accounts
// file is the connection's main file) and, where the action needs it, the rental register.
struct Files : finance::rent::Files {
    QString rental;
};

Files openFiles(bool rental)
{
    declare();
    Files f{finance::rent::openFiles(), {}};
    if (rental) {
        f.rental = QStringLiteral("imo2");
        f.db.attach(kRentalFile, f.rental);
    }
    return f;
}

// The row numbers of the property's installments (only the unpaid ones, `unpaid`).
QStringList contasOf(const Files& f, const QString& code, bool unpaid)
{
    QStringList out;
    for (const Row& r : f.db.query("SELECT conta FROM " + f.loca + ".ficha WHERE A1 = ?" +
                                       (unpaid ? QStringLiteral(" AND coalesce(DP, '') = ''") : QString()),
                                   {code}))
        out << r.text("conta");
    return out;
}

bool markProperty(Files& f, const QString& code, const QString& situation)
{
    return f.db.exec("UPDATE " + f.rental + ".IMO SET Q37 = ? WHERE CODIGO = ?", {situation, code}) > 0;
}

// The code after `code`, as wide.
QString following(const QString& code)
{
    return QString::number(code.toLongLong() + 1).rightJustified(int(code.size()), '0');
}

} // namespace

std::vector<platform::db::ShownRow> loadedRows(const Rows& installments)
{
    std::vector<platform::db::ShownRow> out;
    for (const Row& r : installments) out.push_back(listedInstallment(r).shownRow());
    return out;
}

namespace {

// Refuses a command of the lease window when the property's rows (`loca` the schema of LOCA.MDB)
// are no longer those the window loaded: one gone or changed, or one added by another copy.
void checkLoaded(const Database& db, const QString& loca, const QString& code,
                 const std::vector<platform::db::ShownRow>& loaded)
{
    const platform::db::ShownCheck check = platform::db::recheck(db, loca + ".ficha", "conta", loaded);
    QStringList lines;
    for (const auto& r : check.notSame())
        lines << r.shown->label + (r.state == platform::db::ShownState::Gone ? " não existe mais."
                                                                             : " foi alterada por outro usuário.");
    QStringList contas;
    for (const auto& r : loaded) contas << r.key;
    int added = 0;
    for (const Row& r : db.query("SELECT conta FROM " + loca + ".ficha WHERE A1 = ?", {code}))
        if (!contas.contains(r.text("conta"))) ++added;
    if (added == 1) lines << QStringLiteral("1 parcela foi incluída por outro usuário.");
    if (added > 1) lines << QStringLiteral("%1 parcelas foram incluídas por outro usuário.").arg(added);
    if (lines.isEmpty()) return;
    throw platform::db::Refused("A locação da Ref. " + code +
                                " mudou depois de carregada nesta janela; nada foi gravado.\n" + lines.join('\n'));
}

// One column of every installment row of a property, whatever its state; an empty code none.
int setOnEveryRow(const QString& code, const QString& column, const QString& value,
                  const std::vector<platform::db::ShownRow>* loaded)
{
    if (code.isEmpty()) return 0;
    Database db = open();
    auto tx = db.transaction();
    if (loaded) checkLoaded(db, QStringLiteral("main"), code, *loaded);
    const int n = db.exec("UPDATE ficha SET " + column + " = ? WHERE A1 = ?", {value, code});
    tx.commit();
    return n;
}

} // namespace

QStringList openLease(const Row& terms, const QDate& today, bool renewal,
                      const std::vector<platform::db::ShownRow>* loaded)
{
    const QString code = terms.text("A1");
    Files f = openFiles(true);
    auto tx = f.db.transaction();
    if (loaded) checkLoaded(f.db, f.loca, code, *loaded);
    if (!renewal) {
        // The receivables still open of the rows deleted go with them, or the month would be owed
        // twice once the new rows write theirs; a settled one stays, with its cash entry.
        finance::rent::removeOpenReceivables(f, contasOf(f, code, false));
        f.db.exec("DELETE FROM " + f.loca + ".ficha WHERE A1 = ?", {code});
    }
    // Both numbers are drawn once: the transaction holds the files' write lock, so the numbers
    // that follow are ours as well.
    const Rows rows = schedule(terms);
    const QStringList written = appendInstallments(f.db, rows, f.loca, nextConta(f.db, f.loca));
    QString account = accounts::nextAccountCode(f.db);
    for (size_t n = 0; n < rows.size(); ++n) {
        Row receivable = receivableOf(rows[n], today);
        receivable.set(accounts::kInstallmentLink, written[qsizetype(n)]);
        account = following(platform::db::saveRecord(f.db, accounts::accountTable(), account, receivable,
                                                     platform::db::SaveMode::DrawNewWhenTaken));
    }
    markProperty(f, code, QStringLiteral("LOCADO"));
    tx.commit();
    return written;
}

ClosedLease closeLease(const QString& code, bool freeProperty, const std::vector<platform::db::ShownRow>* loaded)
{
    ClosedLease out;
    if (code.isEmpty()) return out;
    Files f = openFiles(true);
    auto tx = f.db.transaction();
    if (loaded) checkLoaded(f.db, f.loca, code, *loaded);
    // The months not paid are owed no more: their receivables go, or the former tenant would owe
    // them in the accounts for ever while no rent window can settle them.
    out.receivables = finance::rent::removeOpenReceivables(f, contasOf(f, code, true));
    out.installments = f.db.exec("UPDATE " + f.loca + ".ficha SET TP = ? WHERE A1 = ?", {kClosed, code});
    if (freeProperty) out.freed = markProperty(f, code, QStringLiteral("LIVRE"));
    tx.commit();
    return out;
}

Owed owedOnClosing(const QString& code)
{
    Owed out;
    Files f = openFiles(false);
    for (const Row& r : f.db.query("SELECT D5 FROM main." + accounts::kAccountsTable + " WHERE BX = ? AND " +
                                       accounts::kInstallmentLink + " IN (SELECT conta FROM " + f.loca +
                                       ".ficha WHERE A1 = ? AND coalesce(DP, '') = '')",
                                   {accounts::kOpen, code})) {
        ++out.count;
        out.total.add(r.text("D5"));
    }
    return out;
}

int changeEndDate(const QString& code, const QString& endDate, const std::vector<platform::db::ShownRow>* loaded)
{
    // An end before the start of any of the lease's rows is refused, whatever the window showed.
    if (!code.isEmpty()) {
        const Database db = open();
        for (const Row& r : db.query(QStringLiteral("SELECT A2 FROM ficha WHERE A1 = ?"), {code}))
            if (auto refused = checkEndDate(r.text("A2"), endDate)) throw platform::db::Refused(refused->message);
    }
    return setOnEveryRow(code, QStringLiteral("A3"), endDate, loaded);
}

Deleted deleteLease(const QString& code, const std::vector<platform::db::ShownRow>* loaded)
{
    Deleted out;
    if (code.isEmpty()) return out;
    Files f = openFiles(true);
    auto tx = f.db.transaction();
    if (loaded) checkLoaded(f.db, f.loca, code, *loaded);
    // The installments with their receivables, wherever they now refer, and every account that
    // refers to the property, whatever window wrote it, settled ones too (the window said so).
    const finance::rent::Removed removed = finance::rent::remove(f, contasOf(f, code, false));
    out.accounts = removed.receivables +
                   f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE D10 = ?", {code});
    out.installments = removed.installments;
    out.freed = markProperty(f, code, QStringLiteral("LIVRE"));
    tx.commit();
    return out;
}

const QStringList& settlementColumns()
{
    static const QStringList c{"A1", "PAR", "VC", "TP", "DP", "VP", "v3", "A6"};
    return c;
}

platform::db::ShownRow Installment::shownRow() const { return {conta, shown, label()}; }

Installment listedInstallment(const Row& r)
{
    Installment i{r.text("conta"), r.text("A1"), r.text("PAR"), agreedDue(r), platform::shownMoney(r.text("v3")), r.text("A6"), {}};
    for (const QString& c : settlementColumns()) i.shown.set(c, r.value(c));
    return i;
}

namespace {

// The listed installments read again in the command's transaction.
platform::db::ShownCheck recheckListed(const Files& f, const std::vector<Installment>& installments,
                                       std::vector<platform::db::ShownRow>& shown)
{
    shown.clear();
    for (const Installment& i : installments) shown.push_back(i.shownRow());
    return platform::db::recheck(f.db, f.loca + ".ficha", "conta", shown);
}

} // namespace

Outcome settleInstallments(const std::vector<Installment>& installments, const QString* amount,
                           const QString& paidDate, const QDate& today)
{
    Outcome out;
    if (installments.empty()) return out;
    Files f = openFiles(false);
    auto tx = f.db.transaction();
    std::vector<platform::db::ShownRow> shown;
    const platform::db::ShownCheck check = recheckListed(f, installments, shown);
    for (size_t n = 0; n < installments.size(); ++n) {
        const Installment& i = installments[n];
        const platform::db::Rechecked& r = check.rows[n];
        if (r.state == platform::db::ShownState::Gone) {
            out.gone << i.name();
            continue;
        }
        const bool paid = !r.stored->text("DP").isEmpty();
        if (paid && (r.state == platform::db::ShownState::Same || i.shown.text("DP").isEmpty())) {
            // Listed as paid, or paid meanwhile: settled once only.
            out.alreadyPaid << i.name();
            continue;
        }
        if (r.state == platform::db::ShownState::Changed) {
            out.changed << i.name();
            continue;
        }
        Row stored = *r.stored;
        stored.set("rowid", QString::number(r.rowid));
        auto receivable = finance::rent::linkedReceivable(f, stored.text("conta"));
        if (!receivable) {
            // Its receivable may have been written without the link (another copy of an earlier
            // version): linked now by the rule, where the rule finds it.
            accounts::linkRentReceivables(f.db, f.loca, QStringLiteral("i.rowid = ?"), {QString::number(r.rowid)});
            receivable = finance::rent::linkedReceivable(f, stored.text("conta"));
        }
        if (!receivable) {
            // A month paid in the cash book must be paid in the accounts as well: without its
            // receivable nothing is booked for it, and the user is shown where to look.
            out.noReceivable << i.name();
            out.toCheck[i.name()] = accounts::unlinkedReceivables(f.db, stored.text("A1"), stored.text("PAR"));
            continue;
        }
        if (receivable->text("BX") == accounts::kSettled) {
            // Its receivable was settled already (the linked one, open before settled, is): the
            // month is paid, and a second settlement would credit the cash book twice.
            out.alreadyPaid << i.name();
            continue;
        }
        const QString paidAmount = amount ? *amount : i.net;
        const finance::rent::SettledRent settled =
            finance::rent::settle(f, *receivable, stored, {.date = paidDate, .amount = paidAmount, .today = today, .columns = {}});
        if (!settled.remainderCode.isEmpty()) out.remainders << settled.remainderCode;
        out.done << i.name();
        out.doneContas << i.conta;
    }
    tx.commit();
    return out;
}

Outcome deleteInstallments(const std::vector<Installment>& installments, bool paidToo)
{
    Outcome out;
    if (installments.empty()) return out;
    Files f = openFiles(false);
    auto tx = f.db.transaction();
    std::vector<platform::db::ShownRow> shown;
    const platform::db::ShownCheck check = recheckListed(f, installments, shown);
    QStringList contas;
    for (size_t n = 0; n < installments.size(); ++n) {
        const Installment& i = installments[n];
        const platform::db::Rechecked& r = check.rows[n];
        if (r.state == platform::db::ShownState::Gone) {
            out.gone << i.name();
            continue;
        }
        if (r.state == platform::db::ShownState::Changed) {
            out.changed << i.name();
            continue;
        }
        // A paid month, or one whose receivable is settled, takes a settled receivable with it:
        // only when the user was told so.
        const auto receivable = finance::rent::linkedReceivable(f, r.stored->text("conta"));
        const bool settled = !r.stored->text("DP").isEmpty() || (receivable && receivable->text("BX") == accounts::kSettled);
        if (settled && !paidToo) {
            out.alreadyPaid << i.name();
            continue;
        }
        contas << r.stored->text("conta");
        out.done << i.name();
        out.doneContas << i.conta;
    }
    // Their receivables go with them, open or settled (the cash entries stay).
    finance::rent::remove(f, contas);
    tx.commit();
    return out;
}

std::map<QString, QString> owedValues(const QStringList& contas)
{
    std::map<QString, QString> out;
    Files f = openFiles(false);
    for (const QString& conta : contas)
        if (const auto r = finance::rent::linkedReceivable(f, conta); r && r->text("BX") == accounts::kOpen)
            out[conta] = r->text("D5");
    return out;
}

// --- reads -----------------------------------------------------------------------------------

namespace {

// The open state as the windows test it: exactly "LOCA".
const QString kOpenRows = QStringLiteral("TP = 'LOCA'");
const QString kUnpaid = QStringLiteral("coalesce(DP, '') = ''");

// By due date (rows with no due date last), ties by row number.
const QString kDueOrder = " ORDER BY " + kUnpaidOrder.join(", ");

// The accounts file as the lists attach it.
const QString kAccounts = QStringLiteral("acc");

// The due date the agency agreed for the installment `f`, as the lists show it: its receivable's
// (the accounts window may have changed it since the lease was opened), its own while none is
// linked to it.
const QString kAgreed = "coalesce((SELECT nullif(c.D3, '') FROM " + kAccounts + ".CADA c WHERE c." +
                        accounts::kInstallmentLink + " = f.conta ORDER BY (c.BX = 'A') DESC, c.rowid LIMIT 1), f.VC) AS " +
                        kAgreedDue;

// What the settlement's list shows, totals and acts on (settlementCells, settlementTotals,
// listedInstallment).
const QString kListedColumns =
    "conta, A1, A6, A11, A13, PAR, VC, TP, DP, VP, v1, v2, v3, v10, v11, v12, " + kAgreed;
const QString kEveryColumn = "f.*, " + kAgreed;

// LOCA.MDB with the accounts file attached, for the lists that show the agreed due dates.
Database openListing()
{
    accounts::declareTables();
    Database db = open();
    db.attach(accounts::kAccountsFile, kAccounts);
    return db;
}

} // namespace

Rows leaseList(LeaseState state)
{
    // Each lease once, with its current term: the one that ends last (a renewal that kept the end
    // date counts by its later start, then by its later rows), as the lease listing has it. An
    // open lease is its property's one; closed ones are told apart by their tenant.
    QString where;
    if (state == LeaseState::Open) where = " WHERE " + kOpenRows;
    if (state == LeaseState::Closed) where = " WHERE TP = 'ENCERRADO'";
    const QString lease = state == LeaseState::Open ? QStringLiteral("A1") : QStringLiteral("A1, TP, A6");
    return open().query("WITH terms AS (SELECT A1, A6, A13, A5, A3, conta, row_number() OVER (PARTITION BY " + lease +
                        " ORDER BY coalesce(zkd_A3, '') DESC, coalesce(zkd_A2, '') DESC, length(conta) DESC, conta DESC)"
                        " AS n FROM ficha" + where + ") "
                        "SELECT A1, A6, A13, A5, A3 FROM terms WHERE n = 1 ORDER BY length(A1), A1, length(conta), conta");
}

Rows installmentsOf(const QString& code)
{
    return openListing().query("SELECT " + kEveryColumn + " FROM ficha f WHERE A1 = ?" + kContaOrder, {code});
}

QStringList offeredProperties()
{
    QStringList out;
    const Rows rows = Database::open(kRentalFile).query(
        "SELECT CODIGO FROM IMO WHERE coalesce(zkf_Q37, '') <> 'LOCADO' ORDER BY length(CODIGO), CODIGO");
    for (const Row& r : rows) out << r.text("CODIGO");
    return out;
}

Rows openInstallments()
{
    return openListing().query("SELECT " + kListedColumns + " FROM ficha f WHERE " + kOpenUnpaid + kDueOrder);
}

UnpaidList unpaidList()
{
    // The row numbers and the two amounts, from the list's own index alone.
    const Rows rows = open().query("SELECT conta, " + kUnpaidTotalled.join(", ") + " FROM ficha WHERE " + kOpenUnpaid + kDueOrder);
    UnpaidList out;
    out.contas.reserve(qsizetype(rows.size()));
    for (const Row& r : rows) out.contas << r.text("conta");
    out.totals = settlementTotals(rows);
    return out;
}

Rows installmentsDueBetween(const QDate& first, const QDate& last, bool paid)
{
    return openListing().query("SELECT " + kEveryColumn + " FROM ficha f WHERE " + kOpenRows + " AND zkd_VC BETWEEN ? AND ? AND " +
                            (paid ? "NOT " : "") + kUnpaid + kDueOrder,
                        {platform::db::dateKey(first), platform::db::dateKey(last)});
}

Rows openInstallmentsOfProperty(const QString& code)
{
    return openListing().query("SELECT " + kEveryColumn + " FROM ficha f WHERE A1 = ? AND " + kOpenRows + " AND " + kUnpaid +
                                   kContaOrder,
                               {code});
}

Rows installmentsOfTenant(const QString& tenant)
{
    return openListing().query("SELECT " + kEveryColumn + " FROM ficha f WHERE " + platform::db::foldEquals("A6") + " AND " +
                                   kOpenRows + kContaOrder,
                        {platform::db::foldKey(tenant)});
}

Rows installmentsNumbered(const QStringList& contas)
{
    Rows out;
    const Database db = openListing();
    constexpr qsizetype kChunk = 500;
    for (qsizetype start = 0; start < contas.size(); start += kChunk) {
        const QStringList part = contas.mid(start, kChunk);
        platform::db::Params params(part.begin(), part.end());
        Rows rows = db.query("SELECT " + kEveryColumn + " FROM ficha f WHERE conta IN (" + QStringList(part.size(), "?").join(", ") + ")" +
                                 kContaOrder,
                             params);
        std::move(rows.begin(), rows.end(), std::back_inserter(out));
    }
    return out;
}

int leaseCount()
{
    // The file keeps the count (see Installments.cpp).
    const auto row = open().first("SELECT n FROM zav_lease_count");
    return row ? row->text("n").toInt() : 0;
}

Listing leaseListing(ListingOrder order)
{
    Database db = open();
    // One row per open lease: its current term is the one that ends last (a renewal that kept the
    // end date counts by its later start, then by its later rows), shown with that term's first
    // installment: its tenant, terms and amounts.
    // The open leases' codes are stepped through one index seek each, and each lease's current
    // term is the first entry of its own in the index ordered as above: the rows read are a few
    // per lease, not every month of every open lease.
    Rows groups = db.query(
        "WITH RECURSIVE codes(c) AS (SELECT (SELECT min(A1) FROM ficha WHERE " + kOpenRows + ") "
        "UNION ALL SELECT (SELECT min(A1) FROM ficha WHERE " + kOpenRows + " AND A1 > c) FROM codes WHERE c IS NOT NULL), "
        "latest AS (SELECT c AS A1, (SELECT g.rowid FROM ficha g WHERE g." + kOpenRows + " AND g.A1 = c ORDER BY "
        "coalesce(g.zkd_A3, '') DESC, coalesce(g.zkd_A2, '') DESC, length(g.conta) DESC, g.conta DESC LIMIT 1) AS r "
        "FROM codes WHERE c IS NOT NULL) "
        "SELECT f.A1, f.A6, f.A13, f.A5, f.A3, f.A11, f.A9, f.x1, f.v1, f.v3, f.v10, f.v12 FROM latest l "
        "JOIN ficha t ON t.rowid = l.r "
        "JOIN ficha f ON f.rowid = (SELECT g.rowid FROM ficha g WHERE g." + kOpenRows + " AND g.A1 = l.A1"
        " AND g.A2 IS t.A2 AND g.A3 IS t.A3 ORDER BY length(g.conta), g.conta LIMIT 1) "
        "ORDER BY length(f.A1), f.A1");
    // The addresses of the properties listed, by the code index (the first row of a code wins).
    std::map<QString, QString> addresses;
    if (!groups.empty()) {
        const Database rental = Database::open(kRentalFile);
        constexpr size_t kChunk = 500;
        for (size_t start = 0; start < groups.size(); start += kChunk) {
            platform::db::Params codes;
            for (size_t i = start; i < std::min(groups.size(), start + kChunk); ++i) codes.push_back(groups[i].text("A1"));
            const QString marks = QStringList(int(codes.size()), "?").join(", ");
            for (const Row& r : rental.query("SELECT CODIGO, Q8 FROM IMO WHERE CODIGO IN (" + marks + ") ORDER BY rowid", codes))
                addresses.try_emplace(r.text("CODIGO"), r.text("Q8"));
        }
    }
    return listingOf(std::move(groups), addresses, order);
}

QStringList rentalCodes()
{
    QStringList out;
    for (const Row& r : Database::open(kRentalFile).query("SELECT CODIGO FROM IMO ORDER BY length(CODIGO), CODIGO"))
        out << r.text("CODIGO");
    return out;
}

QStringList rentalTenants()
{
    // In the order of the fold key (ties by code), as its index holds the names: each name's
    // first row is then its lowest code, and the names stand nearly in Portuguese order already.
    QStringList names;
    for (const Row& r : Database::open(kRentalFile).query(
             "SELECT L1 FROM IMO WHERE L1 <> '' ORDER BY " + platform::db::foldKeyColumn("L1") + ", length(CODIGO), CODIGO"))
        names << r.text("L1");
    names.removeDuplicates();
    return platform::sortedFoldOrderedPt(names);
}

std::optional<Row> rentalProperty(const QString& code)
{
    return Database::open(kRentalFile).first("SELECT * FROM IMO WHERE CODIGO = ? ORDER BY rowid LIMIT 1", {code});
}

std::optional<Row> receiptProperty(const QString& code, const QString& tenant)
{
    std::optional<Row> found;
    const Database db = Database::open(kRentalFile);
    if (!code.isEmpty())
        found = db.first("SELECT CODIGO, L2, Q8, Q9 FROM IMO WHERE CODIGO = ? ORDER BY rowid LIMIT 1", {code});
    if (!found && !tenant.isEmpty())
        found = db.first("SELECT CODIGO, L2, Q8, Q9 FROM IMO WHERE " + platform::db::foldEquals("L1") +
                             " ORDER BY length(CODIGO), CODIGO LIMIT 1",
                         {platform::db::foldKey(tenant)});
    return found;
}

} // namespace leases
