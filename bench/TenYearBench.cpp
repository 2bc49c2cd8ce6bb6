// What a user waits for on ten years of a busy agency (see TenYear.h): each window's opening
// command and search, timed as the window runs it, beside its floor, the same query served by
// its index on a bare SQLite connection (no function of the program registered). Run at every
// size of ZAV_TENYEAR ("small,10,100" by default); main() prints the table.
#include "TenYear.h"

#include "app/Subsystems.h"
#include "calls/BusLiga.h"
#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/CAIXA.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/CashReports.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/Impecx.h"
#include "finance/settled/AccountReports.h"
#include "finance/settled/CONBX.h"
#include "finance/settled/ReportWindows.h"
#include "finance/accounts/AccountStore.h"
#include "leases/BXCONTAS.h"
#include "leases/LeaseBook.h"
#include "leases/LeaseRules.h"
#include "leases/conloca.h"
#include "platform/BrDate.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QueryModel.h"
#include "properties/search/SearchQueries.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>

using platform::db::Database;
using platform::ui::forms;

namespace {

// --- driving the windows ----------------------------------------------------------------------

void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Paints what the window shows now, as the screen would.
void paint(QWidget& w)
{
    w.repaint();
    for (auto* v : w.findChildren<QAbstractItemView*>()) v->viewport()->repaint();
    QApplication::processEvents();
}

// Closes every window the step left open (previews included), outside the timing.
void closeAll()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    settle();
}

QDate today() { return QDate::currentDate(); }
QDate firstOfLastMonth() { const QDate d = today().addMonths(-1); return QDate(d.year(), d.month(), 1); }
QDate lastOfLastMonth() { const QDate d = firstOfLastMonth(); return d.addDays(d.daysInMonth() - 1); }

void dateInto(platform::ui::MaskedField* box, const QDate& d) { box->setValue(d.toString("ddMMyyyy")); }

// --- the floors: bare SQLite ------------------------------------------------------------------

struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& file)
    {
        sqlite3_open_v2(platform::db::programFile(file).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Bare() { sqlite3_close(db); }
    // Rows of the statement (every column read as text); -1 when the statement fails.
    int rows(const QString& sql, const QStringList& params = {}, int limit = -1) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "floor: %s: %s\n", sqlite3_errmsg(db), qPrintable(sql));
            return -1;
        }
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray v = params[i].toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        int n = 0;
        while ((limit < 0 || n < limit) && sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++n;
        }
        sqlite3_finalize(st);
        return n;
    }
};

QString key(const QDate& d) { return d.toString("yyyyMMdd"); }

// --- registration -----------------------------------------------------------------------------

using Step = std::function<void()>;

// A measured step: `prepare` runs untimed before each iteration, `step` is timed, `tidy`
// untimed after it.
void measure(benchmark::State& state, const tenyear::Size& size, const Step& prepare, const Step& step,
             const Step& tidy = closeAll)
{
    tenyear::Home home(size);
    app::registerAll();
    for (auto _ : state) {
        state.PauseTiming();
        if (prepare) prepare();
        state.ResumeTiming();
        step();
        state.PauseTiming();
        if (tidy) tidy();
        state.ResumeTiming();
    }
}

void add(const tenyear::Size& size, const QString& what, Step prepare, Step step, int reps = 5, Step tidy = closeAll)
{
    const std::string name = "TenYear" + std::string(size.name) + "/" + what.toStdString();
    benchmark::RegisterBenchmark(name.c_str(), [size, prepare, step, tidy](benchmark::State& s) {
        measure(s, size, prepare, step, tidy);
    })->Unit(benchmark::kMillisecond)->Repetitions(reps)->ReportAggregatesOnly(true)->Iterations(1);
}

// A floor: the query on a bare connection of the file, every row read unless `limit`.
void floor(const tenyear::Size& size, const QString& what, const QString& file, std::function<QString()> sql,
           std::function<QStringList()> params = {}, int limit = -1)
{
    const std::string name = "TenYear" + std::string(size.name) + "/" + what.toStdString() + "_Floor";
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
        tenyear::Home home(size);
        app::registerAll();
        Database::open(file);   // a folder of an earlier version is upgraded first, as the program does
        Bare bare(file);
        const QString q = sql();
        const QStringList p = params ? params() : QStringList();
        int n = 0;
        for (auto _ : s) n = bare.rows(q, p, limit);
        if (n < 0) s.SkipWithError("the floor's statement failed");
        s.counters["rows"] = n;
    })->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

template <class W> W& open()
{
    W& w = forms().show<W>();
    paint(w);
    return w;
}

void registerSize(const tenyear::Size& size)
{
    using namespace finance;

    add(size, "open CAIXA", {}, [] { open<cash::CAIXA>(); });
    floor(size, "open CAIXA", "Caixa.Mdb", [] { return QString("SELECT * FROM Cada WHERE A1 = ? ORDER BY codigo"); },
          [] { return QStringList{platform::formatBrDate(today())}; });

    add(size, "CAIXA VER TODOS", [] { open<cash::CAIXA>(); }, [] {
        auto& w = forms().get<cash::CAIXA>();
        w.verTodos();
        paint(w);
    });

    add(size, "open BUSCAIXA", {}, [] { open<cash::BUSCAIXA>(); });

    add(size, "cash totals", {}, [] { benchmark::DoNotOptimize(cash::totals(today())); }, 7, {});

    add(size, "Impecx month rows", {}, [] {
        benchmark::DoNotOptimize(cash::periodReportRows({cash::ReportKind::Complete, firstOfLastMonth(),
                                                         lastOfLastMonth(), QString(), "0"}));
    }, 7, {});
    add(size, "Impecx balance", {}, [] { benchmark::DoNotOptimize(cash::accumulatedBalance(lastOfLastMonth())); }, 7, {});

    add(size, "cash report month", {}, [] {
        auto& w = forms().show<cash::Impecx>();
        dateInto(w.A2, firstOfLastMonth());
        dateInto(w.A3, lastOfLastMonth());
        w.Combo1->setCurrentIndex(0);
        w.imprime();
        settle();
    }, 3);

    add(size, "CONBX paid last month", [] { open<settled::CONBX>(); }, [] {
        auto& w = forms().get<settled::CONBX>();
        w.A26->setCurrentIndex(0);
        dateInto(w.A2, firstOfLastMonth());
        dateInto(w.A3, lastOfLastMonth());
        w.Combo2->setCurrentIndex(0);
        w.BUS();
        paint(w);
    });

    add(size, "financial report year", {}, [] {
        const auto variant = settled::periodVariant(settled::periodTitle(settled::AccountKind::Paid),
                                                    settled::ReportOrder::Due);
        const QDate last = lastOfLastMonth();
        settled::printAccounts({*variant, {last.addYears(-1).addDays(1), last}, QString()});
        settle();
    }, 3);

    add(size, "open BXCONTAS", {}, [] { open<leases::BXCONTAS>(); });
    add(size, "conloca", {}, [] { open<leases::conloca>(); });

    add(size, "BusLiga TODOS", [] { open<calls::BusLiga>(); }, [] {
        auto& w = forms().get<calls::BusLiga>();
        w.todos();
        paint(w);
    });

    // --- the writes ---------------------------------------------------------------------------
    static QString written;
    add(size, "write: enter account", {}, [] {
        platform::db::Row v;
        for (const auto& [k, x] : {std::pair{"D1", "Pagar"}, {"D2", "01/02/2026"}, {"D3", "10/02/2026"}, {"D4", "77"},
                                   {"D5", "1.234,56"}, {"D6", "Conta de luz"}, {"D7", "Boleto"}, {"D8", "LUZ"},
                                   {"D9", "Celesc"}, {"D10", ""}, {"GRUPO", ""}})
            v.set(k, QString::fromUtf8(x));
        written = finance::accounts::enterAccount(v, QString(), false, today());
    }, 7, [] { finance::accounts::deleteAccount(written); });
    floor(size, "write: enter account", "Contas.Mdb", [] { return QString("SELECT * FROM CADA WHERE CODIGO = ?"); },
          [] { return QStringList{"000001"}; });

    add(size, "write: post cash entry", {}, [] {
        written = cash::append(cash::Entry{.date = platform::formatBrDate(today()), .operation = cash::kDebit,
                                           .document = "1", .type = "Dinheiro", .amount = "10,00",
                                           .history = "Café", .plan = "MATERIAL DE ESCRITÓRIO", .name = QString("")});
    }, 7, [] { cash::removeEntry(written); });

    static platform::db::Row installment;
    add(size, "write: settle installment", [] {
        const auto open = leases::openInstallments();
        installment = open.empty() ? platform::db::Row() : open.back();
    }, [] {
        const auto& r = installment;
        benchmark::DoNotOptimize(leases::settleInstallment(
            {r.text("conta"), r.text("A1"), r.text("PAR"), r.text("VC"), r.text("v3"), r.text("A6")},
            platform::formatBrDate(today()), r.text("v3"), today()));
    }, 5, {});

    add(size, "street prefix", {}, [] {
        platform::ui::QueryModel m("IMO.Mdb", "IMO", {{"Ref.", "CODIGO"}, {"Rua", "Q8"}, {"Bairro", "Q9"}});
        const auto q = properties::search::prefixList("Q8", QString::fromUtf8("rua álvaro"));
        m.setQuery(q.where, q.params, q.order);
        for (int r = 0; r < std::min(30, m.rowCount()); ++r) benchmark::DoNotOptimize(m.data(m.index(r, 1)));
    }, 7, {});
    floor(size, "street prefix", "IMO.Mdb", [] {
        return "SELECT CODIGO, Q8, Q9 FROM IMO WHERE " + platform::db::prefixCondition("Q8") + " ORDER BY zkf_Q8, rowid";
    }, [] {
        QStringList bounds;
        for (const auto& v : platform::db::prefixBounds(QString::fromUtf8("rua álvaro"))) bounds << v.value_or(QString());
        return bounds;
    }, 30);
}

const bool registered = [] {
    const QStringList wanted = qEnvironmentVariableIsSet("ZAV_TENYEAR")
                                   ? qEnvironmentVariable("ZAV_TENYEAR").split(',', Qt::SkipEmptyParts)
                                   : QStringList{"small", "10", "100"};
    for (const auto& size : tenyear::kSizes)
        if (wanted.contains(QString::fromLatin1(size.name))) registerSize(size);
    return true;
}();

} // namespace
