// The sums the cash book keeps per day, month and year follow every write, by the program and
// by any other SQLite client, and a file without them gets them derived: after each round of
// writes they equal the sums worked out again from the rows themselves.
#include "WindowTest.h"

#include "finance/cash/CashBook.h"
#include "finance/cash/CashRules.h"
#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/db/Keys.h"
#include "platform/db/ShownRows.h"

#include <sqlite3.h>

#include <map>
#include <tuple>

using namespace finance::cash;
using platform::db::Database;
using platform::db::Row;

namespace {

// A connection of another client: the engine alone, none of the program's functions.
class BareConnection {
public:
    explicit BareConnection(const QString& path) { sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~BareConnection() { sqlite3_close_v2(db_); }
    // Runs statements; "" when they ran, else the error.
    QString run(const QString& sql)
    {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
        const QString out = rc == SQLITE_OK ? QString() : QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        return out;
    }
private:
    sqlite3* db_ = nullptr;
};

// The sums of every day, month and year (and of the undated entries, year ""), worked out from
// the rows as the program reads one entry: its date, its amount, its operation.
using Key = std::pair<char, QString>;
struct Expected {
    qint64 debits = 0, credits = 0, looseDebits = 0, looseCredits = 0, entries = 0;
    auto tie() const { return std::tie(debits, credits, looseDebits, looseCredits, entries); }
    bool operator==(const Expected& o) const { return tie() == o.tie(); }
};

std::map<Key, Expected> fromRows(const Database& db)
{
    std::map<Key, Expected> out;
    for (const Row& r : db.query("SELECT A1, A2, A5 FROM Cada")) {
        const QDate day = platform::storedDate(r.text("A1"));
        const qint64 cents = platform::brMoney(r.text("A5")).value_or(platform::Cents()).count();
        const QString op = r.text("A2");
        const QString folded = platform::db::foldKey(op);
        const bool debit = op == kDebit, credit = op == kCredit;
        const bool looseDebit = debit || folded.startsWith("DEBITO");
        const bool looseCredit = !looseDebit && (credit || folded.startsWith("CREDITO"));
        std::vector<Key> keys;
        if (day.isValid()) {
            const QString k = platform::db::dateKey(day);
            keys = {{'d', k}, {'m', k.left(6)}, {'y', k.left(4)}};
        } else {
            keys = {{'y', QString()}};
        }
        for (const Key& key : keys) {
            Expected& e = out[key];
            e.debits += debit ? cents : 0;
            e.credits += credit ? cents : 0;
            e.looseDebits += looseDebit ? cents : 0;
            e.looseCredits += looseCredit ? cents : 0;
            ++e.entries;
        }
    }
    return out;
}

std::map<Key, Expected> kept(const Database& db)
{
    std::map<Key, Expected> out;
    for (const Row& r : db.query("SELECT * FROM zav_cash_sums")) {
        const Expected e{r.text("debits").toLongLong(), r.text("credits").toLongLong(), r.text("looseDebits").toLongLong(),
                         r.text("looseCredits").toLongLong(), r.text("entries").toLongLong()};
        if (e == Expected{}) continue;   // a period whose entries all went
        out[{r.text("span").at(0).toLatin1(), r.text("period")}] = e;
    }
    return out;
}

Entry entry(const QString& date, const QString& operation, const QString& amount)
{
    return Entry{.date = date, .operation = operation, .document = "1", .type = "Dinheiro", .amount = amount,
                 .history = "h", .plan = "LUZ", .name = QString()};
}

} // namespace

class KeptSumsTest : public WindowTest {
protected:
    void expectKeptAsRows(const char* after)
    {
        const auto db = Database::open(kFile);
        const auto expected = fromRows(db);
        const auto got = kept(db);
        EXPECT_EQ(got.size(), expected.size()) << after;
        for (const auto& [key, e] : expected) {
            const auto it = got.find(key);
            if (it == got.end()) {
                ADD_FAILURE() << after << ": no sums kept for " << key.first << " " << key.second.toStdString();
                continue;
            }
            EXPECT_TRUE(it->second == e) << after << ": " << key.first << " " << key.second.toStdString() << " kept "
                                         << it->second.debits << "/" << it->second.credits << "/" << it->second.entries
                                         << ", rows " << e.debits << "/" << e.credits << "/" << e.entries;
        }
    }
};

TEST_F(KeptSumsTest, TheSumsFollowEveryWriterAndAreDerivedForAnOlderFile)
{
    // The program's writers: appends of every form, a grid edit of each column the sums read,
    // a deletion.
    const QString codes[] = {
        append(entry("05/03/2024", kCredit, "1.500,00")), append(entry("5/3/2024", kDebit, "200,5")),
        append(entry("31/04/2024", kCredit, "10")), append(entry("", kCredit, "7,00")),
        append(entry("01/01/2023", "CRÉDITO estorno", "90")), append(entry("15/12/2023", "debito", "3,00")),
        append(entry("20/02/2024", kDebit, "abc")), append(entry("xx/03/2024", kDebit, "1,00")),
        append(entry("29/02/2024", "Outra", "8,00")),
    };
    expectKeptAsRows("the appends");
    const auto shown = [](const QString& code) {
        const auto e = *finance::cash::entry(code);
        Row r;
        for (const auto& [c, v] : {std::pair{"A1", e.date}, {"A2", e.operation}, {"A3", e.document}, {"A4", e.type},
                                   {"A5", e.amount}, {"A6", e.history}, {"PLANO", e.plan}})
            r.set(c, v);
        return r;
    };
    updateColumn(codes[0], "A1", "06/03/2024", shown(codes[0]));
    updateColumn(codes[1], "A5", "1.000,00", shown(codes[1]));
    updateColumn(codes[2], "A2", kDebit, shown(codes[2]));
    updateColumn(codes[6], "A5", "4,00", shown(codes[6]));
    removeEntry(codes[3], shown(codes[3]));
    expectKeptAsRows("the grid edits and the deletion");

    // Another client writes the rows, keys and all: inserts, updates of the date, amount and
    // operation, a date made unreadable, deletions.
    {
        BareConnection other(file(kFile));
        EXPECT_EQ(other.run("INSERT INTO Cada (codigo, A1, A2, A5) VALUES ('9000001', '10/10/2022', 'Débito', '1.234,56'),"
                            " ('9000002', '10/10/2022', 'Crédito', ' 50 '), ('9000003', NULL, 'Crédito', '2'),"
                            " ('9000004', '1/1/2020', 'DÉBITO x', '9,99');"
                            "UPDATE Cada SET A1 = '11/10/2022' WHERE codigo = '9000001';"
                            "UPDATE Cada SET A5 = '0,01', A2 = 'Crédito' WHERE codigo = '9000002';"
                            "UPDATE Cada SET A1 = 'sem data' WHERE codigo = '" + codes[4] + "';"
                            "UPDATE Cada SET A1 = '02/02/2024' WHERE A1 = 'xx/03/2024';"
                            "DELETE FROM Cada WHERE codigo = '9000004';"
                            "UPDATE Cada SET A2 = A2, A5 = A5;"),
                  "");
    }
    expectKeptAsRows("another client's writes");

    // What the windows read of them, checked once by hand.
    EXPECT_EQ(sumsBetween(QDate(2024, 3, 1), QDate(2024, 3, 31)).credits, platform::Cents(150000));
    EXPECT_EQ(sumsBetween(QDate(2024, 3, 1), QDate(2024, 3, 31)).debits, platform::Cents(100000));
    EXPECT_EQ(sumsBetween(QDate(2024, 4, 30), QDate(2024, 4, 30)).debits, platform::Cents(1000));   // 31/04 is the 30th
    EXPECT_EQ(countBetween(QDate(2022, 1, 1), QDate(2024, 12, 31)), 9);
    EXPECT_EQ(count().undated, 2);   // the entry with no date and the one made "sem data"
    EXPECT_EQ(looseSumsBetween(QDate(2023, 12, 1), QDate(2023, 12, 31)).debits, platform::Cents(300));   // "debito"
    EXPECT_EQ(sumsBetween(QDate(2023, 12, 1), QDate(2023, 12, 31)).debits, platform::Cents(0));
    EXPECT_EQ(sumsOfAll().credits, platform::Cents(150000 + 1 + 200));   // "CRÉDITO estorno" is no exact credit
    EXPECT_EQ(totals(QDate(2022, 10, 11)).dayDebits, platform::Cents(123456));

    // A file of the previous version (no kept sums) gets them derived from its rows; so does one
    // whose sums another client damaged, once its schema changes.
    {
        BareConnection other(file(kFile));
        EXPECT_EQ(other.run("DROP TABLE zav_cash_sums;"), "");
    }
    expectKeptAsRows("the sums derived again");
    EXPECT_EQ(sumsOfAll().credits, platform::Cents(150000 + 1 + 200));   // "CRÉDITO estorno" is no exact credit

    // Emptying the book empties the sums.
    removeAll();
    expectKeptAsRows("the book emptied");
    EXPECT_EQ(totals(QDate(2022, 10, 11)).general, platform::Cents(0));
    append(entry("01/02/2024", kCredit, "5,00"));
    expectKeptAsRows("an entry after emptying");
}

TEST_F(KeptSumsTest, APeriodIsAddedFromItsDaysMonthsAndYears)
{
    using platform::db::calendarRanges;
    const auto ranges = [](const QDate& a, const QDate& b) {
        QStringList out;
        for (const auto& r : calendarRanges(a, b)) out << QString("%1 %2-%3").arg(QChar(r.span)).arg(r.low, r.high);
        return out;
    };
    EXPECT_EQ(ranges(QDate(2024, 3, 5), QDate(2024, 3, 5)), QStringList{"d 20240305-20240305"});
    EXPECT_EQ(ranges(QDate(2024, 1, 15), QDate(2024, 2, 10)), QStringList{"d 20240115-20240210"});
    EXPECT_EQ(ranges(QDate(2024, 2, 1), QDate(2024, 2, 29)), QStringList{"m 202402-202402"});
    EXPECT_EQ(ranges(QDate(1980, 1, 1), QDate(2024, 5, 10)),
              (QStringList{"y 1980-2023", "m 202401-202404", "d 20240501-20240510"}));
    EXPECT_EQ(ranges(QDate(2021, 11, 20), QDate(2024, 12, 31)),
              (QStringList{"d 20211120-20211130", "m 202112-202112", "y 2022-2024"}));
    EXPECT_EQ(ranges(QDate(2021, 6, 30), QDate(2023, 2, 3)),
              (QStringList{"d 20210630-20210630", "m 202107-202112", "y 2022-2022", "m 202301-202301",
                           "d 20230201-20230203"}));
    EXPECT_TRUE(ranges(QDate(2024, 3, 6), QDate(2024, 3, 5)).isEmpty());

    // Every period of a year of entries, one a day, sums what its days hold.
    {
        auto db = Database::open(kFile);
        auto tx = db.transaction();
        for (int i = 0; i < 366; ++i)
            append(db, entry(platform::formatBrDate(QDate(2023, 12, 1).addDays(i)), kCredit, QString::number(i + 1)));
        tx.commit();
    }
    const struct { QDate first, last; qint64 cents; } periods[] = {
        {QDate(2023, 12, 1), QDate(2024, 11, 30), (366 * 367 / 2) * 100},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), (366 * 367 / 2 - 31 * 32 / 2) * 100},
        {QDate(2023, 12, 31), QDate(2024, 1, 1), (31 + 32) * 100},
        {QDate(2024, 2, 1), QDate(2024, 2, 29), (63 + 91) * 29 / 2 * 100},
        {QDate(1980, 1, 1), QDate(2023, 12, 5), 15 * 100},
    };
    for (const auto& p : periods)
        EXPECT_EQ(sumsBetween(p.first, p.last).credits, platform::Cents(p.cents))
            << p.first.toString(Qt::ISODate).toStdString() << " " << p.last.toString(Qt::ISODate).toStdString();
}
