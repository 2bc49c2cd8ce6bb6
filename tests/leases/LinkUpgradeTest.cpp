// Files stored before receivables were linked to their installments: the first open links each
// installment's receivable by the rule followed until then (property, installment, due date).
#include "LeaseFixture.h"

#include "finance/accounts/AccountStore.h"
#include "leases/BXCONTAS.h"
#include "leases/LeaseRules.h"
#include "platform/db/Database.h"

#include <QDir>

using namespace leases;
using platform::db::Database;

namespace {

class LinkUpgradeTest : public LeaseFixture {
protected:
    // A table of the layout the files had: every column TEXT, none of the program's additions.
    void oldTable(const QString& path, const QString& table, const QStringList& columns,
                  const std::vector<std::map<QString, QString>>& rows)
    {
        auto db = Database::openPath(path, true);
        db.script(QString("CREATE TABLE %1 (%2 TEXT)").arg(table, columns.join(" TEXT, ")));
        for (const auto& row : rows) insertRow(db, table, row);
    }
};

} // namespace

TEST_F(LinkUpgradeTest, AnEarlierFileIsLinkedOnceByTheRuleItWasWrittenUnder)
{
    QStringList accountColumns = finance::accounts::accountColumns();
    accountColumns.removeAll(finance::accounts::kInstallmentLink);
    oldTable(file("LOCA.MDB"), "ficha", fichaColumns(),
             {{{"conta", "000001"}, {"A1", "0007"}, {"PAR", "1/12"}, {"VC", "10/03/2020"}, {"TP", "LOCA"}, {"DP", ""},
               {"A6", "Maria"}, {"v3", "950"}},
              {{"conta", "000002"}, {"A1", "0007"}, {"PAR", "2/12"}, {"VC", "10/4/2020"}, {"TP", "LOCA"}, {"DP", ""},
               {"A6", "Maria"}, {"v3", "950"}},
              {{"conta", "000003"}, {"A1", "0007"}, {"PAR", "3/12"}, {"VC", "10/5/2020"}, {"TP", "LOCA"}, {"DP", ""},
               {"A6", "Maria"}, {"v3", "950"}},
              {{"conta", "000004"}, {"A1", "0007"}, {"PAR", "4/12"}, {"VC", "10/6/2020"}, {"TP", "LOCA"}, {"DP", ""},
               {"A6", "Maria"}, {"v3", "950"}}});
    oldTable(file("Contas.Mdb"), "CADA", accountColumns,
             {// an earlier term's 1/12: another due date, not this installment's
              {{"CODIGO", "000001"}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", "1/12"}, {"D3", "10/03/2019"}, {"BX", "A"}},
              {{"CODIGO", "000002"}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", "1/12"}, {"D3", "10/03/2020"}, {"BX", "A"}},
              // 2/12 altered in the accounts: the month written with two digits
              {{"CODIGO", "000003"}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", "2/12"}, {"D3", "10/04/2020"}, {"BX", "A"}},
              // 3/12 twice: settled stored first, the open one is the installment's
              {{"CODIGO", "000004"}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", "3/12"}, {"D3", "10/5/2020"}, {"BX", "F"}},
              {{"CODIGO", "000005"}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", "3/12"}, {"D3", "10/5/2020"}, {"BX", "A"}},
              // 4/12's due date changed before the link: nothing is its
              {{"CODIGO", "000006"}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", "4/12"}, {"D3", "20/06/2020"}, {"BX", "A"}},
              {{"CODIGO", "000007"}, {"D1", "Pagar"}, {"D10", ""}, {"D4", "NF 1"}, {"D3", "10/03/2020"}, {"BX", "A"}}});

    auto& w = forms().show<BXCONTAS>();
    settle();
    type(&w, "A1", "7");
    click(&w, "Command3");
    ASSERT_EQ(gridColumn(*w.Grid1, col::Conta), (QStringList{"000001", "000002", "000003", "000004"}));
    const auto links = select("Contas.Mdb", "SELECT CODIGO, PARCELA FROM CADA ORDER BY CODIGO");
    EXPECT_EQ(column(links, "PARCELA"), (QStringList{"", "000001", "000002", "", "000003", "", ""}));

    // Settled through the link; 4/12 books nothing and says so.
    settleAllListed(&w);
    EXPECT_EQ(dialogs().texts().last(),
              "Operação realizada.\nParcela 4/12 (Ref. 0007): conta a receber não encontrada; nada foi baixado.");
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT BX FROM CADA ORDER BY CODIGO"), "BX"),
              (QStringList{"A", "F", "F", "F", "F", "A", "A"}));
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 3);
    EXPECT_EQ(rows(kFile, kTable, "DP = ''"), 1);

    // Derived once: a link written afterwards by the program is never derived again.
    exec("Contas.Mdb", "UPDATE CADA SET PARCELA = '000004' WHERE CODIGO = '000006'");
    w.close();
    settle();
    select("Contas.Mdb", "SELECT 1");
    EXPECT_EQ(select("Contas.Mdb", "SELECT PARCELA FROM CADA WHERE CODIGO = '000006'").at(0).text("PARCELA"), "000004");
}

// Without LOCA.MDB there is no installment to link to: the accounts open as they are.
TEST_F(LinkUpgradeTest, AnAccountsFileWithoutLeasesGetsTheColumnAlone)
{
    QStringList accountColumns = finance::accounts::accountColumns();
    accountColumns.removeAll(finance::accounts::kInstallmentLink);
    oldTable(file("Contas.Mdb"), "CADA", accountColumns,
             {{{"CODIGO", "000001"}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", "1/12"}, {"D3", "10/03/2020"}, {"BX", "A"}}});
    EXPECT_EQ(select("Contas.Mdb", "SELECT PARCELA FROM CADA").at(0).text("PARCELA"), "");
    EXPECT_FALSE(QFile::exists(file("LOCA.MDB")));
}
