// The record layer: one save routine with its modes, codes that are never given out twice, and
// failures that say which file and why.
#include "WindowTest.h"

#include "platform/db/Record.h"
#include "platform/db/Schema.h"

#include <QFile>

using namespace platform::db;

namespace {

// Runs the record functions against one small table, ITENS, keyed by a four-digit text code, and
// compares what they return with what the file then holds. The fixture's save wraps saveRecord in
// a transaction of its own, add puts rows in by plain SQL, and stored reads the table back as
// text. Drawing a code depends on two separate states, the rows and the mark in zav_codes:
// deleting rows does not lower the next code, while clearing the mark makes the stored rows count
// again.
const TableSpec kItems{"Itens.Mdb", "ITENS", "CODIGO", 4, {"CODIGO", "NOME", "OBS"}};
// Runs during static initialization and must stay below kItems, because objects in one source file
// are initialized in the order they are defined.
const bool itemsDeclared = kItems.declare();

class RecordTest : public WindowTest {
protected:
    // Returns the code the record really got, which may differ from the one asked for. When
    // saveRecord throws, commit is not reached and the cases expect the table unchanged.
    QString save(const QString& code, const Row& values, SaveMode mode, const QString& refusal = {})
    {
        auto db = Database::open(kItems.file);
        auto tx = db.transaction();
        const QString used = saveRecord(db, kItems, code, values, mode, refusal);
        tx.commit();
        return used;
    }
    // Goes round saveRecord on purpose. The 'guardada' in OBS is a tracer: a row that still has it
    // after a save was updated in place, while one with an empty OBS was inserted anew.
    void add(const QString& code, const QString& name)
    {
        exec(kItems.file, "INSERT INTO ITENS (CODIGO, NOME, OBS) VALUES (?, ?, 'guardada')", {code, name});
    }
    // Sorted by code as text, so a row without a code comes first and the highest code last; some
    // tests rely on both.
    QStringList stored()
    {
        QStringList out;
        for (const Row& r : select(kItems.file, "SELECT * FROM ITENS ORDER BY CODIGO"))
            out << r.text("CODIGO") + ":" + r.text("NOME") + ":" + r.text("OBS");
        return out;
    }
    // Only asks and issues nothing: after next() gives 0001, the save that follows still gets
    // 0001.
    QString next() { return nextCode(Database::open(kItems.file), kItems); }
};

Row named(const QString& name) { return Row({"NOME"}, {name}); }

} // namespace

TEST_F(RecordTest, EachSaveModeWritesOrRefusesAsItSays)
{
    add("0001", "ANA");
    add("0002", "BETO");
    struct Case {
        const char* what;
        QString code;
        SaveMode mode;
        QString refusal;
        QString used;          // "" when refused
        QString shown;         // the refusal shown
        QStringList after;
    };
    const QStringList before{"0001:ANA:guardada", "0002:BETO:guardada"};
    // A free code is kept even when it skips numbers, as 0005 does here, whereas a taken or empty
    // one is replaced by the highest code plus one: with 0001 and 0002 stored, 0003.
    const std::vector<Case> cases{
        {"a new record under a free code", "0005", SaveMode::DrawNewWhenTaken, {}, "0005", {},
         before + QStringList{"0005:NOVO:"}},
        {"a new record whose code was taken meanwhile", "0002", SaveMode::DrawNewWhenTaken, {}, "0003", {},
         before + QStringList{"0003:NOVO:"}},
        {"a new record without a code", "", SaveMode::DrawNewWhenTaken, {}, "0003", {}, before + QStringList{"0003:NOVO:"}},
        {"a taken code refused", "0001", SaveMode::RefuseTaken, "Registro já cadastrado.", "", "Registro já cadastrado.",
         before},
        {"a free code under refusal", "0007", SaveMode::RefuseTaken, "Registro já cadastrado.", "0007", {},
         before + QStringList{"0007:NOVO:"}},
        {"an update of a stored record keeps the other columns", "0002", SaveMode::UpdateOnly, {}, "0002", {},
         {"0001:ANA:guardada", "0002:NOVO:guardada"}},
        {"an update of a code not stored", "0009", SaveMode::UpdateOnly, {}, "", "Registro não encontrado.", before},
        {"a replace of a stored record", "0001", SaveMode::Replace, {}, "0001", {}, {"0001:NOVO:guardada", "0002:BETO:guardada"}},
        {"a replace of a record another copy removed", "0004", SaveMode::Replace, {}, "0004", {},
         before + QStringList{"0004:NOVO:"}},
    };
    for (const Case& c : cases) {
        exec(kItems.file, "DELETE FROM ITENS WHERE CODIGO NOT IN ('0001', '0002')");
        exec(kItems.file, "UPDATE ITENS SET NOME = CASE CODIGO WHEN '0001' THEN 'ANA' ELSE 'BETO' END");
        // Without this the 0005 of the first case would still count after its row is gone, and the
        // second case would draw 0006 instead of 0003.
        exec(kItems.file, "DELETE FROM zav_codes");   // each case starts from the two rows
        // Both start empty in each case; a refusal throws before used is assigned, so it stays ""
        // as the table of cases expects.
        QString used, shown;
        try {
            used = save(c.code, named("NOVO"), c.mode, c.refusal);
        } catch (const Refused& r) {
            shown = r.text();
        }
        EXPECT_EQ(used, c.used) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(stored(), c.after) << c.what;
    }
}

TEST_F(RecordTest, AColumnTheTableDoesNotHaveIsASlipThatWritesNothing)
{
    // The table is empty, so Replace would insert 0001 here; the unknown column must keep even the
    // valid NOME from being stored.
    EXPECT_THROW(save("0001", Row({"NOME", "NAOEXISTE"}, {QString("A"), QString("B")}), SaveMode::Replace), DbError);
    EXPECT_TRUE(stored().isEmpty());
}

// The fault: a deleted record's code was drawn again, so a copy still showing that record
// overwrote somebody else's new one. The mark kept with the table prevents it.
TEST_F(RecordTest, PartialWritesTouchOnlyTheirColumnsAndAnAttachedFileDrawsItsOwnCodes)
{
    add("0001", "ANA");
    add("0002", "BIA");
    {
        auto db = Database::open(kItems.file);
        auto tx = db.transaction();
        // Column names match whatever their case: "nome" writes NOME. The result is the number of
        // rows changed, so a code not stored gives 0 here, where saveRecord with UpdateOnly
        // refuses.
        EXPECT_EQ(updateRecord(db, kItems, "0002", Row({"nome"}, {QString("BEA")})), 1);   // OBS stays
        EXPECT_EQ(updateRecord(db, kItems, "0009", Row({"NOME"}, {QString("X")})), 0);     // not stored
        // This row has no code to find it by, so the returned rowid is what updateRow needs to
        // reach it.
        const qint64 rowid = platform::db::insertRow(db, kItems, Row({"NOME"}, {QString("SEM CÓDIGO")}));
        EXPECT_EQ(updateRow(db, kItems, rowid, Row({"OBS"}, {QString("nova")})), 1);
        // The exception does not spoil the transaction: the writes above are still committed
        // below.
        EXPECT_THROW(updateRecord(db, kItems, "0001", Row({"NADA"}, {QString("x")})), DbError);
        tx.commit();
    }
    EXPECT_EQ(stored(), (QStringList{":SEM CÓDIGO:nova", "0001:ANA:guardada", "0002:BEA:guardada"}));

    // Saved through a connection opened on another file, into the attached one: the code is
    // drawn from the attached table and its mark.
    exec(kItems.file, "DELETE FROM ITENS WHERE CODIGO = '0002'");
    {
        auto db = Database::open("Outro.Mdb");
        db.attach(kItems.file, "itens");
        auto tx = db.transaction();
        // The highest stored code is 0001 by now, since 0002 was just deleted; getting 0003 and
        // not 0002 shows that the attached file's mark was used. The last argument is the name
        // given in attach.
        EXPECT_EQ(saveRecord(db, kItems, QString(), Row({"NOME"}, {QString("CAIO")}), SaveMode::DrawNewWhenTaken,
                             QString(), "itens"),
                  "0003");
        tx.commit();
    }
    EXPECT_EQ(stored().last(), "0003:CAIO:");
}

TEST_F(RecordTest, ACodeOnceIssuedIsNeverDrawnAgain)
{
    EXPECT_EQ(next(), "0001");
    EXPECT_EQ(save("", named("A"), SaveMode::DrawNewWhenTaken), "0001");
    EXPECT_EQ(save("", named("B"), SaveMode::DrawNewWhenTaken), "0002");
    EXPECT_EQ(save("", named("C"), SaveMode::DrawNewWhenTaken), "0003");
    exec(kItems.file, "DELETE FROM ITENS WHERE CODIGO = '0003'");
    EXPECT_EQ(next(), "0004") << "the newest record deleted";
    exec(kItems.file, "DELETE FROM ITENS");
    EXPECT_EQ(next(), "0004") << "every record deleted";

    // Rows written by any means count: another program's INSERT, a code changed in place.
    add("0010", "DE FORA");
    exec(kItems.file, "UPDATE ITENS SET CODIGO = '0020' WHERE CODIGO = '0010'");
    exec(kItems.file, "DELETE FROM ITENS");
    // The mark followed the change in place from 0010 to 0020 and outlived the DELETE, hence 0021.
    EXPECT_EQ(next(), "0021");
    add("ABC", "SEM NÚMERO");
    add("", "VAZIO");
    EXPECT_EQ(next(), "0021") << "codes that are not all digits are not codes";

    // A register emptied on purpose may start its numbering again.
    auto db = Database::open(kItems.file);
    db.exec("DELETE FROM ITENS");
    // Starting again at 0001 takes both steps: emptying the table alone gave 0021 above, and any
    // rows left behind would count once the mark is gone.
    forgetIssuedCodes(db, kItems);
    EXPECT_EQ(nextCode(db, kItems), "0001");
    db.exec("INSERT INTO ITENS (CODIGO) VALUES ('0001')");
    db.exec("DELETE FROM ITENS");
    EXPECT_EQ(nextCode(db, kItems), "0002") << "and marks the codes it issues from then on";
}

TEST_F(RecordTest, AFileMadeBeforeTheMarkCountsItsStoredCodes)
{
    {
        auto old = Database::openPath(file("Itens.Mdb"), true);
        old.script("CREATE TABLE ITENS (CODIGO TEXT, NOME TEXT, OBS TEXT);"
                   "INSERT INTO ITENS VALUES ('0007', 'ANTIGO', ''), ('0003', 'OUTRO', '');");
    }
    // Opening it through the program adds the mark, from the codes it holds.
    exec(kItems.file, "DELETE FROM ITENS WHERE CODIGO = '0007'");
    // Only 0003 is left, which alone would give 0004; 0008 shows that the mark was taken from 0007
    // on opening, before the DELETE ran.
    EXPECT_EQ(next(), "0008");
}

TEST_F(RecordTest, LoadAndDeleteFindTheRecordByItsCode)
{
    add("0001", "ANA");
    add("0002", "BETO");
    auto db = Database::open(kItems.file);
    EXPECT_EQ(loadRecord(db, kItems, "0002")->text("NOME"), "BETO");
    EXPECT_FALSE(loadRecord(db, kItems, "0003"));
    // The result counts the rows removed, so deleting the same code again gives 0 and no
    // exception.
    EXPECT_EQ(deleteRecord(db, kItems, "0002"), 1);
    EXPECT_EQ(deleteRecord(db, kItems, "0002"), 0);
    EXPECT_FALSE(recordExists(db, kItems, "0002"));
}

TEST_F(RecordTest, FailuresSayWhichFileAndWhy)
{
    // The reason is built from the kind of error and the file name alone, the middle text being
    // empty; a list of files changes the wording to "Um dos arquivos".
    const struct {
        DbError error;
        QString reason;
    } cases[] = {
        {DbError(DbError::Locked, "", "SALA.Mdb"), "O arquivo SALA.Mdb está em uso por outra cópia do programa."},
        {DbError(DbError::Damaged, "", "SALA.Mdb"), "O arquivo SALA.Mdb está danificado."},
        {DbError(DbError::ReadOnly, "", "SALA.Mdb"), "O arquivo SALA.Mdb é somente para leitura."},
        {DbError(DbError::Missing, "", "SALA.Mdb"), "O arquivo SALA.Mdb não foi encontrado."},
        {DbError(DbError::Full, "", "SALA.Mdb"), "Não há espaço em disco para gravar o arquivo SALA.Mdb."},
        {DbError(DbError::Locked, "", QStringList{"IMO.Mdb", "a37.Mdb"}),
         "Um dos arquivos IMO.Mdb, a37.Mdb está em uso por outra cópia do programa."},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.reason(), c.reason);

    // From the engine: a file that is no database, a file another copy holds.
    QFile broken(file("Itens.Mdb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes to disk, so that open finds the broken content.
    broken.close();
    try {
        Database::open(kItems.file);
        // Without this line a missing exception would let the test pass unnoticed.
        ADD_FAILURE() << "a broken file opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.reason(), "O arquivo Itens.Mdb está danificado.");
    }
    // The broken file must go, or the next open would fail as damaged before the lock could be
    // tried.
    QFile::remove(file("Itens.Mdb"));
    // Set before the connections below are opened, so that the blocked save gives up soon.
    Database::setBusyTimeout(50);
    auto other = Database::open(kItems.file);
    // An open transaction with nothing written yet is enough to hold the file; tx lives to the end
    // of the test, so save meets the lock.
    auto tx = other.transaction();
    try {
        save("", named("X"), SaveMode::DrawNewWhenTaken);
        ADD_FAILURE() << "saved into a locked file";
    } catch (const DbError& e) {
        EXPECT_EQ(e.reason(), "O arquivo Itens.Mdb está em uso por outra cópia do programa.");
    }
}
