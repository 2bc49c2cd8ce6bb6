// The search of properties for sale through its window: lists, criteria, sorts, prefixes,
// the detail pane with its photo, the photo viewer and the register opened on a property.
#include "SearchFixture.h"

#include "platform/ui/Pointer.h"
#include <QHeaderView>
#include <QScrollBar>
#include "properties/photos/FrmImg.h"
#include "properties/search/BUSCAX.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

using properties::BUSCAX;
using properties::CDIMO;
using properties::FrmImg;

class SaleSearchTest : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // code, classification, type, street, district, bedrooms, price, situation
        const QList<QStringList> props{
            {"0003", "RESIDENCIAL", "CASA", "Rua Álvaro de Sá", "Centro", "3", "250.000,00", "LIVRE"},
            {"0001", "RESIDENCIAL", "APARTAMENTO", "rua das Flores", "Estreito", "10", "90000", "livre"},
            {"0002", "COMERCIAL", "SALA", "Av. D'Ávila", "Centro", "2", "1.200.000,00", "VENDIDO"},
            {"0012", "RESIDENCIAL", "CASA", "R_a 50% Norte", "Trindade", "4", "", "LIVRE"},
        };
        for (const QStringList& p : props)
            addProperty(p[0], {{"Q2", p[1]}, {"Q3", p[2]}, {"Q8", p[3]}, {"Q9", p[4]}, {"Q20", p[5]}, {"Q29", p[6]},
                               {"Q37", p[7]}, {"Q4", "Apelido " + p[0]}, {"Q40", "Descrição de " + p[0]}});
    }
    BUSCAX& openSearch()
    {
        auto& w = forms().showModal<BUSCAX>();
        settle();
        return w;
    }
    static QColor shownColour(BUSCAX& w) { return middleColour(w.Image1->pixmap()); }
    // Enter in a box, as the user confirms a criterion or a value.
    void enterIn(BUSCAX& w, const QString& box, const QString& value)
    {
        focus(&w, box);
        w.findChild<platform::ui::ComboField*>(box)->setEditText(value);
        key(&w, box, Qt::Key_Return);
    }
};

TEST_F(SaleSearchTest, OpensOnTheFreePropertiesAndFiltersByCriterion)
{
    auto& w = openSearch();
    EXPECT_EQ(w.windowTitle(), "Busca Vendas");
    EXPECT_EQ(listed(w), (QStringList{"0001", "0003", "0012"}));
    EXPECT_EQ(text(&w, "Label3"), "3");
    EXPECT_TRUE(hasFocus(&w, "BUSCA"));
    EXPECT_FALSE(w.VALOR->isVisible());
    EXPECT_EQ(w.DBGrid1->source()->data(w.DBGrid1->source()->index(1, 8)).toString(), "R$ 250.000,00");
    // A price in millions shows whole in its column, beside the grid's scroll bar.
    EXPECT_GE(w.DBGrid1->columnWidth(8), QFontMetrics(w.DBGrid1->font()).horizontalAdvance("R$ 1.200.000,00") + 8);
    int across = w.DBGrid1->verticalHeader()->width() + w.DBGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 9; ++c) across += w.DBGrid1->columnWidth(c);
    EXPECT_LE(across, w.DBGrid1->width());

    // A text that is no criterion only moves on.
    enterIn(w, "BUSCA", "classificação");
    EXPECT_FALSE(w.VALOR->isVisible());

    enterIn(w, "BUSCA", QString::fromUtf8("SITUAÇÃO"));
    EXPECT_TRUE(w.VALOR->isVisible());
    EXPECT_EQ(text(&w, "Label1(2)"), QString::fromUtf8("SELECIONE A SITUAÇÃO:"));
    EXPECT_TRUE(hasFocus(&w, "VALOR"));
    EXPECT_TRUE(w.VALOR->items().contains("VENDIDO"));
    w.VALOR->setEditText("VENDIDO");
    key(&w, "VALOR", Qt::Key_Return);
    EXPECT_EQ(listed(w), QStringList{"0002"});      // the value filter never adds "LIVRE"
    EXPECT_EQ(text(&w, "Label3"), "1");

    // Back in the criterion box: the free properties again, both boxes empty, the values kept.
    focus(&w, "BUSCA");
    EXPECT_EQ(listed(w), (QStringList{"0001", "0003", "0012"}));
    EXPECT_EQ(text(&w, "Label3"), "3");
    EXPECT_EQ(text(&w, "BUSCA"), "");
    EXPECT_EQ(text(&w, "VALOR"), "");
    EXPECT_TRUE(w.VALOR->isVisible());
    EXPECT_TRUE(w.VALOR->items().contains("VENDIDO"));
}

TEST_F(SaleSearchTest, SortsShowAllAndPrefixesKeepTheCount)
{
    auto& w = openSearch();
    click(&w, "Command2");                             // every property, by street
    EXPECT_EQ(listed(w), (QStringList{"0002", "0003", "0001", "0012"}));
    click(&w, "Command4");                             // by price
    EXPECT_EQ(listed(w), (QStringList{"0012", "0001", "0003", "0002"}));
    EXPECT_EQ(text(&w, "Label3"), "3");                // sorting never counts

    enterIn(w, "BUSCA", QString::fromUtf8("CLASSIFICAÇÃO"));
    w.VALOR->setEditText("residencial");
    click(&w, "Command1");                             // the free ones of that value, by bedrooms
    EXPECT_EQ(listed(w), (QStringList{"0003", "0012", "0001"}));
    w.VALOR->setEditText("");
    click(&w, "Command2");                             // no value: nothing changes
    EXPECT_EQ(listed(w), (QStringList{"0003", "0012", "0001"}));

    click(&w, "Command7");                             // "VER TODOS"
    EXPECT_EQ(listed(w), (QStringList{"0003", "0001", "0002", "0012"}));

    type(&w, "Text1", "r");
    EXPECT_EQ(listed(w), (QStringList{"0003", "0001", "0012"}));
    type(&w, "Text1", "_");                            // "r_": a plain character
    EXPECT_EQ(listed(w), QStringList{"0012"});
    type(&w, "Text2", QString::fromUtf8("cen"));
    EXPECT_EQ(listed(w), (QStringList{"0003", "0002"}));
    EXPECT_EQ(text(&w, "Label3"), "3");
}

TEST_F(SaleSearchTest, ThePaneShowsTheChosenPropertyWithItsLastPhoto)
{
    storePicture("Fotosvendas", "0003_1.jpg", Qt::red);
    storePicture("Fotosvendas", "0003_2.jpg", Qt::blue);
    addPhotoRow("0003", "1", "Frente", "0003_1.jpg");
    addPhotoRow("0003", "2", "Sala", "0003_2.jpg");
    addPhotoRow("0003", "3", "Quarto", "0003_3.jpg");   // its file is missing: skipped
    auto& w = openSearch();
    clickRow(w, 1);
    EXPECT_EQ(text(&w, "VVv"), "0003");
    EXPECT_EQ(text(&w, "Q8"), QString::fromUtf8("Rua Álvaro de Sá"));
    EXPECT_EQ(text(&w, "Q40"), QString::fromUtf8("Descrição de 0003"));
    EXPECT_GT(shownColour(w).blue(), 200);

    // The photo opens the viewer with the property's list.
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    settle();
    ASSERT_TRUE(forms().isLoaded("FrmImg"));
    auto* viewer = static_cast<FrmImg*>(forms().loaded("FrmImg"));
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_EQ(WindowTest::listed(viewer).size(), 3);
    EXPECT_EQ(WindowTest::listed(viewer)[1].value(0), "Sala");
    EXPECT_EQ(text(viewer, "NR"), "3");
    EXPECT_EQ(text(viewer, "PS"), "0003");
    viewer->close();
    settle();

    // A property without photos empties the picture; a click on it opens nothing.
    clickRow(w, 0);
    EXPECT_EQ(text(&w, "VVv"), "0001");
    EXPECT_TRUE(w.Image1->pixmap().isNull());
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    settle();
    EXPECT_FALSE(forms().isLoaded("FrmImg"));

    // Moving with the keyboard, the pane follows the current row.
    focus(&w, "DBGrid1");
    key(&w, "DBGrid1", Qt::Key_Down);
    EXPECT_EQ(text(&w, "VVv"), "0003");
    EXPECT_GT(shownColour(w).blue(), 200);
}

// The Enter that runs a value filter moves the focus to the grid before it comes up: that is no
// key in the grid, and the pane stays as the new search leaves it.
TEST_F(SaleSearchTest, TheEnterThatRunsAFilterLeavesThePaneAsItWas)
{
    auto& w = openSearch();
    enterIn(w, "BUSCA", QString::fromUtf8("SITUAÇÃO"));
    w.VALOR->setEditText("VENDIDO");
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(w.DBGrid1->hasFocus());
    QTest::keyRelease(w.DBGrid1, Qt::Key_Return);
    settle();
    EXPECT_EQ(listed(w), QStringList{"0002"});
    EXPECT_EQ(text(&w, "VVv"), "");
    // A key that goes down and up in the grid moves the pane.
    key(&w, "DBGrid1", Qt::Key_Down);
    EXPECT_EQ(text(&w, "VVv"), "0002");
}

TEST_F(SaleSearchTest, SearchingByCode)
{
    auto& w = openSearch();
    type(&w, "RR", "1x2");                           // the box takes digits only
    EXPECT_EQ(text(&w, "RR"), "12");
    click(&w, "Command6");
    EXPECT_EQ(text(&w, "RR"), "0012");
    EXPECT_EQ(text(&w, "VVv"), "0012");
    EXPECT_EQ(text(&w, "Q29"), "");
    // A code that is not stored leaves the pane as it was.
    clear(&w, "RR");
    type(&w, "RR", "99");
    click(&w, "Command6");
    EXPECT_EQ(text(&w, "VVv"), "0012");
    EXPECT_EQ(text(&w, "Q8"), "R_a 50% Norte");
    // Enter in the code box moves on to "VER TODOS".
    key(&w, "RR", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "Command7"));
}

TEST_F(SaleSearchTest, F1OpensTheRegisterOnTheShownPropertyInSearchMode)
{
    auto& w = openSearch();
    key(&w, "BUSCA", Qt::Key_F1);
    EXPECT_EQ(dialogs().texts(), QStringList{"Primeiro selecione o imóvel para depois buscar"});
    EXPECT_FALSE(forms().isLoaded("CDIMO"));

    clickRow(w, 2);
    key(&w, "DBGrid1", Qt::Key_F1);
    ASSERT_TRUE(forms().isLoaded("CDIMO"));
    auto* reg = static_cast<CDIMO*>(forms().loaded("CDIMO"));
    settle();
    EXPECT_TRUE(reg->isVisible());
    EXPECT_EQ(text(reg, "Q1"), "0012");
    EXPECT_EQ(text(reg, "Q8"), "R_a 50% Norte");
    for (const char* b : {"SSCommand4", "SSCommand5", "SSCommand7"})
        EXPECT_FALSE(reg->findChild<QWidget*>(b)->isEnabled()) << b;
    EXPECT_TRUE(reg->findChild<QWidget*>("SSCommand1")->isEnabled());
    reg->close();
    settle();
    EXPECT_EQ(text(&w, "VVv"), "0012");               // the search goes on as it was
    EXPECT_EQ(listed(w), (QStringList{"0001", "0003", "0012"}));

    // Opened later on its own, the register has its buttons back.
    auto& again = openRegister();
    EXPECT_TRUE(again.findChild<QWidget*>("SSCommand4")->isEnabled());
}

// A register open on its own is neither switched over its unsaved edits nor raised over the
// modal search, where it could take no input while hiding the one window that can.
TEST_F(SaleSearchTest, ARegisterAlreadyOpenIsLeftUntouchedBehindTheSearch)
{
    auto& reg = openRegister();
    setValue(&reg, "Q8", "digitado, sem gravar");
    const QString code = text(&reg, "Q1");
    auto& w = openSearch();
    clickRow(w, 0);
    ASSERT_EQ(QApplication::activeWindow(), &w);
    click(&w, "Command5");
    settle();
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(text(&reg, "Q1"), code);
    EXPECT_EQ(text(&reg, "Q8"), "digitado, sem gravar");
    EXPECT_EQ(control<QLineEdit>(&reg, "XX")->text(), "");
    EXPECT_TRUE(reg.findChild<QWidget*>("SSCommand4")->isEnabled());
}
