/*
 * Writes each distinct statement the program runs to a JSON file together with its query plan.
 * recordStatements installs a watcher that hands each statement to recordStatement, which drops
 * schema work and the tests' own statements, asks planOf for the plan and names the file by a hash
 * of database, text and plan. A per-thread counter, raised by TestsOwnStatements, switches
 * recording off.
 */
#include "StatementLog.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

QString statementFolder()
{
    return QStringLiteral(ZAV_STATEMENT_DIR);
}

// Column 3 of EXPLAIN QUERY PLAN is the readable detail of a step. A statement that cannot be
// prepared gives a single "unplanned: " line, the prefix recordStatement tests for.
QStringList planOf(const platform::db::Database& db, const QString& sql)
{
    QStringList steps;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return {"unplanned: " + QString::fromUtf8(sqlite3_errmsg(db.handle()))};
    while (sqlite3_step(st) == SQLITE_ROW) steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return steps;
}

// The keywords count only as the first word, the schema names anywhere: "create table t" and
// "SELECT name FROM sqlite_master" match, "SELECT created FROM t" does not.
bool isSchemaWork(const QString& sql)
{
    static const QRegularExpression schemaWork(
        R"re(^\s*(PRAGMA|BEGIN|COMMIT|ROLLBACK|SAVEPOINT|RELEASE|CREATE|DROP|ALTER|ATTACH|DETACH|EXPLAIN|ANALYZE|VACUUM|REINDEX)\b|sqlite_master|sqlite_schema|pragma_)re",
        QRegularExpression::CaseInsensitiveOption);
    return schemaWork.match(sql).hasMatch();
}

namespace {
// A count rather than a flag, so guards can nest: an inner one ending takes it from 2 to 1 and
// recording stays off.
thread_local int t_testsOwn = 0;
} // namespace

TestsOwnStatements::TestsOwnStatements() { ++t_testsOwn; }
TestsOwnStatements::~TestsOwnStatements() { --t_testsOwn; }

void recordStatement(const platform::db::Database& db, const QString& sql)
{
    if (t_testsOwn > 0 || isSchemaWork(sql)) return;
    static QSet<QString> seen;   // per file: a statement runs on the file it names
    const QString key = db.fileName() + '\n' + sql;
    if (seen.contains(key)) return;
    seen.insert(key);
    const QStringList plan = planOf(db, sql);
    if (!plan.isEmpty() && plan.first().startsWith("unplanned: ")) return;   // a statement the engine refuses fails its own test
    // The plan is part of the hash, so the same statement with a different plan gets a file of its
    // own. The first 20 of SHA-1's 40 hex digits are kept.
    const QByteArray id =
        QCryptographicHash::hash((key + '\n' + plan.join('\n')).toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    const QString path = statementFolder() + '/' + QString::fromLatin1(id) + ".json";
    if (QFileInfo::exists(path)) return;
    // Stays empty when a statement runs outside any test.
    QString test;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = QString::fromUtf8(info->test_suite_name()) + '.' + QString::fromUtf8(info->name());
    const QJsonObject o{{"file", db.fileName()}, {"sql", sql}, {"plan", QJsonArray::fromStringList(plan)}, {"test", test}};
    QDir().mkpath(statementFolder());
    QSaveFile f(path);   // written aside and renamed: two test programs may write one statement at once
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
        f.commit();
    }
}

void recordStatements()
{
    platform::db::watchStatements([](const platform::db::Database& db, const QString& sql) { recordStatement(db, sql); });
}

} // namespace testsupport
