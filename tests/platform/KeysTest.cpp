// The keys kept in the files (fold, date, cents): plain SQL that reads exactly as the program's
// own readers do, kept for rows any SQLite client writes, and files of the previous version
// upgraded to them.
#include "WindowTest.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/db/Schema.h"
#include "platform/db/Keys.h"

#include <sqlite3.h>

#include <QRandomGenerator>

using namespace platform::db;

namespace {

const bool keyTablesDeclared = [] {
    declareTable("Keys.Mdb", "K", {"CODIGO", "NOME", "DIA", "VALOR"});
    declareFoldKey("Keys.Mdb", "K", "NOME");
    declareDateKey("Keys.Mdb", "K", "DIA");
    declareCentsKey("Keys.Mdb", "K", "VALOR");
    declareIndex("Keys.Mdb", "K", {dateKeyColumn("DIA"), "CODIGO"});
    return true;
}();

// A connection of another client: the engine alone, none of the program's functions.
class BareConnection {
public:
    explicit BareConnection(const QString& path) { sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~BareConnection() { sqlite3_close_v2(db_); }
    // Runs statements; returns the first column of the last row, or "error: ..." on failure.
    QString run(const QString& sql)
    {
        QString last;
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.toUtf8().constData(),
                                    [](void* out, int, char** values, char**) {
                                        *static_cast<QString*>(out) = values[0] ? QString::fromUtf8(values[0]) : "<NULL>";
                                        return 0;
                                    },
                                    &last, &err);
        if (rc != SQLITE_OK) last = "error: " + QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        return last;
    }
private:
    sqlite3* db_ = nullptr;
};

// The key `kind` of each text, as the file's own expression computes it.
QStringList sqlKeys(Database& db, KeyKind kind, const QStringList& texts)
{
    const KeyDef def{"", "", "", kind};
    QStringList out;
    for (const QString& t : texts) {
        const auto row = db.first("SELECT " + def.expression("?") + " AS k", {t});
        out << row->at(0).value_or("<NULL>");
    }
    return out;
}

} // namespace

class KeysTest : public WindowTest {};

TEST_F(KeysTest, KeyExpressionsReadTextsAsTheProgramDoes)
{
    auto db = Database::open("Keys.Mdb");

    // Dates: every shape storedDate() meets, read the same way.
    QStringList dates{"", " ", "01/02/2024", " 1/2/2024 ", "1/02/2024", "01/2/2024", "31/04/2023", "29/02/2023",
                      "29/02/2024", "29/02/1900", "29/02/2000", "31/12/9999", "00/01/2024", "32/01/2024",
                      "01/00/2024", "01/13/2024", "01/01/0000", "01/01/24", "01/01/20245", "1/1/2024/", "1-1-2024",
                      "01022024", "1022024", "31042023", "010120245", "aa/bb/cccc", "０1/01/2024", "01/02/2024x",
                      "\t05/06/2007\n", "05/06/2007 12:00", "/01/2024", "123/01/2024"};
    for (const char* d : {"1", "01", "9", "28", "29", "30", "31"})
        for (const char* m : {"1", "02", "2", "04", "11", "12"})
            for (const char* y : {"1999", "2000", "2100", "2024"}) dates << QString("%1/%2/%3").arg(d, m, y);
    QStringList expected;
    for (const QString& d : dates) {
        const QDate read = platform::storedDate(d);
        expected << (read.isValid() ? dateKey(read) : "<NULL>");
    }
    EXPECT_EQ(sqlKeys(db, KeyKind::Date, dates), expected);

    // Amounts: a table of the notations, then many texts made of the characters that matter.
    QStringList amounts{"", " ", "0", "0,00", "1.250,00", "1500,5", "1500", "-10,00", "- 10", "+7,5", " 12 ",
                        "1.500", "12.5", ".5", ",5", "1,", "1.", ",", ".", "-", "1.234.567,89", "1.234.5",
                        "1.2345", "1234.567", "12.34.567", "1.5,00", "1,2,3", "1,500.00", "362,417", "362,415",
                        "-362,415", "0,005", "1.000.000.000.000.000", "9999999999999999,99", "99999999999999999",
                        "1 000", "R$ 10,00", "10,00-", "abc", "1e3", "１０", "\u00A010,5\u00A0",
                        "0.500", "0.828", "00.500", "-0.500", "0.846,99", "0.000.500", ".500", "0.000", "10.500"};
    auto* random = QRandomGenerator::global();
    const QString alphabet = "0123456789..,,- +";
    for (int i = 0; i < 600; ++i) {
        QString t;
        const int length = int(random->bounded(1, 11));
        for (int j = 0; j < length; ++j) t += alphabet[int(random->bounded(alphabet.size()))];
        amounts << t;
    }
    expected.clear();
    for (const QString& a : amounts) {
        const auto cents = platform::brMoney(a);
        expected << (cents ? QString::number(cents->count()) : "<NULL>");
    }
    const QStringList got = sqlKeys(db, KeyKind::Cents, amounts);
    for (int i = 0; i < amounts.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "amount \"" << amounts[i].toStdString() << '"';

    // Fold: every Latin letter and a few other scripts, as foldKey() gives them.
    QStringList texts;
    for (char32_t c = 0x20; c < 0x300; ++c) texts << QString::fromUcs4(&c, 1);
    texts << "ßtraße" << "Ελλάδα" << "Москва" << "😀 smile" << "mIxEd Ção" << QString::fromUtf8("Jose\xcc\x81");
    expected.clear();
    for (const QString& t : texts) expected << foldKey(t);
    EXPECT_EQ(sqlKeys(db, KeyKind::Fold, texts), expected);
    EXPECT_EQ(foldKey("Conceição, JOSÉ, água"), "CONCEICAO, JOSE, AGUA");
}

TEST_F(KeysTest, AFileOfThePreviousVersionIsUpgradedAndAnyClientCanWriteIt)
{
    // The previous version's file: the table without keys, indexes on fold() and sortkey().
    {
        auto old = Database::openPath(file("Keys.Mdb"), true);
        sqlite3_create_function(old.handle(), "sortkey", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                [](sqlite3_context* ctx, int, sqlite3_value** v) { sqlite3_result_value(ctx, v[0]); },
                                nullptr, nullptr);
        old.script("CREATE TABLE K (CODIGO TEXT, NOME TEXT, DIA TEXT, VALOR TEXT);"
                   "CREATE INDEX zav_fold_k_nome ON K (fold(NOME));"
                   "CREATE INDEX zav_sort_k_nome ON K (sortkey(NOME));");
        old.exec("INSERT INTO K VALUES ('1', 'José da Silva', '5/1/2024', '1.250,00'), "
                 "('2', 'ÁGUA BRANCA', '31/01/2024', '100'), ('3', 'Maria', 'sem data', 'x')");
    }
    BareConnection before(file("Keys.Mdb"));
    EXPECT_TRUE(before.run("INSERT INTO K (NOME) VALUES ('x')").startsWith("error: unknown function: fold()"));

    // The upgrade is one transaction: when it cannot commit (another copy is reading the file),
    // the file stays exactly as it was.
    const auto shape = [&] {
        return before.run("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master ORDER BY name)") + " | "
             + before.run("SELECT group_concat(name, ' ') FROM pragma_table_info('K')");
    };
    const QString old = shape();
    before.run("BEGIN; SELECT count(*) FROM K");
    Database::setBusyTimeout(100);
    try {
        Database::open("Keys.Mdb");
        ADD_FAILURE() << "the upgrade committed under a reader's lock";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Locked);
    }
    before.run("COMMIT");
    EXPECT_EQ(shape(), old);
    Database::setBusyTimeout(3000);

    // The first open that can write upgrades it: no schema object calls a function of the program.
    auto db = Database::open("Keys.Mdb");
    EXPECT_FALSE(db.first("SELECT 1 FROM sqlite_master WHERE sql LIKE '%fold(%' OR sql LIKE '%sortkey(%'"));
    EXPECT_EQ(db.first("SELECT zkf_NOME AS f, zkd_DIA AS d, zkc_VALOR AS c FROM K WHERE CODIGO = '1'")->values(),
              (std::vector<Value>{QString("JOSE DA SILVA"), QString("20240105"), QString("125000")}));
    EXPECT_EQ(select("Keys.Mdb", "SELECT * FROM K WHERE CODIGO = '1'").front().names(),
              (QStringList{"CODIGO", "NOME", "DIA", "VALOR"}));   // the keys stay out of the rows

    // Another client checks the file and writes it, keys and all.
    BareConnection shell(file("Keys.Mdb"));
    EXPECT_EQ(shell.run("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(shell.run("INSERT INTO K (CODIGO, NOME, DIA, VALOR) VALUES ('4', 'JOSÉ CONCEIÇÃO', '02/02/2024', '1.500,5');"
                        "UPDATE K SET VALOR = '200,00', DIA = '1/1/2024' WHERE CODIGO = '2';"
                        "DELETE FROM K WHERE CODIGO = '3';"
                        "PRAGMA integrity_check"),
              "ok");

    // The program's searches and totals see what it wrote.
    const auto names = [&](const QString& typed) {
        QStringList out;
        for (const auto& r : db.query("SELECT NOME FROM K WHERE " + prefixCondition("NOME") + " ORDER BY zkf_NOME",
                                      prefixBounds(typed)))
            out << r.text("NOME");
        return out;
    };
    EXPECT_EQ(names("jose"), (QStringList{"JOSÉ CONCEIÇÃO", "José da Silva"}));
    EXPECT_EQ(names("agua"), QStringList{"ÁGUA BRANCA"});
    const auto total = db.first("SELECT sum(zkc_VALOR) AS s, count(*) AS n FROM K WHERE zkd_DIA BETWEEN ? AND ?",
                                {dateKey(QDate(2024, 1, 1)), dateKey(QDate(2024, 1, 31))});
    EXPECT_EQ(total->text("s"), "145000");   // 1.250,00 + 200,00
    EXPECT_EQ(total->text("n"), "2");
    EXPECT_EQ(db.first("SELECT sum(zkc_VALOR) AS s FROM K")->text("s"), "295050");

    // A write that fires every key's trigger stays a small program (a key expression SQLite
    // flattened into itself took some 80,000 instructions, compiled at every write).
    EXPECT_LT(db.query("EXPLAIN INSERT INTO K (CODIGO, NOME, DIA, VALOR) VALUES ('5', 'a', '1/1/2024', '1,00')").size(),
              5000u);
    EXPECT_LT(db.query("EXPLAIN UPDATE K SET NOME = 'b', DIA = '2/1/2024', VALOR = '2,00' WHERE CODIGO = '5'").size(),
              5000u);

    // Opening again finds nothing to do; a key whose triggers were dropped is derived again.
    shell.run("DROP TRIGGER " + KeyDef{"Keys.Mdb", "K", "VALOR", KeyKind::Cents}.triggerName("upd") + ";"
              "UPDATE K SET VALOR = '1,00' WHERE CODIGO = '4'");
    Database::open("Keys.Mdb");
    EXPECT_EQ(db.first("SELECT zkc_VALOR AS c FROM K WHERE CODIGO = '4'")->text("c"), "100");
}
