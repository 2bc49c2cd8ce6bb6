// The property searches over a register of 100,000 properties: opening the sale search until
// its first screen of rows is read, and the street prefix search, beside the raw SQLite floor
// of the same indexed query on an open connection.
#include "platform/db/Database.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QueryModel.h"
#include "properties/search/BUSCAX.h"
#include "properties/search/SearchQueries.h"

#include <QApplication>

#include <QStringList>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using platform::db::Database;

namespace properties {
void registerSubsystem();   // declares the property files' tables and indexes
}

namespace {

// Initialising this constant runs the registration before main(), so the tables are declared
// before any benchmark opens IMO.Mdb.
const bool declared = [] {
    properties::registerSubsystem();
    return true;
}();

constexpr int kProperties = 100000;
constexpr int kScreen = 30;   // rows the grid shows at once

// Five kinds times forty names give 200 streets, built once on the first call. The order is by
// kind: entries 0 to 39 are "Rua", 40 to 79 "Avenida", and so on.
const QStringList& streets()
{
    static const QStringList s = [] {
        const QStringList kinds{"Rua", "Avenida", "Servidão", "Travessa", "Rodovia"};
        const QStringList names{"Álvaro de Carvalho", "das Flores", "Bocaiúva", "Lauro Linhares", "Delminda Silveira",
                                "João Pio Duarte", "Esteves Júnior", "Felipe Schmidt", "Conselheiro Mafra",
                                "Jerônimo Coelho", "Hercílio Luz", "Mauro Ramos", "Beira-Mar", "Ângelo Laporta",
                                "Frei Caneca", "Trajano", "Tiradentes", "Almirante Lamego", "Santos Saraiva",
                                "Ilhéus", "Émilio Blum", "Otávio Ferreira", "Irmã Benwarda", "Araújo Figueiredo",
                                "Madre Benvenuta", "Lédio Martins", "Josué di Bernardi", "Campolino Alves",
                                "da Conceição", "Itaí", "Acácias", "Gonçalves Ledo", "Pedro Cunha", "Úrsula Cruz",
                                "Osni Ortiga", "Deputado Antônio Edu Vieira", "Joe Collaço", "Vidal Ramos",
                                "Crispim Mira", "Anita Garibaldi"};
        QStringList out;
        for (const QString& k : kinds)
            for (const QString& n : names) out << k + ' ' + n;
        return out;
    }();
    return s;
}

void fill()
{
    auto db = Database::open("IMO.Mdb");
    // One row is enough to tell a filled register, because all the rows are written under a single
    // commit.
    if (db.first("SELECT 1 FROM IMO LIMIT 1")) return;
    static const QStringList districts{"Centro", "Trindade", "Córrego Grande", "Jurerê", "Campeche", "Estreito",
                                       "Agronômica", "Itacorubi", "Pântano do Sul", "Ingleses"};
    // LIVRE stands three times among five entries, so 60,000 of the 100,000 properties are free.
    static const QStringList situations{"LIVRE", "LIVRE", "LIVRE", "VENDIDO", "RESERVADO"};
    static const QStringList types{"CASA", "APARTAMENTO", "LOTE", "SALA", "SÍTIO"};
    auto tx = db.transaction();
    for (int i = 1; i <= kProperties; ++i) {
        // 7919 shares no factor with 200, so the steps visit every street equally, 500 properties
        // each, without neighbours sharing one. For i = 1 the index is 7919 % 200 = 119, "Servidão
        // Anita Garibaldi".
        const QString street = streets()[(i * 7919) % streets().size()];
        // Padding only lengthens a code: 1 becomes 0001, while 100000 keeps its six digits.
        db.exec("INSERT INTO IMO (CODIGO, Q2, Q3, Q8, Q9, Q16, Q20, Q29, Q37) VALUES (?,?,?,?,?,?,?,?,?)",
                {QString::number(i).rightJustified(4, '0'), QString(i % 4 ? "RESIDENCIAL" : "COMERCIAL"),
                 types[i % types.size()], street + QString(", %1").arg(i % 2000), districts[(i / 3) % districts.size()],
                 QString::number(50 + i % 700), QString::number(i % 6), QString("%1,00").arg(80000 + (i * 37) % 2000000),
                 situations[i % situations.size()]});
    }
    tx.commit();
}

// Small letters against the stored "Rua Álvaro de Carvalho", the one street with this beginning,
// so 500 rows are expected.
const QString kTyped = QString::fromUtf8("rua álvaro");

// The caller owns the model; the benchmarks hold it in a unique_ptr.
platform::ui::QueryModel* gridModel()
{
    using platform::ui::ColumnForm;
    return new platform::ui::QueryModel("IMO.Mdb", "IMO",
                                        {{"Ref.", "CODIGO"}, {"Tipo", "Q3"}, {"Rua", "Q8"}, {"Bairro", "Q9"},
                                         {"Valor", "Q29", 0, ColumnForm::Text, properties::search::currencyText}});
}

// Asks for each cell of the first 30 rows, or of all rows when the list is shorter, since a model
// may fetch its values only when they are read.
void readScreen(platform::ui::QueryModel& m)
{
    for (int r = 0; r < std::min(kScreen, m.rowCount()); ++r)
        for (int c = 0; c < m.columnCount(); ++c) benchmark::DoNotOptimize(m.data(m.index(r, c)));
}

// The floor: the same indexed statement, prepared once on an open connection, its keys read.
void StreetPrefixFloor100k(benchmark::State& state)
{
    fill();
    auto db = Database::open("IMO.Mdb");
    const auto q = properties::search::prefixList("Q8", kTyped);
    sqlite3_stmt* st = nullptr;
    // The condition and order come from the same prefixList() call that the timed search uses, so
    // both run the same selection.
    const QByteArray sql = ("SELECT rowid FROM IMO WHERE " + q.where + " ORDER BY " + q.order).toUtf8();
    sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr);
    size_t found = 0;
    for (auto _ : state) {
        for (int i = 0; i < int(q.params.size()); ++i) {
            const QByteArray v = q.params[size_t(i)]->toUtf8();
            // The text is copied because v lives for one turn of this loop, while the statement is
            // stepped after it.
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        while (sqlite3_step(st) == SQLITE_ROW) ++found;
        // Returns the statement to its start; without it the next iteration could not bind again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // found adds up over all iterations, so the counter divides it by their number to show the
    // rows of one search.
    state.counters["rows"] = benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(StreetPrefixFloor100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What the search window does on a keystroke: list the matching keys, read the first screen.
void StreetPrefixSearch100k(benchmark::State& state)
{
    fill();
    // One model serves all iterations, as in a window that stays open: each keystroke replaces its
    // query, and building the model is not timed.
    std::unique_ptr<platform::ui::QueryModel> m(gridModel());
    for (auto _ : state) {
        const auto q = properties::search::prefixList("Q8", kTyped);
        m->setQuery(q.where, q.params, q.order);
        readScreen(*m);
    }
    state.counters["rows"] = benchmark::Counter(double(m->rowCount()));
}
BENCHMARK(StreetPrefixSearch100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first keystroke of a street: most of the register matches.
void StreetFirstLetter100k(benchmark::State& state)
{
    fill();
    std::unique_ptr<platform::ui::QueryModel> m(gridModel());
    for (auto _ : state) {
        // "r" covers the "Rua" and "Rodovia" streets, 80 of the 200, which hold 40,000 properties.
        const auto q = properties::search::prefixList("Q8", "r");
        m->setQuery(q.where, q.params, q.order);
        readScreen(*m);
    }
    state.counters["rows"] = benchmark::Counter(double(m->rowCount()));
}
BENCHMARK(StreetFirstLetter100k)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Opening the sale search: the free properties by code, and their count.
void OpenSaleSearch100k(benchmark::State& state)
{
    fill();
    for (auto _ : state) {
        // Built inside the loop, unlike in the street searches, because here creating the model is
        // part of opening the window.
        std::unique_ptr<platform::ui::QueryModel> m(gridModel());
        const auto q = properties::search::saleOpening();
        m->setQuery(q.where, q.params, q.order);
        readScreen(*m);
        auto db = Database::open("IMO.Mdb");
        benchmark::DoNotOptimize(db.first(q.countSql(), q.params));
    }
}
BENCHMARK(OpenSaleSearch100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening the search window itself, until its grid has drawn the first screen of rows.
void OpenSaleSearchWindow100k(benchmark::State& state)
{
    fill();
    int shown = 0;
    for (auto _ : state) {
        auto& w = platform::ui::forms().showModal<properties::BUSCAX>();
        // Draws the grid at once rather than when the event loop gets to it, so that the painting
        // falls inside the timed part.
        w.grid()->viewport()->repaint();
        QApplication::processEvents();
        // Rows are numbered from 0, so the row at the lowest visible pixel plus one is the number
        // on screen: row 24 means 25 rows.
        shown = w.grid()->rowAt(w.grid()->viewport()->height() - 1) + 1;
        state.PauseTiming();
        w.close();
        QApplication::processEvents();
        // processEvents() does not carry out deferred deletions posted with deleteLater(), so they
        // are sent here, untimed, before the next window opens. w must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows_on_screen"] = shown;
}
BENCHMARK(OpenSaleSearchWindow100k)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
