/*
 * Stores the receipts and keeps the cash book in step with them. Every function that opens the
 * receipt file calls declareReceipts first, so the table, its date key and its index are declared
 * before any query needs them. Saving and updating attach the cash book before their transaction
 * begins, so that one commit covers both. Both describe the cash entry through receiptCashEntry,
 * which is how an update finds again what the save posted. Deleting a receipt leaves its cash
 * entry in place.
 */
#include "finance/cash/Receipts.h"

#include "platform/BrDate.h"
#include "platform/db/Keys.h"
#include "platform/db/Schema.h"
#include "shell/Rotinas.h"

namespace finance::cash {

using platform::db::Database;
using platform::db::Row;
using platform::db::Rows;

const QStringList& receiptColumns()
{
    static const QStringList c = [] {
        QStringList out{"CODIGO"};
        for (int i = 2; i <= 21; ++i)
            if (i != 14) out << QString("R%1").arg(i);
        return out;
    }();
    return c;
}

const platform::db::TableSpec& receiptTable()
{
    static const platform::db::TableSpec t{kReceiptFile, kReceiptTable, "CODIGO", kReceiptWidth, receiptColumns()};
    return t;
}

void declareReceipts()
{
    // The static's initializer runs on the first call only; if a declaration throws, the static
    // stays uninitialized and the next call tries again.
    static const bool done = [] {
        receiptTable().declare();
        // The receipts of a period, by date and number.
        platform::db::declareKey(kReceiptFile, receiptTable().table, "R4", platform::db::KeyKind::Date, false);
        // Same columns in the same order as the ORDER BY in receiptsBetween. The length comes
        // before the code because plain text order would put "100000" ahead of "99999".
        platform::db::declareIndexOn(kReceiptFile, receiptTable().table,
                                     {platform::db::dateKeyColumn("R4"), "length(CODIGO)", "CODIGO"});
        return true;
    }();
    (void)done;
}

const QStringList& agencyColumns()
{
    static const QStringList c = platform::db::columnRange("R", 15, 21);
    return c;
}

QString receiptNumber(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) return typed;
    // One character that is not a digit sends the whole text back as typed, outer spaces included:
    // " 7 " gives "00007", but " 7a " stays " 7a ".
    for (const QChar c : t)
        if (c < '0' || c > '9') return typed;
    // Leading zeros go; a number wider than five digits keeps its digits.
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    // Padding never cuts: "000123456" becomes "123456" and stays so. The loop above leaves one
    // digit, so "000" ends as "00000".
    return digits.rightJustified(kReceiptWidth, '0');
}

QStringList agencyHeader(const std::optional<Row>& c15)
{
    // Seven empty strings, so that the result still matches agencyColumns() position by position.
    if (!c15) return QStringList(7);
    const auto has = [&](const char* c) { return !c15->text(c).isEmpty(); };
    // The council number is named on paper: "CRECI" before it.
    const QString name = has("COMP") ? c15->text("NOME") + "    CRECI " + c15->text("COMP") : c15->text("NOME");
    // City and state appear together or not at all.
    const QString city = has("CIDADE") && has("UF") ? c15->text("CIDADE") + "  " + c15->text("UF") : QString();
    return {name, c15->text("FONE"), c15->text("FAX"), c15->text("END") + "  ", c15->text("BAIRRO"), city,
            c15->text("CNPJ")};
}

QString wordsFrame(const QString& words) { return "( " + words + "' )."; }

QString amountInWordsFrame(const QString& amount)
{
    return wordsFrame(shell::amountInWords(amount));
}

Entry receiptCashEntry(const QString& number, const QString& amount, const QString& agencyName, const QDate& today)
{
    // A blank amount is written as "0,00", so updateReceipt sees no change between a blank amount
    // and "0,00".
    return Entry{.date = platform::formatBrDate(today),
                 .operation = kCredit,
                 .document = number,
                 .type = QString(""),
                 .amount = amount.trimmed().isEmpty() ? QStringLiteral("0,00") : amount,
                 .history = QStringLiteral("Entrada de Recibo"),
                 .plan = QStringLiteral("Receita Recibo"),
                 .name = agencyName.trimmed().isEmpty() ? kDefaultAgencyName : agencyName};
}

Rows receiptsBetween(const QDate& first, const QDate& last)
{
    declareReceipts();
    Database db = Database::open(kReceiptFile);
    // The date key column is written out here, while the index gets it from dateKeyColumn("R4");
    // both must name the same column for the index to serve this query.
    return db.query("SELECT * FROM RECI WHERE zkd_R4 BETWEEN ? AND ? "
                    "ORDER BY zkd_R4, length(CODIGO), CODIGO",
                    {platform::db::dateKey(first), platform::db::dateKey(last)});
}

QString nextReceiptNumber()
{
    declareReceipts();
    return platform::db::nextCode(Database::open(kReceiptFile), receiptTable());
}

std::optional<Row> storedReceipt(const QString& number)
{
    declareReceipts();
    return platform::db::loadRecord(Database::open(kReceiptFile), receiptTable(), number);
}

bool receiptExists(const QString& number)
{
    declareReceipts();
    return platform::db::recordExists(Database::open(kReceiptFile), receiptTable(), number);
}

std::optional<Row> payerOf(const QString& name)
{
    return Database::open(QStringLiteral("Cada.Mdb"))
        .first("SELECT A3, A5, A6, A7 FROM CADA WHERE " + platform::db::foldEquals("A2") + " ORDER BY rowid LIMIT 1",
               {platform::db::foldKey(name)});
}

QString saveNewReceipt(const QString& number, const Row& values, const QString& agencyName)
{
    declareReceipts();
    auto db = Database::open(kReceiptFile);
    const QString cash = attach(db);
    auto tx = db.transaction();
    const QString saved = platform::db::saveRecord(db, receiptTable(), number, values,
                                                   platform::db::SaveMode::RefuseTaken, kReceiptAlreadySaved);
    // Uses the number saveRecord returned, not the one passed in, so the entry's document is the
    // number the receipt was stored under.
    append(db, receiptCashEntry(saved, values.text("R9"), agencyName), cash);
    tx.commit();
    return saved;
}

ReceiptChange updateReceipt(const QString& number, const Row& values)
{
    declareReceipts();
    auto db = Database::open(kReceiptFile);
    const QString cash = attach(db);
    auto tx = db.transaction();
    ReceiptChange out;
    // Read before the overwrite below, since the old amount is needed to recognise the posted
    // entry.
    const auto stored = platform::db::loadRecord(db, receiptTable(), number);
    if (!stored) return out;
    platform::db::saveRecord(db, receiptTable(), number, values, platform::db::SaveMode::UpdateOnly);
    out.stored = true;
    const Entry before = receiptCashEntry(number, stored->text("R9"), QString());
    const Entry after = receiptCashEntry(number, values.text("R9"), QString());
    // Compared as amounts, not as text. With 100,00 stored and 150,00 given, the entry still
    // holding 100,00 is looked up and set to 150,00.
    if (amountOf(before.amount) != amountOf(after.amount)) {
        if (const auto posted = lastLike(db, before, {before.history}, cash))
            setAmount(db, posted->code, after.amount, cash);
        else
            out.cashNotFound = true;
    }
    // Also reached when no cash entry was found: the receipt's change is kept and the caller
    // learns of it from cashNotFound.
    tx.commit();
    return out;
}

bool deleteReceipt(const QString& number)
{
    declareReceipts();
    auto db = Database::open(kReceiptFile);
    return platform::db::deleteRecord(db, receiptTable(), number) > 0;
}

} // namespace finance::cash
