// The rental register's fields as a person fills them in: the arithmetic, the date checks, the
// tab hand-overs, the key filters and the person look-ups.
#include "AmountCases.h"
#include "RentalFixture.h"

#include "properties/rental/RentalRules.h"

#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QFile>

TEST_F(RentalTest, LeavingAFieldComputesWhatDependsOnIt)
{
    auto& w = openRegister();
    type(&w, "Q29", "1234,56");
    clear(&w, "Q31");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(text(&w, "Q31"), "0,00");
    EXPECT_EQ(text(&w, "Q33"), "1234,56");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(2);
    type(&w, "Q200", "8");
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q210"), "98,76");
    EXPECT_TRUE(hasFocus(&w, "Q210"));
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q116"), "1135,8");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(0);
    type(&w, "Q209", "5");
    focus(&w, "Q34");
    EXPECT_EQ(text(&w, "Q34"), "61,73");
    // Changing the gross rent recomputes the net rent at once, however the box is left.
    type(&w, "Q29", "2000");
    focus(&w, "Q33");
    EXPECT_EQ(text(&w, "Q33"), "2000");
    // An emptied percentage becomes "00" and the fee 0.
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(2);
    clear(&w, "Q200");
    focus(&w, "Q202");
    EXPECT_EQ(text(&w, "Q200"), "00");
    EXPECT_EQ(text(&w, "Q210"), "0");
    // The end of the option: its start plus the days.
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(0);
    setValue(&w, "Q5", "10012024");
    type(&w, "Q6", "30");
    focus(&w, "Q8");
    EXPECT_EQ(text(&w, "Q7"), "09022024");
    // A loaded record whose gross rent is empty leaves the net rent as it is.
    addProperty("0002", {{"Q4", "Dois"}, {"Q33", "700"}});
    typeCode(&w, "2");
    focus(&w, "Q31");
    focus(&w, "Q8");
    EXPECT_EQ(text(&w, "Q33"), "700");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
}

// The net rent, the administration fee, the transfer and the conservation fee are what their
// formulas give for the inputs as they finally stand, on screen and stored, whatever the edits
// before and however the last box was left.
TEST_F(RentalTest, TheRentFeeAndTransferFollowEveryEditOfTheirInputs)
{
    struct Case {
        const char* what;
        bool stored;   // on the stored property 0001 (1.500,00 at 10 %), saved with Altera
        std::vector<Edit> edits;
        qint64 net, fee, transfer, conservation;   // in cents
    };
    const std::vector<Case> cases = {
        {"a value", false, {{"Q29", "1500"}, {"Q31", "100,5"}, {"Q200", "10"}}, 139950, 13995, 125955, 0},
        {"the discount typed over up to the gross", false,
         {{"Q29", "1500"}, {"Q31", "100,5"}, {"Q200", "10"}, {"Q31", "150"}, {"Q31", "1500"}}, 0, 0, 0, 0},
        {"a zero discount", false, {{"Q200", "10"}, {"Q29", "1500"}, {"Q31", "0"}}, 150000, 15000, 135000, 0},
        {"the gross emptied", false, {{"Q29", "1500"}, {"Q200", "10"}, {"Q29", ""}}, 0, 0, 0, 0},
        {"the percentage emptied", false, {{"Q29", "1000"}, {"Q200", "10"}, {"Q200", ""}}, 100000, 0, 100000, 0},
        {"a fee typed", false, {{"Q29", "1000"}, {"Q200", "10"}, {"Q210", "80"}}, 100000, 8000, 92000, 0},
        {"a fee typed, then the rent", false, {{"Q29", "1000"}, {"Q200", "10"}, {"Q210", "80"}, {"Q29", "2000"}},
         200000, 20000, 180000, 0},
        {"the rent edited back", false, {{"Q29", "1000"}, {"Q200", "10"}, {"Q29", "1200"}, {"Q29", "1000"}},
         100000, 10000, 90000, 0},
        {"a four-decimal percentage", false, {{"Q29", "1234,56"}, {"Q200", "8,5"}}, 123456, 10494, 112962, 0},
        {"the conservation fee", false, {{"Q29", "1500"}, {"Q209", "5"}, {"Q29", "2000"}}, 200000, 0, 200000, 10000},
        {"the gross erased on a stored property", true, {{"Q29", ""}}, 0, 0, 0, 0},
        {"a discount on a stored property", true, {{"Q31", "100,5"}}, 139950, 13995, 125955, 0},
    };
    auto& w = openRegister();
    const Page onItsTab = [&w](const QString& field) {
        const bool owners = field == "Q200" || field == "Q210" || field == "Q116";
        control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(owners ? 2 : 0);
        return QString(owners ? "Q27" : "Q8");
    };
    for (const Leave how : {Leave::Tab, Leave::Click, Leave::Save}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + leaving(how));
            exec("IMO2.Mdb", "DELETE FROM IMO");
            click(&w, "SSCommand2");
            if (c.stored) {
                addProperty("0001", {{"Q4", "Um"}, {"Q29", "1.500,00"}, {"Q31", "0,00"}, {"Q33", "1500"},
                                     {"Q200", "10"}, {"Q210", "150"}, {"Q116", "1350"}, {"Q209", "00"}, {"Q34", "0,00"}});
                typeCode(&w, "1");
                focus(&w, "Q8");
            } else {
                setValue(&w, "Q4", "Casa");
            }
            edit(&w, c.edits, how, onItsTab);
            dialogs().clear();
            click(&w, c.stored ? "SSCommand4" : "SSCommand1");
            ASSERT_EQ(dialogs().texts(), QStringList{c.stored ? "Alteração realizada com sucesso."
                                                              : "Operação realizada com sucesso."});
            const platform::db::Row row = stored(text(&w, "Q1"));
            const std::pair<const char*, qint64> figures[] = {
                {"Q33", c.net}, {"Q210", c.fee}, {"Q116", c.transfer}, {"Q34", c.conservation}};
            for (const auto& [box, cents] : figures) {
                EXPECT_EQ(amounts::worth(text(&w, box)), cents) << box << " shows " << text(&w, box).toStdString();
                EXPECT_EQ(amounts::worth(row.text(box)), cents) << box << " stored " << row.text(box).toStdString();
            }
        }
    }
}

// A result that may not be negative is refused at the save by the name of its box, and what was
// typed stays; a percentage that is no number is refused by its own name.
TEST_F(RentalTest, ANegativeNetRentOrAPercentageThatIsNoNumberIsRefusedByName)
{
    auto& w = openRegister();
    setValue(&w, "Q4", "Casa");
    type(&w, "Q29", "100");
    type(&w, "Q31", "150");
    focus(&w, "Q8");
    EXPECT_EQ(text(&w, "Q33"), "-50,00");
    // Shown as amounts, the fee and the transfer that follow too (they used to show "-1600").
    type(&w, "Q31", "1700");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(2);
    type(&w, "Q200", "10");
    focus(&w, "Q27");
    for (const auto& [box, shown] : std::vector<std::pair<QString, QString>>{
             {"Q33", "-1.600,00"}, {"Q210", "-160,00"}, {"Q116", "-1.440,00"}})
        EXPECT_EQ(w.control<platform::ui::AmountBox>(box)->shownText(), shown) << box.toStdString();
    type(&w, "Q31", "150");
    focus(&w, "Q27");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"VLR.LÍQUIDO: O valor não pode ser negativo."});
    EXPECT_TRUE(hasFocus(&w, "Q33"));
    EXPECT_EQ(text(&w, "Q29"), "100");
    EXPECT_EQ(text(&w, "Q31"), "150");

    dialogs().clear();
    type(&w, "Q31", "50");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(2);
    type(&w, "Q200", "-5");
    focus(&w, "Q27");
    EXPECT_EQ(text(&w, "Q210"), "");   // no fee can be worked out of it
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal("% ADM.")});
    EXPECT_TRUE(hasFocus(&w, "Q200"));
    EXPECT_EQ(text(&w, "Q200"), "-5");
    EXPECT_EQ(rows("IMO2.Mdb", "IMO"), 0);
}

// Altera refuses the same way: the gross rent of a stored property erased under its discount.
TEST_F(RentalTest, AlteraRefusesANegativeNetRentAndKeepsTheStoredRow)
{
    addProperty("0001", {{"Q4", "Um"}, {"Q29", "1.500,00"}, {"Q31", "100"}, {"Q33", "1400"}, {"Q200", "10"},
                         {"Q210", "140"}, {"Q116", "1260"}});
    auto& w = openRegister();
    typeCode(&w, "1");
    focus(&w, "Q8");
    clear(&w, "Q29");
    dialogs().clear();
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{"VLR.LÍQUIDO: O valor não pode ser negativo."});
    EXPECT_TRUE(hasFocus(&w, "Q33"));
    EXPECT_EQ(text(&w, "Q31"), "100");
    const platform::db::Row row = stored("0001");
    EXPECT_EQ(row.text("Q29"), "1.500,00");
    EXPECT_EQ(row.text("Q33"), "1400");
    EXPECT_EQ(row.text("Q116"), "1260");
}

TEST_F(RentalTest, DatesAreCheckedOnEnterAndOnLeaving)
{
    auto& w = openRegister();
    // The dates are the user's: Enter or Tab through an empty one leaves it empty (Enter used to
    // give today's date), and a wrong one is refused by name and kept, never emptied.
    key(&w, "Q5", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q5"), "");
    EXPECT_TRUE(hasFocus(&w, "Q6"));
    key(&w, "Q5", Qt::Key_Tab);
    EXPECT_EQ(text(&w, "Q5"), "");
    type(&w, "Q7", "31022024");
    focus(&w, "Q8");
    EXPECT_EQ(text(&w, "Q7"), "31022024");
    EXPECT_TRUE(hasFocus(&w, "Q7"));
    EXPECT_EQ(dialogs().texts(), QStringList{"FINAL OPÇÃO: Data inválida. Digite a data como dd/mm/aaaa."});
    setValue(&w, "Q7", "");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(2);
    type(&w, "Q207", "0503");
    key(&w, "Q207", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q207"), "0503");
    EXPECT_TRUE(hasFocus(&w, "Q207"));
    setValue(&w, "Q207", "");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(0);
    dialogs().clear();
    type(&w, "Q38", "99");
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q38"), "99");
    EXPECT_TRUE(hasFocus(&w, "Q38"));
    EXPECT_EQ(dialogs().texts(), QStringList{"ATÉ: Data inválida. Digite a data como dd/mm/aaaa."});
    setValue(&w, "Q38", "");
    // A calendar button writes the day picked and enters its field; closed without a pick, nothing.
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(0);
    setValue(&w, "Q5", "01012020");
    click(&w, "Command3");
    EXPECT_EQ(text(&w, "Q5"), "01012020");
    dialogs().answerDate(QDate(2024, 3, 5));
    click(&w, "Command4");
    EXPECT_EQ(text(&w, "Q38"), "05032024");
    EXPECT_TRUE(hasFocus(&w, "Q38"));
}

TEST_F(RentalTest, LeavingTheLastFieldOfATabTurnsToTheNext)
{
    const struct {
        const char* from;
        int fromTab;
        const char* clicked;   // the field clicked instead of moving on
        int tab;
        const char* to;
    } cases[] = {
        {"Q40", 0, "Q8", 1, "Q41"},
        {"Q90", 1, "Q50", 2, "Q91"},
        {"Q124", 2, "Q91", 3, "L1"},
        {"L27", 3, "L1", 4, "F1"},
    };
    auto& w = openRegister();
    for (const auto& c : cases) {
        // A click on another box of the tab lands there; Tab hands over to the next tab.
        control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(c.fromTab);
        focus(&w, c.from);
        QTest::mouseClick(control(&w, c.clicked), Qt::LeftButton, {}, QPoint(4, 4));
        settle();
        EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), c.fromTab) << c.from;
        // (A list box clicked opens its list, which then holds the application's focus.)
        QWidget* clicked = control(&w, c.clicked);
        EXPECT_TRUE(w.focusWidget() == clicked || clicked->isAncestorOf(w.focusWidget())) << c.from;
        if (auto* list = qobject_cast<QComboBox*>(clicked)) list->hidePopup();
        key(&w, c.from, Qt::Key_Tab);
        EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), c.tab) << c.from;
        EXPECT_TRUE(hasFocus(&w, c.to)) << c.from;
    }
    // Leaving the guarantors' note keeps their tab.
    focus(&w, "F26");
    focus(&w, "F1");
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 4);
    // Enter in a note is a line break.
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(3);
    type(&w, "L27", "a");
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "L27"));
    EXPECT_EQ(text(&w, "L27"), "a\n");
    // The details run on to the owners' tab through their last box. (Hiding the note's tab
    // leaves the note, which turns to the guarantors' tab once the change is done.)
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(1);
    settle();
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(1);
    key(&w, "Q89", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "Q90"));
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 2);
    EXPECT_TRUE(hasFocus(&w, "Q91"));
    // The fault: a click on "01- DADOS DO IMÓVEL" from the tenants' note showed the guarantors,
    // and what was typed next went into the tenant's name. A click on a tab shows that tab,
    // with the focus in it.
    for (const auto& c : cases) {
        control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(c.fromTab);
        settle();
        focus(&w, c.from);
        const int clicked = c.fromTab == 0 ? 5 : 0;
        QTabBar* strip = control<QTabWidget>(&w, "SSTab1")->tabBar();
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(clicked).center());
        settle();
        EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), clicked) << c.from;
        EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentWidget(), control<QTabWidget>(&w, "SSTab1")->widget(clicked)) << c.from;
        EXPECT_TRUE(control<QTabWidget>(&w, "SSTab1")->widget(clicked)->isAncestorOf(QApplication::focusWidget())) << c.from;
    }
}

TEST_F(RentalTest, FieldsFollowTheirOwnEntryRules)
{
    auto& w = openRegister();
    // An amount selects its text on entry: the first digit replaces it; a point stays a point.
    focus(&w, "Q30");
    type(&w, "Q30", "1.5,5x");
    EXPECT_EQ(text(&w, "Q30"), "1.5,5");
    // The lease term takes digits only.
    clear(&w, "Q14");
    type(&w, "Q14", "1a2,");
    EXPECT_EQ(text(&w, "Q14"), "12");
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "Q24"));
    // The details complete from SIM and NÃO.
    type(&w, "Q41", "n");
    EXPECT_EQ(text(&w, "Q41"), "NÃO");
    // The person names and the guarantee kind complete nothing and keep what is typed.
    addPerson("INQUILINO", {{"A2", "Ana Lima"}});
    forms().get<properties::CDIMOLOCA>().close();
    settle();
    auto& again = openRegister();
    control<QTabWidget>(&again, "SSTab1")->setCurrentIndex(3);
    type(&again, "L1", "An");
    EXPECT_EQ(text(&again, "L1"), "An");
    type(&again, "L25", "FIANÇA BANCÁRIA");
    EXPECT_EQ(text(&again, "L25"), "FIANÇA BANCÁRIA");
    // A tenant field selects its whole text on entry.
    setValue(&again, "L3", "123");
    type(&again, "L3", "9");
    EXPECT_EQ(text(&again, "L3"), "9");
    // A tax number box takes letters and at most 64 characters.
    type(&again, "L2", QString("X").repeated(70));
    EXPECT_EQ(text(&again, "L2").size(), 64);
}

TEST_F(RentalTest, LookUpsCopyARegisteredPersonIntoTheirBlock)
{
    addPerson("INQUILINO", {{"A2", "JOANA D'ARC"}, {"A3", "111.444.777-35"}, {"A4", "12.345.678-9"},
                            {"A5", "Rua das Palmeiras, 10"}, {"A6", "Batel"}, {"A7", "Curitiba/PR"},
                            {"A17", "Professora"}, {"A18", "Brasileira"}, {"A19", "1412"}, {"A20", "Casada"},
                            {"A21", "Comunhão parcial"}, {"A22", "3222-1111"}, {"A23", "3333-2222"},
                            {"A24", "99999-0000"}});
    addPerson("INQUILINO", {{"A2", "Joana D'Arc"}, {"A3", "segunda"}});
    auto& w = openRegister();
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(2);

    // Owner 1, named in lower case, over text typed before: every field of the block, empty or not.
    setValue(&w, "Q91", "joana d'arc");
    setValue(&w, "Q100", "digitado");
    setValue(&w, "Q110", "não é do bloco");
    click(&w, "Command6");
    EXPECT_EQ(text(&w, "Q92"), "111.444.777-35");
    EXPECT_EQ(text(&w, "Q93"), "12.345.678-9");
    EXPECT_EQ(text(&w, "Q94"), "Casada");
    EXPECT_EQ(text(&w, "Q97"), "1412");
    EXPECT_EQ(text(&w, "Q99"), "3333-2222");
    EXPECT_EQ(text(&w, "Q100"), "Comunhão parcial");
    EXPECT_EQ(text(&w, "Q111"), "Rua das Palmeiras, 10");
    EXPECT_EQ(text(&w, "Q113"), "Curitiba/PR");
    EXPECT_EQ(text(&w, "Q110"), "não é do bloco");
    EXPECT_EQ(text(&w, "Q91"), "joana d'arc");   // the name keeps what was typed

    // Owner 2 takes the mobile phone and leaves the owners' address alone.
    setValue(&w, "Q111", "endereço do 1");
    setValue(&w, "q101", "JOANA D'ARC");
    click(&w, "Command11");
    EXPECT_EQ(text(&w, "Q110"), "99999-0000");
    EXPECT_EQ(text(&w, "Q107"), "1412");
    EXPECT_EQ(text(&w, "Q111"), "endereço do 1");

    // Tenant 2 and guarantor 2 fill their smaller blocks; a name not registered changes nothing.
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(3);
    setValue(&w, "L14", "JOANA D'ARC");
    click(&w, "Command10");
    EXPECT_EQ(text(&w, "L15"), "111.444.777-35");
    EXPECT_EQ(text(&w, "L21"), "3222-1111");
    EXPECT_EQ(text(&w, "L24"), "Curitiba/PR");
    setValue(&w, "L1", "Ninguém");
    setValue(&w, "L2", "mantido");
    click(&w, "Command7");
    EXPECT_EQ(text(&w, "L2"), "mantido");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(4);
    setValue(&w, "f14", "JOANA D'ARC");
    click(&w, "Command9");
    EXPECT_EQ(text(&w, "F20"), "1412");
    EXPECT_EQ(text(&w, "F22"), "Rua das Palmeiras, 10");
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(RentalTest, APhotoAddedTakesTheCodeAndTheCounter)
{
    auto& w = openRegister();
    setValue(&w, "Q1", "0012");
    QDir(folder()).mkpath("chosen");
    const QString picture = folder() + "/chosen/casa.jpg";
    QImage img(32, 24, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(picture, "JPG"));
    dialogs().answerFile(picture);
    dialogs().answerInput(QString("Fachada"));
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(5);
    click(&w, "Command18");
    EXPECT_TRUE(QFile::exists(folder() + "/Fotoslocacao/0012_1.jpg"));
    EXPECT_EQ(photos(&w), (QList<QStringList>{{"1", "Fachada", "0012_1.jpg"}}));
    EXPECT_EQ(text(&w, "nfoto"), "2");
    EXPECT_FALSE(w.findChild<QWidget*>("Command19")->isVisible());   // the one add command
}

TEST_F(RentalTest, NotesHoldUpTo255CharactersAndTheDescriptionHasNoLimit)
{
    auto& w = openRegister();
    const QString longText(300, QChar('a'));
    for (const char* name : {"Q40", "Q124", "L27", "F26"}) {
        auto* note = qobject_cast<QPlainTextEdit*>(control(&w, name));
        ASSERT_NE(note, nullptr) << name;
        for (int i = 0; i < control<QTabWidget>(&w, "SSTab1")->count(); ++i)
            if (control<QTabWidget>(&w, "SSTab1")->widget(i)->isAncestorOf(note)) control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(i);
        focus(&w, name);
        QTest::keyClicks(note, longText);
        EXPECT_EQ(note->toPlainText().size(), QString(name) == "Q40" ? 300 : 255) << name;
    }
}
