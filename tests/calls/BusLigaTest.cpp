// The call search: its three listings, the printed listing and the pick into the call log.
#include "CallsFixture.h"

#include "calls/BusLiga.h"
#include "calls/LIGA.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "platform/Clock.h"

using namespace calls;
using namespace peopletest;
using platform::report::ReportControl;
using platform::ui::ComboField;
using platform::ui::ListView;

namespace {

// Starts each test with four calls around March 2024, chosen so that every search has something to
// leave out: one dated the day before the period, two on the same day with different types, and
// one with neither employee nor upper-case type.
class BusLigaTest : public CallsTest {
protected:
    void SetUp() override
    {
        CallsTest::SetUp();
        // Installed before a window can print, so that each run is recorded for
        // ReportControl::runs(); TearDown takes it away again before the base class cleans up.
        platform::report::setReportObserver(std::make_unique<platform::report::RecordingReports>());
        addCall({.code = "000001", .date = "29/02/2024", .company = "Antes", .employee = "Ana", .type = "VENDA"});
        // Later in the day than 000003 although its code is lower, so a listing ordered by code
        // cannot pass for one ordered by time.
        addCall({.code = "000002", .date = "01/03/2024", .time = "10:00:00", .company = "Primeira", .phone1 = "3232",
                 .phone2 = "9999", .employee = "Ana", .type = "VENDA", .subject = "Visita", .answer = "Feito",
                 .email = "p@x.com", .contact = "Rui"});
        addCall({.code = "000003", .date = "01/03/2024", .time = "08:00:00", .company = "Segunda", .employee = "Bia",
                 .type = "D'ÁGUA"});
        addCall({.code = "000004", .date = "31/03/2024", .company = "Sem ninguém", .type = "venda"});
    }
    void TearDown() override
    {
        platform::report::setReportObserver(nullptr);
        CallsTest::TearDown();
    }
    BusLiga& open() { return openFromLog<BusLiga>("Command3"); }
    // The boxes open filled with today, hence the clearing before typing. Dates go in as bare
    // digits, "01032024" for 01/03/2024.
    void period(BusLiga& w, const QString& from, const QString& to)
    {
        clear(&w, "B1");
        type(&w, "B1", from);
        clear(&w, "B2");
        type(&w, "B2", to);
    }
    // Hides the base class's function of the same name, which is why that one is called with its
    // class name. Column 8 holds the call's code.
    QStringList listed(BusLiga& w, int col)
    {
        QStringList out;
        for (const QStringList& row : WindowTest::listed(&w)) out << row[col];
        return out;
    }
    // Asks the source model rather than the view, so row 0 is the top row of the listing as the
    // window filled it.
    QColor colour(BusLiga& w, int row) { return w.findChild<ListView*>("Grid1")->source()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); }
};

} // namespace

TEST_F(BusLigaTest, OpensOnTodayWithAnEmptyGridAndItsLists)
{
    // Inserted before the window opens and out of order, so the expected "Ana", "Bia" shows that
    // the box sorts the names.
    exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('0001', 'Bia'), ('0002', 'Ana')");
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), "Busca Contatos");
    const QString today = platform::today().toString("ddMMyyyy");
    EXPECT_EQ(text(&w, "B1"), today);
    EXPECT_EQ(text(&w, "B2"), today);
    auto* list = w.findChild<ListView*>("Grid1");
    EXPECT_EQ(list->source()->rowCount(), 0);
    EXPECT_EQ(list->source()->headerData(8, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(static_cast<ComboField*>(control(&w, "B4"))->items(), (QStringList{"Ana", "Bia"}));
    EXPECT_EQ(static_cast<ComboField*>(control(&w, "B3"))->items(), listEntries(kTypesFile));
}

TEST_F(BusLigaTest, APeriodBoxLeftWithoutARealDayTakesToday)
{
    auto& w = open();
    const QString today = platform::today().toString("ddMMyyyy");
    // Nothing typed, a day that February lacks, and a date cut off after the month. The check runs
    // when the focus leaves the box, so moving to B2 sets it off.
    for (const QString& typed : {QString(), QString("31022020"), QString("0103")}) {
        clear(&w, "B1");
        if (!typed.isEmpty()) type(&w, "B1", typed);
        focus(&w, "B2");
        EXPECT_EQ(text(&w, "B1"), today) << typed.toStdString();
    }
    clear(&w, "B1");
    type(&w, "B1", "01032024");
    focus(&w, "B2");
    EXPECT_EQ(text(&w, "B1"), "01032024");
}

TEST_F(BusLigaTest, ThePeriodAndTypeSearchListsTheLastReadOnTopAndNeedsAType)
{
    auto& w = open();
    period(w, "01032024", "31032024");
    click(&w, "Command1");
    EXPECT_TRUE(WindowTest::listed(&w).isEmpty());   // no type: nothing happens

    static_cast<ComboField*>(control(&w, "B3"))->setEditText("Venda");
    click(&w, "Command1");
    // 000001 falls a day before the period and 000003 has another type. The other two match
    // "Venda" whatever their letter case, and 000004, the later one, was read last and so stands
    // on top.
    EXPECT_EQ(listed(w, 8), (QStringList{"000004", "000002"}));
    EXPECT_EQ(WindowTest::listed(&w).at(1),
              (QStringList{"01/03/2024", "Primeira", "Rui", "3232", "Ana", "VENDA", "Visita", "Feito", "000002"}));
    // Coloured as each row went in: the bottom row takes the first colour.
    EXPECT_EQ(colour(w, 1), platform::ui::vbColor(0xFFFFFF));
    // Counted as ColourRowByDate does, titles included, the bottom row is 2 (even) and this one 3
    // (odd).
    EXPECT_EQ(colour(w, 0), platform::ui::vbColor(0xC0FFFF));

    // The apostrophe has to reach the query as part of the value, and the small accented letter
    // has to match the stored capital.
    static_cast<ComboField*>(control(&w, "B3"))->setEditText("d'água");
    click(&w, "Command1");
    EXPECT_EQ(listed(w, 8), QStringList{"000003"});
    // Covers the whole test: the search without a type also passed without a message.
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(BusLigaTest, TheEmployeeSearchTakesAnEmptyNameForCallsForNoOne)
{
    auto& w = open();
    period(w, "01032024", "31032024");
    static_cast<ComboField*>(control(&w, "B4"))->setEditText("ANA");
    click(&w, "Command2");
    // 000001 is Ana's too, but its date, 29/02/2024, lies outside the period.
    EXPECT_EQ(listed(w, 8), QStringList{"000002"});
    static_cast<ComboField*>(control(&w, "B4"))->setEditText("");
    click(&w, "Command2");
    EXPECT_EQ(listed(w, 8), QStringList{"000004"});
    // TODOS: every call, whatever the boxes say.
    click(&w, "Command4");
    // Read by date and then time, and shown in reverse: on 01/03/2024 the call of 10:00 stands
    // above the one of 08:00. 000001 appears although the period boxes still start on 01/03.
    EXPECT_EQ(listed(w, 8), (QStringList{"000004", "000002", "000003", "000001"}));
}

TEST_F(BusLigaTest, PrintingCopiesTheListingInItsOrder)
{
    auto& w = open();
    // An empty listing prints an empty report and empties the table.
    click(&w, "Command3");
    EXPECT_EQ(count(kReportFile, "A1"), 0);
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(ReportControl::runs().back().reportFile, "RELA20.rpt");
    EXPECT_TRUE(ReportControl::runs().back().ok);

    click(&w, "Command4");
    click(&w, "Command3");
    // The rowid follows the order of insertion, so rows[0] is the listing's top row. Four rows
    // after a second print also show that the table holds just the current listing.
    const auto rows = query(kReportFile, "SELECT * FROM A1 ORDER BY rowid");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text("A2"), "Sem ninguém");
    EXPECT_EQ(rows[1].text("A1"), "01/03/2024");
    EXPECT_EQ(rows[1].text("A2"), "Primeira");
    EXPECT_EQ(rows[1].text("A3"), "Rui");
    EXPECT_EQ(rows[1].text("A4"), "3232");
    EXPECT_EQ(rows[1].text("A5"), "Ana");
    EXPECT_EQ(rows[1].text("A6"), "VENDA");
    EXPECT_EQ(rows[1].text("A7"), "Visita");
    EXPECT_EQ(rows[1].text("A8"), "Feito");
    const auto& run = ReportControl::runs().back();
    ASSERT_TRUE(run.ok);
    const QStringList page = run.pages.front();
    // Gives the first printed line that contains the company, so that positions on the page can be
    // compared.
    const auto at = [&](const QString& company) {
        for (int i = 0; i < page.size(); ++i)
            if (page[i].contains(company)) return i;
        return -1;
    };
    EXPECT_LT(at("Sem ninguém"), at("Primeira"));
    EXPECT_LT(at("Primeira"), at("Antes"));
}

TEST_F(BusLigaTest, APickedCallGoesIntoTheCallLogWithItsCodeAndEmail)
{
    auto& w = open();
    click(&w, "Command4");
    // Row 1 is 000002, below 000004.
    doubleClickListed(&w, 1);
    EXPECT_EQ(text(log_, "NN"), "000002");
    EXPECT_EQ(text(log_, "L2"), "Primeira");
    // Neither the e-mail nor the second phone below is a column of the listing, so both must come
    // from the stored call.
    EXPECT_EQ(text(log_, "Text1"), "p@x.com");
    EXPECT_EQ(text(log_, "l5"), "9999");
    EXPECT_EQ(text(log_, "L9"), "Feito");
    EXPECT_EQ(text(log_, "L1"), "01032024");
    // Picking a call leaves the search open for another pick.
    EXPECT_TRUE(w.isVisible());
}
