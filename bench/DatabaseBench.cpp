// The database work a user waits for: a look-up (open, query, close, as every operation
// does), a case-blind prefix search over a large register, and drawing the next code of one.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QStringList>
#include <benchmark/benchmark.h>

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

// Open, read one row by its code, close.
void LookupWithOpenAndClose(benchmark::State& state)
{
    fill("Lookup.Mdb", kLookupRows);
    int i = 0;
    for (auto _ : state) {
        auto db = Database::open("Lookup.Mdb");
        const QString code = QString::number(1 + (i++ * 37) % kLookupRows).rightJustified(6, '0');
        auto row = db.first("SELECT * FROM CADA WHERE CODIGO = ?", {code});
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(LookupWithOpenAndClose)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Typed accented and in small letters, against names stored in either case (some 480 match).
const QString kTyped = "joão souza";

// The search the way the windows write it, served by the index on fold(A2).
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
BENCHMARK(PrefixSearch100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same search as a LIKE pattern, which no index can serve: every row is folded.
void PrefixSearchLike100k(benchmark::State& state)
{
    fill("Register.Mdb", kRegisterRows);
    size_t found = 0;
    for (auto _ : state) {
        auto db = Database::open("Register.Mdb");
        const auto rows = db.query("SELECT CODIGO, A2 FROM CADA WHERE fold(A2) LIKE ? ESCAPE '\\' ORDER BY A2",
                                   {platform::db::likePrefix(kTyped)});
        found += rows.size();
    }
    state.counters["rows"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PrefixSearchLike100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(NextCode100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
