/*
 * Stores suppliers, their contact persons and the carrier list, which lie in three separate
 * database files. Nothing here keeps a connection between calls. save and remove attach the
 * contacts file to the supplier's connection so that one transaction covers both, while contacts
 * and carriers open just their own file.
 */
#include "people/SupplierStore.h"

#include "platform/db/Keys.h"
#include "platform/db/Schema.h"

namespace people::suppliers {

using namespace platform::db;

namespace {

const QString kContacts = QStringLiteral("FORNE2.Mdb");
const QString kCarriers = QStringLiteral("TRAN.mdb");

// The supplier's file with its contacts' attached as "contatos": one transaction writes both.
Database openWithContacts()
{
    auto db = Database::open(table().file);
    // save and remove write to this file through the prefix "contatos."; a new name here must be
    // changed in their statements too.
    db.attach(kContacts, "contatos");
    return db;
}

} // namespace

const TableSpec& table()
{
    static const TableSpec t{"FORNEX.MDB", "cli", "a1", 6,
                             {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a14", "a15", "a16",
                              "a17", "a18", "a19", "a20", "a21", "a24", "a34"}};
    return t;
}

void declareTables()
{
    table().declare();
    // Found by name, letter case and accents aside.
    declareFoldIndex(table().file, table().table, "a2");
    declareTable(kContacts, "CLI", {"CD", "A1", "A2", "A3"});
    declareTable(kCarriers, "cli", {"A2"});
}

Rows all() { return Database::open(table().file).query("SELECT * FROM cli"); }

std::optional<Row> byCode(const QString& code) { return loadRecord(table(), code); }

std::optional<Row> byName(const QString& name)
{
    // Both sides are folded, the column by foldEquals and the argument by foldKey, so "José" finds
    // "JOSE".
    return Database::open(table().file)
        .first("SELECT * FROM cli WHERE " + foldEquals("a2") + " ORDER BY rowid LIMIT 1", {foldKey(name)});
}

QStringList codes()
{
    QStringList list;
    for (const Row& r : Database::open(table().file).query("SELECT a1 FROM cli ORDER BY a1")) list << r.text("a1");
    return list;
}

Rows contacts(const QString& code)
{
    return Database::open(kContacts).query("SELECT * FROM CLI WHERE CD = ? ORDER BY rowid", {code});
}

Rows carriers() { return Database::open(kCarriers).query("SELECT * FROM cli WHERE A2 IS NOT NULL"); }

QString save(const QString& code, const Row& values, bool isNew, const QList<QStringList>& contacts)
{
    auto db = openWithContacts();
    auto tx = db.transaction();
    // A new code is drawn (or one another copy took meanwhile replaced) inside the
    // transaction, so nobody's new supplier is overwritten.
    const QString saved = saveRecord(db, table(), code, values, isNew ? SaveMode::DrawNewWhenTaken : SaveMode::Replace);
    // Keyed by `saved`, not `code`: when another copy took the proposed code, clearing under
    // `code` would wipe that other supplier's contacts.
    db.exec("DELETE FROM contatos.CLI WHERE CD = ?", {saved});
    // value() gives an empty string past the end, so a contact of {"Ana"} is stored with empty A2
    // and A3.
    for (const QStringList& c : contacts)
        db.exec("INSERT INTO contatos.CLI (CD, A1, A2, A3) VALUES (?, ?, ?, ?)", {saved, c.value(0), c.value(1), c.value(2)});
    tx.commit();
    return saved;
}

void remove(const QString& code)
{
    auto db = openWithContacts();
    auto tx = db.transaction();
    deleteRecord(db, table(), code);
    db.exec("DELETE FROM contatos.CLI WHERE CD = ?", {code});
    tx.commit();
}

} // namespace people::suppliers
