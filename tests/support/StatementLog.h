#pragma once
// Every statement the tests make the program run is kept with its query plan, so that one check
// after the whole run (QueryPlanTest's StatementPlans) sees the plans of all of them, not only of
// a list of look-ups written by hand.

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace testsupport {

// The folder the plans are written to: one file per distinct statement and plan.
QString statementFolder();
// The plan of `sql` on the connection that runs it (parameters unbound: the plan is the same),
// one line per step as EXPLAIN QUERY PLAN gives it.
QStringList planOf(const platform::db::Database& db, const QString& sql);
// True for the engine's own work (transactions, schema, pragmas): no look-up to plan.
bool isSchemaWork(const QString& sql);
// Writes down `sql` and its plan, once per process for each text.
void recordStatement(const platform::db::Database& db, const QString& sql);
// While one exists, the statements of this thread are the test's own (its fixtures and checks),
// not the program's: they are not recorded.
class TestsOwnStatements {
public:
    TestsOwnStatements();
    ~TestsOwnStatements();
    TestsOwnStatements(const TestsOwnStatements&) = delete;
    TestsOwnStatements& operator=(const TestsOwnStatements&) = delete;
};

// Watches every statement the program compiles and records it (the test main installs it; a
// test that watches statements itself installs it again when it is done).
void recordStatements();

} // namespace testsupport
