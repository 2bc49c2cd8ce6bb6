// Opening a lease of 120 installments: 120 installment rows in LOCA.MDB, 120 receivables in
// Contas.Mdb and the property marked leased in IMO2.Mdb, in one transaction over the three
// files; beside it the same statements on one open connection without our layer.
#include "app/Subsystems.h"
#include "finance/accounts/AccountStore.h"
#include "leases/LeaseBook.h"
#include "leases/LeaseRules.h"
#include "platform/db/Database.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using platform::db::Database;
using platform::db::Row;

namespace {

// The amounts agree with each other: V1 less V2 is V3 (1.500,00 - 50,00 = 1.450,00), and V10 plus
// V12 gives V3 again (1.305,00 + 145,00). The dates A2 and A3 span the 120 months that A10 and V4
// state, so a change to one needs the others changed too.
Row terms(const QString& code)
{
    Row t;
    const std::pair<const char*, const char*> values[] = {
        {"A1", ""},         {"A2", "15/03/2020"}, {"A3", "14/03/2030"}, {"A5", "BOLETO"},   {"A6", "Maria Souza"},
        {"A7", "123"},      {"A8", "RESIDENCIAL"}, {"A9", "10"},        {"A10", "120"},     {"A11", "José Dono"},
        {"A12", "456"},     {"A13", "APARTAMENTO"}, {"F1", "Fiador"},   {"V1", "1.500,00"}, {"V2", "50,00"},
        {"V3", "1.450,00"}, {"V4", "120"},        {"V5", "120,00"},     {"V6", "12"},       {"V7", "35,00"},
        {"V9", "12"},       {"V10", "1.305,00"},  {"V11", "15"},        {"V12", "145,00"},  {"V13", "0"}};
    for (const auto& [k, v] : values) t.set(k, QString::fromUtf8(v));
    t.set("A1", code);
    return t;
}

void prepareFiles()
{
    app::registerAll();
    auto db = Database::open("IMO2.Mdb");
    // The condition asks whether IMO has any row at all, so a second run on the same folder
    // inserts nothing.
    db.exec("INSERT INTO IMO (CODIGO, Q37) SELECT '0001', 'LIVRE' WHERE NOT EXISTS (SELECT 1 FROM IMO)");
    Database::open("Contas.Mdb");
    Database::open("LOCA.MDB");
}

// Through the lease store: the opening as the lease window runs it.
void OpenLease120(benchmark::State& state)
{
    prepareFiles();
    const Row t = terms("0001");
    // A fixed day, one after the lease starts, keeps the work the same whenever the benchmark
    // runs.
    const QDate today(2020, 3, 16);
    for (auto _ : state) {
        const QStringList written = leases::openLease(t, today, false);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(OpenLease120)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A finished INSERT answers SQLITE_DONE and sqlite3_exec answers SQLITE_OK, so both pass. The
// message belongs to the connection's latest call, so check() must follow the call it judges
// directly.
void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void bind(sqlite3_stmt* s, int i, const QString& v)
{
    const QByteArray b = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because b is gone when this function returns,
    // before the statement is stepped.
    sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The same rows with bare statements on one open connection: no schema check, no code drawing.
void OpenLease120_Floor(benchmark::State& state)
{
    prepareFiles();
    const platform::db::Rows rows = leases::schedule(terms("0002"));
    sqlite3* db = nullptr;
    sqlite3_open(platform::db::programFile("Contas.Mdb").toUtf8().constData(), &db);
    // Waits up to two seconds for a lock held elsewhere instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    const auto exec = [&](const QString& sql) { check(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), db); };
    // Contas.Mdb is main; attaching the other two files lets one BEGIN and COMMIT cover all three.
    exec("ATTACH '" + platform::db::programFile("LOCA.MDB") + "' AS loca");
    exec("ATTACH '" + platform::db::programFile("IMO2.Mdb") + "' AS imo2");
    // The column names come from the first installment, so every row of the schedule must have the
    // same columns in the same order for the prepared INSERT to fit.
    const QStringList fichaColumns = rows.front().names();
    const QString insertFicha = "INSERT INTO loca.ficha (conta, " + fichaColumns.join(", ") + ") VALUES (?" +
                                QString(", ?").repeated(int(fichaColumns.size())) + ")";
    // Each receivable linked to its installment, as the program writes it.
    const auto linked = [](const Row& installment, const QString& conta) {
        Row r = leases::receivableOf(installment, QDate(2020, 3, 16));
        r.set(finance::accounts::kInstallmentLink, conta);
        return r;
    };
    // A sample with an empty link, made only to learn the column names of a receivable.
    const Row receivable = linked(rows.front(), QString());
    const QString insertAccount = "INSERT INTO main.CADA (CODIGO, " + receivable.names().join(", ") + ") VALUES (?" +
                                  QString(", ?").repeated(receivable.size()) + ")";
    // Codes are counted in memory and go on across iterations: the first takes 1000001 to 1000120,
    // the second starts at 1000121.
    int next = 1000000;
    for (auto _ : state) {
        exec("BEGIN IMMEDIATE");
        exec("DELETE FROM loca.ficha WHERE A1 = '0002'");
        sqlite3_stmt* f = nullptr;
        sqlite3_stmt* a = nullptr;
        // Prepared inside the loop, so the floor includes the cost of preparing once per lease.
        sqlite3_prepare_v2(db, insertFicha.toUtf8().constData(), -1, &f, nullptr);
        sqlite3_prepare_v2(db, insertAccount.toUtf8().constData(), -1, &a, nullptr);
        for (const Row& r : rows) {
            // The installment's number is also its receivable's CODIGO and link. Parameter 1 is
            // that number and SQLite counts from 1, so column i goes to parameter i + 2.
            bind(f, 1, QString::number(++next));
            for (int i = 0; i < r.size(); ++i) bind(f, i + 2, r.at(i).value_or(QString()));
            check(sqlite3_step(f), db);
            // A stepped statement takes no new values until it is reset.
            sqlite3_reset(f);
            const Row rec = linked(r, QString::number(next));
            bind(a, 1, QString::number(next));
            for (int i = 0; i < rec.size(); ++i) bind(a, i + 2, rec.at(i).value_or(QString()));
            check(sqlite3_step(a), db);
            sqlite3_reset(a);
        }
        sqlite3_finalize(f);
        sqlite3_finalize(a);
        exec("UPDATE imo2.IMO SET Q37 = 'LOCADO' WHERE CODIGO = '0002'");
        exec("COMMIT");
    }
    sqlite3_close(db);
}
BENCHMARK(OpenLease120_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
