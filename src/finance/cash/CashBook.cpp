/*
 * Stores the cash book's entries in the table Cada and answers questions about them: single
 * entries, lists by day or period, and debits, credits and balances. Functions that open the file
 * themselves go through openFile, which first runs declare, so the derived key columns, indexes
 * and kept sums are declared before a query names them. Functions that take a Database work inside
 * the caller's connection and transaction, with the schema telling where Cada is attached. Lists
 * read Cada itself, while totals read a small table of sums per day, month and year that triggers
 * keep in step with the entries. Deleting, reversing or editing a column first checks that the
 * stored entry is still the one the user saw.
 */
#include "finance/cash/CashBook.h"

#include "platform/db/ShownRows.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/db/Keys.h"
#include "platform/db/Schema.h"

#include <QRegularExpression>

namespace finance::cash {

using platform::Cents;
using platform::db::Database;
using platform::db::dateKey;
using platform::db::Params;
using platform::db::Row;
using platform::db::Rows;

namespace {

// The schema name the cash file gets when attach adds it to another file's connection; callers
// pass it back as the schema argument.
const QString kAlias = QStringLiteral("caixa");

// Codes sort by length first, so that an eight-digit code (the table holds at most 9,999,999
// seven-digit ones) still comes after the seven-digit codes.
const QString kCodeOrder = QStringLiteral(" ORDER BY length(codigo), codigo");

// Declares before opening, because the queries here name key columns and the sums table that exist
// only through those declarations.
Database openFile()
{
    declare();
    return Database::open(kFile);
}

Entries entriesOf(const Rows& rows)
{
    Entries out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(Entry::fromRow(r));
    return out;
}

} // namespace

const QStringList& columns()
{
    static const QStringList c{"codigo", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME"};
    return c;
}

// NOME is read with value() and not text(), so that an entry without a name stays distinct from
// one whose name is empty.
Entry Entry::fromRow(const Row& row)
{
    return Entry{row.text("codigo"), row.text("A1"), row.text("A2"), row.text("A3"), row.text("A4"),
                 row.text("A5"), row.text("A6"), row.text("PLANO"), row.value("NOME")};
}

// NOME is set only when the entry has a name; otherwise the row lacks that column altogether.
Row Entry::toRow() const
{
    Row row({"codigo", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO"}, {code, date, operation, document, type, amount, history, plan});
    if (name) row.set("NOME", name);
    return row;
}

// The match is exact: a stored operation that differs in case or accents is Other here, though the
// loose sums may still count it.
Direction directionOf(const QString& operation)
{
    if (operation == kDebit) return Direction::Debit;
    if (operation == kCredit) return Direction::Credit;
    return Direction::Other;
}

// An amount that cannot be read counts as zero, so a caller that must tell it from a real zero has
// to test the text itself, as balanceAt does.
Cents amountOf(const QString& amount) { return platform::brMoney(amount).value_or(Cents()); }

void Sums::add(const Entry& entry)
{
    switch (directionOf(entry.operation)) {
    case Direction::Debit: debits += amountOf(entry.amount); break;
    case Direction::Credit: credits += amountOf(entry.amount); break;
    case Direction::Other: break;
    }
}

const platform::db::TableSpec& table()
{
    static const platform::db::TableSpec t{kFile, kTable, "codigo", kCodeWidth, columns()};
    return t;
}

namespace {

// One row per span and period: span 'd', 'm' or 'y', with the period a day, month or year key.
const QString kSums = QStringLiteral("zav_cash_sums");

// The shares of the entries in the kept sums, as a view of rows (id, span, period, debits,
// credits, looseDebits, looseCredits): each entry's day, month and year, or the year '' of the
// entries without a date. The triggers read one entry's rows (id = its rowid), the fill all.
const QString kShares = QStringLiteral("zav_cash_shares");
// Both INSERTs of keptSums name these columns and fill them by position, so their SELECT lists
// must keep this order.
const QString kSumColumns = QStringLiteral("span, period, debits, credits, looseDebits, looseCredits, entries");

// Gives each dated entry three rows. A credit of 150,00 with the key 20240315 yields ('d',
// 20240315), ('m', 202403) and ('y', 2024), each with 15000 in credits. An undated entry passes
// the join only for 'y', with period ''. An amount without a cents key adds 0 but still makes its
// rows, so the entry is counted. The exact columns need the operation as spelled in kDebit or
// kCredit; the loose ones also take operations whose folded text begins with DEBITO or CREDITO.
QString sharesView()
{
    return QString(
               "CREATE VIEW %1 AS SELECT v.id AS id, s.span AS span, "
               "CASE s.span WHEN 'd' THEN v.k WHEN 'm' THEN substr(v.k, 1, 6) ELSE coalesce(substr(v.k, 1, 4), '') END AS period, "
               "CASE v.op WHEN 'D' THEN v.c ELSE 0 END AS debits, CASE v.op WHEN 'C' THEN v.c ELSE 0 END AS credits, "
               "CASE v.loose WHEN 'D' THEN v.c ELSE 0 END AS looseDebits, "
               "CASE v.loose WHEN 'C' THEN v.c ELSE 0 END AS looseCredits "
               "FROM (SELECT rowid AS id, zkd_A1 AS k, coalesce(zkc_A5, 0) AS c, "
               "CASE A2 WHEN '%3' THEN 'D' WHEN '%4' THEN 'C' END AS op, "
               "CASE WHEN A2 = '%3' OR substr(zkf_A2, 1, 6) = 'DEBITO' THEN 'D' "
               "WHEN A2 = '%4' OR substr(zkf_A2, 1, 7) = 'CREDITO' THEN 'C' END AS loose FROM %2) v "
               "JOIN (SELECT 'd' AS span UNION ALL SELECT 'm' UNION ALL SELECT 'y') s ON v.k IS NOT NULL OR s.span = 'y'")
        .arg(kShares, kTable, kDebit, kCredit);
}

// Create, share, fill and watched describe the same sums and must change together: what the
// triggers add row by row has to equal what the fill computes from the whole table.
platform::db::KeptDef keptSums()
{
    platform::db::KeptDef k;
    k.file = kFile;
    k.table = kSums;
    k.source = kTable;
    k.create = {
        "DROP VIEW IF EXISTS " + kShares, sharesView(),
        "CREATE TABLE " + kSums + " (span TEXT NOT NULL, period TEXT NOT NULL, debits INTEGER NOT NULL, "
        "credits INTEGER NOT NULL, looseDebits INTEGER NOT NULL, looseCredits INTEGER NOT NULL, "
        "entries INTEGER NOT NULL, PRIMARY KEY (span, period)) WITHOUT ROWID",
        // The index the totals read before the sums were kept.
        QStringLiteral("DROP INDEX IF EXISTS zav_idx_cada_zkd_a1_a2_zkc_a5_codigo")};
    // Adds one entry's shares with sign 1 and takes them back with sign -1; the sign itself is the
    // change in the entry count. Raising a debit from 100,00 to 150,00 takes 10000 off its day,
    // month and year rows and adds 15000, so debits grow by 5000 and entries stays the same. A
    // period that loses its last entry keeps a row of zeros.
    k.share = {QString("INSERT INTO %1 (%2) SELECT span, period, {sign} * debits, {sign} * credits, {sign} * looseDebits, "
                       "{sign} * looseCredits, {sign} FROM %3 WHERE id = {row}.rowid "
                       "ON CONFLICT (span, period) DO UPDATE SET debits = debits + excluded.debits, "
                       "credits = credits + excluded.credits, looseDebits = looseDebits + excluded.looseDebits, "
                       "looseCredits = looseCredits + excluded.looseCredits, entries = entries + excluded.entries")
                   .arg(kSums, kSumColumns, kShares)};
    // An entry has at most one share per span and period, so count(*) over the shares is the
    // number of entries.
    k.fill = {QString("INSERT INTO %1 (%2) SELECT span, period, sum(debits), sum(credits), sum(looseDebits), "
                      "sum(looseCredits), count(*) FROM %3 GROUP BY span, period")
                  .arg(kSums, kSumColumns, kShares)};
    // These are the columns sharesView computes from. One that the view comes to use must be added
    // here, or a change to it would leave the sums stale.
    k.watched = {"A2", "zkd_A1", "zkc_A5", "zkf_A2"};
    return k;
}

} // namespace

void declare()
{
    // The static initialiser runs the body once per process, on the first call, so openFile and
    // attach can call declare each time at no real cost.
    static const bool done = [] {
        using namespace platform::db;
        table().declare();
        declareIndex(kFile, kTable, {"codigo"});
        // The day of an entry, its amount in cents and its operation letter case and accents
        // aside, kept beside them for the lists and the kept sums.
        declareKey(kFile, kTable, "A1", KeyKind::Date, false);
        declareCentsKey(kFile, kTable, "A5", true);
        declareKey(kFile, kTable, "A2", KeyKind::Fold, false);
        // The lists by code and by date (ties by code) read in the order of these indexes.
        declareIndexOn(kFile, kTable, {"length(codigo)", "codigo"});
        declareIndexOn(kFile, kTable, {dateKeyColumn("A1"), "length(codigo)", "codigo"});
        // The cash search by chart-of-accounts entry reads that entry's rows of the period.
        declareKey(kFile, kTable, "PLANO", KeyKind::Fold, false);
        declareIndexOn(kFile, kTable, {foldKeyColumn("PLANO"), dateKeyColumn("A1")});
        // Comes after the keys, because the view behind the sums reads zkd_A1, zkc_A5 and zkf_A2.
        declareKept(keptSums());
        return true;
    }();
    (void)done;
}

// Lets a caller post to the cash book over its own connection, so that its own rows and the cash
// entry can go into one transaction.
QString attach(Database& db)
{
    declare();
    db.attach(kFile, kAlias);
    return kAlias;
}

// The value is for information: append does not take it but draws its own code while writing, so
// the code finally saved can differ.
QString nextCode(const Database& db, const QString& schema)
{
    return db.nextCode(schema + '.' + kTable, QStringLiteral("codigo"), kCodeWidth);
}

// Neither opens nor commits a transaction; the entry stands only once the caller commits. The code
// drawn for it is returned.
QString append(Database& db, const Entry& entry, const QString& schema)
{
    // The code is drawn inside the write transaction, above every stored code: no other copy can take it.
    const Row row({"A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME"},
                  {entry.date, entry.operation, entry.document, entry.type, entry.amount, entry.history, entry.plan,
                   entry.name});
    // Any code already in entry is ignored: the row carries no codigo, and the empty code passed
    // here has one drawn.
    return platform::db::saveRecord(db, table(), QString(), row, platform::db::SaveMode::DrawNewWhenTaken, QString(),
                                    schema);
}

QString append(const Entry& entry)
{
    Database db = openFile();
    auto tx = db.transaction();
    const QString code = append(db, entry);
    tx.commit();
    return code;
}

// Posts an entry at most once per name. An earlier entry with the same NOME is returned and
// nothing is written; an empty result means the new entry was posted. Look-up and append share one
// transaction, so the answer still holds when the row goes in. An entry with no name, or an empty
// one, is posted without a look-up.
std::optional<Entry> appendUnlessNamed(const Entry& entry)
{
    Database db = openFile();
    auto tx = db.transaction();
    const QString key = entry.name ? *entry.name : QString();
    if (!key.isEmpty())
        if (auto earlier = findByName(db, key)) return earlier;
    append(db, entry);
    tx.commit();
    return std::nullopt;
}

// Overwrites the amount without comparing it to what a user saw, unlike updateColumn. False means
// that no entry has this code.
bool setAmount(Database& db, const QString& code, const QString& amount, const QString& schema)
{
    return db.exec(QStringLiteral("UPDATE %1.Cada SET A5 = ? WHERE codigo = ?").arg(schema), {amount, code}) > 0;
}

namespace {

// Reads the entry again inside the caller's transaction; refused unless it is as shown (the
// amount as a grid shows it: "1.500,00" shows the stored "1500").
void requireEntryAsShown(const Database& db, const QString& code, const Row& shown, const QString& nothing,
                         const QString& schema = QStringLiteral("main"))
{
    // The word in nothing completes both messages, for instance "apagado" or "estornado". A5 is
    // the one column compared as an amount; the others must match as text.
    platform::db::requireAsShown(db, schema + '.' + kTable, QStringLiteral("codigo"), {code, shown, {}},
                                 {QStringLiteral("O lançamento %1 não existe mais; nada foi %2.").arg(code, nothing),
                                  QStringLiteral("O lançamento %1 foi alterado por outro usuário; nada foi %2.").arg(code, nothing)},
                                 platform::db::sameTextOrAmount({QStringLiteral("A5")}));
}

} // namespace

// Undoes an entry by posting its opposite and leaves the original in place. A debit of 80,00 gets
// a credit of 80,00 dated day, so the two cancel in the general balance while each still counts on
// its own date. Throws, with nothing posted, when the original has changed or is neither debit nor
// credit.
QString appendReversal(Database& db, const Entry& original, const QDate& day, const QString& schema)
{
    Direction opposite = Direction::Other;
    switch (directionOf(original.operation)) {
    case Direction::Debit: opposite = Direction::Credit; break;
    case Direction::Credit: opposite = Direction::Debit; break;
    case Direction::Other: break;
    }
    const Row shown({"A1", "A2", "A3", "A4", "A5", "A6", "PLANO"},
                    {original.date, original.operation, original.document, original.type, original.amount,
                     original.history, original.plan});
    requireEntryAsShown(db, original.code, shown, QStringLiteral("estornado"), schema);
    // Only a debit or a credit has an opposite; anything else was never in a sum to undo.
    if (opposite == Direction::Other)
        throw platform::db::Refused(QStringLiteral("O lançamento %1 não é débito nem crédito; nada foi estornado.")
                                        .arg(original.code));
    // The name is not carried over, so a look-up by the original's NOME does not find the
    // reversal.
    return append(db,
                  {.date = platform::formatBrDate(day), .operation = opposite == Direction::Debit ? kDebit : kCredit,
                   .document = original.document, .type = original.type, .amount = original.amount,
                   .history = kReversalMark + original.history, .plan = original.plan},
                  schema);
}

// The check and the delete share one transaction, so the row deleted is the one compared. A
// mismatch leaves as an exception before the delete; CAIXA::apaga catches NotAsShown to reload its
// window.
void removeEntry(const QString& code, const Row& shown)
{
    Database db = openFile();
    auto tx = db.transaction();
    requireEntryAsShown(db, code, shown, QStringLiteral("apagado"));
    db.exec(QStringLiteral("DELETE FROM Cada WHERE codigo = ?"), {code});
    tx.commit();
}

// Returns how many entries were deleted. The numbering is reset in the same transaction, so it
// starts again only if the rows are really gone.
int removeAll()
{
    Database db = openFile();
    auto tx = db.transaction();
    const int n = platform::db::deleteAllRows(db, table());
    // Emptying the book on purpose starts its numbering again.
    platform::db::forgetIssuedCodes(db, table());
    tx.commit();
    return n;
}

void updateColumn(const QString& code, const QString& column, const QString& value, const Row& shown)
{
    // Finds the column's own spelling whatever the letter case: "plano" gives PLANO. The anchors
    // and the escaping demand the whole name, so "A" does not match A1.
    const QString name = columns().filter(QRegularExpression("^" + QRegularExpression::escape(column) + "$",
                                                             QRegularExpression::CaseInsensitiveOption)).value(0);
    // An unknown column, or the code itself, is refused before the file is opened; the code
    // identifies the entry and is not editable here.
    if (name.isEmpty() || name == "codigo")
        throw platform::db::DbError(platform::db::DbError::Failed, "Cada: coluna " + column, kFile);
    Database db = openFile();
    auto tx = db.transaction();
    requireEntryAsShown(db, code, shown, QStringLiteral("alterado"));
    platform::db::updateRecord(db, table(), code, Row({name}, {value}));
    tx.commit();
}

// When several entries bear the name, the one with the lowest code is returned.
std::optional<Entry> findByName(const Database& db, const QString& name, const QString& schema)
{
    const auto row = db.first(QStringLiteral("SELECT * FROM %1.Cada WHERE NOME = ?").arg(schema) + kCodeOrder + " LIMIT 1",
                              {name});
    if (!row) return std::nullopt;
    return Entry::fromRow(*row);
}

std::optional<Entry> entry(const Database& db, const QString& code, const QString& schema)
{
    const auto row = db.first(QStringLiteral("SELECT * FROM %1.Cada WHERE codigo = ?").arg(schema) + kCodeOrder + " LIMIT 1",
                              {code});
    if (!row) return std::nullopt;
    return Entry::fromRow(*row);
}

// Finds the newest entry, the one with the highest code, that agrees in operation, amount,
// document, type and plan and has one of the given histories. Date and name play no part. The
// amount is compared in cents, so "1.500,00" finds a stored "1500".
std::optional<Entry> lastLike(const Database& db, const Entry& like, const QStringList& histories, const QString& schema)
{
    const auto cents = platform::brMoney(like.amount);
    // Without a readable amount there is no cents key to look for, and without histories the IN
    // list would be empty; both mean no match.
    if (!cents || histories.isEmpty()) return std::nullopt;
    QStringList marks;
    // These five values follow the order of the question marks in the query; the histories come
    // after them, one mark each.
    Params params{like.operation, QString::number(cents->count()), like.document, like.type, like.plan};
    for (const QString& h : histories) {
        marks << QStringLiteral("?");
        params.push_back(h);
    }
    // The amount by its cents key's index; the texts as stored, none and empty alike.
    const auto row = db.first(QStringLiteral("SELECT * FROM %1.Cada WHERE A2 = ? AND zkc_A5 = ? AND coalesce(A3, '') = ? "
                                             "AND coalesce(A4, '') = ? AND coalesce(PLANO, '') = ? "
                                             "AND coalesce(A6, '') IN (%2) "
                                             "ORDER BY length(codigo) DESC, codigo DESC LIMIT 1")
                                  .arg(schema, marks.join(", ")),
                              params);
    if (!row) return std::nullopt;
    return Entry::fromRow(*row);
}

std::optional<Entry> entry(const QString& code)
{
    const Database db = openFile();
    return entry(db, code);
}

Entries entries()
{
    Database db = openFile();
    return entriesOf(db.query(QStringLiteral("SELECT * FROM Cada") + kCodeOrder));
}

Entries entriesOn(const QDate& day)
{
    Database db = openFile();
    return entriesOf(db.query(QStringLiteral("SELECT * FROM Cada WHERE zkd_A1 = ?") + kCodeOrder,
                              {dateKey(day)}));
}

// Both days are included. Undated entries are left out, since a NULL key is never between two
// values.
Entries entriesBetween(const QDate& first, const QDate& last)
{
    Database db = openFile();
    return entriesOf(db.query(QStringLiteral("SELECT * FROM Cada WHERE zkd_A1 BETWEEN ? AND ? "
                                             "ORDER BY zkd_A1, length(codigo), codigo"),
                              {dateKey(first), dateKey(last)}));
}

Totals totals(const QDate& today)
{
    // The day's row and the years' rows (every entry is in one year, the undated ones in '').
    const auto row = openFile().first(
        "SELECT coalesce(sum(CASE span WHEN 'd' THEN debits END), 0) AS dd, "
        "coalesce(sum(CASE span WHEN 'd' THEN credits END), 0) AS dc, "
        "coalesce(sum(CASE span WHEN 'y' THEN debits END), 0) AS yd, "
        "coalesce(sum(CASE span WHEN 'y' THEN credits END), 0) AS yc "
        "FROM " + kSums + " WHERE (span = 'd' AND period = ?) OR span = 'y'",
        {dateKey(today)});
    // The sums are whole cents, so they are read as integers with no rounding.
    const auto cents = [&](const char* c) { return Cents(row ? row->text(c).toLongLong() : 0); };
    Totals t;
    t.dayDebits = cents("dd");
    t.dayCredits = cents("dc");
    t.dayBalance = t.dayCredits - t.dayDebits;
    // Covers all dates, those after today as well, plus the undated entries. With credits of
    // 900,00 and debits of 650,00 in all, it is 250,00.
    t.general = cents("yc") - cents("yd");
    return t;
}

namespace {

// The kept sums of the ranges that cover a period: debits, credits (exact or loose) and count.
struct PeriodSums {
    Sums exact;
    // Contains the exact sums too, because the loose test accepts the exact spellings as well.
    Sums loose;
    // Counts all entries of the period, also those whose operation or amount adds nothing to the
    // sums.
    qint64 entries = 0;
};

// Adds up kept rows instead of entries. January 1 to February 3, 2024 can be read as the month
// 202401 and the days 20240201 to 20240203, four rows at most. The ranges must not overlap, or an
// entry would be counted twice.
PeriodSums periodSums(const QDate& first, const QDate& last)
{
    const auto ranges = platform::db::calendarRanges(first, last);
    PeriodSums out;
    // No ranges means zero sums; going on would leave the WHERE clause without a condition.
    if (ranges.empty()) return out;
    QStringList terms;
    Params params;
    for (const auto& r : ranges) {
        terms << QStringLiteral("(span = ? AND period BETWEEN ? AND ?)");
        params.insert(params.end(), {QString(QChar(r.span)), r.low, r.high});
    }
    const auto row = openFile().first(
        "SELECT coalesce(sum(debits), 0) AS d, coalesce(sum(credits), 0) AS c, coalesce(sum(looseDebits), 0) AS ld, "
        "coalesce(sum(looseCredits), 0) AS lc, coalesce(sum(entries), 0) AS n FROM " + kSums + " WHERE " +
            terms.join(" OR "),
        params);
    if (!row) return out;
    out.exact = {Cents(row->text("d").toLongLong()), Cents(row->text("c").toLongLong())};
    out.loose = {Cents(row->text("ld").toLongLong()), Cents(row->text("lc").toLongLong())};
    out.entries = row->text("n").toLongLong();
    return out;
}

} // namespace

// This and the next two each run the whole query and keep one part of its result.
Sums sumsBetween(const QDate& first, const QDate& last) { return periodSums(first, last).exact; }

Sums looseSumsBetween(const QDate& first, const QDate& last) { return periodSums(first, last).loose; }

qint64 countBetween(const QDate& first, const QDate& last) { return periodSums(first, last).entries; }

// Reads the year rows alone: a dated entry is also in a day and a month row, so adding all spans
// would count it three times.
Sums sumsOfAll()
{
    const auto row = openFile().first("SELECT coalesce(sum(debits), 0) AS d, coalesce(sum(credits), 0) AS c FROM " +
                                      kSums + " WHERE span = 'y'");
    return row ? Sums{Cents(row->text("d").toLongLong()), Cents(row->text("c").toLongLong())} : Sums{};
}

// Splits the entries by whether they have a date; the year row with period '' holds the undated
// ones.
Count count()
{
    const auto row = openFile().first(
        "SELECT coalesce(sum(CASE WHEN period <> '' THEN entries END), 0) AS dated, "
        "coalesce(sum(CASE WHEN period = '' THEN entries END), 0) AS undated FROM " + kSums + " WHERE span = 'y'");
    return row ? Count{row->text("dated").toLongLong(), row->text("undated").toLongLong()} : Count{};
}

// Credits less debits from since to day, both included, or from the beginning when since is not
// valid. CAIXA::imprime uses both forms: balanceAt(day) for what the cash held at the close and
// balanceAt(day, day) for that day's movement alone.
Balance balanceAt(const QDate& day, const QDate& since)
{
    // From the kept sums; an entry without a date belongs to no day, and an amount that is no
    // number has no cents key: those are found by its index and counted apart, to be said
    // beside the balance.
    Balance b;
    b.cents = sumsBetween(since.isValid() ? since : QDate(1, 1, 1), day).balance();
    const QString from = since.isValid() ? dateKey(since) : QString();
    Database db = openFile();
    // A missing cents key only narrows the search; an entry is counted once isUnreadableMoney
    // confirms its text. Other operations are skipped because they would not be in the balance
    // anyway.
    for (const Row& r : db.query(QStringLiteral("SELECT A5 FROM Cada WHERE zkc_A5 IS NULL AND A2 IN (?1, ?2) "
                                                "AND zkd_A1 BETWEEN ?3 AND ?4"),
                                 {kDebit, kCredit, from, dateKey(day)}))
        if (platform::isUnreadableMoney(r.text("A5"))) ++b.unreadable;
    return b;
}

} // namespace finance::cash
