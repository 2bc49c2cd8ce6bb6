// Rows a window showed, read again inside the command's transaction: still as shown, gone, or
// changed by another copy; and never read outside a transaction.
#include "WindowTest.h"

#include "platform/db/Record.h"
#include "platform/db/ShownRows.h"

using namespace platform::db;

namespace {

const TableSpec kShown{"Shown.Mdb", "PARC", "conta", 6, {"conta", "A1", "PAR", "DP", "VP"}};
// Runs during static initialization, after kShown because initializers in one file run in order of
// definition, so the table is declared before a test body starts. The flag only gives the call
// somewhere to store its result.
const bool shownDeclared = kShown.declare();

class ShownRowsTest : public WindowTest {};

} // namespace

TEST_F(ShownRowsTest, EachRowIsSameGoneOrChanged)
{
    // Number 000003 is stored twice, told apart by A1, and 000004 is not stored at all, which sets
    // up the repeated and the gone case below.
    exec(kShown.file, "INSERT INTO PARC (conta, A1, PAR, DP, VP) VALUES "
                      "('000001', '0001', '1/12', '', ''), ('000002', '0001', '2/12', NULL, ''), "
                      "('000003', '0001', '3/12', '10/01/2025', '1200'), ('000003', '0009', '9/9', '', '')");
    // Only PAR and DP go into the shown row, so A1 and VP take no part in the comparison; the
    // label is what the messages print.
    const auto shown = [](const char* conta, const char* par, const char* dp) {
        return ShownRow{conta, Row({"PAR", "DP"}, {QString(par), QString(dp)}), QString("Parcela ") + par};
    };
    const std::vector<ShownRow> rows{
        shown("000001", "1/12", ""),     // as shown
        shown("000002", "2/12", ""),     // NULL is shown as empty: the same
        shown("000003", "3/12", ""),     // settled meanwhile: changed (the first of a repeated number)
        shown("000004", "4/12", ""),     // deleted meanwhile: gone
    };
    auto db = Database::open(kShown.file);
    auto tx = db.transaction();
    // Results keep the order of the rows given, so check.rows[i] answers rows[i].
    const ShownCheck check = recheck(db, "PARC", "conta", rows);
    ASSERT_EQ(check.rows.size(), 4u);
    EXPECT_EQ(check.rows[0].state, ShownState::Same);
    EXPECT_EQ(check.rows[1].state, ShownState::Same);
    EXPECT_EQ(check.rows[2].state, ShownState::Changed);
    // Of the two rows numbered 000003, the one stored first (A1 0001, not 0009) is the one
    // compared and handed back.
    EXPECT_EQ(check.rows[2].stored->text("A1"), "0001");
    EXPECT_EQ(check.rows[3].state, ShownState::Gone);
    EXPECT_FALSE(check.allSame());
    EXPECT_EQ(check.same().size(), 2u);
    EXPECT_EQ(db.first("SELECT conta FROM PARC WHERE rowid = ?", {QString::number(check.rows[1].rowid)})->text("conta"),
              "000002");
    EXPECT_EQ(check.goneLabels(), QStringList{"Parcela 4/12"});
    EXPECT_EQ(check.changedLabels(), QStringList{"Parcela 3/12"});
    // The first ending goes to gone rows and the second to changed ones; changed lines come first.
    EXPECT_EQ(check.notAsShownMessage("nada foi feito.", "nada foi feito nela."),
              "Parcela 3/12 foi alterada por outro usuário; nada foi feito nela.\n"
              "Parcela 4/12 não existe mais; nada foi feito.");
    // By rowid, through an attached file's alias.
    tx.commit();
    auto other = Database::open("Other.Mdb");
    other.attach(kShown.file, "s");
    auto tx2 = other.transaction();
    // The key is now the rowid found by the first check, and only PAR is compared.
    EXPECT_EQ(recheckOne(other, "s.PARC", "rowid", ShownRow{QString::number(check.rows[0].rowid), Row({"PAR"}, {QString("1/12")}), "x"}).state,
              ShownState::Same);
}

TEST_F(ShownRowsTest, OutsideATransactionOrWithAColumnTheTableLacksIsASlip)
{
    exec(kShown.file, "INSERT INTO PARC (conta, PAR) VALUES ('000001', '1/12')");
    auto db = Database::open(kShown.file);
    const ShownRow row{"000001", Row({"PAR"}, {QString("1/12")}), "Parcela 1/12"};
    // The same call succeeds two lines below, so the missing transaction alone makes it throw.
    EXPECT_THROW(recheckOne(db, "PARC", "conta", row), DbError);
    auto tx = db.transaction();
    EXPECT_EQ(recheckOne(db, "PARC", "conta", row).state, ShownState::Same);
    // The transaction is still open here, so the throw comes from the unknown column, which is not
    // reported as Changed.
    EXPECT_THROW(recheckOne(db, "PARC", "conta", ShownRow{"000001", Row({"NOPE"}, {QString()}), "x"}), DbError);
}
