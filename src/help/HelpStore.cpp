/*
 * Keeps the help titles in topico and faq and their texts in conteudo, where a title present in
 * both lists shares one text. Titles are matched through foldcase, so letter case does not
 * separate them. Saving and taking a title each read and write inside one transaction, so that a
 * title and its text change together.
 */
#include "help/HelpStore.h"

#include "platform/Collate.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace help {

using platform::db::Database;

namespace {

// The table names are ours (topico or faq), never typed text.
QString quoted(const QString& table) { return QStringLiteral("\"%1\"").arg(table); }

std::optional<platform::db::Row> storedContent(const Database& db, const QString& title)
{
    // If a title has several texts, the lowest rowid is used, so reading, updating and deleting
    // all meet the same row.
    return db.first(
        QStringLiteral("SELECT rowid, A1 FROM conteudo WHERE foldcase(ID) = foldcase(?) ORDER BY rowid LIMIT 1"), {title});
}

bool hasTitle(const Database& db, const QString& table, const QString& title)
{
    return db.first(QStringLiteral("SELECT 1 FROM %1 WHERE foldcase(A1) = foldcase(?) LIMIT 1").arg(quoted(table)), {title})
        .has_value();
}

} // namespace

void declareTables()
{
    using platform::db::declareTable;
    declareTable(kHelpFile, QStringLiteral("topico"), {QStringLiteral("A1")});
    declareTable(kHelpFile, QStringLiteral("faq"), {QStringLiteral("A1")});
    declareTable(kHelpFile, QStringLiteral("conteudo"), {QStringLiteral("ID"), QStringLiteral("A1")});
}

QStringList titles(const QString& table)
{
    auto db = Database::open(kHelpFile);
    QStringList out;
    for (const auto& row : db.query(QStringLiteral("SELECT A1 FROM %1").arg(quoted(table))))
        out << row.text(QStringLiteral("A1"));
    return platform::sortedPt(out);
}

std::optional<QString> contentOf(const QString& title)
{
    const auto row = storedContent(Database::open(kHelpFile), title);
    // No stored row gives nullopt, which differs from a row whose text is empty.
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("A1"));
}

bool saveTitle(const QString& table, const QString& otherTable, const QString& title, const QString& content,
               bool replaceShared)
{
    auto db = Database::open(kHelpFile);
    auto tx = db.transaction();
    const auto stored = storedContent(db, title);
    // Empty content never overwrites a stored text, and identical content needs no write.
    const bool replaces = stored && !content.isEmpty() && stored->text(QStringLiteral("A1")) != content;
    // Nothing has been written yet at this point. If "Backup" is also in the other list with a
    // different text, the save returns false, and a call with replaceShared set goes through.
    if (replaces && !replaceShared && hasTitle(db, otherTable, title)) return false;
    // A title already listed in another letter case keeps its stored spelling.
    if (!hasTitle(db, table, title)) db.exec(QStringLiteral("INSERT INTO %1 (A1) VALUES (?)").arg(quoted(table)), {title});
    if (!stored)
        db.exec(QStringLiteral("INSERT INTO conteudo (ID, A1) VALUES (?, ?)"), {title, content});
    else if (replaces)
        db.exec(QStringLiteral("UPDATE conteudo SET A1 = ? WHERE rowid = ?"), {content, stored->text(QStringLiteral("rowid"))});
    tx.commit();
    return true;
}

bool isStored(const QString& table, const QString& title) { return hasTitle(Database::open(kHelpFile), table, title); }

TakenTitle takeTitle(const QString& table, const QString& otherTable, const QString& title)
{
    TakenTitle taken;
    auto db = Database::open(kHelpFile);
    auto tx = db.transaction();
    const auto t = db.first(
        QStringLiteral("SELECT rowid, A1 FROM %1 WHERE foldcase(A1) = foldcase(?) ORDER BY rowid LIMIT 1").arg(quoted(table)),
        {title});
    // When the title is not listed, taken.title stays as constructed, but the content is still
    // looked up below.
    if (t) {
        taken.title = t->text(QStringLiteral("A1"));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table)), {t->text(QStringLiteral("rowid"))});
    }
    if (const auto c = storedContent(db, title)) {
        taken.content = c->text(QStringLiteral("A1"));
        // The text is returned either way; its row is deleted only if the other list does not use
        // the title.
        if (!hasTitle(db, otherTable, title)) db.exec(QStringLiteral("DELETE FROM conteudo WHERE rowid = ?"), {c->text(QStringLiteral("rowid"))});
    }
    tx.commit();
    return taken;
}

} // namespace help
