// The search of properties for rent through its window: its list and criteria, the detail
// panel with its amounts and picture, F1 towards the rental register, and Esc.
#include "SearchFixture.h"

#include "properties/common/WindowParts.h"
#include "properties/photos/FrmImg.h"
#include "properties/search/BUSCALOCA.h"

#include <QPushButton>
#include <QLabel>

using properties::BUSCALOCA;

namespace {

// Stands in for the rental register: what the search has it show and disable.
class RentalRegisterStandIn : public platform::ui::Form, public properties::SearchedRegister {
public:
    RentalRegisterStandIn() : Form("CDIMOLOCA", "Cadastro de imóveis para locação")
    {
        XX = new QLineEdit(this);
        XX->setObjectName("XX");
        XX->hide();
        Q1 = new platform::ui::ComboField("Q1", this);
        for (const char* b : {"SSCommand4", "SSCommand5", "SSCommand7"}) (new QPushButton(b, this))->setObjectName(b);
    }
    void openedFromSearch(const QString& code, const QStringList& disabled) override
    {
        properties::markOpenedFromSearch(*this, XX, Q1, code, disabled);
    }
    QLineEdit* XX;
    platform::ui::ComboField* Q1;
};

} // namespace

class RentalSearchTest : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        saved_ = platform::ui::Forms::registration("CDIMOLOCA");
        platform::ui::Forms::unregisterForm("CDIMOLOCA");
        // code, type, street, district, gross, discount, net, situation, photo address
        const QList<QStringList> props{
            {"0002", "CASA", "Rua Bocaiúva", "Centro", "1234,5", "", "1234,5", "LIVRE", "0002_x.jpg"},
            {"0001", "APTO", "Rua das Flores", "Estreito", "2.000,00", "100", "1.900,00", "LOCADO", ""},
            {"0003", "SALA", "Rua D'Ávila", "Centro", "500", "0", "500", "locado", ""},
            {"0004", "SALA", "Av. Central", "Córrego", "800", "0", "800", "EM OBRAS", ""},
        };
        for (const QStringList& p : props)
            exec("IMO2.Mdb", "INSERT INTO IMO (CODIGO, Q3, Q8, Q9, Q29, Q31, Q33, Q37, Q122, Q20, Q16, Q11, Q40) "
                             "VALUES (?,?,?,?,?,?,?,?,?,'2','80','Perto da praça','Descrição')",
                 {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
        exec("IMO2.Mdb", "UPDATE IMO SET Q31 = NULL WHERE CODIGO = '0002'");
    }
    void TearDown() override
    {
        SearchTest::TearDown();
        if (saved_) platform::ui::Forms::registerForm("CDIMOLOCA", saved_->first, saved_->second);
        else platform::ui::Forms::unregisterForm("CDIMOLOCA");
    }
    BUSCALOCA& openSearch()
    {
        auto& w = forms().showModal<BUSCALOCA>();
        settle();
        return w;
    }
    static QColor shownColour(BUSCALOCA& w) { return middleColour(w.Image1->pixmap()); }

    std::optional<std::pair<platform::ui::Forms::Factory, platform::ui::Modality>> saved_;
};

TEST_F(RentalSearchTest, OpensOnThePropertiesNotRentedAndFiltersThem)
{
    auto& w = openSearch();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Busca Locação"));
    EXPECT_EQ(listed(w), (QStringList{"0002", "0004"}));
    EXPECT_EQ(text(&w, "Label1(28)"), "2");

    focus(&w, "BUSCA");
    w.BUSCA->setEditText(QString::fromUtf8("SITUAÇÃO"));
    key(&w, "BUSCA", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "VALOR"));
    w.VALOR->setEditText("Locado");                     // letter case aside
    key(&w, "VALOR", Qt::Key_Return);
    EXPECT_EQ(listed(w), (QStringList{"0001", "0003"}));
    EXPECT_EQ(text(&w, "Label1(28)"), "2");

    type(&w, "Text1", "rua d'");                        // a quote is searched as typed
    EXPECT_EQ(listed(w), QStringList{"0003"});
    EXPECT_EQ(text(&w, "Label1(28)"), "2");
}

TEST_F(RentalSearchTest, ThePanelShowsAmountsAndThePicture)
{
    storePicture("Fotoslocacao", "0002_1.jpg", Qt::red);
    storePicture("Fotoslocacao", "0002_x.jpg", Qt::blue);
    exec("a371.Mdb", "INSERT INTO a1 (codigo, A1, A2, A3) VALUES ('0002', '1', 'Frente', '0002_1.jpg')");
    auto& w = openSearch();
    clickRow(w, 0);
    EXPECT_TRUE(columnsFit(w.DBGrid1)) << "the net rent shows without scrolling sideways";
    EXPECT_EQ(text(&w, "VVv"), "0002");
    EXPECT_EQ(text(&w, "Q15"), "2");                    // bedrooms, in the box named Q15
    EXPECT_EQ(w.control<platform::ui::AmountBox>("Q29")->shownText(), "1.234,50");
    EXPECT_EQ(w.control<platform::ui::AmountBox>("Q16")->shownText(), "");   // NULL
    EXPECT_EQ(w.control<platform::ui::AmountBox>("Q17")->shownText(), "1.234,50");
    EXPECT_GT(shownColour(w).red(), 200);               // a click: the last photo row's picture

    // The picture opens the viewer on the property's rental photos; a row shows its photo; Esc
    // closes it, and so does its button.
    exec("a371.Mdb", "INSERT INTO a1 (codigo, A1, A2, A3) VALUES ('0002', '2', 'Fachada', '0002_x.jpg')");
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    settle();
    ASSERT_TRUE(forms().isLoaded("FrmImg"));
    auto* viewer = static_cast<properties::FrmImg*>(forms().loaded("FrmImg"));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(WindowTest::listed(viewer), (QList<QStringList>{{"Frente", "0002_1.jpg"}, {"Fachada", "0002_x.jpg"}}));
    EXPECT_EQ(text(viewer, "NR"), "2");
    clickCell(viewer->Grid1, 1, 0);
    EXPECT_GT(middleColour(viewer->picture()).blue(), 200);
    key(viewer, "Grid1", Qt::Key_Escape);
    EXPECT_FALSE(forms().isLoaded("FrmImg"));
    EXPECT_TRUE(forms().isLoaded("BUSCALOCA")) << "Esc closes the viewer alone";
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    settle();
    ASSERT_TRUE(forms().isLoaded("FrmImg"));
    click(forms().loaded("FrmImg"), "Command1");
    EXPECT_FALSE(forms().isLoaded("FrmImg"));

    // A key in the grid: the picture the photo address names.
    key(&w, "DBGrid1", Qt::Key_Home);
    EXPECT_GT(shownColour(w).blue(), 200);
    key(&w, "DBGrid1", Qt::Key_Down);
    EXPECT_EQ(text(&w, "VVv"), "0004");
    EXPECT_TRUE(w.Image1->pixmap().isNull());

    // A new search leaves the panel as it was.
    type(&w, "Text2", "zzz");
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(text(&w, "VVv"), "0004");
}

TEST_F(RentalSearchTest, F1OpensTheRentalRegisterAndEscClosesTheSearchOnly)
{
    auto& w = openSearch();
    key(&w, "BUSCA", Qt::Key_F1);
    EXPECT_EQ(dialogs().texts(), QStringList{"Primeiro selecione o imóvel para depois buscar"});
    clickRow(w, 1);

    // Without the rental register in the program, the command says it cannot be done.
    dialogs().clear();
    key(&w, "DBGrid1", Qt::Key_F1);
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Operação não realizada.")});

    platform::ui::Forms::registerForm("CDIMOLOCA", [] { return new RentalRegisterStandIn; },
                                      platform::ui::Modality::Modeless);
    click(&w, "Command5");
    ASSERT_TRUE(forms().isLoaded("CDIMOLOCA"));
    auto* reg = static_cast<RentalRegisterStandIn*>(forms().loaded("CDIMOLOCA"));
    EXPECT_TRUE(reg->isVisible());
    EXPECT_EQ(reg->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(control<QLineEdit>(reg, "XX")->text(), "A");
    EXPECT_EQ(control<platform::ui::ComboField>(reg, "Q1")->currentText(), "0004");
    EXPECT_FALSE(reg->findChild<QWidget*>("SSCommand4")->isEnabled());
    EXPECT_FALSE(reg->findChild<QWidget*>("SSCommand5")->isEnabled());
    EXPECT_TRUE(reg->findChild<QWidget*>("SSCommand7")->isEnabled());
    reg->close();
    settle();

    // Esc closes the search alone; the other windows keep what is typed in them.
    auto& sale = openRegister();
    setValue(&sale, "Q8", "digitado");
    auto& again = openSearch();
    key(&again, "BUSCA", Qt::Key_Escape);
    EXPECT_FALSE(forms().isLoaded("BUSCALOCA"));
    EXPECT_TRUE(forms().isLoaded("CDIMO"));
    EXPECT_EQ(text(&sale, "Q8"), "digitado");
}

TEST_F(RentalSearchTest, TheRentalRegisterOpensOnTheShownPropertyWithChangeAndDeleteDisabled)
{
    ASSERT_TRUE(saved_);
    platform::ui::Forms::registerForm("CDIMOLOCA", saved_->first, saved_->second);
    auto& w = openSearch();
    clickRow(w, 0);
    key(&w, "DBGrid1", Qt::Key_F1);
    ASSERT_TRUE(forms().isLoaded("CDIMOLOCA"));
    platform::ui::Form* reg = forms().loaded("CDIMOLOCA");
    settle();
    EXPECT_TRUE(reg->isVisible());
    EXPECT_EQ(text(reg, "Q1"), "0002");
    EXPECT_EQ(text(reg, "XX"), "A");
    EXPECT_FALSE(reg->findChild<QWidget*>("SSCommand4")->isEnabled());
    EXPECT_FALSE(reg->findChild<QWidget*>("SSCommand5")->isEnabled());
    // Opened on a code, the register shows that property at once.
    EXPECT_EQ(text(reg, "Q8"), QString::fromUtf8("Rua Bocaiúva"));
    key(reg, "Q1", Qt::Key_Tab);
    EXPECT_EQ(text(reg, "Q8"), QString::fromUtf8("Rua Bocaiúva"));
    reg->close();
    settle();
    EXPECT_EQ(text(&w, "VVv"), "0002");
}
