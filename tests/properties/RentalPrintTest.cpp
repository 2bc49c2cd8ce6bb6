// The rental print menu: which listing each choice prints, over what, and with what selection.
#include "RentalFixture.h"

#include "platform/report/ReportControl.h"
#include "properties/rental/IMPRE2.h"

#include <QFile>
#include <QRadioButton>

using platform::report::ReportControl;
using properties::IMPRE2;

class RentalPrintTest : public RentalTest {
protected:
    void SetUp() override
    {
        RentalTest::SetUp();
        addProperty("0001", {{"Q4", "Um"}, {"Q8", "Rua Um"}, {"Q37", "LIVRE"}, {"Q91", "Bruna"}});
        addProperty("0002", {{"Q4", "Dois"}, {"Q8", "Rua D'Ouro"}, {"Q37", "D'OURO"}, {"L1", "Ana"}});
    }
    // Opens the print menu from the register's print button.
    IMPRE2& openMenu(properties::CDIMOLOCA& w)
    {
        click(&w, "SSCommand7");
        EXPECT_TRUE(forms().isLoaded("IMPRE2"));
        auto& menu = forms().get<IMPRE2>();
        EXPECT_TRUE(menu.isModal() || menu.windowModality() != Qt::NonModal);
        return menu;
    }
    static QString printed(const ReportControl::Run& run) { return run.pages.empty() ? QString() : run.pages[0].join('\n'); }
};

TEST_F(RentalPrintTest, EachChoicePrintsItsListingOverTheRentalFile)
{
    auto& w = openRegister();
    auto& menu = openMenu(w);
    EXPECT_TRUE(menu.Option1->isChecked());
    // At once: the registered properties, no question.
    click(&menu, "Command1");
    for (const char* option : {"Option3", "Option4"}) {
        menu.findChild<QRadioButton*>(option)->setChecked(true);
        click(&menu, "Command1");
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());
    const auto& runs = ReportControl::runs();
    ASSERT_EQ(runs.size(), 3u);
    const QStringList templates{"loca1.rpt", "loca3.rpt", "loca4.rpt"};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].dataFile, "IMO2.Mdb");
        EXPECT_EQ(runs[i].reportFile, templates[int(i)]);
        EXPECT_EQ(runs[i].formula, "");
        EXPECT_TRUE(runs[i].ok);
    }
    EXPECT_TRUE(printed(runs[0]).contains("Rua D'Ouro"));
    EXPECT_TRUE(printed(runs[1]).contains("Bruna"));
    EXPECT_FALSE(printed(runs[1]).contains("Rua D'Ouro"));   // no owner: not an owner's line
    EXPECT_TRUE(printed(runs[2]).contains("Ana"));
    // The menu stays open with its choice.
    EXPECT_TRUE(forms().isLoaded("IMPRE2"));
    EXPECT_TRUE(menu.Option4->isChecked());
}

TEST_F(RentalPrintTest, TheSituationListingAsksAndSelectsTheRegistersSituation)
{
    auto& w = openRegister();
    setValue(&w, "Q37", "d'ouro");   // typed, not saved
    auto& menu = openMenu(w);
    menu.Option2->setChecked(true);

    dialogs().answer(platform::ui::Answer::No);
    click(&menu, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma impressão da situação: d'ouro"});
    EXPECT_TRUE(ReportControl::runs().empty());

    click(&menu, "Command1");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    const auto& run = ReportControl::runs().back();
    EXPECT_EQ(run.reportFile, "loca2.rpt");
    EXPECT_EQ(run.formula, "{IMO.Q37} = 'd''ouro'");
    EXPECT_TRUE(printed(run).contains("Rua D'Ouro"));
    EXPECT_FALSE(printed(run).contains("Rua Um"));

    // A situation no property is in: the paper still says which one was asked for.
    setValue(&w, "Q37", "EM REFORMA");
    click(&menu, "Command1");
    EXPECT_TRUE(printed(ReportControl::runs().back()).contains(QString::fromUtf8("Situação: EM REFORMA")))
        << printed(ReportControl::runs().back()).toStdString();
    EXPECT_TRUE(printed(ReportControl::runs().back()).contains(QString::fromUtf8("Total de imóveis: 0")));

    // An empty situation asks with the colon and the blank, and selects the empty situation.
    dialogs().clear();
    setValue(&w, "Q37", "");
    click(&menu, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma impressão da situação: "});
    EXPECT_EQ(ReportControl::runs().back().formula, "{IMO.Q37} = ''");
}

TEST_F(RentalPrintTest, AFailedPrintSaysSoAndVoltaReturnsToTheRegister)
{
    auto& w = openRegister();
    auto& menu = openMenu(w);
    QFile::remove(folder() + "/loca1.rpt");
    click(&menu, "Command1");
    // The second line names the template and why.
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Operação não realizada.\nRelatório loca1.rpt: modelo não encontrado na pasta do programa"});
    click(&menu, "Command5");
    EXPECT_FALSE(forms().isLoaded("IMPRE2"));
    EXPECT_TRUE(forms().isLoaded("CDIMOLOCA"));
}
