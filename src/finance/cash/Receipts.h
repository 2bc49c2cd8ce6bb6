#pragma once
// Simple receipts: table RECI of RECI.Mdb, one row per receipt, numbered with five digits.
// The receipt copies what it prints (the payer's data and the agency's header) rather than
// referring to other registers, so a printed receipt shows what was stored when it was saved.

#include "finance/cash/CashBook.h"
#include "platform/db/Record.h"
#include "platform/Clock.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace finance::cash {

inline const QString kReceiptFile = QStringLiteral("RECI.Mdb");
inline const QString kReceiptTable = QStringLiteral("RECI");
inline const QString kReceiptTemplate = QStringLiteral("RECI.rpt");
inline constexpr int kReceiptWidth = 5;
// The name a receipt's cash entry carries when the agency record has none.
inline const QString kDefaultAgencyName = QStringLiteral("Corvel Imóveis");

// CODIGO, R2 to R13 and R15 to R21 (there is no R1 and no R14).
const QStringList& receiptColumns();
// The table as the record layer states it: key CODIGO, five-digit numbers.
const platform::db::TableSpec& receiptTable();
void declareReceipts();
// The agency columns R15 to R21.
const QStringList& agencyColumns();

// A typed number as stored: digits padded to five ("7" gives "00007"); other text unchanged.
QString receiptNumber(const QString& typed);

// The agency header a receipt copies from the agency record's first row, as R15 to R21:
// name and broker-council number, phone, fax, street, district, city and state, tax number.
QStringList agencyHeader(const std::optional<platform::db::Row>& c15);

// The words field: "( " + words + "' ).".
QString wordsFrame(const QString& words);
// The amount in Portuguese words as the words field shows it, from the amount as typed.
QString amountInWordsFrame(const QString& amount);

// The cash entry a new receipt posts.
Entry receiptCashEntry(const QString& number, const QString& amount, const QString& agencyName,
                       const QDate& today = platform::today());

// The receipts dated from `first` to `last` (both included; an undated receipt is in none),
// by date, ties by number.
platform::db::Rows receiptsBetween(const QDate& first, const QDate& last);

// --- the receipt window's statements ---------------------------------------------------------
// Each opens RECI.Mdb for its own operation and throws platform::db::DbError when it cannot.

// What a new receipt's number refused as taken says.
inline const QString kReceiptAlreadySaved = QStringLiteral("Este recibo já foi incluido, [Verifique].");

// The number a new receipt is offered.
QString nextReceiptNumber();
// The receipt stored under `number`, every column; nothing when none.
std::optional<platform::db::Row> storedReceipt(const QString& number);
// Whether a receipt is stored under `number`.
bool receiptExists(const QString& number);
// The payer's address, district, city and state (A3, A5, A6, A7) from the persons register, the
// first person named `name` (letter case and accents aside).
std::optional<platform::db::Row> payerOf(const QString& name);
// Saves a new receipt under `number` (refused with kReceiptAlreadySaved when taken) with its
// cash entry, in one transaction over both files; returns the number used.
QString saveNewReceipt(const QString& number, const platform::db::Row& values, const QString& agencyName);
// What updateReceipt did.
struct ReceiptChange {
    bool stored = false;         // a receipt is stored under the number, and now holds the values
    bool cashNotFound = false;   // its amount changed, but no cash entry of it was found to follow
};
// Stores the values of the receipt `number` (nothing written when none is stored) and, in the
// same transaction, a changed amount into the cash entry its saving posted (the last entry that
// is still as receiptCashEntry wrote it with the amount stored until now), so that the paper
// and the cash book agree.
ReceiptChange updateReceipt(const QString& number, const platform::db::Row& values);
// Deletes the receipt `number`; whether one was deleted.
bool deleteReceipt(const QString& number);

} // namespace finance::cash
