// Files stored before receivables were linked to their installments: the first open links each
// installment's receivable by the rule followed until then (property, installment, due date).
#include "LeaseFixture.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/BUSCON.h"
#include "finance/accounts/bxx.h"
#include "leases/ABERTURA.h"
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

// The rule: the receivable with the installment's property, installment and due date, an open
// one first; when the user changed the due date, the only receivable left of that property and
// installment, settled exactly when the installment is paid. Where there are several or none, the
// settlement names the installment and the receivables to look at.
TEST_F(LinkUpgradeTest, AnEarlierFileIsLinkedOnceAndSettledWhateverDueDateTheUserGaveTheReceivable)
{
    QStringList accountColumns = finance::accounts::accountColumns();
    accountColumns.removeAll(finance::accounts::kInstallmentLink);
    const auto installment = [](const char* conta, const char* par, const char* due) {
        return std::map<QString, QString>{{"conta", conta}, {"A1", "0007"}, {"PAR", par}, {"VC", due}, {"TP", "LOCA"},
                                          {"DP", ""}, {"A6", "Maria"}, {"v3", "950"}};
    };
    oldTable(file("LOCA.MDB"), "ficha", fichaColumns(),
             {installment("000001", "1/12", "10/03/2020"), installment("000002", "2/12", "10/4/2020"),
              installment("000003", "3/12", "10/5/2020"), installment("000004", "4/12", "10/6/2020"),
              installment("000005", "5/12", "10/7/2020"), installment("000006", "6/12", "10/8/2020"),
              installment("000007", "7/12", "10/9/2020")});
    const auto receivable = [](const char* code, const char* par, const char* due, const char* bx) {
        return std::map<QString, QString>{{"CODIGO", code}, {"D1", "Receber"}, {"D10", "0007"},
                                          {"D4", par},      {"D3", due},         {"BX", bx}};
    };
    oldTable(file("Contas.Mdb"), "CADA", accountColumns,
             {// an earlier term's 1/12: another due date, not this installment's
              receivable("000001", "1/12", "10/03/2019", "A"), receivable("000002", "1/12", "10/03/2020", "A"),
              // 2/12 altered in the accounts: the month written with two digits
              receivable("000003", "2/12", "10/04/2020", "A"),
              // 3/12 twice: settled stored first, the open one is the installment's
              receivable("000004", "3/12", "10/5/2020", "F"), receivable("000005", "3/12", "10/5/2020", "A"),
              // 4/12's due date changed by the user: the only 4/12 there is
              receivable("000006", "4/12", "20/06/2020", "A"),
              // 5/12 changed, and an earlier term's 5/12: which is which is the user's to say
              receivable("000007", "5/12", "20/07/2020", "A"), receivable("000008", "5/12", "10/07/2019", "F"),
              // 6/12's receivable is gone; 7/12's, changed, was settled though the installment is owed
              receivable("000009", "7/12", "20/09/2020", "F"),
              {{"CODIGO", "000010"}, {"D1", "Pagar"}, {"D10", "0007"}, {"D4", "4/12"}, {"D3", "10/03/2020"}, {"BX", "A"}}});

    auto& w = forms().show<BXCONTAS>();
    settle();
    type(&w, "A1", "7");
    click(&w, "Command3");
    ASSERT_EQ(gridColumn(*w.Grid1, col::Conta),
              (QStringList{"000001", "000002", "000003", "000004", "000005", "000006", "000007"}));
    const auto links = select("Contas.Mdb", "SELECT CODIGO, PARCELA FROM CADA ORDER BY CODIGO");
    EXPECT_EQ(column(links, "PARCELA"), (QStringList{"", "000001", "000002", "", "000003", "000004", "", "", "", ""}));
    // The date the agency agreed is the one listed.
    EXPECT_EQ(gridColumn(*w.Grid1, col::Due).at(3), "20/06/2020");

    settleAllListed(&w);
    EXPECT_EQ(dialogs().texts().last(),
              "Operação realizada.\n"
              "Parcela 5/12 (Ref. 0007): conta a receber não encontrada; nada foi baixado. "
              "Contas a receber sem vínculo com esta referência e parcela: 000007, 000008 (baixada).\n"
              "Parcela 6/12 (Ref. 0007): conta a receber não encontrada; nada foi baixado. "
              "Não há conta a receber sem vínculo com esta referência e parcela.\n"
              "Parcela 7/12 (Ref. 0007): conta a receber não encontrada; nada foi baixado. "
              "Contas a receber sem vínculo com esta referência e parcela: 000009 (baixada).");
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT BX FROM CADA ORDER BY CODIGO"), "BX"),
              (QStringList{"A", "F", "F", "F", "F", "F", "A", "F", "F", "A"}));
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 4);
    EXPECT_EQ(column(select(kFile, "SELECT conta FROM ficha WHERE DP = '' ORDER BY conta"), "conta"),
              (QStringList{"000005", "000006", "000007"}));

    // Derived once: a link written afterwards by the program is never derived again.
    exec("Contas.Mdb", "UPDATE CADA SET PARCELA = '000006' WHERE CODIGO = '000010'");
    w.close();
    settle();
    select("Contas.Mdb", "SELECT 1");
    EXPECT_EQ(select("Contas.Mdb", "SELECT PARCELA FROM CADA WHERE CODIGO = '000010'").at(0).text("PARCELA"), "000006");
}

// A folder shared with a desk not yet updated: the receivables it writes carry no link. The
// program links them by the same rule when a lease window opens, and a settlement links the one
// it needs when it finds none.
TEST_F(LinkUpgradeTest, ReceivablesAnOlderCopyWritesAreLinkedWhenTheProgramMeetsThem)
{
    const auto olderCopyOpens = [this](const QString& conta, const QString& par, const QString& due,
                                       const QString& code, const QString& receivableDue) {
        insertRow(kFile, kTable, {{"conta", conta}, {"A1", "0007"}, {"PAR", par}, {"VC", due}, {"TP", "LOCA"},
                                  {"DP", ""}, {"VP", ""}, {"A6", "Maria"}, {"v3", "950"}});
        insertRow("Contas.Mdb", "CADA", {{"CODIGO", code}, {"D1", "Receber"}, {"D10", "0007"}, {"D4", par},
                                        {"D3", receivableDue}, {"D5", "950"}, {"D6", "Locação - Ref.: 0007"}, {"D9", "Maria"},
                                        {"BX", "A"}});
    };
    olderCopyOpens("000001", "1/2", "10/03/2020", "000001", "10/03/2020");
    olderCopyOpens("000002", "2/2", "10/4/2020", "000002", "15/04/2020");   // and changed its date
    EXPECT_TRUE(select("Contas.Mdb", "SELECT 1 FROM CADA WHERE PARCELA IS NOT NULL").empty());

    auto& lease = forms().show<ABERTURA>();
    settle();
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT PARCELA FROM CADA ORDER BY CODIGO"), "PARCELA"),
              (QStringList{"000001", "000002"}));
    lease.close();
    settle();

    // Written while the settlement window is open: its settlement links it.
    auto& w = forms().show<BXCONTAS>();
    settle();
    olderCopyOpens("000003", "1/1", "10/05/2020", "000003", "12/05/2020");
    type(&w, "A1", "7");
    click(&w, "Command3");
    settleAllListed(&w);
    EXPECT_EQ(dialogs().texts().last(), "Operação realizada.");
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT PARCELA, BX FROM CADA ORDER BY CODIGO"), "PARCELA"),
              (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'F'"), 3);
    EXPECT_EQ(rows(kFile, kTable, "DP <> ''"), 3);
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 3);
    w.close();
    settle();

    // Settled in the accounts: the settlement window links it as it opens it, and the month is
    // paid with it.
    olderCopyOpens("000004", "1/1", "10/06/2020", "000004", "14/06/2020");
    auto& search = forms().show<finance::BUSCON>();
    settle();
    type(&search, "Text1", "4");
    click(&search, "Command2");
    auto& account = forms().get<finance::bxx>();
    EXPECT_EQ(select("Contas.Mdb", "SELECT PARCELA FROM CADA WHERE CODIGO = '000004'").at(0).text("PARCELA"), "000004");
    dialogs().clear();
    click(&account, "SSCommand4");
    EXPECT_EQ(select("Contas.Mdb", "SELECT BX FROM CADA WHERE CODIGO = '000004'").at(0).text("BX"), "F")
        << dialogs().texts().join('|').toStdString();
    EXPECT_NE(select(kFile, "SELECT DP FROM ficha WHERE conta = '000004'").at(0).text("DP"), "");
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
