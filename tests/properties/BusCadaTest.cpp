// The pick list "Busca - Cadastro".
#include "SaleFixture.h"

#include "platform/ui/ListView.h"
#include "properties/sale/BusCada.h"

#include <QHeaderView>

using properties::BusCada;

// Drives the pick list from an open sale register and checks what the register shows afterwards.
// Properties are stored before the list is opened, because its rows come from the stored data. One
// test double-clicks a row and expects that property to replace unsaved typing; the other closes
// the list without picking and expects the typing to survive.
TEST_F(SaleTest, ThePickListShowsEveryPropertyInStoredOrderAndPicksByDoubleClick)
{
    // The codes go in as 0003, 0001, 0002, so a list sorted by code would fail the row checks
    // below.
    addProperty("0003", {{"Q2", "RESIDENCIAL"}, {"Q3", "CASA"}, {"Q4", "Casa Azul"}, {"Q37", "LIVRE"}});
    addProperty("0001", {{"Q2", "COMERCIAL"}, {"Q3", "LOJA"}, {"Q8", "Av. Central, 100"}});
    addProperty("0002", {{"Q4", "Terreno"}, {"Q37", "VENDIDO"}});
    addPhotoRow("0001", "1", "Fachada", "0001_1.jpg");
    auto& w = openRegister();
    setValue(&w, "Q8", "digitado");
    trigger(&w, "sd");
    ASSERT_TRUE(forms().isLoaded("BusCada"));
    auto* list = static_cast<BusCada*>(forms().loaded("BusCada"));
    EXPECT_EQ(list->windowTitle(), "Busca - Cadastro");
    auto* g = list->Grid1;
    auto* rows = g->source();
    ASSERT_EQ(rows->rowCount(), 3);
    QStringList titles;
    for (int c = 0; c < rows->columnCount(); ++c) titles << rows->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Nº Referência", "Classificação", "Tipo de imóvel", "Apelido", "Situação"}));
    EXPECT_EQ(rows->shownRow(0), (QStringList{"0003", "RESIDENCIAL", "CASA", "Casa Azul", "LIVRE"}));
    EXPECT_EQ(rows->shownRow(1), (QStringList{"0001", "COMERCIAL", "LOJA", "", ""}));
    // Striping starts at the second row: index 1 is coloured, index 2 is not.
    EXPECT_EQ(rows->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), platform::ui::vbColor(0xFFFF00));
    EXPECT_NE(rows->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), platform::ui::vbColor(0xFFFF00));

    // The headings pick nothing.
    QHeaderView* head = g->horizontalHeader();
    // Five pixels past the left edge of section 1, at half height, lands inside the second heading
    // and not on a border.
    const QPoint title(head->sectionViewportPosition(1) + 5, head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, title);
    QTest::mouseDClick(head->viewport(), Qt::LeftButton, {}, title);
    settle();
    EXPECT_TRUE(forms().isLoaded("BusCada"));
    // Any cell of a row picks its code.
    clickCell(g, 1, 3, true);
    EXPECT_FALSE(forms().isLoaded("BusCada"));
    settle();
    EXPECT_EQ(text(&w, "Q1"), "0001");
    EXPECT_EQ(text(&w, "Q8"), "Av. Central, 100");
    // The single photo row stored for 0001 shows that a pick brings the photos along with the
    // fields.
    EXPECT_EQ(photos(&w).size(), 1);
    EXPECT_TRUE(hasFocus(&w, "Q1"));
}

TEST_F(SaleTest, ClosingThePickListLeavesTheRegisterAsItWas)
{
    addProperty("0001", {{"Q8", "Rua Um"}});
    auto& w = openRegister();
    setValue(&w, "Q8", "digitado");
    // The register is opened once, outside the loop, so the second pass also relies on the first
    // close having kept the typing.
    for (const char* how : {"SSCommand8", "MenOrganiza"}) {
        click(&w, "SSCommand6");
        auto* list = forms().loaded("BusCada");
        ASSERT_NE(list, nullptr);
        if (QString(how) == "SSCommand8") click(list, how);
        else trigger(list, how);
        EXPECT_FALSE(forms().isLoaded("BusCada")) << how;
        EXPECT_EQ(text(&w, "Q8"), "digitado");
    }
    // A property saved since is in the list the next time.
    addProperty("0002");
    click(&w, "SSCommand6");
    EXPECT_EQ(static_cast<BusCada*>(forms().loaded("BusCada"))->Grid1->source()->rowCount(), 2);
}
