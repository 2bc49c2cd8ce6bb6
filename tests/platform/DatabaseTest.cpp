/*
 * Exercises the SQLite layer on real files in the test folder: creating and completing them,
 * locking, transactions across files, searches, numbering, passwords, SQL functions and the reuse
 * of connections. Tables, seed rows and a password are declared once before the tests run, and
 * opening a file by name brings it up to those declarations. Tests usually write through one
 * connection, let it go at the end of a scope or statement, and read through another, so that what
 * they see has reached the file. Refusals are compared by the kind of DbError, and changes from
 * outside are made with the bare SQLite engine or by replacing the file.
 */
#include "WindowTest.h"
#include "platform/Settings.h"
#include "platform/db/Schema.h"
#include "platform/db/Keys.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

using platform::db::Database;
using platform::db::DbError;
using platform::db::Params;
using platform::db::Value;

namespace {

// The constant exists only so that the lambda runs during static initialisation: the declarations
// must be in place before a test first opens one of these files.
const bool databaseTablesDeclared = [] {
    using namespace platform::db;
    declareTable("Probe.Mdb", "T", {"CODIGO", "NOME"});
    declareTable("Other.Mdb", "T", {"CODIGO", "NOME"});
    declareTable("Search.Mdb", "P", {"A2"});
    // The index that prefix searches on A2 must use; the search test looks for it in the query
    // plan.
    declareFoldIndex("Search.Mdb", "P", "A2");
    // NOVA and the table Added are absent from the file the Grow test builds by hand, so opening
    // it has to supply both.
    declareTable("Grow.Mdb", "Old", {"CODIGO", "NOME", "NOVA"});
    declareTable("Grow.Mdb", "Added", {"A1"});
    declareTable("Seeded.Mdb", "Lista", {"A1", "A2"});
    // The three values of A2 cover a null, an empty text and a number. The table is spelt LISTA
    // here and Lista in its declaration, and the rows must still find it.
    declareSeed("Seeded.Mdb", R"({"LISTA": {"columns": ["A1", "A2"],
                                   "rows": [["CASA", null], ["APARTAMENTO", ""], ["LOTE", 12]]}})");
    declareTable("Odd.Mdb", "Ta\"b", {"CO\"L", "X"});
    declareTable("Secret.Mdb", "T", {"A1"});
    // The second argument is the settings key that can override the password, the third the value
    // used while that key is unset.
    declarePassword("Secret.Mdb", "Test/SecretPassword", "test-only-Pw1");
    return true;
}();

// Lists one column of a result. NULL becomes a visible marker, so a comparison can tell it from
// empty text.
QStringList column(const platform::db::Rows& rows, int i = 0)
{
    QStringList out;
    for (const auto& r : rows) out << r.at(i).value_or("<NULL>");
    return out;
}

// Runs f and returns the kind of the DbError it throws. When nothing is thrown the test is already
// marked failed, so the Failed returned at the end cannot pass for a real refusal. Exceptions of
// another type go through to the caller.
DbError::Kind failureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no DbError";
    return DbError::Failed;
}

} // namespace

using DatabaseTest = WindowTest;

TEST_F(DatabaseTest, OpenCreatesTablesAndKeepsNullApartFromEmpty)
{
    {
        // This connection ends with the scope, so the rows below are read by a later open, under
        // another spelling of the file name.
        auto db = Database::open("Probe.Mdb");
        db.exec("INSERT INTO T (CODIGO, NOME) VALUES (?, ?)", {QString("0001"), std::nullopt});
        db.exec("INSERT INTO T (CODIGO, NOME) VALUES (?, ?)", {QString("0002"), QString("")});
    }
    auto db = Database::open("probe.mdb");
    const auto rows = db.query("SELECT * FROM t ORDER BY codigo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isNull("nome"));
    EXPECT_FALSE(rows[1].isNull("NOME"));
    EXPECT_EQ(rows[1].text("NOME"), "");
    // In SQL a NULL is not equal to empty text, so each of these two conditions must find exactly
    // one of the two rows.
    EXPECT_EQ(db.query("SELECT 1 FROM T WHERE NOME IS NULL").size(), 1u);
    EXPECT_EQ(db.query("SELECT 1 FROM T WHERE NOME = ?", {QString("")}).size(), 1u);
}

// A column read across rows finds its position once per list of names and follows rows whose
// names differ: another statement's, one built by hand, one a window changed.
TEST_F(DatabaseTest, AColumnReadFromManyRowsFollowsEachRowsNames)
{
    using platform::db::Column;
    using platform::db::Row;
    auto db = Database::open("Probe.Mdb");
    for (const char* code : {"0001", "0002"}) db.exec("INSERT INTO T (CODIGO, NOME) VALUES (?, ?)", {QString(code), QString("n") + code});
    const auto rows = db.query("SELECT NOME, CODIGO FROM T ORDER BY CODIGO");
    // A copy: removing and setting NOME here must leave rows[1] with its own names and values,
    // which the second case checks.
    Row changed = rows[1];
    changed.remove("NOME");
    changed.set("nome", QString("outro"));   // now second, in other letters
    // This row has no NOME at all, and a column missing from a row must read as null instead of
    // taking the value at a remembered position.
    const Row byHand({"X", "CODIGO"}, {QString("x"), QString("0009")});

    // The same three Column objects serve every case, so a remembered position has to be dropped
    // when the names change: NOME is at 0 in the query's rows, at 1 in the changed row and absent
    // from the one built by hand.
    const Column name("NOME"), code("codigo"), missing("NADA");
    // The first row comes back at the end to show that reading rows with other names in between
    // does not spoil a later read.
    const std::vector<std::pair<const Row*, QStringList>> cases{
        {&rows[0], {"n0001", "0001", "<null>"}}, {&rows[1], {"n0002", "0002", "<null>"}},
        {&changed, {"outro", "0002", "<null>"}}, {&byHand, {"<null>", "0009", "<null>"}},
        {&rows[0], {"n0001", "0001", "<null>"}}};
    for (const auto& [row, expected] : cases) {
        QStringList got;
        for (const Column* c : {&name, &code, &missing}) got << c->of(*row).value_or("<null>");
        EXPECT_EQ(got, expected);
    }
}

TEST_F(DatabaseTest, NamesHoldingAQuoteAreQuotedWhole)
{
    EXPECT_EQ(platform::db::quoteIdentifier("A2"), "\"A2\"");
    // A quote inside the name is doubled, which is how SQL writes a quote within a quoted
    // identifier.
    EXPECT_EQ(platform::db::quoteIdentifier("Ta\"b"), "\"Ta\"\"b\"");
    // A name that ended the identifier early would make another statement, or none at all.
    auto db = Database::open("Odd.Mdb");
    db.exec("INSERT INTO " + platform::db::quoteIdentifier("Ta\"b") + " (" + platform::db::quoteIdentifier("CO\"L") +
                ", X) VALUES (?, ?)",
            {QString("1"), QString("um")});
    EXPECT_EQ(rows("Odd.Mdb", "Ta\"b"), 1);
    // The names are written out by hand here, so the check does not lean on quoteIdentifier to
    // confirm its own result.
    EXPECT_EQ(db.first("SELECT X FROM \"Ta\"\"b\" WHERE \"CO\"\"L\" = '1'")->text("X"), "um");
}

TEST_F(DatabaseTest, FileNamesAreMatchedWithoutRegardToCase)
{
    Database::open("Probe.Mdb").exec("INSERT INTO T (CODIGO) VALUES ('0001')");
    for (const QString name : {"Probe.Mdb", "probe.mdb", "PROBE.MDB"})
        EXPECT_EQ(Database::open(name).query("SELECT * FROM T").size(), 1u) << name.toStdString();
    // One directory entry after opening under three spellings shows that no second file was made.
    EXPECT_EQ(QDir(folder()).entryList({"*.mdb", "*.Mdb", "*.MDB"}, QDir::Files), QStringList{"Probe.Mdb"});

    // A file shipped with another spelling is found too, and is not shadowed by a new one.
    QFile::rename(file("Probe.Mdb"), QDir(folder()).filePath("PROBE.MDB"));
    EXPECT_EQ(Database::open("Probe.Mdb").query("SELECT * FROM T").size(), 1u);
    EXPECT_EQ(QDir(folder()).entryList({"*.mdb", "*.Mdb", "*.MDB"}, QDir::Files), QStringList{"PROBE.MDB"});

    // A name that leads out of the data folder is refused as Unavailable.
    EXPECT_EQ(failureOf([] { Database::open("../Probe.Mdb"); }), DbError::Unavailable);
}

TEST_F(DatabaseTest, TablesAndColumnsMissingFromAnExistingFileAreAdded)
{
    {
        // Opening by path adds none of the declared tables; if it did, creating Old on the next
        // line would fail. This leaves a file with the older layout for the later open by name to
        // complete.
        auto old = Database::openPath(QDir(folder()).filePath("grow.mdb"), true);
        old.exec("CREATE TABLE Old (CODIGO TEXT, NOME TEXT)");
        old.exec("INSERT INTO Old VALUES ('0001', 'ANA')");
    }
    auto db = Database::open("Grow.Mdb");
    EXPECT_TRUE(db.hasTable("Added"));
    // The row stored before the upgrade must survive it, with NULL in the column that was added.
    const auto row = db.first("SELECT * FROM Old");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("NOME"), "ANA");
    EXPECT_TRUE(row->has("NOVA"));
    EXPECT_TRUE(row->isNull("NOVA"));
}

TEST_F(DatabaseTest, SeedRowsGoInWhenTheTableIsCreatedOnly)
{
    {
        auto db = Database::open("Seeded.Mdb");
        const auto rows = db.query("SELECT A1, A2 FROM Lista ORDER BY rowid");
        EXPECT_EQ(column(rows, 0), (QStringList{"CASA", "APARTAMENTO", "LOTE"}));
        // Null stays NULL, empty text stays empty, and the JSON number 12 is read back as the text
        // 12.
        EXPECT_EQ(column(rows, 1), (QStringList{"<NULL>", "", "12"}));
        // The table still exists after this, so the next open has no reason to seed it again.
        db.exec("DELETE FROM Lista");
    }
    EXPECT_EQ(rows("Seeded.Mdb", "Lista"), 0);   // a list emptied by the user stays empty
}

TEST_F(DatabaseTest, SecondConnectionWritingALockedFileGetsLocked)
{
    // A short wait, since the refusals below come only after the busy timeout has run out.
    Database::setBusyTimeout(100);
    auto a = Database::open("Probe.Mdb");
    auto b = Database::open("Probe.Mdb");
    auto tx = a.transaction();
    a.exec("INSERT INTO T (CODIGO) VALUES ('0001')");

    // Starting a transaction is already refused, not just the first write in it: transaction()
    // claims the write lock at once.
    EXPECT_EQ(failureOf([&] { b.transaction(); }), DbError::Locked);
    EXPECT_EQ(failureOf([&] { b.exec("INSERT INTO T (CODIGO) VALUES ('0002')"); }), DbError::Locked);
    EXPECT_EQ(Database::open("Probe.Mdb").query("SELECT * FROM T").size(), 0u)
        << "opening and reading meanwhile see the last commit";
    // Releases the write lock. The connection that was refused must then work without being
    // reopened, and exec returns the one row it inserted.
    tx.commit();
    EXPECT_EQ(b.exec("INSERT INTO T (CODIGO) VALUES ('0002')"), 1);
}

TEST_F(DatabaseTest, AWriteAcrossFilesCommitsWholeOrLeavesNothing)
{
    // Writes to two files in one transaction. With failMidway the insert into a table that does
    // not exist throws after both files have been written, and tx is destroyed without a commit,
    // which must undo both.
    const auto write = [](bool failMidway) {
        auto db = Database::open("Probe.Mdb");
        db.attach("OTHER.MDB", "o");
        auto tx = db.transaction();
        // The next code is read inside the transaction, whose write lock keeps another connection
        // from taking the same number before the insert.
        db.exec("INSERT INTO T (CODIGO) VALUES (?)", {db.nextCode("T", "CODIGO", 4)});
        db.exec("INSERT INTO o.T (CODIGO) VALUES (?)", {db.nextCode("o.T", "CODIGO", 6)});
        if (failMidway) db.exec("INSERT INTO o.Missing VALUES (1)");
        db.exec("UPDATE o.T SET NOME = 'FEITO'");
        tx.commit();
    };
    EXPECT_EQ(failureOf([&] { write(true); }), DbError::Failed);
    EXPECT_EQ(rows("Probe.Mdb", "T"), 0);
    EXPECT_EQ(rows("Other.Mdb", "T"), 0);

    write(false);
    // The number is 0001 again because the undone run left no row behind to count from.
    EXPECT_EQ(column(select("Probe.Mdb", "SELECT CODIGO FROM T")), QStringList{"0001"});
    EXPECT_EQ(column(select("Other.Mdb", "SELECT CODIGO, NOME FROM T"), 1), QStringList{"FEITO"});
    EXPECT_EQ(column(select("Other.Mdb", "SELECT CODIGO FROM T")), QStringList{"000001"});
}

TEST_F(DatabaseTest, PrefixSearchIgnoresCaseAndAccentsAndTakesWildcardsLiterally)
{
    // Neighbours such as 50% off and 50 off, A_B and AXB, or C*D and CXD differ only where a
    // wildcard would match, so a pattern character taken as a wildcard would bring in the wrong
    // one. José appears both with a single accented letter and with a separate combining accent.
    const QStringList names{"ÁGUA BOA", "água viva", "agua fria", "Açaí", "ACAI", "50% off", "50 off",
                            "A_B", "AXB", "C*D", "CXD", "back\\slash", "ßtraße", "JOSÉ DA SILVA",
                            QString::fromUtf8("Jose\xcc\x81"), "CONCEIÇÃO", "Conceicao", "conceição"};
    {
        auto db = Database::open("Search.Mdb");
        auto tx = db.transaction();
        for (const auto& n : names) db.exec("INSERT INTO P (A2) VALUES (?)", {n});
        // The NULL row must not be found by any search, not even by the empty text, which is
        // expected to return just the names.
        db.exec("INSERT INTO P (A2) VALUES (NULL)");
        tx.commit();
    }
    const QString decomposedJose = names.at(14);
    // Expected lists follow the order of insertion, as the query sorts by rowid. A blank that was
    // typed counts: JOSÉ with a trailing blank finds JOSÉ DA SILVA but not the name that ends
    // after the e.
    const struct { QString typed; QStringList expected; } cases[] = {
        {"agua", {"ÁGUA BOA", "água viva", "agua fria"}},
        {"ÁGUA", {"ÁGUA BOA", "água viva", "agua fria"}},
        {"Água V", {"água viva"}},
        {"a", {"ÁGUA BOA", "água viva", "agua fria", "Açaí", "ACAI", "A_B", "AXB"}},
        {"aç", {"Açaí", "ACAI"}},
        {"acai", {"Açaí", "ACAI"}},
        {"jose", {"JOSÉ DA SILVA", decomposedJose}},
        {"JOSÉ ", {"JOSÉ DA SILVA"}},
        {"conceicao", {"CONCEIÇÃO", "Conceicao", "conceição"}},
        {"CoNcEiÇã", {"CONCEIÇÃO", "Conceicao", "conceição"}},
        {"50%", {"50% off"}},
        {"a_", {"A_B"}},
        {"C*", {"C*D"}},
        {"BACK\\", {"back\\slash"}},
        {"ß", {"ßtraße"}},
        {"%", {}},
        {"_", {}},
        {"x", {}},
        {"", names},
    };
    auto db = Database::open("Search.Mdb");
    for (const auto& c : cases) {
        const auto range = db.query("SELECT A2 FROM P WHERE " + platform::db::prefixCondition("A2") + " ORDER BY rowid",
                                    platform::db::prefixBounds(c.typed));
        EXPECT_EQ(column(range), c.expected) << "range " << c.typed.toStdString();
    }
    // Equality on the key, and the index serves the search.
    EXPECT_EQ(column(db.query("SELECT A2 FROM P WHERE " + platform::db::foldEquals("A2") + " ORDER BY rowid",
                              {platform::db::foldKey("ACAÍ")})),
              (QStringList{"Açaí", "ACAI"}));
    // Correct results alone would not reveal a scan of the whole table, so the plan itself has to
    // name the index.
    QString plan;
    for (const auto& r : db.query("EXPLAIN QUERY PLAN SELECT A2 FROM P WHERE " + platform::db::prefixCondition("A2"),
                                  platform::db::prefixBounds("jo")))
        plan += r.text("detail");
    EXPECT_TRUE(plan.contains("zk_p_zkf_a2")) << plan.toStdString();
    // Lists sort in Portuguese order: letter case aside, accented letters beside their plain ones.
    EXPECT_EQ(column(db.query("SELECT column1 AS A2 FROM (VALUES ('Zeta'), ('beta'), ('Ágata'), ('Alfa')) "
                              "ORDER BY column1 COLLATE ptbr")),
              (QStringList{"Ágata", "Alfa", "beta", "Zeta"}));
}

TEST_F(DatabaseTest, NextCodeIsTheNumericMaximumOfAllDigitCodesPlusOne)
{
    // Only codes made entirely of digits count: among 0007, ABC, 12A and a 99 with a leading
    // blank, the maximum is 7 and the next code 0008. The width pads but does not limit. As text
    // 9999 sorts after 10000, so a text maximum would offer 10000 again, while the numeric one
    // gives 10001.
    const struct { QList<Value> codes; int width; QString expected; } cases[] = {
        {{}, 4, "0001"},
        {{"0001", "0002", "0005"}, 4, "0006"},            // gaps are not filled
        {{"9999"}, 4, "10000"},
        {{"9999", "10000"}, 4, "10001"},                  // never stuck after the width overflows
        {{"0010", "9"}, 4, "0011"},                       // numeric, not text, maximum
        {{"0007", "ABC", "12A", " 99", "", std::nullopt}, 4, "0008"},
        {{"ZZZZ"}, 4, "0001"},                            // a stray code never resets the numbering
        {{"12"}, 6, "000013"},
        {{"0000041"}, 7, "0000042"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The cases share one file, so each gets a table of its own, C0, C1 and so on, to keep
        // their codes apart.
        const QString table = QString("C%1").arg(n++);
        auto db = Database::open("Probe.Mdb");
        db.exec(QString("CREATE TABLE %1 (CODIGO TEXT)").arg(table));
        for (const auto& code : c.codes) db.exec(QString("INSERT INTO %1 VALUES (?)").arg(table), {code});
        // The first call adds its index; the second reads through it.
        EXPECT_EQ(db.nextCode(table, "CODIGO", c.width), c.expected) << table.toStdString();
        // Nothing was inserted after the first call, so the answer must be the same: nextCode
        // reserves no number. The column is in lower case to show that its spelling does not
        // matter.
        EXPECT_EQ(db.nextCode(table, "codigo", c.width), c.expected) << table.toStdString();
    }
}

TEST_F(DatabaseTest, AProtectedFileOpensOnlyWithItsPassword)
{
    // No setting has been stored yet, so this is the declared value.
    const QString password = platform::db::passwordOf("Secret.Mdb");
    EXPECT_EQ(password, "test-only-Pw1");

    // The file does not exist yet, and the refusal has to come before it is created, or a file
    // without protection would remain.
    EXPECT_EQ(failureOf([] { Database::open("Secret.Mdb"); }), DbError::Password);
    EXPECT_FALSE(QFile::exists(file("Secret.Mdb"))) << "no unprotected file is left behind";

    // The first open with the password creates the file already protected; the later opens are
    // checked against it.
    Database::open("Secret.Mdb", password).exec("INSERT INTO T VALUES ('x')");
    EXPECT_EQ(Database::open("secret.mdb", password).query("SELECT * FROM T").size(), 1u);
    EXPECT_EQ(failureOf([] { Database::open("Secret.Mdb"); }), DbError::Password);
    // This password differs from the right one only in the case of a letter, and attaching a file
    // is held to the same check as opening it.
    EXPECT_EQ(failureOf([] { Database::open("Secret.Mdb", "test-only-pw1"); }), DbError::Password);
    EXPECT_EQ(failureOf([] { Database::open("Probe.Mdb").attach("Secret.Mdb", "s", "wrong"); }), DbError::Password);

    // Searches the raw bytes of the file, wherever in it the password might have been written.
    QFile f(file("Secret.Mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("test-only-Pw1")) << "only a salted hash is kept";

    // The value comes from the settings file.
    platform::setSetting("Test/SecretPassword", "other");
    EXPECT_EQ(platform::db::passwordOf("Secret.Mdb"), "other");
}

TEST_F(DatabaseTest, DateAndMoneyFunctionsInSql)
{
    auto db = Database::open("Probe.Mdb");
    // Each input goes through both functions. brdate gives year, month and day as sortable text,
    // or NULL for anything it cannot read; cents gives hundredths, with 0 where there is no
    // amount. In 1.234,56 the point groups thousands and the comma marks decimals, giving 123456;
    // in -0,5 the single decimal means tenths, giving -50.
    const struct { Value in; Value date; QString cents; } cases[] = {
        {"05/12/2024", "20241205", "0"},
        {"5/1/2024", "20240105", "0"},
        {"31/02/2024", "20240229", "0"},   // a day its month lacks: the month's last day
        {"32/01/2024", std::nullopt, "0"},
        {"1.234,56", std::nullopt, "123456"},
        {"-0,5", std::nullopt, "-50"},
        {"", std::nullopt, "0"},
        {std::nullopt, std::nullopt, "0"},
    };
    for (const auto& c : cases) {
        const auto row = db.first("SELECT brdate(?) AS d, cents(?) AS c", {c.in, c.in});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value("d"), c.date) << c.in.value_or("<NULL>").toStdString();
        EXPECT_EQ(row->text("c"), c.cents) << c.in.value_or("<NULL>").toStdString();
    }
    for (const QString d : {"01/02/2025", "31/12/2024", "15/01/2025"})
        db.exec("INSERT INTO T (CODIGO, NOME) VALUES (?, ?)", {d, QString("10,00")});
    // Sorted as plain text, 01/02/2025 would come first; by brdate it is the latest of the three.
    EXPECT_EQ(column(db.query("SELECT CODIGO FROM T ORDER BY brdate(CODIGO)")),
              (QStringList{"31/12/2024", "15/01/2025", "01/02/2025"}));
    // Three times 10,00 is 3 x 1000 hundredths, so the sum stays in whole numbers.
    EXPECT_EQ(db.first("SELECT SUM(cents(NOME)) FROM T")->at(0), Value("3000"));
}

TEST_F(DatabaseTest, AStatementThatDoesNotMatchItsParametersIsRefused)
{
    auto db = Database::open("Probe.Mdb");
    // Too few values, too many, and a second statement after the first are refused. hasTable then
    // shows that the DROP did not run.
    EXPECT_EQ(failureOf([&] { db.exec("INSERT INTO T (CODIGO) VALUES (?)", {}); }), DbError::Failed);
    EXPECT_EQ(failureOf([&] { db.exec("INSERT INTO T (CODIGO) VALUES (?)", {QString("1"), QString("2")}); }),
              DbError::Failed);
    EXPECT_EQ(failureOf([&] { db.exec("DELETE FROM T; DROP TABLE T"); }), DbError::Failed);
    EXPECT_TRUE(db.hasTable("T"));
    EXPECT_EQ(rows("Probe.Mdb", "T"), 0);

    // A statement run again stays compiled, and is checked again each time.
    const QString insert = "INSERT INTO T (CODIGO) VALUES (?)";
    db.exec(insert, {QString("1")});
    // The refused run must not disturb the kept statement: the next one stores 2. The NULL after
    // it would show as an earlier value if a parameter stayed bound from one run to the next.
    EXPECT_EQ(failureOf([&] { db.exec(insert, {}); }), DbError::Failed);
    db.exec(insert, {QString("2")});
    db.exec(insert, {std::nullopt});
    EXPECT_EQ(column(select("Probe.Mdb", "SELECT coalesce(CODIGO, 'nulo') AS c FROM T ORDER BY rowid")),
              (QStringList{"1", "2", "nulo"}));
    // Kept, it holds no lock: another copy writes the file at once.
    Database::setBusyTimeout(100);
    // db is still open here with its kept statement. The result of 3 is the number of rows
    // deleted, the ones stored just above.
    EXPECT_EQ(Database::open("Probe.Mdb").exec("DELETE FROM T"), 3);
    // The timeout is static, so the short one would otherwise carry over into whatever runs next.
    Database::setBusyTimeout(3000);
}

TEST_F(DatabaseTest, FoldsInSqlAgreeWithTheirTwinsInCode)
{
    // SQL folds Latin text on fast paths of its own: fold() must give exactly the fold key
    // (searches compare either), foldcase() exactly what foldCase gives.
    QStringList samples;
    // One sample for each code point from the blank up to 0x3FF, which takes in accented Latin
    // letters, combining marks and Greek. The samples added below cover letters that may fold to
    // several, other scripts, a character outside the 16-bit range and the empty text.
    for (char32_t c = 0x20; c < 0x400; ++c) samples << QString::fromUcs4(&c, 1);
    samples << "ßtraße" << "ǰ" << "ŉ" << "ﬁm" << "Ελλάδα" << "Москва" << "😀 smile" << "mIxEd Ção" << ""
            << QString::fromUtf8("Jose\xcc\x81") << "Conceição, JOSÉ, água";
    auto db = Database::open("Probe.Mdb");
    for (const QString& s : samples) {
        // Numbering the parameter ?1 lets one bound value feed all three expressions, so they are
        // compared on the same input.
        const auto row = db.first("SELECT fold(?1), foldcase(?1), " + platform::db::foldKeyExpression("?1"), {s});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->at(0), Value(platform::db::foldKey(s))) << s.toStdString();
        EXPECT_EQ(row->at(1), Value(platform::db::foldCase(s))) << s.toStdString();
        // The expression offered for use in statements must agree with fold() too, or keys made
        // one way would be missed by searches made the other.
        EXPECT_EQ(row->at(2), row->at(0)) << s.toStdString();
    }
}

namespace {

// A write by another client of the file: the engine alone, as another copy or a tool writes.
void writeAside(const QString& path, const char* sql)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
}

} // namespace

TEST_F(DatabaseTest, AFileChangedAfterItsOperationClosedItIsReadAsItIsNow)
{
    // Opens by name on each call, so it may be handed a connection kept from the previous call,
    // and that one must not answer with what it read before the change.
    const auto codes = [] { return column(Database::open("Probe.Mdb").query("SELECT CODIGO FROM T ORDER BY CODIGO")); };
    // Builds a complete file beside the real one. The inner scope ends its Database before the
    // path is returned for the rename.
    const auto replaceWith = [this](const QString& code) {
        const QString aside = QDir(folder()).filePath("aside.mdb");
        {
            auto db = Database::openPath(aside, true);
            db.exec("CREATE TABLE T (CODIGO TEXT, NOME TEXT)");
            db.exec("INSERT INTO T (CODIGO) VALUES (?)", {code});
        }
        return aside;
    };
    // Ways a file can change while no operation has it open; the expected codes further down are
    // matched to them by position.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"another client adds a row",
         [this] { writeAside(file("Probe.Mdb"), "INSERT INTO T (CODIGO) VALUES ('0002')"); }},
        {"another file is renamed into its place",
         [&] { ASSERT_EQ(::rename(QFile::encodeName(replaceWith("0009")).constData(),
                                  QFile::encodeName(file("Probe.Mdb")).constData()), 0); }},
        {"the file is deleted", [this] { ASSERT_TRUE(QFile::remove(file("Probe.Mdb"))); }},
        {"an earlier copy is written over it in place",
         [this] {
             // Saves the bytes while the row is there, deletes the row through the layer, then
             // puts the bytes back. Truncating rewrites the same file, unlike the rename above, so
             // its identity does not reveal the change. f is closed as the lambda ends, which
             // flushes the bytes before the codes are read.
             QFile f(file("Probe.Mdb"));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QByteArray before = f.readAll();
             f.close();
             Database::open("Probe.Mdb").exec("DELETE FROM T");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(before);
         }},
    };
    // The deleted file gives an empty list because opening it again creates an empty table; the
    // restored copy gives back 0001.
    const std::vector<QStringList> expected{{"0001", "0002"}, {"0009"}, {}, {"0001"}};
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].first);
        // Each round starts from a new file. The result is not checked, as there may be no file to
        // remove.
        QFile::remove(file("Probe.Mdb"));
        Database::open("Probe.Mdb").exec("INSERT INTO T (CODIGO) VALUES ('0001')");
        // Besides checking the start, this reads the file once, so a connection that has already
        // seen the old content can be waiting when the change happens.
        ASSERT_EQ(codes(), QStringList{"0001"});
        changes[i].second();
        EXPECT_EQ(codes(), expected[i]);
    }
}

TEST_F(DatabaseTest, AConnectionIsTakenBackOnlyWhenItWasLetGoAsOpened)
{
    // A mark the connection itself carries (its page cache size) tells a connection taken back
    // from a new one.
    const auto cacheSize = [] { return Database::open("Probe.Mdb").first("PRAGMA cache_size")->at(0).value_or(""); };
    // Marks a connection, lets leave put it in some state, and lets it go when db is destroyed at
    // the end of the lambda. The cache size belongs to the connection and is not stored in the
    // file, so another connection does not show 77.
    const auto markedThen = [](const std::function<void(Database&)>& leave) {
        auto db = Database::open("Probe.Mdb");
        db.exec("PRAGMA cache_size = 77");
        leave(db);
    };
    markedThen([](Database&) {});
    EXPECT_EQ(cacheSize(), "77") << "a connection let go idle is taken back";

    struct Case {
        const char* how;
        std::function<void(Database&)> leave;
    };
    // States that would leak into the next user of the connection: an open transaction with its
    // write lock, an extra file under the name o, or the aftermath of a failed statement.
    const std::vector<Case> cases{
        {"inside a transaction", [](Database& db) { db.script("BEGIN IMMEDIATE"); }},
        {"with a file attached", [](Database& db) { db.attach("Other.Mdb", "o"); }},
        {"after the engine refused a statement",
         [](Database& db) { EXPECT_EQ(failureOf([&] { db.exec("INSERT INTO Missing VALUES (1)"); }), DbError::Failed); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Drops connections left waiting by earlier steps, so that a 77 seen below could only come
        // from this round.
        platform::db::closeIdleConnections();
        markedThen(c.leave);
        // SQLite's own default, so the connection is a new one.
        EXPECT_EQ(cacheSize(), "-2000");
        // Nothing of it holds the file: another client writes at once.
        writeAside(file("Probe.Mdb"), "BEGIN IMMEDIATE; INSERT INTO T (CODIGO) VALUES ('0001'); COMMIT;");
    }
}

TEST_F(DatabaseTest, AKeptStatementShowsAColumnAnotherClientAddedMeanwhile)
{
    auto db = Database::open("Probe.Mdb");
    db.exec("INSERT INTO T (CODIGO, NOME) VALUES ('0001', 'A')");
    // The first run compiles the statement and keeps it, with two columns behind the star.
    ASSERT_EQ(db.query("SELECT * FROM T").at(0).names(), (QStringList{"CODIGO", "NOME"}));
    writeAside(file("Probe.Mdb"), "ALTER TABLE T ADD COLUMN OBS TEXT DEFAULT 'x'");
    // The same text runs again on the same connection. Its names must be taken afresh, as the old
    // list would have no OBS; the row stored earlier shows the column's default.
    const auto rows = db.query("SELECT * FROM T");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].names(), (QStringList{"CODIGO", "NOME", "OBS"}));
    EXPECT_EQ(rows[0].text("OBS"), "x");
}
