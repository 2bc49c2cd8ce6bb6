// The photo viewer: its list of photos, a click on an entry, and a call with no picture.
#include "SearchFixture.h"

#include "properties/photos/FrmImg.h"

using properties::FrmImg;

class PhotoViewerTest : public SearchTest {
protected:
    static QColor shownColour(FrmImg& v) { return middleColour(v.picture()); }
    static QPixmap pixmapOf(QColor c)
    {
        QPixmap p(40, 30);
        p.fill(c);
        return p;
    }
};

TEST_F(PhotoViewerTest, AListEntryShowsItsPictureFromTheSalePhotos)
{
    storePicture("Fotosvendas", "0001_1.jpg", Qt::red);
    storePicture("Fotosvendas", "0001_2.jpg", Qt::blue);
    auto& v = forms().get<FrmImg>();
    v.startList();
    v.addPhoto("Frente", "0001_1.jpg");
    v.addPhoto("Sala", "0001_2.jpg");
    v.addPhoto("Cozinha", "0001_3.jpg");   // its file is missing
    v.addPhoto("Sem arquivo", "");
    v.addPhoto("Fora", "../C15.Mdb");      // no path ever leaves the folder
    EXPECT_EQ(text(&v, "NR"), "5");
    EXPECT_EQ(WindowTest::listed(&v), (QList<QStringList>{{"Frente", "0001_1.jpg"},
                                              {"Sala", "0001_2.jpg"},
                                              {"Cozinha", "0001_3.jpg"},
                                              {"Sem arquivo", ""},
                                              {"Fora", "../C15.Mdb"}}));
    FrmImg::Imagem(pixmapOf(Qt::green));
    settle();
    ASSERT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowModality(), Qt::ApplicationModal);
    EXPECT_GT(shownColour(v).green(), 200);

    clickCell(v.Grid1, 1, 1);
    EXPECT_EQ(text(&v, "PS"), "0001_2.jpg");
    EXPECT_GT(shownColour(v).blue(), 200);
    clickCell(v.Grid1, 3, 1);               // an empty file name: the picture stays
    EXPECT_GT(shownColour(v).blue(), 200);
    clickCell(v.Grid1, 2, 1);               // a missing file: the picture area empties
    EXPECT_TRUE(v.picture().isNull());
    clickCell(v.Grid1, 0, 1);
    EXPECT_GT(shownColour(v).red(), 200);
    clickCell(v.Grid1, 4, 1);
    EXPECT_TRUE(v.picture().isNull());
}

TEST_F(PhotoViewerTest, NoPictureShowsNothingAndForgetsTheList)
{
    auto& v = forms().get<FrmImg>();
    v.startList();
    v.addPhoto("Frente", "0001_1.jpg");
    FrmImg::Imagem(QPixmap());
    settle();
    EXPECT_FALSE(forms().isLoaded("FrmImg"));
    // The next caller, which fills no list, shows its picture beside an empty list.
    FrmImg::Imagem(pixmapOf(Qt::red));
    settle();
    auto& again = forms().get<FrmImg>();
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(WindowTest::listed(&again), (QList<QStringList>{{"", ""}}));   // one empty row, as designed
    EXPECT_EQ(text(&again, "NR"), "");
}
