// The open-accounts search, driven as a person would.
#include "AccountsTestUtil.h"
#include "platform/ui/Uncounted.h"

#include "finance/accounts/BUSCON.h"
#include "finance/accounts/Contas.h"
#include "finance/accounts/bxx.h"
#include "platform/db/Schema.h"
#include "platform/ui/Geometry.h"

#include <QLabel>

using namespace accountstest;
using finance::BUSCON;
using finance::bxx;
using finance::Contas;
using platform::ui::vbColor;

namespace {

// Drives the search window against seven accounts whose due dates are set relative to today, so
// the default period includes the same ones whatever day the tests run. Three open payables fall
// inside it; each of the other accounts misses it for one reason: settled, receivable, due too
// late or due too early.
class BusconTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        const std::map<QString, QString> open{{"BX", "A"}, {"D1", "Pagar"}};
        // Map insertion keeps keys already present, so a field given in the call wins over the
        // defaults (open, payable) added after it.
        const auto with = [&](std::map<QString, QString> more) {
            more.insert(open.begin(), open.end());
            return more;
        };
        account("000001", with({{"D3", day(5)}, {"D5", "100,00"}, {"D7", "PIX"}, {"D9", "Zilda"}, {"D6", "Luz"}}));
        account("000002", with({{"D3", day(40)}, {"D5", "20,00"}, {"D7", "BOLETO"}, {"D9", "Ana"}, {"D6", "Gás"}}));
        account("000003", with({{"D3", day(2)}, {"D5", "1.000,00"}, {"D7", "CHEQUE"}, {"D9", "Bia"}, {"D6", "Água"}}));
        // Settled, though due inside the period: the searches below must leave it out.
        account("000004", {{"D1", "Pagar"}, {"D3", day(3)}, {"D5", "5"}, {"BX", "F"}});
        // The open receivable. It shares reference 0007 with the payable 000007 and its client
        // with 000002, which lets one search return both sides.
        account("000005", {{"D1", "Receber"}, {"D3", day(3)}, {"D5", "700"}, {"BX", "A"}, {"D10", "0007"},
                           {"D9", "Ana"}, {"D4", "1/12"}});
        // Due after the default period ends at 360 days; 000007 is due the day before it starts.
        // Both appear only when a search ignores or widens the period.
        account("000006", with({{"D3", day(400)}, {"D5", "1"}}));
        account("000007", with({{"D3", day(-1)}, {"D5", "3"}, {"D10", "0007"}, {"D9", "ANA"}}));
    }
    BUSCON& open()
    {
        BUSCON& w = forms().show<BUSCON>();
        settle();
        return w;
    }
    // Qt emits activated only for a choice made by the user, so setting the text alone would not
    // trigger the new listing; the signal is emitted by hand.
    static void order(BUSCON& w, const QString& item)
    {
        w.Combo1->setCurrentText(item);
        emit w.Combo1->activated(w.Combo1->currentIndex());
        settle();
    }
};

} // namespace

TEST_F(BusconTest, OpensOnAYearFromTodayWithTheTenants)
{
    platform::db::declareTable("IMO2.Mdb", "IMO", {"CODIGO", "L1"});   // the tenant's column
    exec("IMO2.Mdb", "INSERT INTO IMO (CODIGO, L1) VALUES ('0001', 'Paulo'), ('0002', ''), ('0003', ?)", {u("Álvaro")});
    auto* w = forms().show("BUSCON");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Busca - Contas");
    EXPECT_EQ(text(w, "A2"), digits(day()));
    EXPECT_EQ(text(w, "A3"), digits(day(360)));
    EXPECT_EQ(text(w, "A26"), "CONTAS A PAGAR");
    EXPECT_EQ(text(w, "NN"), "0");
    EXPECT_EQ(text(w, "D11"), "0,00");
    EXPECT_EQ(text(w, "Combo1"), "");
    // The tenant with an empty name is left out, and the names are sorted with the accent aside:
    // by plain character code "Álvaro" would come after "Paulo".
    EXPECT_EQ(items(w, "LOCA"), (QStringList{u("Álvaro"), "Paulo"}));
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(headings(w), (QStringList{"Venc.", u("NºDoc."), "Valor", "Tipo", "Cliente", "Controle", u("Histórico")}));
}

TEST_F(BusconTest, ThePeriodSearchListsByDueDateAndEachOrderListsAgain)
{
    BUSCON& w = open();
    click(&w, "Command1");
    // Due in 2, 5 and 40 days. The total below is 1.000,00 + 100,00 + 20,00.
    EXPECT_EQ(column(&w, 5), (QStringList{"000003", "000001", "000002"}));
    EXPECT_EQ(column(&w, 2), (QStringList{"1.000,00", "100,00", "20,00"}));
    EXPECT_EQ(text(&w, "NN"), "3");
    EXPECT_EQ(text(&w, "D11"), "1.120,00");
    // Striped: white, yellow, white.
    EXPECT_EQ((QList<QColor>{rowColour(&w, 0), rowColour(&w, 1), rowColour(&w, 2)}),
              (QList<QColor>{Qt::white, vbColor(0xFFFF00), Qt::white}));

    struct Case { const char* item; QStringList codes; };
    // Each expected order differs from the one before it, starting from the due-date list above,
    // so an order that did nothing would fail. Sorted as text, VALOR would give 1.000,00, 100,00,
    // 20,00.
    const Case orders[] = {
        {"VALOR", {"000002", "000001", "000003"}},       // by value: 20 before 100
        {"CLIENTE", {"000002", "000003", "000001"}},
        {"HISTÓRICO", {"000003", "000002", "000001"}},
        {"TIPO", {"000002", "000003", "000001"}},
        {"VENCIMENTO", {"000003", "000001", "000002"}},
    };
    for (const auto& c : orders) {
        order(w, u(c.item));
        EXPECT_EQ(column(&w, 5), c.codes) << c.item;
        EXPECT_EQ(text(&w, "NN"), "3");
        EXPECT_EQ(text(&w, "D11"), "1.120,00");
        // Only the period search stripes its rows; a list made by an order has no yellow second
        // row.
        EXPECT_NE(rowColour(&w, 1), vbColor(0xFFFF00));
    }

    // Receivables; then a period that holds no account.
    w.A26->setCurrentIndex(1);
    click(&w, "Command1");
    EXPECT_EQ(column(&w, 5), QStringList{"000005"});
    // The receivable is due in 3 days, so ending the period tomorrow leaves nothing. The count and
    // total must then go back to zero instead of keeping the last search's figures.
    w.A3->setValue(digits(day(1)));
    click(&w, "Command1");
    EXPECT_TRUE(listed(&w).isEmpty());
    EXPECT_EQ(text(&w, "NN"), "0");
    EXPECT_EQ(text(&w, "D11"), "0,00");

    // Period ends that hold no date open the period on that side.
    w.A26->setCurrentIndex(0);
    w.A2->setValue("");
    w.A3->setValue("1234");
    w.Combo1->setCurrentText("VENCIMENTO");
    w.BUS();
    EXPECT_EQ(text(&w, "A2"), "01011900");
    EXPECT_EQ(text(&w, "A3"), "30122999");
    // 000001, 000002, 000003, 000006 and 000007: the open period takes in yesterday's account and
    // the one due in 400 days, while the settled one and the receivable stay out.
    EXPECT_EQ(text(&w, "NN"), "5");
}

TEST_F(BusconTest, ReferenceAndClientSearchesListOpenAccountsOfBothSides)
{
    BUSCON& w = open();
    click(&w, "Command1");
    click(&w, "Command3");   // no reference typed: nothing at all
    // Still the count of the period search, so the empty reference did not clear the list either.
    EXPECT_EQ(text(&w, "NN"), "3");

    type(&w, "Text2", "0007");
    click(&w, "Command3");
    // In due-date order, with neither the period nor the chosen side applied: 000007 was due
    // yesterday and 000005 is a receivable. The total adds both sides, 3 + 700.
    EXPECT_EQ(column(&w, 5), (QStringList{"000007", "000005"}));
    EXPECT_EQ(text(&w, "NN"), "2");
    EXPECT_EQ(text(&w, "D11"), "703,00");
    EXPECT_TRUE(hasFocus(&w, "Text1"));
    EXPECT_NE(rowColour(&w, 1), vbColor(0xFFFF00));

    type(&w, "LOCA", "ana");
    click(&w, "Command4");
    // Letter case is ignored: "ana" finds "Ana" and "ANA". 000002 joins the two accounts of the
    // reference search.
    EXPECT_EQ(column(&w, 5), (QStringList{"000007", "000005", "000002"}));
    EXPECT_EQ(rowColour(&w, 1), vbColor(0xFFFF00));
    EXPECT_TRUE(hasFocus(&w, "Text1"));
}

TEST_F(BusconTest, ACodeTypedOrARowDoubleClickedOpensTheSettlement)
{
    // A receivable, so the payables listed later in this test remain three and row 2 is the last
    // one.
    account("000012", {{"D1", "Receber"}, {"D3", day()}, {"D4", "NF-12"}, {"D5", "12"}, {"BX", "A"}});
    BUSCON& w = open();
    click(&w, "Command2");   // no code typed: nothing
    EXPECT_FALSE(forms().isLoaded("bxx"));

    type(&w, "Text1", "12");
    click(&w, "Command2");
    // The typed code is padded with zeros to six digits before the account is looked up.
    EXPECT_EQ(text(&w, "Text1"), "000012");
    ASSERT_TRUE(forms().isLoaded("bxx"));
    bxx& settlement = forms().get<bxx>();
    EXPECT_TRUE(settlement.isVisible());
    EXPECT_EQ(settlement.NN->text(), "000012");
    EXPECT_EQ(text(&settlement, "D4"), "NF-12");
    // Closed here so that the isLoaded checks below tell whether the double clicks open it again.
    settlement.close();
    settle();

    click(&w, "Command1");
    // Under the last row there is no account to open.
    const QPoint below(20, w.Grid1->visualRect(w.Grid1->model()->index(2, 0)).bottom() + 30);
    QTest::mouseDClick(w.Grid1->viewport(), Qt::LeftButton, {}, below);
    settle();
    EXPECT_FALSE(forms().isLoaded("bxx"));
    doubleClickListed(&w, 1);
    // Row 1 counts from zero: the second account by due date. Its code replaces the 000012 left in
    // the box.
    EXPECT_EQ(text(&w, "Text1"), "000001");
    ASSERT_TRUE(forms().isLoaded("bxx"));
    EXPECT_EQ(forms().get<bxx>().NN->text(), "000001");
}

TEST_F(BusconTest, SettledAccountsAndTheWayBack)
{
    // The search is opened from the entry window's own button, since the way back must return the
    // focus to that window.
    Contas& entry = forms().show<Contas>();
    settle();
    click(&entry, "Command23");
    auto* w = forms().loaded("BUSCON");
    ASSERT_NE(w, nullptr);
    // The refusal is expected only while no CONBX window is registered; with one registered this
    // step is skipped.
    if (!forms().isRegistered("CONBX")) {
        click(w, "SSCommand2");
        EXPECT_EQ(dialogs().texts(), QStringList{u("Operação não realizada.")});
    }
    click(w, "SSCommand5");
    EXPECT_FALSE(forms().isLoaded("BUSCON"));
    EXPECT_TRUE(hasFocus(&entry, "D1"));
}

// The fault: an account saved with D5 "12,3415000015005" was listed as 12,34 and left out of the
// total, with no word; an amount no one can read was left out silently too.
TEST_F(BusconTest, TheTotalCountsOlderSubCentAmountsAndNamesTheRowsItCannotCount)
{
    // Written straight into the table, so the search meets the amounts exactly as stored.
    exec("Contas.Mdb", "UPDATE CADA SET D5 = '12,3415000015005' WHERE CODIGO = '000002'");
    exec("Contas.Mdb", "UPDATE CADA SET D5 = 'doze' WHERE CODIGO = '000003'");
    BUSCON& w = open();
    click(&w, "Command1");
    EXPECT_EQ(column(&w, 2), (QStringList{"doze", "100,00", "12,34"})) << "shown as it is";
    // 100,00 + 12,34: the older amount counts at the cents it shows, and "doze" adds nothing but
    // is named in the note.
    EXPECT_EQ(text(&w, "D11"), "112,34");
    EXPECT_EQ(platform::ui::uncountedShown(w.D11), u("(1 valor ilegível não somado)"));
    EXPECT_TRUE(notesStandClear({w.D11}));
    exec("Contas.Mdb", "UPDATE CADA SET D5 = '1.000,00' WHERE CODIGO = '000003'");
    click(&w, "Command1");
    EXPECT_EQ(text(&w, "D11"), "1.112,34");
    // Once every listed amount can be read, a new search must also remove the earlier note.
    EXPECT_EQ(platform::ui::uncountedShown(w.D11), "");
}
