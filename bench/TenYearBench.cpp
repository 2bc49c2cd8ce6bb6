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
#include "finance/cash/CashListStore.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/Impecx.h"
#include "finance/settled/AccountReports.h"
#include "finance/settled/CONBX.h"
#include "finance/settled/ReportWindows.h"
#include "finance/settled/Rela3.h"
#include "finance/settled/SettledStore.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Renderer.h"
#include "finance/accounts/AccountStore.h"
#include "leases/BXCONTAS.h"
#include "leases/LeaseBook.h"
#include "leases/LeaseRules.h"
#include "leases/conloca.h"
#include "platform/BrDate.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QueryModel.h"
#include "properties/search/SearchQueries.h"
#include "calls/CallStore.h"
#include "people/clientes.h"
#include "platform/db/Keys.h"
#include "properties/print/SalePrint.h"
#include "properties/rental/CDIMOLOCA.h"
#include "properties/rental/RentalRules.h"
#include "properties/sale/CDIMO.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QTabWidget>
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

// Paints what the window shows now, as the screen would: a window just shown is painted whole,
// and after a search what the search changed (the grid, the totals), as Qt repaints on screen.
void paint(QWidget& w)
{
    (void)w;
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
    // Once untimed, as a program that has been running a while: its files examined, its fonts
    // and styles loaded.
    if (prepare) prepare();
    step();
    if (tidy) tidy();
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

// A statement of a floor: its file, SQL, parameters, and how many rows a screen reads of it
// (-1: every row).
struct Stmt {
    QString file;
    QString sql;
    QStringList params{};
    int limit = -1;
};

// A floor: the window's queries, the same statements served by the same indexes, on bare
// connections of the files (no function of the program), every row read unless `limit`.
void floor(const tenyear::Size& size, const QString& what, std::function<std::vector<Stmt>()> statements)
{
    const std::string name = "TenYear" + std::string(size.name) + "/" + what.toStdString() + "_Floor";
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
        tenyear::Home home(size);
        app::registerAll();
        const std::vector<Stmt> all = statements();
        // A folder of an earlier version is upgraded first, as the program does.
        for (const Stmt& st : all) Database::open(st.file, platform::db::passwordOf(st.file));
        int n = 0;
        bool failed = false;
        for (auto _ : s) {
            n = 0;
            // A connection per statement, as the windows open one per operation.
            for (const Stmt& st : all) {
                Bare bare(st.file);
                const int rows = bare.rows(st.sql, st.params, st.limit);
                if (rows < 0) failed = true;
                n += rows;
            }
        }
        if (failed) s.SkipWithError("the floor's statement failed");
        s.counters["rows"] = n;
    })->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The preview a paper opened (null: none open).
platform::report::PreviewWindow* openPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<platform::report::PreviewWindow*>(w); p && p->isVisible()) return p;
    return nullptr;
}

// A paper: what the user waits for is its command until the preview shows the first page.
// Beside it, for reference, the same command with every page laid out ("all pages"), as a
// whole layout costs and as printing or saving it costs before the first sheet.
void paper(const tenyear::Size& size, const QString& what, Step prepare, Step command, int reps = 3)
{
    add(size, what, prepare, command, reps);
    add(size, what + " all pages", prepare, [command] {
        command();
        if (auto* p = openPreview()) benchmark::DoNotOptimize(&p->paper().whole());
    }, reps);
}

// The floor of a paper: its statements on bare connections (every row it prints, by its index),
// its rows written to a scratch table by one prepared INSERT in one transaction on a bare
// connection, and its first page's lines drawn by a bare QPainter, as the preview shows it.
// The rows and the lines are those the program prints, taken from one run of `command`.
void paperFloor(const tenyear::Size& size, const QString& what, std::function<std::vector<Stmt>()> statements,
                Step prepare, Step command, QString scratchFile, QString scratchTable)
{
    const std::string name = "TenYear" + std::string(size.name) + "/" + what.toStdString() + "_Floor";
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
        tenyear::Home home(size);
        app::registerAll();
        const std::vector<Stmt> all = statements();
        for (const Stmt& st : all) Database::open(st.file, platform::db::passwordOf(st.file));
        if (prepare) prepare();
        command();
        auto* preview = openPreview();
        if (!preview) {
            s.SkipWithError("the paper was not shown");
            return;
        }
        const QStringList firstPage = preview->paper().document().pageText(0);
        const int pageCount = preview->paper().pageCount();
        closeAll();
        const platform::db::Rows rows = Database::open(scratchFile, platform::db::passwordOf(scratchFile))
                                            .query("SELECT * FROM " + scratchTable + " ORDER BY rowid");
        const QStringList columns = rows.empty() ? QStringList() : rows.front().names();
        const QString scratch = platform::db::programFile("FloorScratch.db");
        QFile::remove(scratch);
        {
            sqlite3* db = nullptr;
            sqlite3_open(scratch.toUtf8().constData(), &db);
            QStringList defs;
            for (const QString& c : columns) defs << c + " TEXT";
            sqlite3_exec(db, ("CREATE TABLE scratch (" + defs.join(", ") + ")").toUtf8().constData(), nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        const QByteArray insert = ("INSERT INTO scratch (" + columns.join(", ") + ") VALUES (" +
                                   QStringList(int(columns.size()), "?").join(", ") + ")").toUtf8();
        bool failed = false;
        for (auto _ : s) {
            for (const Stmt& st : all)
                if (Bare(st.file).rows(st.sql, st.params, st.limit) < 0) failed = true;
            sqlite3* db = nullptr;
            sqlite3_open(scratch.toUtf8().constData(), &db);
            sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN IMMEDIATE; DELETE FROM scratch",
                         nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, insert.constData(), int(insert.size()), &st, nullptr);
            for (const auto& row : rows) {
                for (int c = 0; c < columns.size(); ++c) {
                    const QByteArray v = row.text(columns[c]).toUtf8();
                    sqlite3_bind_text(st, c + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
                }
                if (sqlite3_step(st) != SQLITE_DONE) failed = true;
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            QPicture picture;
            {
                QPainter painter(&picture);
                QFont font("DejaVu Sans");
                font.setPointSizeF(8.5);
                painter.setFont(font);
                int y = 20;
                for (const QString& line : firstPage) {
                    painter.drawText(20, y, line);
                    y += 12;
                }
            }
            benchmark::DoNotOptimize(&picture);
        }
        if (failed) s.SkipWithError("the floor's statement failed");
        s.counters["rows"] = double(rows.size());
        s.counters["pages"] = double(pageCount);
    })->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The floor of a write: its statements in one transaction on a bare read-write connection of
// the file (others attached as `alias` -> file), the file's own triggers firing as they do for
// the program; `undo` puts the rows back, untimed.
struct Write {
    QString file;
    std::vector<std::pair<QString, QString>> attached;
    QStringList statements;
    QStringList undo;
};

void writeFloor(const tenyear::Size& size, const QString& what, std::function<Write()> write)
{
    const std::string name = "TenYear" + std::string(size.name) + "/" + what.toStdString() + "_Floor";
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& s) {
        tenyear::Home home(size);
        app::registerAll();
        const Write w = write();
        const auto script = [](sqlite3* db, const QStringList& sql) {
            bool ok = true;
            for (const QString& st : sql)
                ok = sqlite3_exec(db, st.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK && ok;
            return ok;
        };
        const auto connect = [&] {
            sqlite3* db = nullptr;
            sqlite3_open_v2(platform::db::programFile(w.file).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            QStringList setup{"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"};
            for (const auto& [alias, file] : w.attached)
                setup << "ATTACH DATABASE '" + platform::db::programFile(file) + "' AS " + alias
                      << "PRAGMA " + alias + ".journal_mode=DELETE" << "PRAGMA " + alias + ".synchronous=FULL";
            script(db, setup);
            return db;
        };
        bool failed = false;
        for (auto _ : s) {
            sqlite3* db = connect();
            failed = !script(db, QStringList{"BEGIN IMMEDIATE"} + w.statements + QStringList{"COMMIT"}) || failed;
            sqlite3_close(db);
            s.PauseTiming();
            db = connect();
            script(db, w.undo);
            sqlite3_close(db);
            s.ResumeTiming();
        }
        if (failed) s.SkipWithError("the floor's statement failed");
    })->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->Iterations(1);
}

// (The floors' rows take a code that is not all digits: an all-digit one would raise the mark
// the next code is drawn above, and the program's later entries would take nine digits.)
const QString kCashInsert = QString::fromUtf8(
    "INSERT INTO %1Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME) "
    "VALUES ('FLOOR', '%2', 'Débito', '1', 'Dinheiro', '10,00', 'Café', 'MATERIAL DE ESCRITÓRIO', '')");

// --- the windows' statements, as the floors run them -----------------------------------------
// Each floor is the statements the window's index-served plan needs, with no history read whole:
// totals from the sums the cash book keeps per day, month and year, lists a page at a time.

const QString kCash = QStringLiteral("Caixa.Mdb");
const QString kTies = QStringLiteral("length(codigo), codigo");
const QString kDebit = QString::fromUtf8("Débito");
const QString kCredit = QString::fromUtf8("Crédito");
const QString kSumsOf = QStringLiteral(
    "SELECT coalesce(sum(debits), 0), coalesce(sum(credits), 0), coalesce(sum(looseDebits), 0), "
    "coalesce(sum(looseCredits), 0), coalesce(sum(entries), 0) FROM zav_cash_sums WHERE ");

// The kept sums of a period: the ranges of days, months and years that cover it.
Stmt keptSums(const QDate& first, const QDate& last)
{
    QStringList terms, params;
    for (const auto& r : platform::db::calendarRanges(first, last)) {
        terms << "(span = ? AND period BETWEEN ? AND ?)";
        params << QString(QChar(r.span)) << r.low << r.high;
    }
    return {kCash, kSumsOf + terms.join(" OR "), params};
}
Stmt cashTotals(const QDate& day)
{
    return {kCash,
            "SELECT coalesce(sum(CASE span WHEN 'd' THEN debits END), 0), coalesce(sum(CASE span WHEN 'd' THEN credits END), 0), "
            "coalesce(sum(CASE span WHEN 'y' THEN debits END), 0), coalesce(sum(CASE span WHEN 'y' THEN credits END), 0) "
            "FROM zav_cash_sums WHERE (span = 'd' AND period = ?) OR span = 'y'",
            {key(day)}};
}
Stmt cashAll() { return {kCash, kSumsOf + "span = 'y'"}; }
Stmt cashPeriod(const QDate& first, const QDate& last)
{
    return {kCash, "SELECT * FROM Cada WHERE zkd_A1 BETWEEN ? AND ? ORDER BY zkd_A1, " + kTies, {key(first), key(last)}};
}
Stmt cashBalance(const QDate& upTo) { return keptSums(QDate(1980, 1, 1), upTo); }
// The first page of a list read as it scrolls: its keys in the index's order, then those rows.
std::vector<Stmt> firstPage(const QString& file, const QString& table, const QString& where, const QString& order)
{
    const QString keys = "SELECT rowid FROM " + table + (where.isEmpty() ? "" : " WHERE " + where) + " ORDER BY " + order +
                         " LIMIT 64";
    return {{file, keys}, {file, "SELECT * FROM " + table + " WHERE rowid IN (" + keys + ")"}};
}
// A lazy list that collects every key (the lists not counted beforehand).
std::vector<Stmt> lazyList(const QString& file, const QString& table, const QStringList& wheres, const QStringList& orders)
{
    std::vector<Stmt> out;
    for (int i = 0; i < wheres.size(); ++i)
        out.push_back({file, "SELECT rowid FROM " + table + (wheres[i].isEmpty() ? "" : " WHERE " + wheres[i]) +
                                 " ORDER BY " + orders[i]});
    out.push_back({file, "SELECT * FROM " + table + " WHERE rowid IN (SELECT rowid FROM " + table +
                             (wheres[0].isEmpty() ? "" : " WHERE " + wheres[0]) + " ORDER BY " + orders[0] + " LIMIT 64)"});
    return out;
}
std::vector<Stmt> accountsIn(const QDate& first, const QDate& last)
{
    return {{"Contas.Mdb", "SELECT * FROM CADA WHERE D1 = ? AND BX = ? AND zkd_D3 BETWEEN ? AND ? ORDER BY CODIGO",
             {"Pagar", "F", key(first), key(last)}}};
}
// The addresses of the properties leased now, by the code index.
Stmt addressesOfOpenLeases()
{
    QStringList codes;
    for (const auto& r : Database::open("LOCA.MDB").query("SELECT DISTINCT A1 FROM ficha WHERE TP = 'LOCA'")) codes << r.text("A1");
    return {"IMO2.Mdb", "SELECT CODIGO, Q8 FROM IMO WHERE CODIGO IN (" + QStringList(codes.size(), "?").join(", ") +
                            ") ORDER BY rowid", codes};
}
// A list of one column of a register, in the order of its fold key (a combo's items).
Stmt registerColumn(const QString& file, const QString& column)
{
    return {file, QString("SELECT %1 FROM IMO ORDER BY zkf_%1, rowid").arg(column)};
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
    floor(size, "open CAIXA", [] {
        return std::vector<Stmt>{{kCash, "SELECT * FROM Cada WHERE zkd_A1 = ? ORDER BY " + kTies, {key(today())}},
                                 cashTotals(today()), {"CC6.Mdb", "SELECT A1 FROM A1"}};
    });

    add(size, "CAIXA VER TODOS", [] { open<cash::CAIXA>(); }, [] {
        auto& w = forms().get<cash::CAIXA>();
        w.verTodos();
        paint(w);
    });

    floor(size, "CAIXA VER TODOS", [] {
        auto out = firstPage(kCash, "Cada", "zkd_A1 IS NOT NULL", "zkd_A1, " + kTies);
        out.push_back(cashAll());
        return out;
    });

    add(size, "open BUSCAIXA", {}, [] { open<cash::BUSCAIXA>(); });
    floor(size, "open BUSCAIXA", [] {
        auto out = firstPage(kCash, "Cada", QString(), kTies);
        out.push_back(cashAll());
        out.push_back({kCash, "SELECT A2, A5 FROM Cada WHERE zkc_A5 IS NULL"});
        out.push_back(keptSums(QDate(2000, 1, 1), today()));
        out.push_back({"CC6.Mdb", "SELECT A1 FROM A1"});
        return out;
    });

    add(size, "cash totals", {}, [] { benchmark::DoNotOptimize(cash::totals(today())); }, 7, {});
    floor(size, "cash totals", [] { return std::vector<Stmt>{cashTotals(today())}; });

    add(size, "Impecx month rows", {}, [] {
        benchmark::DoNotOptimize(cash::periodReportRows({cash::ReportKind::Complete, firstOfLastMonth(),
                                                         lastOfLastMonth(), QString(), "0"}));
    }, 7, {});
    floor(size, "Impecx month rows", [] { return std::vector<Stmt>{cashPeriod(firstOfLastMonth(), lastOfLastMonth())}; });
    add(size, "Impecx balance", {}, [] { benchmark::DoNotOptimize(cash::accumulatedBalance(lastOfLastMonth())); }, 7, {});
    floor(size, "Impecx balance", [] { return std::vector<Stmt>{cashBalance(lastOfLastMonth())}; });

    const Step cashReport = [] {
        auto& w = forms().show<cash::Impecx>();
        dateInto(w.A2, firstOfLastMonth());
        dateInto(w.A3, lastOfLastMonth());
        w.Combo1->setCurrentIndex(0);
        w.imprime();
        settle();
    };
    paper(size, "cash report month", {}, cashReport);
    paperFloor(size, "cash report month", [] {
        return std::vector<Stmt>{cashPeriod(firstOfLastMonth(), lastOfLastMonth()), cashBalance(lastOfLastMonth())};
    }, {}, cashReport, cash::kPeriodFile, cash::kScratchTable);

    // The day print of the last full day: its entries by the date index, its balances from the
    // kept sums.
    add(size, "cash day print", [] { open<cash::CAIXA>(); }, [] {
        auto& w = forms().get<cash::CAIXA>();
        dateInto(w.A1, today().addDays(-1));
        w.imprime();
        settle();
    });
    floor(size, "cash day print", [] {
        return std::vector<Stmt>{{kCash, "SELECT * FROM Cada WHERE zkd_A1 = ? ORDER BY " + kTies, {key(today().addDays(-1))}},
                                 cashBalance(today().addDays(-1))};
    });

    add(size, "CONBX paid last month", [] { open<settled::CONBX>(); }, [] {
        auto& w = forms().get<settled::CONBX>();
        w.A26->setCurrentIndex(0);
        dateInto(w.A2, firstOfLastMonth());
        dateInto(w.A3, lastOfLastMonth());
        w.Combo2->setCurrentIndex(0);
        w.BUS();
        paint(w);
    });
    floor(size, "CONBX paid last month", [] { return accountsIn(firstOfLastMonth(), lastOfLastMonth()); });

    const Step financialReport = [] {
        const auto variant = settled::periodVariant(settled::periodTitle(settled::AccountKind::Paid),
                                                    settled::ReportOrder::Due);
        const QDate last = lastOfLastMonth();
        settled::printAccounts({*variant, {last.addYears(-1).addDays(1), last}, QString()});
        settle();
    };
    paper(size, "financial report year", {}, financialReport);
    paperFloor(size, "financial report year", [] {
        const QDate last = lastOfLastMonth();
        return accountsIn(last.addYears(-1).addDays(1), last);
    }, {}, financialReport, settled::kRela3File, settled::kRela3Table);

    add(size, "open BXCONTAS", {}, [] { open<leases::BXCONTAS>(); });
    floor(size, "open BXCONTAS", [] {
        return std::vector<Stmt>{
            {"LOCA.MDB", "SELECT n FROM zav_lease_count"},
            {"IMO2.Mdb", "SELECT CODIGO FROM IMO ORDER BY length(CODIGO), CODIGO"},
            {"IMO2.Mdb", "SELECT L1 FROM IMO WHERE L1 <> '' ORDER BY zkf_L1, length(CODIGO), CODIGO"},
            // The list's numbers and amounts, then the rows of its first screens.
            {"LOCA.MDB", "SELECT conta, v1, v12 FROM ficha WHERE TP = 'LOCA' AND coalesce(DP, '') = '' "
                         "ORDER BY zkd_VC IS NULL, zkd_VC, length(conta), conta"},
            {"LOCA.MDB", "SELECT * FROM ficha WHERE TP = 'LOCA' AND coalesce(DP, '') = '' "
                         "ORDER BY zkd_VC IS NULL, zkd_VC, length(conta), conta", {}, 64}};
    });
    add(size, "conloca", {}, [] { open<leases::conloca>(); });
    floor(size, "conloca", [] {
        return std::vector<Stmt>{
            {"LOCA.MDB",
             "WITH RECURSIVE codes(c) AS (SELECT (SELECT min(A1) FROM ficha WHERE TP = 'LOCA') "
             "UNION ALL SELECT (SELECT min(A1) FROM ficha WHERE TP = 'LOCA' AND A1 > c) FROM codes WHERE c IS NOT NULL), "
             "latest AS (SELECT c AS A1, (SELECT g.rowid FROM ficha g WHERE g.TP = 'LOCA' AND g.A1 = c ORDER BY "
             "coalesce(g.zkd_A3, '') DESC, coalesce(g.zkd_A2, '') DESC, length(g.conta) DESC, g.conta DESC LIMIT 1) AS r "
             "FROM codes WHERE c IS NOT NULL) "
             "SELECT f.A1, f.A6, f.A13, f.A5, f.A3, f.A11, f.A9, f.x1, f.v1, f.v3, f.v10, f.v12 FROM latest l "
             "JOIN ficha t ON t.rowid = l.r "
             "JOIN ficha f ON f.rowid = (SELECT g.rowid FROM ficha g WHERE g.TP = 'LOCA' AND g.A1 = l.A1"
             " AND g.A2 IS t.A2 AND g.A3 IS t.A3 ORDER BY length(g.conta), g.conta LIMIT 1) "
             "ORDER BY length(f.A1), f.A1"},
            addressesOfOpenLeases()};
    });

    // The printed listing of the open leases: what the grid shows, through the scratch table.
    add(size, "conloca print", [] { open<leases::conloca>(); }, [] {
        forms().get<leases::conloca>().impressao();
        settle();
    }, 3);
    // Every call of ten years on paper, as "TODOS" lists them: the paper grows with the log.
    const Step listAllCalls = [] {
        open<calls::BusLiga>();
        forms().get<calls::BusLiga>().todos();
    };
    const Step printCalls = [] {
        forms().get<calls::BusLiga>().imprime();
        settle();
    };
    paper(size, "BusLiga TODOS print", listAllCalls, printCalls);
    paperFloor(size, "BusLiga TODOS print", [] {
        return std::vector<Stmt>{{"Liga.Mdb", "SELECT * FROM LIGA ORDER BY L1 DESC, L11 DESC, CODIGO DESC, rowid DESC"}};
    }, listAllCalls, printCalls, calls::kReportFile, "A1");

    // The registers' general lists on paper, as their print windows run them: every property
    // for sale, every property for rent.
    paper(size, "sale list print", {}, [] {
        const auto printout = properties::print::salePrintout(properties::print::SaleChoice::General, QString(),
                                                              QString(), QString());
        platform::report::ReportControl report;
        report.dataFile = printout->dataFile;
        report.reportFile = printout->reportFile;
        report.run();
        settle();
    });
    paper(size, "rental list print", {}, [] {
        const auto listing = properties::rental::listingFor(1, QString());
        platform::report::ReportControl report;
        report.dataFile = "IMO2.Mdb";
        report.selection = listing.selection;
        report.reportFile = listing.reportFile;
        report.run();
        settle();
    });

    add(size, "BusLiga TODOS", [] { open<calls::BusLiga>(); }, [] {
        auto& w = forms().get<calls::BusLiga>();
        w.todos();
        paint(w);
    });
    floor(size, "BusLiga TODOS", [] {
        return lazyList("Liga.Mdb", "LIGA", {""}, {"L1 DESC, L11 DESC, CODIGO DESC, rowid DESC"});
    });

    // --- the registers and the look-ups ------------------------------------------------------
    add(size, "person list", {}, [] { open<people::clientes>(); });
    floor(size, "person list", [] {
        return std::vector<Stmt>{{"Cada.Mdb", "SELECT codigo, A2, A22, A23, A24 FROM CADA ORDER BY zkf_A2, rowid"}};
    });
    add(size, "open CDIMO", {}, [] { open<properties::CDIMO>(); }, 3);
    floor(size, "open CDIMO", [] {
        return std::vector<Stmt>{registerColumn("IMO.Mdb", "CODIGO"), registerColumn("IMO.Mdb", "Q4"),
                                 {"IMO.Mdb", "SELECT MAX(CAST(CODIGO AS INTEGER)) FROM IMO WHERE CODIGO NOT GLOB '*[^0-9]*' "
                                             "AND CODIGO <> ''"}};
    });
    add(size, "open CDIMOLOCA", {}, [] { open<properties::CDIMOLOCA>(); }, 3);
    floor(size, "open CDIMOLOCA", [] {
        // (The person lists are read as their tabs are first shown.)
        return std::vector<Stmt>{registerColumn("IMO2.Mdb", "CODIGO"), registerColumn("IMO2.Mdb", "Q4"),
                                 {"IMO2.Mdb", "SELECT MAX(CAST(CODIGO AS INTEGER)) FROM IMO WHERE CODIGO NOT GLOB '*[^0-9]*' "
                                              "AND CODIGO <> ''"}};
    });
    // The owners' tab shown the first time: its widgets built and the person lists read then.
    add(size, "CDIMOLOCA owners' tab", [] { open<properties::CDIMOLOCA>(); }, [] {
        auto& w = forms().get<properties::CDIMOLOCA>();
        w.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(2);
        paint(w);
    }, 3);
    floor(size, "CDIMOLOCA owners' tab", [] {
        return std::vector<Stmt>{{"Cada.Mdb", "SELECT A1, A2 FROM CADA ORDER BY zkf_A2, rowid"}};
    });
    add(size, "nickname look-up", [] { open<properties::CDIMO>(); }, [] {
        auto& w = forms().get<properties::CDIMO>();
        w.findChild<QComboBox*>("Q4")->setEditText(QString::fromUtf8("Casa do Campeche"));
        w.loadByNickname();
    });
    floor(size, "nickname look-up", [] {
        return std::vector<Stmt>{{"IMO.Mdb", "SELECT * FROM IMO WHERE zkf_Q4 = ? ORDER BY CODIGO, rowid LIMIT 1",
                                  {"CASA DO CAMPECHE"}}};
    });
    static const QString tenant = QString::fromUtf8("Maria Souza Conceição");
    add(size, "tenant's installments", {}, [] { benchmark::DoNotOptimize(leases::installmentsOfTenant(tenant)); }, 7, {});
    floor(size, "tenant's installments", [] {
        return std::vector<Stmt>{{"LOCA.MDB", "SELECT * FROM ficha WHERE zkf_A6 = ? AND TP = 'LOCA' ORDER BY length(conta), conta",
                                  {platform::db::foldKey(tenant)}}};
    });
    add(size, "call by phone", {}, [] { benchmark::DoNotOptimize(calls::callByPhone("L4", "(48) 3456-7890")); }, 7, {});
    floor(size, "call by phone", [] {
        return std::vector<Stmt>{{"Liga.Mdb", "SELECT * FROM LIGA WHERE zkf_L4 = ? ORDER BY CODIGO LIMIT 1", {"(48) 3456-7890"}}};
    });
    add(size, "accounts due last month", {}, [] {
        const auto db = Database::open(finance::accounts::kAccountsFile);
        benchmark::DoNotOptimize(finance::accounts::openAccountsDue(db, "Pagar", firstOfLastMonth(), lastOfLastMonth(),
                                                                    finance::accounts::Order::DueDate));
    }, 7, {});
    floor(size, "accounts due last month", [] {
        return std::vector<Stmt>{{"Contas.Mdb", "SELECT * FROM CADA WHERE D1 = ? AND BX = ? AND zkd_D3 BETWEEN ? AND ? "
                                                "ORDER BY zkd_D3, CODIGO",
                                  {"Pagar", "A", key(firstOfLastMonth()), key(lastOfLastMonth())}}};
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
    }, 7, [] {
        const auto stored = finance::accounts::findAccount(Database::open(finance::accounts::kAccountsFile), written);
        if (stored) finance::accounts::deleteAccount(written, *stored);
    });
    writeFloor(size, "write: enter account", [] {
        return Write{"Contas.Mdb", {},
                     {"INSERT INTO CADA (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, GRUPO, BX) VALUES "
                      "('FLOOR', 'Pagar', '01/02/2026', '10/02/2026', '77', '1.234,56', 'Conta de luz', 'Boleto', "
                      "'LUZ', 'Celesc', '', '', 'A')"},
                     {"DELETE FROM CADA WHERE CODIGO = 'FLOOR'"}};
    });

    add(size, "write: post cash entry", {}, [] {
        written = cash::append(cash::Entry{.date = platform::formatBrDate(today()), .operation = cash::kDebit,
                                           .document = "1", .type = "Dinheiro", .amount = "10,00",
                                           .history = "Café", .plan = "MATERIAL DE ESCRITÓRIO", .name = QString("")});
    }, 7, [] {
        if (const auto e = cash::entry(written)) {
            platform::db::Row shown;
            for (const auto& [k, v] : {std::pair{"A1", e->date}, {"A2", e->operation}, {"A3", e->document},
                                       {"A4", e->type}, {"A5", e->amount}, {"A6", e->history}, {"PLANO", e->plan}})
                shown.set(k, v);
            cash::removeEntry(written, shown);
        }
    });

    writeFloor(size, "write: post cash entry", [] {
        return Write{kCash, {}, {kCashInsert.arg("", platform::formatBrDate(today()))},
                     {"DELETE FROM Cada WHERE codigo = 'FLOOR'"}};
    });

    static platform::db::Row installment;
    add(size, "write: settle installment", [] {
        const auto open = leases::openInstallments();
        installment = open.empty() ? platform::db::Row() : open.back();
    }, [] {
        benchmark::DoNotOptimize(leases::settleInstallments({leases::listedInstallment(installment)}, nullptr,
                                                            platform::formatBrDate(today()), today()));
    }, 5, {});
    // The settlement's writes: the installment, its receivable and the cash entry, in one
    // transaction across the three files.
    writeFloor(size, "write: settle installment", [] {
        const auto first = [](const QString& file, const QString& sql) {
            const auto r = Database::open(file, platform::db::passwordOf(file)).first(sql);
            return r ? *r : platform::db::Row();
        };
        const auto quoted = [](const platform::db::Row& r, const char* c) {
            const auto v = r.value(c);
            return v ? "'" + QString(*v).replace('\'', "''") + "'" : QString("NULL");
        };
        // An open installment and account where the bench's own settlements left any (the undo
        // puts the rows back either way).
        const auto due = first("LOCA.MDB", "SELECT rowid AS id, DP, VP FROM ficha WHERE TP = 'LOCA' ORDER BY coalesce(DP, '') = '' DESC LIMIT 1");
        const auto owed = first("Contas.Mdb", "SELECT rowid AS id, BX, PG, VP FROM CADA ORDER BY BX = 'A' DESC LIMIT 1");
        const QString day = platform::formatBrDate(today());
        return Write{"Contas.Mdb", {{"loca", "LOCA.MDB"}, {"caixa", kCash}},
                     {"UPDATE loca.ficha SET DP = '" + day + "', VP = '1.000,00' WHERE rowid = " + due.text("id"),
                      "UPDATE main.CADA SET BX = 'F', PG = '" + day + "', VP = '1.000,00' WHERE rowid = " + owed.text("id"),
                      kCashInsert.arg("caixa.", day)},
                     {"UPDATE loca.ficha SET DP = " + quoted(due, "DP") + ", VP = " + quoted(due, "VP") + " WHERE rowid = " + due.text("id"),
                      "UPDATE main.CADA SET BX = " + quoted(owed, "BX") + ", PG = " + quoted(owed, "PG") + ", VP = " +
                          quoted(owed, "VP") + " WHERE rowid = " + owed.text("id"),
                      "DELETE FROM caixa.Cada WHERE codigo = 'FLOOR'"}};
    });

    add(size, "street prefix", {}, [] {
        platform::ui::QueryModel m("IMO.Mdb", "IMO", {{"Ref.", "CODIGO"}, {"Rua", "Q8"}, {"Bairro", "Q9"}});
        const auto q = properties::search::prefixList("Q8", QString::fromUtf8("rua álvaro"));
        m.setQuery(q.where, q.params, q.order);
        for (int r = 0; r < std::min(30, m.rowCount()); ++r) benchmark::DoNotOptimize(m.data(m.index(r, 1)));
    }, 7, {});
    floor(size, "street prefix", [] {
        QStringList bounds;
        for (const auto& v : platform::db::prefixBounds(QString::fromUtf8("rua álvaro"))) bounds << v.value_or(QString());
        return std::vector<Stmt>{{"IMO.Mdb",
                                  "SELECT CODIGO, Q8, Q9 FROM IMO WHERE " + platform::db::prefixCondition("Q8") +
                                      " ORDER BY zkf_Q8, rowid",
                                  bounds, 30}};
    });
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
