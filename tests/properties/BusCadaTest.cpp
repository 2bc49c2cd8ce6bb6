// The pick list "Busca - Cadastro".
#include "SaleFixture.h"

#include "properties/sale/BusCada.h"

using properties::BusCada;

TEST_F(SaleTest, ThePickListShowsEveryPropertyInStoredOrderAndPicksByDoubleClick)
{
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
    ASSERT_EQ(g->rows(), 4);
    EXPECT_EQ(gridRow(g, 0), (QStringList{"Nº Referência", "Classificação", "Tipo de imóvel", "Apelido", "Situação"}));
    EXPECT_EQ(gridRow(g, 1), (QStringList{"0003", "RESIDENCIAL", "CASA", "Casa Azul", "LIVRE"}));
    EXPECT_EQ(gridRow(g, 2), (QStringList{"0001", "COMERCIAL", "LOJA", "", ""}));
    EXPECT_EQ(g->cellColor(2, 3), platform::ui::vbColor(0xFFFF00));
    EXPECT_NE(g->cellColor(3, 3), platform::ui::vbColor(0xFFFF00));

    // The heading row picks nothing.
    clickCell(g, 0, 1, true);
    EXPECT_TRUE(forms().isLoaded("BusCada"));
    // Any cell of a row picks its code.
    clickCell(g, 2, 3, true);
    EXPECT_FALSE(forms().isLoaded("BusCada"));
    settle();
    EXPECT_EQ(text(&w, "Q1"), "0001");
    EXPECT_EQ(text(&w, "Q8"), "Av. Central, 100");
    EXPECT_EQ(grid(&w, "Grid3")->rows(), 2);
    EXPECT_TRUE(hasFocus(&w, "Q1"));
}

TEST_F(SaleTest, ClosingThePickListLeavesTheRegisterAsItWas)
{
    addProperty("0001", {{"Q8", "Rua Um"}});
    auto& w = openRegister();
    setValue(&w, "Q8", "digitado");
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
    EXPECT_EQ(static_cast<BusCada*>(forms().loaded("BusCada"))->Grid1->rows(), 3);
}
