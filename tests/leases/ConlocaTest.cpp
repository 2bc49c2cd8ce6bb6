// The lease listing window: its rows and totals at load, the orders, and the print of what
// the grid shows.
#include "LeaseFixture.h"

#include "leases/conloca.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Uncounted.h"

#include <QLabel>

using namespace leases;
using platform::report::ReportControl;

using ConlocaTest = LeaseFixture;

TEST_F(ConlocaTest, ListsOrdersAndPrintsTheOpenLeases)
{
    addProperty("0002", {{"Q8", "Rua B, 2"}});
    addInstallment({{"A1", "0002"}, {"A6", "Zeca"}, {"A13", "CASA"}, {"A11", "Olga"}, {"v1", "1.100,00"},
                    {"v3", "1000"}, {"v10", "900"}, {"v12", "100"}, {"x1", "Fiador"}});
    addInstallment({{"A1", "0001"}, {"A6", "Ana"}, {"A13", "SALA"}, {"A11", "Bruno"}, {"v1", "500"}, {"v3", "450,5"},
                    {"v10", "400"}, {"v12", "50,5"}});
    addInstallment({{"A1", "0003"}, {"A6", "Fechado"}, {"v3", "999"}, {"TP", "ENCERRADO"}});

    auto& w = forms().show<conloca>();
    settle();
    EXPECT_EQ(listedColumn(&w, 0), (QStringList{"0001", "0002"}));
    EXPECT_EQ(w.T4->text(), "2");
    EXPECT_EQ(w.T1->text(), "1.450,50");
    EXPECT_EQ(w.T2->text(), "1.300,00");
    EXPECT_EQ(w.T3->text(), "150,50");
    // Opened striped, the amounts to the right.
    const auto colour = [&](int r) { return w.Grid2->model()->index(r, 0).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(colour(1), QColor(Qt::cyan));   // &HFFFF00 is blue and green
    for (int c : {5, 6, 9, 10})
        EXPECT_TRUE(w.Grid2->model()->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)
            << c;
    EXPECT_FALSE(w.Grid2->model()->index(0, 7).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    click(&w, "Command2");
    EXPECT_EQ(listedColumn(&w, 1), (QStringList{"Ana", "Zeca"}));
    EXPECT_NE(colour(1), QColor(Qt::cyan));
    click(&w, "Command4");
    EXPECT_EQ(listedColumn(&w, 7), (QStringList{"Bruno", "Olga"}));
    EXPECT_EQ(w.T1->text(), "1.450,50");

    // The print copies the grid as shown, the net rent into A15.
    trigger(&w, "imp");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(ReportControl::runs()[0].reportFile, "rela.rpt");
    const auto printed = select(kListingScratchFile, "SELECT * FROM rela ORDER BY rowid");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text("A1"), "0001");
    EXPECT_EQ(printed[1].text("A15"), "1.000,00");
    EXPECT_EQ(printed[1].text("A6"), "1.100,00");
    EXPECT_EQ(printed[1].text("A12"), "Fiador");
    EXPECT_EQ(printed[1].text("A13"), "Rua B, 2");
}

TEST_F(ConlocaTest, WithoutOpenLeasesTheTotalsAreZeroAndThePrintStillOpens)
{
    addInstallment({{"A1", "0003"}, {"TP", "ENCERRADO"}});
    insertRow(kListingScratchFile, kListingScratchTable, {{"A1", "velho"}});
    auto& w = forms().show<conloca>();
    settle();
    EXPECT_TRUE(listed(&w, "Grid2").isEmpty());
    for (QLabel* t : {w.T1, w.T2, w.T3, w.T4}) EXPECT_EQ(t->text(), "0");
    trigger(&w, "imp");
    EXPECT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(rows(kListingScratchFile, kListingScratchTable), 0);
}

// A renewed lease lists once, with its current term: the one that ends last (or, when the end
// date was changed on every term, the one that starts last), and that term's amounts.
TEST_F(ConlocaTest, ARenewedLeaseListsOnceWithItsCurrentTerm)
{
    const auto term = [this](const char* code, const char* start, const char* end, const char* tenant, const char* v1,
                             const char* v3) {
        for (int i = 0; i < 2; ++i)
            addInstallment({{"A1", code}, {"A2", start}, {"A3", end}, {"A6", tenant}, {"v1", v1}, {"v3", v3},
                            {"v10", "100"}, {"v12", "10"}});
    };
    term("0001", "01/01/2025", "31/12/2025", "Novo", "1.300,00", "1.265,54");   // stored first, ends last
    term("0001", "01/01/2024", "31/12/2024", "Antigo", "1.200,00", "1.200,00");
    term("0002", "01/03/2023", "28/02/2026", "Beto", "900,00", "800,00");
    term("0002", "01/03/2024", "28/02/2026", "Beto", "950,00", "850,00");      // same end, later start
    term("0003", "01/01/2024", "31/12/2024", "Ciro", "500,00", "450,00");
    exec(kFile, "UPDATE ficha SET TP = 'ENCERRADO' WHERE A1 = '0003'");

    auto& w = forms().show<conloca>();
    settle();
    EXPECT_EQ(listedColumn(&w, 0), (QStringList{"0001", "0002"}));
    EXPECT_EQ(listedColumn(&w, 1), (QStringList{"Novo", "Beto"}));
    EXPECT_EQ(listedColumn(&w, 4), (QStringList{"31/12/2025", "28/02/2026"}));
    EXPECT_EQ(listedColumn(&w, 5), (QStringList{"1.300,00", "950,00"}));
    EXPECT_EQ(w.T4->text(), "2");
    EXPECT_EQ(w.T1->text(), "2.115,54");
    EXPECT_EQ(w.T2->text(), "200,00");
}

// An amount another tool wrote that no one can read is listed as it is; the totals say so.
TEST_F(ConlocaTest, TheTotalsNameTheAmountsTheyCannotCount)
{
    addInstallment({{"A1", "0001"}, {"A6", "Ana"}, {"v1", "500"}, {"v3", "450,5"}, {"v10", "12,3x"}, {"v12", "50,5"}});
    addInstallment({{"A1", "0002"}, {"A6", "Bia"}, {"v1", "600"}, {"v3", "1,2,3"}, {"v10", "400"}, {"v12", "60"}});
    auto& w = forms().show<conloca>();
    settle();
    EXPECT_EQ(listedColumn(&w, 9), (QStringList{"12,3x", "400,00"}));
    EXPECT_EQ(w.T1->text(), "450,50");
    EXPECT_EQ(w.T2->text(), "400,00");
    EXPECT_EQ(w.T3->text(), "110,50");
    EXPECT_EQ(platform::ui::uncountedShown(w.T1), QString::fromUtf8("(1 valor ilegível não somado)"));
    EXPECT_EQ(platform::ui::uncountedShown(w.T2), QString::fromUtf8("(1 valor ilegível não somado)"));
    EXPECT_EQ(platform::ui::uncountedShown(w.T3), "");
    EXPECT_TRUE(notesStandClear({w.T1, w.T2, w.T3}));
}
