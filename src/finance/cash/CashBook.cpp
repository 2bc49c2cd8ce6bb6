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

const QString kAlias = QStringLiteral("caixa");

// Codes sort by length first, so that an eight-digit code (the table holds at most 9,999,999
// seven-digit ones) still comes after the seven-digit codes.
const QString kCodeOrder = QStringLiteral(" ORDER BY length(codigo), codigo");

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

Entry Entry::fromRow(const Row& row)
{
    return Entry{row.text("codigo"), row.text("A1"), row.text("A2"), row.text("A3"), row.text("A4"),
                 row.text("A5"), row.text("A6"), row.text("PLANO"), row.value("NOME")};
}

Direction directionOf(const QString& operation)
{
    if (operation == kDebit) return Direction::Debit;
    if (operation == kCredit) return Direction::Credit;
    return Direction::Other;
}

Cents amountOf(const QString& amount) { return platform::brMoney(amount).value_or(0); }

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

void declare()
{
    static const bool done = [] {
        table().declare();
        platform::db::declareIndex(kFile, kTable, {"codigo"});
        // The day of an entry and its amount in cents, kept beside them for the lists and totals.
        platform::db::declareKey(kFile, kTable, "A1", platform::db::KeyKind::Date, false);
        platform::db::declareCentsKey(kFile, kTable, "A5", true);
        // Day lists, period totals and the whole book's totals read this index alone.
        platform::db::declareIndex(kFile, kTable, {platform::db::dateKeyColumn("A1"), "A2",
                                                   platform::db::centsKeyColumn("A5"), "codigo"});
        return true;
    }();
    (void)done;
}

QString attach(Database& db)
{
    declare();
    db.attach(kFile, kAlias);
    return kAlias;
}

QString nextCode(const Database& db, const QString& schema)
{
    return db.nextCode(schema + '.' + kTable, QStringLiteral("codigo"), kCodeWidth);
}

QString append(Database& db, const Entry& entry, const QString& schema)
{
    // The code is drawn inside the write transaction, above every stored code: no other copy can take it.
    const Row row({"A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME"},
                  {entry.date, entry.operation, entry.document, entry.type, entry.amount, entry.history, entry.plan,
                   entry.name});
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

namespace {

// Reads the entry again inside the caller's transaction; refused unless it is as shown (the
// amount as a grid shows it: "1.500,00" shows the stored "1500").
void requireEntryAsShown(const Database& db, const QString& code, const Row& shown, const QString& nothing,
                         const QString& schema = QStringLiteral("main"))
{
    platform::db::requireAsShown(db, schema + '.' + kTable, QStringLiteral("codigo"), {code, shown, {}},
                                 {QStringLiteral("O lançamento %1 não existe mais; nada foi %2.").arg(code, nothing),
                                  QStringLiteral("O lançamento %1 foi alterado por outro usuário; nada foi %2.").arg(code, nothing)},
                                 platform::db::sameTextOrAmount({QStringLiteral("A5")}));
}

} // namespace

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
    return append(db,
                  {.date = platform::formatBrDate(day), .operation = opposite == Direction::Debit ? kDebit : kCredit,
                   .document = original.document, .type = original.type, .amount = original.amount,
                   .history = QStringLiteral("ESTORNO ") + original.history, .plan = original.plan},
                  schema);
}

void removeEntry(const QString& code, const Row& shown)
{
    Database db = openFile();
    auto tx = db.transaction();
    requireEntryAsShown(db, code, shown, QStringLiteral("apagado"));
    db.exec(QStringLiteral("DELETE FROM Cada WHERE codigo = ?"), {code});
    tx.commit();
}

int removeAll()
{
    Database db = openFile();
    auto tx = db.transaction();
    const int n = db.exec(QStringLiteral("DELETE FROM Cada"));
    // Emptying the book on purpose starts its numbering again.
    platform::db::forgetIssuedCodes(db, table());
    tx.commit();
    return n;
}

void updateColumn(const QString& code, const QString& column, const QString& value, const Row& shown)
{
    const QString name = columns().filter(QRegularExpression("^" + QRegularExpression::escape(column) + "$",
                                                             QRegularExpression::CaseInsensitiveOption)).value(0);
    if (name.isEmpty() || name == "codigo")
        throw platform::db::DbError(platform::db::DbError::Failed, "Cada: coluna " + column, kFile);
    Database db = openFile();
    auto tx = db.transaction();
    requireEntryAsShown(db, code, shown, QStringLiteral("alterado"));
    platform::db::updateRecord(db, table(), code, Row({name}, {value}));
    tx.commit();
}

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

std::optional<Entry> lastLike(const Database& db, const Entry& like, const QStringList& histories, const QString& schema)
{
    const auto cents = platform::brMoney(like.amount);
    if (!cents || histories.isEmpty()) return std::nullopt;
    QStringList marks;
    Params params{like.operation, QString::number(*cents), like.document, like.type, like.plan};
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

Entries entriesBetween(const QDate& first, const QDate& last)
{
    Database db = openFile();
    return entriesOf(db.query(QStringLiteral("SELECT * FROM Cada WHERE zkd_A1 BETWEEN ? AND ? "
                                             "ORDER BY zkd_A1, length(codigo), codigo"),
                              {dateKey(first), dateKey(last)}));
}

Totals totals(const QDate& today)
{
    Database db = openFile();
    // One pass over the date index; an amount that is no number has no cents key (and counts
    // as nothing), a date that is no date no date key (no day), and = compares the operation exactly.
    const auto row = db.first(QStringLiteral(
        "SELECT "
        "  coalesce(sum(CASE WHEN A2 = ?1 AND zkd_A1 = ?3 THEN zkc_A5 END), 0),"
        "  coalesce(sum(CASE WHEN A2 = ?2 AND zkd_A1 = ?3 THEN zkc_A5 END), 0),"
        "  coalesce(sum(CASE WHEN A2 = ?1 THEN zkc_A5 END), 0),"
        "  coalesce(sum(CASE WHEN A2 = ?2 THEN zkc_A5 END), 0) "
        "FROM Cada"),
        {kDebit, kCredit, dateKey(today)});
    const auto cents = [&](int i) { return row && row->at(i) ? row->at(i)->toLongLong() : Cents(0); };
    Totals t;
    t.dayDebits = cents(0);
    t.dayCredits = cents(1);
    t.dayBalance = t.dayCredits - t.dayDebits;
    t.general = cents(3) - cents(2);
    return t;
}

Balance balanceAt(const QDate& day, const QDate& since)
{
    Database db = openFile();
    // On the date key's index: an entry without a date belongs to no day, and an amount that
    // is no number has no cents key (it is counted apart, to be said beside the balance).
    const QString from = since.isValid() ? dateKey(since) : QString();
    const auto row = db.first(QStringLiteral(
        "SELECT coalesce(sum(CASE WHEN A2 = ?1 THEN zkc_A5 END), 0),"
        "       coalesce(sum(CASE WHEN A2 = ?2 THEN zkc_A5 END), 0) "
        "FROM Cada WHERE zkd_A1 BETWEEN ?3 AND ?4"),
        {kDebit, kCredit, from, dateKey(day)});
    Balance b;
    if (row) b.cents = row->at(1).value_or("0").toLongLong() - row->at(0).value_or("0").toLongLong();
    for (const Row& r : db.query(QStringLiteral("SELECT A5 FROM Cada WHERE zkc_A5 IS NULL AND A2 IN (?1, ?2) "
                                                "AND zkd_A1 BETWEEN ?3 AND ?4"),
                                 {kDebit, kCredit, from, dateKey(day)}))
        if (platform::isUnreadableMoney(r.text("A5"))) ++b.unreadable;
    return b;
}

} // namespace finance::cash
