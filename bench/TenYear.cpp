/*
 * Builds a folder of data files holding ten years of business at a chosen scale, and points the
 * program at it while a Home object lives. folder() reuses a folder whose marker carries the
 * current fill version; otherwise it empties it, fills it through the program's own stores and
 * writes the marker last. The fill order matters: properties come before the leases on them, and
 * the receivables and cash entries made by leases and receipts are deducted from what accounts()
 * and cashEntries() add. Values derive from running numbers and today's date. ZAVAROV_HOME is
 * shared by the whole process.
 */
#include "TenYear.h"

#include "app/Subsystems.h"
#include "calls/CallStore.h"
#include "finance/accounts/AccountStore.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/Receipts.h"
#include "leases/Installments.h"
#include "leases/LeaseBook.h"
#include "people/clientes.h"
#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Record.h"
#include "properties/rental/CDIMOLOCA.h"
#include "properties/sale/CDIMO.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tenyear {

using platform::db::Database;
using platform::db::Row;
using platform::db::SaveMode;

namespace {

// Raised whenever the fill changes what it writes, so that an old folder is filled again.
constexpr int kFillVersion = 1;
constexpr int kInstallments = 31;   // per lease: 3,200 leases make 99,200 rows
constexpr int kBatch = 2000;        // rows per transaction

// ZAV_TENYEAR_DIR wins when it is set and not empty. Otherwise the data goes beside the
// executable's folder, which Qt can name only once the application object exists.
QString root()
{
    const QByteArray env = qgetenv("ZAV_TENYEAR_DIR");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../tenyear");
}

// Scales a full-size number, rounds it and never goes below `least`: 5000 at 0.01 gives 50, while
// 3000 at 0.0001 rounds to 0 and becomes 1.
int count(double scale, int full, int least = 1) { return std::max(least, int(std::lround(full * scale))); }

// Pads but does not cut: code(12, 4) is 0012 and code(12345, 4) stays 12345.
QString code(int n, int width) { return QString::number(n).rightJustified(width, '0'); }

// Reproducible choices.
quint32 mix(quint32 x)
{
    // Each step can be undone within 32 bits, so different inputs give different results; 0 stays
    // 0. Changing a constant changes all the generated data and calls for a higher kFillVersion.
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}
// The list must not be empty, as its size is the divisor. The result refers into the list, so the
// list must outlive it. Seed 0 picks the first entry.
template <class T> const T& pick(const QList<T>& list, quint32 seed) { return list[int(mix(seed) % quint32(list.size()))]; }

const QStringList kFirst{"João", "José", "Maria", "Ana", "Antônio", "Francisco", "Luís", "Márcia", "Álvaro", "Íris",
                         "Sérgio", "Cláudia", "Paulo", "Pedro", "Lúcia", "Otávio", "Fernanda", "Gustavo", "Helena"};
const QStringList kLast{"da Silva", "Souza", "Conceição", "Araújo", "Gonçalves", "Ribeiro", "Magalhães", "Brandão",
                        "Pereira", "Câmara", "Assunção", "Lima", "Falcão", "Schmidt", "Vieira", "Búrigo"};
const QStringList kStreets{"Rua Álvaro de Carvalho", "Rua das Flores", "Rua Bocaiúva", "Avenida Lauro Linhares",
                           "Rua Delminda Silveira", "Rua João Pio Duarte", "Rua Esteves Júnior", "Rua Felipe Schmidt",
                           "Rua Conselheiro Mafra", "Rua Jerônimo Coelho", "Avenida Hercílio Luz", "Avenida Mauro Ramos",
                           "Avenida Beira-Mar Norte", "Rua Ângelo Laporta", "Rua Frei Caneca", "Rua Trajano",
                           "Servidão Úrsula Cruz", "Travessa Ilhéus", "Rodovia Admar Gonzaga", "Rua Crispim Mira"};
const QStringList kDistricts{"Centro", "Trindade", "Córrego Grande", "Jurerê", "Campeche", "Estreito", "Agronômica",
                             "Itacorubi", "Pântano do Sul", "Ingleses", "Água Branca"};
const QStringList kTypes{"CASA", "APARTAMENTO", "LOTE", "SALA", "SÍTIO", "KITINETE"};
const QStringList kCashTypes{"Dinheiro", "Cheque", "Depósito", "Transferência", "Boleto"};
const QStringList kPlans{"LOCAÇÃO", "VENDAS", "ÁGUA", "LUZ", "TELEFONE", "SALÁRIOS", "IMPOSTOS", "MATERIAL DE ESCRITÓRIO",
                         "CONDOMÍNIO", "COMISSÕES", "MANUTENÇÃO"};
const QStringList kHistories{"Pagamento de fornecedor", "Recebimento de comissão", "Conta de água", "Conta de luz",
                             "Telefone da loja", "Salário", "Vale-transporte", "Material de escritório", "Taxa bancária",
                             "Repasse ao locador", "Honorários", "Condomínio da sala"};

QString person(quint32 i)
{
    // The three seeds differ so that first and last names do not move in step. The products may
    // wrap around, which is well defined for unsigned numbers.
    return pick(kFirst, i) + ' ' + pick(kLast, i * 7 + 1) + ' ' + pick(kLast, i * 13 + 5);
}

QString money(qint64 cents) { return platform::formatMoney(cents); }

// The day of the period [from, to] at fraction i/n.
QDate spread(const QDate& from, const QDate& to, qint64 i, qint64 n)
{
    // Multiplying before dividing keeps the fraction: over 3650 days with n = 20000, entries 0 to
    // 5 fall on the first day and entry 6 on the second. With i below n and `from` before `to`,
    // the last day itself is not reached. An n of 0 counts as 1.
    return from.addDays(qint64(from.daysTo(to)) * i / std::max<qint64>(1, n));
}

// Prints the time from its construction to the end of its scope, so the enclosing braces decide
// what is measured. It keeps only the pointer to the label, which must therefore outlive it, as a
// string literal does.
class Progress {
public:
    explicit Progress(const char* what) : what_(what) { t_.start(); }
    ~Progress() { std::fprintf(stderr, "  tenyear: %-28s %8.1f s\n", what_, t_.elapsed() / 1000.0); }
private:
    const char* what_;
    QElapsedTimer t_;
};

void properties(double scale)
{
    Progress p("properties");
    // There must be a property for every lease. leases() rounds 3000 and 200 separately, which can
    // give one more than rounding 3200, hence the + 1: at 0.0001 it makes 1 + 1 = 2 leases, and
    // count(scale, 3200) alone would give 1.
    const int n = count(scale, 5000, count(scale, 3200) + 1);
    for (const auto* table : {&properties::CDIMO::table(), &properties::CDIMOLOCA::table()}) {
        // Each batch has its own connection and commit: 5000 rows go in as 1 to 2000, 2001 to 4000
        // and 4001 to 5000.
        for (int from = 1; from <= n; from += kBatch) {
            auto db = Database::open(table->file);
            auto tx = db.transaction();
            for (int i = from; i < std::min(n + 1, from + kBatch); ++i) {
                Row r;
                r.set("Q2", i % 4 ? "RESIDENCIAL" : "COMERCIAL");
                r.set("Q3", pick(kTypes, i));
                r.set("Q8", pick(kStreets, i * 31) + QString(", %1").arg(i % 2000));
                r.set("Q9", pick(kDistricts, i * 3));
                r.set("Q16", QString::number(50 + i % 700));
                r.set("Q20", QString::number(i % 6));
                // money() takes cents, hence the factor 100: property 1 costs 80037 * 100 cents,
                // that is 80.037,00.
                r.set("Q29", money(qint64(80000 + (i * 37) % 2000000) * 100));
                r.set("Q37", "LIVRE");
                // Only the rental table gets L1; all other fields are the same in both tables.
                if (table == &properties::CDIMOLOCA::table()) r.set("L1", person(i * 5 + 2));
                // The code is given rather than left to be drawn, because leases() refers to the
                // properties as code(i + 1, 4).
                saveRecord(db, *table, code(i, 4), r, SaveMode::DrawNewWhenTaken);
            }
            tx.commit();
        }
    }
}

void persons(double scale)
{
    Progress p("persons");
    const int n = count(scale, 10000);
    const auto& table = people::clientes::table();
    for (int from = 1; from <= n; from += kBatch) {
        auto db = Database::open(table.file);
        auto tx = db.transaction();
        for (int i = from; i < std::min(n + 1, from + kBatch); ++i) {
            Row r;
            r.set("A1", i % 3 ? "INQUILINO" : "PROPRIETÁRIO");
            r.set("A2", person(quint32(i)));
            // Built from the running number alone: person 1 gets 101.201.301-01.
            r.set("A3", QString("%1.%2.%3-%4").arg(100 + i % 900).arg(200 + i % 700).arg(300 + i % 600).arg(i % 100, 2, 10, QChar('0')));
            r.set("A4", pick(kStreets, i) + QString(", %1").arg(i));
            r.set("A5", pick(kDistricts, i));
            r.set("A27", "ATIVO");
            // The empty code leaves the numbering to the store.
            saveRecord(db, table, QString(), r, SaveMode::DrawNewWhenTaken);
        }
        tx.commit();
    }
}

Row leaseTerms(int property, const QDate& start, quint32 seed)
{
    const qint64 gross = 80000 + qint64(mix(seed) % 400) * 1000;   // 800,00 .. 4.790,00
    const qint64 discount = 5000;
    // All amounts are in cents. A gross rent of 800,00 gives a net of 750,00, of which 75,00 is
    // the tenth in V12 and 675,00 the rest in V10. Net is a multiple of 1000 cents, so the tenth
    // is exact and the two parts add up to V3.
    const qint64 net = gross - discount;
    const qint64 admin = net / 10;
    Row t;
    // The last day of the final month: a start on 01/01/2020 plus 31 months is 01/08/2022, less a
    // day 31/07/2022.
    const QDate end = start.addMonths(kInstallments).addDays(-1);
    const std::pair<const char*, QString> values[] = {
        {"A1", code(property, 4)},         {"A2", platform::formatBrDate(start)}, {"A3", platform::formatBrDate(end)},
        {"A5", "BOLETO"},                  {"A6", person(seed * 3 + 1)},          {"A7", code(int(seed % 9999) + 1, 5)},
        {"A8", "RESIDENCIAL"},             {"A9", "10"},                          {"A10", QString::number(kInstallments)},
        {"A11", person(seed * 11 + 7)},    {"A12", code(int(seed % 7777) + 1, 5)}, {"A13", pick(kTypes, seed)},
        {"F1", person(seed * 17 + 3)},     {"V1", money(gross)},                  {"V2", money(discount)},
        {"V3", money(net)},                {"V4", QString::number(kInstallments)}, {"V5", "0,00"},
        {"V6", "0"},                       {"V7", "0,00"},                        {"V9", "0"},
        {"V10", money(net - admin)},       {"V11", "15"},                         {"V12", money(admin)},
        {"V13", "0"}};
    for (const auto& [k, v] : values) t.set(k, v);
    return t;
}

// Opens every lease through the lease store, settles what fell due before `today` (as the rent
// settlement does: the row paid, its receivable settled, a credit in the cash book), and closes
// the leases that ended. Returns the cash entries written.
int leases(double scale, const QDate& today)
{
    const int closed = count(scale, 3000);
    const int open = count(scale, 200);
    const QDate first = today.addYears(-10);
    {
        Progress p("leases opened");
        for (int i = 0; i < closed + open; ++i) {
            QDate start;
            // These leases must have run out by today, so they start more than 32 months back.
            // With today 15/06/2025 the latest start is before 15/10/2022, which the rounding to
            // the first of the month makes 01/10/2022, and the lease ends on 30/04/2025.
            if (i < closed) start = spread(first, today.addMonths(-kInstallments - 1), i, closed);
            else start = today.addMonths(-int((i - closed) % kInstallments));
            start = QDate(start.year(), start.month(), 1);
            leases::openLease(leaseTerms(i + 1, start, quint32(i)), start, false);
        }
    }
    int cash = 0;
    {
        Progress p("installments settled");
        for (int from = 0; from < closed + open; from += 100) {
            auto db = Database::open(finance::accounts::kAccountsFile);
            // The accounts file is main, and the lease and cash files are attached under the
            // returned names, so that each batch settles a payment in all three with one commit.
            const QString loca = leases::attach(db);
            const QString caixa = finance::cash::attach(db);
            auto tx = db.transaction();
            QStringList marks;
            platform::db::Params codes;
            for (int i = from; i < std::min(closed + open, from + 100); ++i) {
                // One placeholder for each code, so the IN list and the parameters stay equally
                // long in a short last batch too.
                marks << "?";
                codes.push_back(code(i + 1, 4));
            }
            const auto rows = db.query("SELECT rowid AS id, A1, PAR, VC, v3, A6 FROM " + loca + ".ficha WHERE A1 IN (" +
                                           marks.join(',') + ") ORDER BY rowid",
                                       codes);
            for (const Row& r : rows) {
                const QDate due = platform::storedDate(r.text("VC"));
                // An installment due today stays open, as does one whose date cannot be read.
                if (!due.isValid() || due >= today) continue;
                const QString paid = platform::formatBrDate(due);
                db.exec("UPDATE " + loca + ".ficha SET DP = ?, VP = ? WHERE rowid = ?", {paid, r.text("v3"), r.text("id")});
                // The receivable is found by the lease code in D10 and the installment's PAR in
                // D4; both are needed, since a lease has many installments.
                db.exec("UPDATE main.CADA SET BX = 'F', PG = ?, VP = ? WHERE D10 = ? AND D4 = ?",
                        {paid, r.text("v3"), r.text("A1"), r.text("PAR")});
                finance::cash::append(db,
                                      finance::cash::Entry{.date = paid, .operation = finance::cash::kCredit,
                                                           .document = r.text("PAR"), .type = "Locação",
                                                           .amount = r.text("v3"), .history = r.text("A6"),
                                                           .plan = "LOCAÇÃO", .name = QString("")},
                                      caixa);
                // Counts the credits so that cashEntries() can add that many fewer.
                ++cash;
            }
            tx.commit();
        }
    }
    {
        Progress p("leases closed");
        // Runs after the settlement, so that the ended leases are closed with their due
        // installments already paid. They are the first `closed` codes, matching the order of
        // opening above.
        for (int i = 0; i < closed; ++i) leases::closeLease(code(i + 1, 4));
    }
    return cash;
}

void accounts(double scale, const QDate& today, int receivables)
{
    Progress p("accounts");
    // The total aimed at includes the receivables that came with the leases: at full scale 149,200
    // less 99,200 leaves 50,000 to add here. At least one is added.
    const int n = std::max(1, count(scale, 149200) - receivables);
    const QDate first = today.addYears(-10);
    finance::accounts::declareTables();
    for (int from = 0; from < n; from += kBatch) {
        auto db = Database::open(finance::accounts::kAccountsFile);
        auto tx = db.transaction();
        for (int i = from; i < std::min(n, from + kBatch); ++i) {
            const quint32 s = mix(quint32(i) + 77);
            // Issue dates reach up to 30 days ahead and each account falls due 10 to 49 days after
            // issue, so the latest ones are not due yet.
            const QDate issued = spread(first, today.addDays(30), i, n);
            const QDate due = issued.addDays(10 + int(s % 40));
            const bool pay = s % 3 != 0;
            // In cents: from 10,00 to 5.009,99.
            const qint64 value = 1000 + qint64(s % 500000);
            Row r;
            r.set("D1", pay ? "Pagar" : "Receber");
            r.set("D2", platform::formatBrDate(issued));
            r.set("D3", platform::formatBrDate(due));
            r.set("D4", QString::number(1000 + i));
            r.set("D5", money(value));
            r.set("D6", pick(kHistories, s));
            // The different shifts of s give each field its own seed, so that the choices do not
            // follow one another.
            r.set("D7", pick(kCashTypes, s >> 3));
            r.set("D8", pick(kPlans, s >> 5));
            r.set("D9", person(s >> 7));
            // Left empty because these accounts belong to no lease; the settlement looks for lease
            // codes in D10.
            r.set("D10", "");
            r.set("NOME", "");
            r.set("GRUPO", "");
            // What fell due before today was paid, almost always on its day.
            if (due < today && s % 50 != 0) {
                // Of the accounts past due, those with s divisible by 50, about one in fifty, miss
                // this branch and stay open as overdue.
                r.set("BX", finance::accounts::kSettled);
                r.set("PG", platform::formatBrDate(due));
                r.set("VP", money(value));
            } else {
                r.set("BX", finance::accounts::kOpen);
            }
            finance::accounts::addAccount(db, r);
        }
        tx.commit();
    }
}

void receipts(double scale, const QDate& today)
{
    Progress p("receipts");
    const int n = count(scale, 20000);
    const QDate first = today.addYears(-10);
    finance::cash::declareReceipts();
    for (int from = 0; from < n; from += kBatch) {
        auto db = Database::open(finance::cash::kReceiptFile);
        // The cash file is attached to the receipt file's connection, so a receipt and its cash
        // entry are committed together.
        const QString caixa = finance::cash::attach(db);
        auto tx = db.transaction();
        for (int i = from; i < std::min(n, from + kBatch); ++i) {
            const quint32 s = mix(quint32(i) + 991);
            const QDate day = spread(first, today, i, n);
            const QString amount = money(5000 + qint64(s % 300000));
            Row r;
            r.set("R2", person(s));
            r.set("R3", QString("%1.%2.%3-00").arg(100 + s % 900).arg(100 + (s >> 4) % 900).arg(100 + (s >> 8) % 900));
            r.set("R4", platform::formatBrDate(day));
            r.set("R5", pick(kStreets, s) + QString(", %1").arg(s % 900));
            r.set("R6", pick(kDistricts, s >> 2));
            r.set("R7", "Florianópolis");
            r.set("R8", "SC");
            r.set("R9", amount);
            r.set("R10", finance::cash::amountInWordsFrame(amount));
            r.set("R11", pick(kHistories, s >> 6));
            // The receipt is saved first because the number drawn for it goes into its cash entry.
            const QString number = saveRecord(db, finance::cash::receiptTable(), QString(), r, SaveMode::DrawNewWhenTaken);
            finance::cash::append(db, finance::cash::receiptCashEntry(number, amount, "Corvel Imóveis", day), caixa);
        }
        tx.commit();
    }
}

void cashEntries(double scale, const QDate& today, int written)
{
    Progress p("cash entries");
    // Tops the cash book up to 200,000 entries at full scale. With 115,000 already written, 85,000
    // are added; if the others reached the total, n is 0 and the loop does not run.
    const int n = std::max(0, count(scale, 200000) - written);
    const QDate first = today.addYears(-10);
    for (int from = 0; from < n; from += kBatch) {
        auto db = Database::open(finance::cash::kFile);
        auto tx = db.transaction();
        for (int i = from; i < std::min(n, from + kBatch); ++i) {
            const quint32 s = mix(quint32(i) + 4242);
            const bool debit = s % 5 < 3;
            // No schema name is passed here, unlike in leases() and receipts(), because the cash
            // file is the connection's own file.
            finance::cash::append(db, finance::cash::Entry{.date = platform::formatBrDate(spread(first, today, i, n)),
                                                           .operation = debit ? finance::cash::kDebit : finance::cash::kCredit,
                                                           .document = QString::number(s % 100000),
                                                           .type = pick(kCashTypes, s >> 4),
                                                           .amount = money(500 + qint64(s % 400000)),
                                                           .history = pick(kHistories, s >> 8),
                                                           .plan = pick(kPlans, s >> 12),
                                                           .name = QString("Corvel Imóveis")});
        }
        tx.commit();
    }
}

void callLog(double scale, const QDate& today)
{
    Progress p("calls");
    const int n = count(scale, 30000);
    const QDate first = today.addYears(-10);
    static const QStringList types{"VENDA", "LOCAÇÃO", "RECLAMAÇÃO", "VISITA", "AVALIAÇÃO"};
    static const QStringList employees{"Ana Paula", "Márcio", "Sônia", "Joaquim", "Célia"};
    calls::declareTables();
    for (int from = 0; from < n; from += kBatch) {
        auto db = calls::openFile(calls::kLogFile);
        auto tx = db.transaction();
        for (int i = from; i < std::min(n, from + kBatch); ++i) {
            const quint32 s = mix(quint32(i) + 31337);
            const QDate day = spread(first, today, i, n);
            Row r;
            // Calls keep their day as year-month-day text, not in the day-first form that the
            // other files get.
            r.set("L1", day.toString(Qt::ISODate));
            r.set("L2", person(s));
            r.set("L3", pick(kFirst, s >> 3));
            r.set("L4", QString("(48) 3%1-%2").arg(100 + s % 900).arg(1000 + (s >> 10) % 9000));
            r.set("L5", "");
            r.set("L6", pick(employees, s >> 5));
            r.set("L7", pick(types, s >> 7));
            r.set("L8", "Interesse em imóvel na " + pick(kStreets, s >> 9));
            r.set("L9", "");
            // Calls older than a week get F; those of the last seven days get A.
            r.set("L10", day < today.addDays(-7) ? "F" : "A");
            // Times run from 08:00 to 17:59, padded to two digits.
            r.set("L11", QString("%1:%2").arg(8 + s % 10, 2, 10, QChar('0')).arg((s >> 4) % 60, 2, 10, QChar('0')));
            r.set("L20", "");
            saveRecord(db, calls::callTable(), QString(), r, SaveMode::DrawNewWhenTaken);
        }
        tx.commit();
    }
}

QString marker(const QString& dir) { return QDir(dir).filePath("tenyear.fill"); }

} // namespace

QString folder(const Size& size)
{
    const QString dir = QDir(root()).absoluteFilePath(size.name);
    QFile m(marker(dir));
    if (m.open(QIODevice::ReadOnly)) {
        const QStringList parts = QString::fromUtf8(m.readAll()).split(' ');
        // An empty or unreadable marker text gives 0, which differs from the version, so the
        // folder is filled again.
        if (parts.value(0).toInt() == kFillVersion) return dir;
        // Closed before the folder is removed, since some systems do not delete an open file, and
        // because the same object is opened again below for writing.
        m.close();
    }
    // Starts from nothing, so that no old rows are counted and the property codes asked for are
    // free.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QByteArray previous = qgetenv("ZAVAROV_HOME");
    // Set before the tables are registered and any file is opened, so that the stores work in this
    // folder and not in the caller's.
    qputenv("ZAVAROV_HOME", dir.toLocal8Bit());
    app::registerAll();
    const QDate today = QDate::currentDate();
    std::fprintf(stderr, "tenyear: filling %s (%s of ten years) through the stores...\n", qPrintable(dir), size.name);
    QElapsedTimer t;
    t.start();
    properties(size.scale);
    persons(size.scale);
    const int rentCash = leases(size.scale, today);
    // Counted here, after the leases and before accounts() adds its own, while CADA holds only
    // what opening the leases wrote.
    const int receivables = int(Database::open(finance::accounts::kAccountsFile).first("SELECT count(*) AS n FROM CADA")->text("n").toInt());
    accounts(size.scale, today, receivables);
    receipts(size.scale, today);
    // Each receipt wrote one cash entry too, so their number joins that of the rents.
    cashEntries(size.scale, today, rentCash + count(size.scale, 20000));
    callLog(size.scale, today);
    // Templates and shipped lists, as in an installed program folder.
    const QDir templates(QStringLiteral(ZAV_SOURCE_DIR "/templates"));
    // QFile::copy() does not overwrite, so a file the stores have already made under the same name
    // is kept.
    for (const QString& f : templates.entryList(QDir::Files)) QFile::copy(templates.filePath(f), QDir(dir).filePath(f));
    std::fprintf(stderr, "tenyear: filled in %.1f s\n", t.elapsed() / 1000.0);
    qputenv("ZAVAROV_HOME", previous);
    // Written after everything else: a fill that was broken off has no marker and is done again on
    // the next call. It holds the version and the day, as in "1 2025-06-15".
    if (m.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m.write(QString("%1 %2\n").arg(kFillVersion).arg(today.toString(Qt::ISODate)).toUtf8());
    return dir;
}

// The data is dated relative to the day it was made, not to the day it is read, so whoever needs
// "today" for it must ask here. Calling this may fill the folder first. The day is the marker's
// second word; if the marker cannot be opened, the current date is returned.
QDate fillDay(const Size& size)
{
    QFile m(marker(folder(size)));
    if (!m.open(QIODevice::ReadOnly)) return QDate::currentDate();
    return QDate::fromString(QString::fromUtf8(m.readAll()).trimmed().split(' ').value(1), Qt::ISODate);
}

// The old value is saved before folder() runs, and the variable is set only afterwards, because
// folder() sets and restores it itself during a fill.
Home::Home(const Size& size) : previous_(qgetenv("ZAVAROV_HOME"))
{
    const QString dir = folder(size);
    qputenv("ZAVAROV_HOME", dir.toLocal8Bit());
}

// Puts back the value found at construction, so nested objects must end in the reverse order of
// their making.
Home::~Home() { qputenv("ZAVAROV_HOME", previous_); }

} // namespace tenyear
