// The database work a user waits for: a look-up (open, query, close, as every operation
// does), a case-blind prefix search over a large register, and drawing the next code of one;
// each beside the same statement on an open connection without our layer.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include "Floors.h"

#include <QStringList>
#include <sqlite3.h>

using platform::db::Database;

namespace {

constexpr int kRegisterRows = 100000;
constexpr int kLookupRows = 1000;

// A register of people with Portuguese names (accents, mixed case), generated reproducibly.
QString personName(int i)
{
    static const QStringList first{"João", "José", "Maria", "Ana", "Antônio", "Francisco", "Luís", "Márcia",
                                   "Álvaro", "Íris", "Sérgio", "Cláudia", "Paulo", "Pedro", "Lúcia", "Otávio"};
    static const QStringList last{"da Silva", "Souza", "Conceição", "Araújo", "Gonçalves", "Ribeiro",
                                  "Magalhães", "Brandão", "Pereira", "Câmara", "Assunção", "Lima", "Falcão"};
    QString n = first[i % first.size()] + ' ' + last[(i / 7) % last.size()] + ' ' +
                last[(i / 101) % last.size()] + QString(" %1").arg(i);
    return i % 3 == 0 ? n.toUpper() : n;
}

void fill(const QString& file, int rows)
{
    auto db = Database::open(file);
    if (db.first("SELECT 1 FROM CADA LIMIT 1")) return;
    auto tx = db.transaction();
    for (int i = 1; i <= rows; ++i)
        db.exec("INSERT INTO CADA (CODIGO, A1, A2, A3) VALUES (?, ?, ?, ?)",
                {QString::number(i).rightJustified(6, '0'), QString("INQUILINO"), personName(i),
                 QString("Rua %1, %2").arg(i % 500).arg(i)});
    tx.commit();
}

const bool declared = [] {
    using namespace platform::db;
    const QStringList columns{"CODIGO", "A1", "A2", "A3"};
    declareTable("Lookup.Mdb", "CADA", columns);
    declareTable("Register.Mdb", "CADA", columns);
    declareFoldIndex("Register.Mdb", "CADA", "A2");
    return true;
}();

// Runs a statement on a connection that is already open and counts the rows: what SQLite
// itself costs, without our layer (no opening, no rows of QStrings).
int bareRows(sqlite3* db, const char* sql, const std::vector<QByteArray>& params)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, int(i) + 1, params[i].constData(), int(params[i].size()), SQLITE_STATIC);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

QString code(int i) { return QString::number(1 + (i * 37) % kLookupRows).rightJustified(6, '0'); }

// The same work without our layer, opening included: a bare connection opened, the statements
// run, closed.
int bareOpenRows(const QString& file, const std::vector<std::pair<const char*, std::vector<QByteArray>>>& statements)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(platform::db::programFile(file).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    int n = 0;
    for (const auto& [sql, params] : statements) n += bareRows(db, sql, params);
    sqlite3_close(db);
    return n;
}

// Open, read one row by its code, close: as every operation of a window does.
void Lookup(benchmark::State& state)
{
    fill("Lookup.Mdb", kLookupRows);
    int i = 0;
    for (auto _ : state) {
        auto db = Database::open("Lookup.Mdb");
        auto row = db.first("SELECT * FROM CADA WHERE CODIGO = ?", {code(i++)});
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(Lookup)->Unit(benchmark::kMicrosecond) ZAV_BENCH_REPEATS;

void Lookup_Floor(benchmark::State& state)
{
    fill("Lookup.Mdb", kLookupRows);
    auto db = Database::open("Lookup.Mdb");
    int i = 0;
    for (auto _ : state) bareRows(db.handle(), "SELECT * FROM CADA WHERE CODIGO = ?", {code(i++).toUtf8()});
}
BENCHMARK(Lookup_Floor)->Unit(benchmark::kMicrosecond) ZAV_BENCH_REPEATS;

void Lookup_OpenFloor(benchmark::State& state)
{
    fill("Lookup.Mdb", kLookupRows);
    int i = 0;
    for (auto _ : state) bareOpenRows("Lookup.Mdb", {{"SELECT * FROM CADA WHERE CODIGO = ?", {code(i++).toUtf8()}}});
}
BENCHMARK(Lookup_OpenFloor)->Unit(benchmark::kMicrosecond) ZAV_BENCH_REPEATS;

// Typed accented and in small letters, against names stored in either case (some 480 match).
const QString kTyped = "joão souza";

// The prefix search the windows use (the person list's search by name), served by the index on
// fold(A2): open, query, rows, close.
void PrefixSearch100k(benchmark::State& state)
{
    fill("Register.Mdb", kRegisterRows);
    size_t found = 0;
    for (auto _ : state) {
        auto db = Database::open("Register.Mdb");
        const auto rows = db.query("SELECT CODIGO, A2 FROM CADA WHERE " + platform::db::prefixCondition("A2") +
                                   " ORDER BY A2", platform::db::prefixBounds(kTyped));
        found += rows.size();
    }
    state.counters["rows"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PrefixSearch100k)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

void PrefixSearch100k_Floor(benchmark::State& state)
{
    fill("Register.Mdb", kRegisterRows);
    auto db = Database::open("Register.Mdb");
    const auto bounds = platform::db::prefixBounds(kTyped);
    const std::vector<QByteArray> params{bounds[0]->toUtf8(), bounds[1]->toUtf8()};
    const QByteArray sql = ("SELECT CODIGO, A2 FROM CADA WHERE " + platform::db::prefixCondition("A2") + " ORDER BY A2")
                               .toUtf8();
    for (auto _ : state) bareRows(db.handle(), sql.constData(), params);
}
BENCHMARK(PrefixSearch100k_Floor)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

void PrefixSearch100k_OpenFloor(benchmark::State& state)
{
    fill("Register.Mdb", kRegisterRows);
    const auto bounds = platform::db::prefixBounds(kTyped);
    const std::vector<QByteArray> params{bounds[0]->toUtf8(), bounds[1]->toUtf8()};
    const QByteArray sql = ("SELECT CODIGO, A2 FROM CADA WHERE " + platform::db::prefixCondition("A2") + " ORDER BY A2")
                               .toUtf8();
    for (auto _ : state) bareOpenRows("Register.Mdb", {{sql.constData(), params}});
}
BENCHMARK(PrefixSearch100k_OpenFloor)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

// Drawing a new code as a save does: open, take the write lock, next code, close.
void NextCode100k(benchmark::State& state)
{
    fill("Register.Mdb", kRegisterRows);
    Database::open("Register.Mdb").nextCode("CADA", "CODIGO", 6);   // the first call adds the index
    for (auto _ : state) {
        auto db = Database::open("Register.Mdb");
        auto tx = db.transaction();
        const QString code = db.nextCode("CADA", "CODIGO", 6);
        if (code != "100001") state.SkipWithError("wrong next code");
    }
}
BENCHMARK(NextCode100k)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

void NextCode100k_Floor(benchmark::State& state)
{
    fill("Register.Mdb", kRegisterRows);
    Database::open("Register.Mdb").nextCode("CADA", "CODIGO", 6);
    auto db = Database::open("Register.Mdb");
    for (auto _ : state)
        bareRows(db.handle(),
                 "SELECT MAX(CAST(CODIGO AS INTEGER)) FROM CADA WHERE CODIGO NOT GLOB '*[^0-9]*' AND CODIGO <> ''", {});
}
BENCHMARK(NextCode100k_Floor)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

void NextCode100k_OpenFloor(benchmark::State& state)
{
    fill("Register.Mdb", kRegisterRows);
    Database::open("Register.Mdb").nextCode("CADA", "CODIGO", 6);
    for (auto _ : state)
        bareOpenRows("Register.Mdb",
                     {{"BEGIN IMMEDIATE", {}},
                      {"SELECT MAX(CAST(CODIGO AS INTEGER)) FROM CADA WHERE CODIGO NOT GLOB '*[^0-9]*' AND CODIGO <> ''", {}},
                      {"ROLLBACK", {}}});
}
BENCHMARK(NextCode100k_OpenFloor)->Unit(benchmark::kMillisecond) ZAV_BENCH_REPEATS;

} // namespace
