#include "finance/accounts/AccountStore.h"

#include "platform/db/ShownRows.h"
#include "finance/cash/CashBook.h"
#include "finance/accounts/RentState.h"
#include "platform/BrDate.h"
#include "platform/db/Keys.h"
#include "platform/db/Schema.h"
#include "platform/Texts.h"

#include <QFileInfo>

namespace finance::accounts {

using platform::db::Database;
using platform::db::dateKey;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;

namespace {

const QString kListTable = QStringLiteral("A1");
// The installments of the leases (written by lease administration), which rent receivables are
// linked to: named once, beside the routines that change a rent's state.
const QString& kLeaseFile = rent::kInstallmentFile;
const QString& kLeaseTable = rent::kInstallmentTable;

// The due date's key (kept in the file, indexed with the operation and the state).
const QString kDue = QStringLiteral("zkd_D3");

QString orderClause(Order order)
{
    switch (order) {
    case Order::DueDate: return kDue + ", CODIGO";
    case Order::Document: return "COALESCE(D4, '') COLLATE ptbr, CODIGO";
    case Order::Amount: return "cents(D5), CODIGO";
    case Order::Type: return "COALESCE(D7, '') COLLATE ptbr, CODIGO";
    case Order::Client: return "COALESCE(D9, '') COLLATE ptbr, CODIGO";
    case Order::History: return "COALESCE(D6, '') COLLATE ptbr, CODIGO";
    }
    return "CODIGO";
}

Rows openAccountsWhere(const Database& db, const QString& column, const QString& text)
{
    // By the column's fold key: the open accounts of a client among years of settled ones.
    return db.query(QString("SELECT * FROM CADA WHERE %1 AND BX = ? ORDER BY %2, CODIGO")
                        .arg(platform::db::foldEquals(column), kDue),
                    {platform::db::foldKey(text), kOpen});
}

} // namespace

const QStringList& accountColumns()
{
    static const QStringList columns{"CODIGO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10",
                                     "NOME", "GRUPO", "BX", "PG", "VP", "DVP", "G1", "G2", "G3", kInstallmentLink,
                                     kCashLink};
    return columns;
}

const platform::db::TableSpec& accountTable()
{
    static const platform::db::TableSpec table{kAccountsFile, kAccountsTable, "CODIGO", kCodeWidth, accountColumns()};
    return table;
}

void declareTables()
{
    using platform::db::declareIndex;
    using platform::db::declareTable;
    accountTable().declare();
    // Accounts are found by their code, and lease administration finds its receivables by
    // property code and installment.
    declareIndex(kAccountsFile, kAccountsTable, {"CODIGO"});
    declareIndex(kAccountsFile, kAccountsTable, {"D10", "D4"});
    // The receivable of an installment, and those written without the link (NULL).
    declareIndex(kAccountsFile, kAccountsTable, {kInstallmentLink});
    // Files stored before the link get it by the rule (no receivable is linked yet).
    platform::db::declareLink({kAccountsFile, kAccountsTable, kInstallmentLink, kLeaseFile, kLeaseTable,
                               rentLinkStatement(QStringLiteral("{source}"), QStringLiteral("1"))});
    // The open accounts of a client or of a reference, however its name was written.
    for (const char* column : {"D9", "D10"}) platform::db::declareFoldKey(kAccountsFile, kAccountsTable, column);
    // The settled-account windows and reports take one kind of account in a period of one of
    // its dates (issue, due, operation).
    for (const char* date : {"D2", "D3", "PG"}) {
        platform::db::declareKey(kAccountsFile, kAccountsTable, date, platform::db::KeyKind::Date, false);
        declareIndex(kAccountsFile, kAccountsTable, {"D1", "BX", platform::db::dateKeyColumn(date)});
    }
    for (const QString& file : {kChartFile, kTypesFile, kHistoriesFile, kSettleTypesFile, kSettleHistoriesFile})
        declareTable(file, kListTable, {"A1"});
    declareTable(kGroupsFile, kListTable, {"A1", "A2"});
}

std::optional<Row> findAccount(const Database& db, const QString& code)
{
    return platform::db::loadRecord(db, accountTable(), code);
}

QString nextAccountCode(const Database& db)
{
    return platform::db::nextCode(db, accountTable());
}

std::optional<Row> lastAccount(const Database& db)
{
    return db.first("SELECT * FROM CADA WHERE CODIGO NOT GLOB '*[^0-9]*' AND CODIGO <> '' "
                    "ORDER BY CAST(CODIGO AS INTEGER) DESC, rowid DESC LIMIT 1");
}

QString addAccount(Database& db, const Row& values)
{
    // Linked to no installment, said outright: a receivable stored without the link is one an
    // earlier version wrote, and is linked when it is met (linkStrayReceivables).
    Row account = values;
    if (account.isNull(kInstallmentLink)) account.set(kInstallmentLink, QString(""));
    return platform::db::saveRecord(db, accountTable(), QString(), account, platform::db::SaveMode::DrawNewWhenTaken);
}

QString rentLinkStatement(const QString& loca, const QString& scope)
{
    // `todo`: the installments to link. `dated`: the earlier versions' rule, one receivable per
    // installment and one installment per receivable (the first row wins), each picked once.
    // `rest`: for the installments still without one, every receivable left of their property
    // and installment, counted both ways, so that only a pair with no other choice on either side
    // is linked.
    return QStringLiteral(
               "WITH todo AS MATERIALIZED (SELECT i.rowid AS irow, i.conta AS conta, i.A1 AS A1, i.PAR AS PAR, i.VC AS VC, "
               "coalesce(i.DP, '') <> '' AS paid FROM %1.ficha i WHERE (%2) AND coalesce(i.conta, '') <> ''), "
               "picked AS MATERIALIZED (SELECT t.irow AS irow, t.conta AS conta, "
               "(SELECT c.rowid FROM main.CADA c WHERE c.D10 = t.A1 AND c.D4 = t.PAR AND coalesce(c.%3, '') = '' "
               "AND (c.D3 = t.VC OR brdate(c.D3) = brdate(t.VC)) ORDER BY (c.BX = 'A') DESC, c.rowid LIMIT 1) AS rid "
               "FROM todo t), "
               "dated AS MATERIALIZED (SELECT rid, conta, min(irow) FROM picked WHERE rid IS NOT NULL GROUP BY rid), "
               "rest AS (SELECT t.conta AS conta, c.rowid AS rid, (c.BX = 'F') = t.paid AS agrees, "
               "count(*) OVER (PARTITION BY t.conta) AS choices, count(*) OVER (PARTITION BY c.rowid) AS claims "
               "FROM todo t CROSS JOIN main.CADA c ON c.D10 = t.A1 AND c.D4 = t.PAR "
               "WHERE coalesce(c.%3, '') = '' AND c.D1 = 'Receber' "
               "AND t.conta NOT IN (SELECT conta FROM dated) AND c.rowid NOT IN (SELECT rid FROM dated)) "
               "UPDATE main.CADA AS u SET %3 = m.conta FROM (SELECT rid, conta FROM dated UNION ALL "
               "SELECT rid, conta FROM rest WHERE choices = 1 AND claims = 1 AND agrees) AS m WHERE u.rowid = m.rid")
        .arg(loca, scope, kInstallmentLink);
}

int linkRentReceivables(Database& db, const QString& loca, const QString& scope, const Params& params)
{
    // Only installments no receivable is linked to yet.
    const QString unlinked = "(" + scope + ") AND NOT EXISTS (SELECT 1 FROM main.CADA l WHERE l." + kInstallmentLink +
                             " = i.conta)";
    return db.exec(rentLinkStatement(loca, unlinked), params);
}

namespace {

int linkStray()
{
    declareTables();
    Database db = Database::open(kAccountsFile);
    const QString stray = kInstallmentLink + " IS NULL";
    if (!db.first("SELECT 1 FROM CADA WHERE " + stray + " LIMIT 1")) return 0;
    // Without installments there is nothing to link to, and no file to make for it.
    if (!QFileInfo::exists(platform::db::programFile(kLeaseFile))) return 0;
    const QString loca = QStringLiteral("zav_loca");
    db.attach(kLeaseFile, loca);
    if (!db.hasTable(kLeaseTable, loca)) return 0;
    auto tx = db.transaction();
    // The installments of those receivables' property and installment text, found through them.
    const int linked = linkRentReceivables(
        db, loca,
        QStringLiteral("i.rowid IN (SELECT f.rowid FROM main.CADA s JOIN %1.ficha f ON f.A1 = s.D10 AND f.PAR = s.D4 "
                       "WHERE s.%2)")
            .arg(loca, stray));
    db.exec("UPDATE CADA SET " + kInstallmentLink + " = '' WHERE " + stray);
    tx.commit();
    return linked;
}

} // namespace

int linkStrayReceivables()
{
    try {
        return linkStray();
    } catch (const platform::db::DbError&) {
        return 0;   // left for later, as said
    }
}

QStringList unlinkedReceivables(const Database& db, const QString& property, const QString& installment)
{
    QStringList out;
    for (const Row& r : db.query("SELECT CODIGO, BX FROM main.CADA WHERE D10 = ? AND D4 = ? AND D1 = 'Receber' AND coalesce(" +
                                     kInstallmentLink + ", '') = '' ORDER BY length(CODIGO), CODIGO",
                                 {property, installment}))
        out << r.text("CODIGO") + (r.text("BX") == kSettled ? QStringLiteral(" (baixada)") : QString());
    return out;
}

QString enterAccount(const Row& values, const QString& shownCode, bool settledAtOnce, const QDate& today)
{
    Row account = values;
    account.set("NOME", QString());
    account.set("BX", settledAtOnce ? kSettled : kOpen);
    if (settledAtOnce) {
        account.set("PG", values.text("D3"));
        account.set("VP", values.text("D5"));
    }
    const QString movement = cashMovement(values.text("D1"));
    auto db = Database::open(kAccountsFile);
    const QString cashBook = settledAtOnce && !movement.isEmpty() ? cash::attach(db) : QString();
    auto tx = db.transaction();
    if (!shownCode.isEmpty() && findAccount(db, shownCode))
        throw platform::db::Refused(QStringLiteral("Este lançamento já foi incluido, [Verifique]."));
    if (settledAtOnce) account.set(kCashLink, kNoCashEntry);
    if (!cashBook.isEmpty()) {
        account.set(kCashLink,
                    cash::append(db,
                                 {.date = platform::formatBrDate(today), .operation = movement,
                                  .document = values.text("D4"), .type = values.text("D7"),
                                  .amount = values.text("D5"), .history = values.text("D6"), .plan = values.text("D8")},
                                 cashBook));
    }
    const QString code = addAccount(db, account);
    tx.commit();
    return code;
}

namespace {

const QString kAlreadySettled = QStringLiteral("Esta conta já foi baixada.");

Row pick(const Row& from, const QStringList& columns)
{
    Row out;
    for (const QString& c : columns) out.set(c, from.text(c));
    return out;
}

const QStringList kEntryColumns{"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9"};

} // namespace

bool checkOpenAccount(const QString& code)
{
    const auto row = findAccount(Database::open(kAccountsFile), code);
    if (row && row->text("BX") == kSettled) throw platform::db::Refused(kAlreadySettled);
    return row.has_value();
}

namespace {

// The account read again inside the command's transaction, refused unless it is stored as
// the window read it; `nothing` ends the message ("nada foi baixado").
void requireAccountAsLoaded(const Database& db, const QString& code, const Row& loaded, const QString& nothing,
                            bool openOnly)
{
    // Settling twice would pay twice, re-issue the remainder twice and post the cash twice;
    // a settled account is changed only by reversing its settlement first.
    const auto stored = findAccount(db, code);
    if (openOnly && stored && stored->text("BX") == kSettled) throw platform::db::Refused(kAlreadySettled);
    platform::db::requireAsShown(db, kAccountsTable, "CODIGO", {code, loaded, {}},
                                 {QStringLiteral("A conta %1 não existe mais; nada foi %2.").arg(code, nothing),
                                  QStringLiteral("A conta %1 foi alterada por outro usuário; nada foi %2.").arg(code, nothing)});
}

// Only the two operations every list, search and report knows: any other text would make
// the account vanish from all of them.
void requireOperation(const QString& operation)
{
    if (operation != kPagar && operation != kReceber) throw platform::db::Refused(kOperationInvalid);
}

// The cash entry of a settlement: the payment, dated the day it is posted.
cash::Entry settlementCash(const Row& f, const QString& movement, const QDate& today)
{
    return {.date = platform::formatBrDate(today), .operation = movement, .document = f.text("D4"),
            .type = f.text("D7"), .amount = f.text("VP"), .history = f.text("D6") + kSettledMark, .plan = f.text("D8")};
}

} // namespace

namespace {

// A rent receivable is settled with its installment and its cash entry, in one transaction,
// whatever the settlement window was told about the cash: a month paid is one credit.
Settled settleRent(const Settlement& s, const QDate& today)
{
    const Row& f = s.fields;
    // Paid out instead of received, the two records could no longer be kept in step.
    if (f.text("D1") != kReceber) throw platform::db::Refused(kRentSettledElsewhere);
    rent::Files files = rent::openFiles();
    auto tx = files.db.transaction();
    requireAccountAsLoaded(files.db, s.code, s.loaded, QStringLiteral("baixado"), true);
    const Row stored = *findAccount(files.db, s.code);
    const auto installment = rent::linkedInstallment(files, stored);
    const rent::SettledRent done =
        rent::settle(files, stored, installment,
                     {.date = f.text("PG"), .amount = f.text("VP"), .today = today,
                      .columns = pick(f, kEntryColumns + QStringList{"DVP", "G1", "G2", "G3"})});
    tx.commit();
    Settled out{done.remainderCode, done.cashCode, {}};
    if (installment) out.installment = installment->text("PAR") + " (Ref. " + installment->text("A1") + ")";
    return out;
}

} // namespace

Settled settleAccount(const Settlement& s, const QDate& today)
{
    const Row& f = s.fields;
    requireOperation(f.text("D1"));
    if (rent::isRent(s.loaded)) return settleRent(s, today);
    const QString movement = s.postToCash ? cashMovement(f.text("D1")) : QString();
    auto db = Database::open(kAccountsFile);
    const QString cashBook = movement.isEmpty() ? QString() : cash::attach(db);
    auto tx = db.transaction();
    requireAccountAsLoaded(db, s.code, s.loaded, QStringLiteral("baixado"), true);

    Settled out;
    if (!cashBook.isEmpty()) out.cashCode = cash::append(db, settlementCash(f, movement, today), cashBook);
    Row settled = pick(f, kEntryColumns + QStringList{"VP", "DVP", "G1", "G2", "G3", "PG"});
    settled.set("BX", kSettled);
    settled.set(kCashLink, out.cashCode.isEmpty() ? kNoCashEntry : out.cashCode);
    platform::db::saveRecord(db, accountTable(), s.code, settled, platform::db::SaveMode::UpdateOnly);

    if (const auto rest = remainderOf(f.text("D1"), f.text("VP"), f.text("D5"))) {
        Row remainder = pick(f, kEntryColumns);
        remainder.set("D5", *rest);
        for (const char* c : {"D10", "NOME", "GRUPO"}) remainder.set(c, QString());
        remainder.set("BX", kOpen);
        out.remainderCode = addAccount(db, remainder);
    }
    tx.commit();
    return out;
}

QString postSettlementToCash(const QString& code, const Row& fields, const QDate& today)
{
    const QString movement = cashMovement(fields.text("D1"));
    if (movement.isEmpty()) return QString();
    auto db = Database::open(kAccountsFile);
    const QString cashBook = cash::attach(db);
    auto tx = db.transaction();
    // The question comes after the settlement is said: meanwhile another copy may have reversed
    // it, and a payment posted then would stand in the cash book for an account still open.
    const auto stored = findAccount(db, code);
    if (!stored || stored->text("BX") != kSettled)
        throw platform::db::Refused(QStringLiteral("A conta %1 não está mais baixada; nada foi lançado no caixa.").arg(code));
    if (stored->text(kCashLink) != kNoCashEntry)
        throw platform::db::Refused(QStringLiteral("O pagamento da conta %1 já está no caixa; nada foi lançado.").arg(code));
    const QString entry = cash::append(db, settlementCash(fields, movement, today), cashBook);
    // The account keeps the entry's code, so that reversing the settlement finds it.
    db.exec("UPDATE CADA SET " + kCashLink + " = ? WHERE CODIGO = ? AND BX = ?", {entry, code, kSettled});
    tx.commit();
    return entry;
}

void alterAccount(const QString& code, const Row& fields, const Row& loaded)
{
    requireOperation(fields.text("D1"));
    // Its due date and value may change (the link keeps it its installment's); paid out instead
    // of received, it would no longer be the month's rent.
    if (rent::isRent(loaded) && fields.text("D1") != kReceber) throw platform::db::Refused(kRentSettledElsewhere);
    auto db = Database::open(kAccountsFile);
    auto tx = db.transaction();
    requireAccountAsLoaded(db, code, loaded, QStringLiteral("alterado"), true);
    platform::db::saveRecord(db, accountTable(), code, pick(fields, kEntryColumns), platform::db::SaveMode::UpdateOnly);
    tx.commit();
}

void deleteAccount(const QString& code, const Row& loaded)
{
    if (rent::isRent(loaded)) {
        // Deleted alone, its installment would stay owed with nothing to settle it by: the
        // installment goes with it in the rent windows. One whose installment is gone goes here.
        rent::Files files = rent::openFiles();
        auto tx = files.db.transaction();
        requireAccountAsLoaded(files.db, code, loaded, QStringLiteral("apagado"), false);
        if (rent::linkedInstallment(files, loaded))
            throw platform::db::Refused(QStringLiteral("Esta conta é de aluguel: apague-a em Baixa locações."));
        if (platform::db::deleteRecord(files.db, accountTable(), code) == 0)
            throw platform::db::Refused(platform::texts::notFound);
        tx.commit();
        return;
    }
    auto db = Database::open(kAccountsFile);
    auto tx = db.transaction();
    requireAccountAsLoaded(db, code, loaded, QStringLiteral("apagado"), false);
    if (platform::db::deleteRecord(db, accountTable(), code) == 0) throw platform::db::Refused(platform::texts::notFound);
    tx.commit();
}

const QStringList& orderItems()
{
    static const QStringList items{"VENCIMENTO", "Nº DOC", "VALOR", "TIPO", "CLIENTE", "HISTÓRICO"};
    return items;
}

std::optional<Order> orderOf(const QString& item)
{
    const int i = orderItems().indexOf(item);
    if (i < 0) return std::nullopt;
    return static_cast<Order>(i);
}

Rows openAccountsDue(const Database& db, const QString& operation, const QDate& from, const QDate& to, Order order)
{
    // The bounds as sortable keys; an end without a date leaves that side of the period open.
    const QString low = from.isValid() ? dateKey(from) : QStringLiteral("00000000");
    const QString high = to.isValid() ? dateKey(to) : QStringLiteral("99999999");
    return db.query(QString("SELECT * FROM CADA WHERE D1 = ? AND BX = ? AND %1 BETWEEN ? AND ? ORDER BY %2")
                        .arg(kDue, orderClause(order)),
                    {operation, kOpen, low, high});
}

Rows openAccountsByReference(const Database& db, const QString& text)
{
    return openAccountsWhere(db, "D10", text);
}

Rows openAccountsByClient(const Database& db, const QString& text)
{
    return openAccountsWhere(db, "D9", text);
}

Rows openAccountsDueOn(const Database& db, const QString& operation, const QDate& day)
{
    return db.query(QString("SELECT * FROM CADA WHERE D1 = ? AND BX = ? AND %1 = ? ORDER BY CODIGO").arg(kDue),
                    {operation, kOpen, dateKey(day)});
}

platform::MoneyTotal sumOfValues(const Rows& accounts)
{
    platform::MoneyTotal total;
    for (const Row& a : accounts) total.add(a.text("D5"));
    return total;
}

QStringList readList(const QString& file)
{
    QStringList entries;
    const Rows rows = Database::open(file).query("SELECT A1 FROM A1 ORDER BY COALESCE(A1, '') COLLATE ptbr, rowid");
    for (const Row& r : rows) entries << r.text("A1");
    return entries;
}

bool includeInList(const QString& file, const QString& text)
{
    auto db = Database::open(file);
    auto tx = db.transaction();
    if (db.first("SELECT 1 FROM A1 WHERE foldcase(COALESCE(A1, '')) = foldcase(?)", {text})) return false;
    db.exec("INSERT INTO A1 (A1) VALUES (?)", {text});
    tx.commit();
    return true;
}

bool removeFromList(const QString& file, const QString& text)
{
    auto db = Database::open(file);
    return db.exec("DELETE FROM A1 WHERE rowid = (SELECT rowid FROM A1 WHERE foldcase(COALESCE(A1, '')) = foldcase(?) "
                   "ORDER BY rowid LIMIT 1)",
                   {text})
        > 0;
}

QString groupOf(const QString& chartEntry)
{
    const auto row = Database::open(kGroupsFile)
                         .first("SELECT A1 FROM A1 WHERE foldcase(A2) = foldcase(?) ORDER BY rowid LIMIT 1", {chartEntry});
    return row ? row->text("A1") : QString();
}

QStringList tenantNames()
{
    QStringList names;
    const Rows rows = Database::open(QStringLiteral("IMO2.Mdb"))
                          .query("SELECT L1 FROM IMO WHERE COALESCE(L1, '') <> '' ORDER BY L1 COLLATE ptbr, rowid");
    for (const Row& r : rows) names << r.text("L1");
    return names;
}

// --- the reads of the account windows, each on its own connection ----------------------------

std::optional<Row> findAccount(const QString& code) { return findAccount(Database::open(kAccountsFile), code); }

QString nextAccountCode() { return nextAccountCode(Database::open(kAccountsFile)); }

LastAndNext lastAndNextAccount()
{
    const Database db = Database::open(kAccountsFile);
    return {lastAccount(db), nextAccountCode(db)};
}

Rows openAccountsDue(const QString& operation, const QDate& from, const QDate& to, Order order)
{
    return openAccountsDue(Database::open(kAccountsFile), operation, from, to, order);
}

Rows openAccountsByReference(const QString& text) { return openAccountsByReference(Database::open(kAccountsFile), text); }

Rows openAccountsByClient(const QString& text) { return openAccountsByClient(Database::open(kAccountsFile), text); }

Rows openAccountsDueOn(const QString& operation, const QDate& day)
{
    return openAccountsDueOn(Database::open(kAccountsFile), operation, day);
}

} // namespace finance::accounts
