// The photos tab: adding, numbering, showing, removing, including and enlarging photos.
#include "SaleFixture.h"

#include "properties/photos/FrmImg.h"
#include "properties/photos/PhotoFiles.h"

#include <QImageReader>
#include <QHeaderView>
#include <QLabel>

using properties::CDIMO;

namespace {
QByteArray formatOf(const QString& path)
{
    QImageReader r(path);
    r.setDecideFormatFromContent(true);
    return r.format();
}
} // namespace

class PhotoTest : public SaleTest {
protected:
    CDIMO& registerOn(const QString& code)
    {
        auto& w = openRegister();
        typeCode(&w, code);
        focus(&w, "Q2");
        showTab(w, 3);
        return w;
    }
    void addPhoto(CDIMO& w, const QString& path, const std::optional<QString>& title)
    {
        dialogs().answerFile(path);
        dialogs().answerInput(title);
        click(&w, "Command18");
    }
};

TEST_F(PhotoTest, AddingWritesAJpegNamedByCodeAndNumberAndListsIt)
{
    auto& w = registerOn("0001");
    ASSERT_EQ(text(&w, "nfoto"), "1");
    addPhoto(w, makePicture("frente.jpg", 900000), "Frente");   // exactly the limit passes
    EXPECT_EQ(photos(&w), (QList<QStringList>{{"1", "Frente", "0001_1.jpg"}}));
    EXPECT_EQ(text(&w, "nfoto"), "2");
    EXPECT_EQ(formatOf(picturePath("0001_1.jpg")), "jpeg");
    EXPECT_FALSE(w.findChild<properties::PhotoTab*>()->IMG1->pixmap().isNull());
    EXPECT_EQ(dialogs().texts(), QStringList{"Digite um nome para a foto e clique botão OK "});
    EXPECT_EQ(dialogs().titles().last(), "Cadastro de fotos.");
    // The photo reaches the table with the record.
    setValue(&w, "Q4", "Casa");
    click(&w, "SSCommand1");
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001' AND A1 = '1' AND A3 = '0001_1.jpg'"), 1);
}

TEST_F(PhotoTest, ALargerPictureOrAnEmptyTitleAddsNoRow)
{
    auto& w = registerOn("0001");
    dialogs().answerFile(makePicture("grande.jpg", 900001));
    click(&w, "Command18");
    EXPECT_EQ(dialogs().texts(), QStringList{"Atenção a foto não pode ser maior que 900kb, verifique."});
    EXPECT_TRUE(photos(&w).isEmpty());
    EXPECT_EQ(text(&w, "nfoto"), "1");
    EXPECT_FALSE(QFile::exists(picturePath("0001_1.jpg")));

    dialogs().clear();
    addPhoto(w, makePicture("a.jpg"), QString());
    EXPECT_TRUE(photos(&w).isEmpty());
    EXPECT_EQ(text(&w, "nfoto"), "1");
    EXPECT_FALSE(QFile::exists(picturePath("0001_1.jpg")));   // not listed, not kept
    addPhoto(w, makePicture("b.jpg", 0, Qt::blue), "Azul");
    EXPECT_EQ(photos(&w).value(0), (QStringList{"1", "Azul", "0001_1.jpg"}));
    EXPECT_GT(properties::readPicture(picturePath("0001_1.jpg")).pixelColor(30, 20).blue(), 200);
}

TEST_F(PhotoTest, ANewPhotoNeverTakesTheNumberOfAListedOne)
{
    addProperty("0002", {{"Q4", "Dois"}});
    addPhotoRow("0002", "1", "Frente", "0002_1.jpg");
    addPhotoRow("0002", "3", "Quarto", "0002_3.jpg");
    QDir(folder()).mkpath("Fotosvendas");
    QFile::copy(makePicture("q.jpg", 0, Qt::green), picturePath("0002_3.jpg"));
    const QByteArray before = [&] { QFile f(picturePath("0002_3.jpg")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    auto& w = registerOn("0002");
    ASSERT_EQ(text(&w, "nfoto"), "3");   // two listed, a gap at 2
    addPhoto(w, makePicture("novo.jpg"), "Novo");
    EXPECT_EQ(photos(&w).value(2), (QStringList{"4", "Novo", "0002_4.jpg"}));
    EXPECT_EQ(text(&w, "nfoto"), "5");
    QFile f(picturePath("0002_3.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// The faults: photos added to a stored property lived only on screen until Altera (Limpa,
// Volta or the close box threw them away), and after a restart the next photo wrote over
// "0001_1.jpg", the earlier picture.
TEST_F(PhotoTest, PhotosOfAStoredPropertyAreStoredAtOnceAndNoPictureIsWrittenOver)
{
    addProperty("0001", {{"Q4", "Casa"}});
    {
        auto& w = registerOn("0001");
        addPhoto(w, makePicture("frente.jpg"), "Frente");
        EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001' AND A3 = '0001_1.jpg'"), 1);
        addPhoto(w, makePicture("fundos.jpg"), "Fundos");
        dialogs().answer(platform::ui::Answer::Yes);
        w.findChild<properties::PhotoTab*>()->removeRow(0);
        EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001'"), 1);
        EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001' AND A3 = '0001_2.jpg'"), 1);
        w.close();   // nothing typed: closes without a question
        settle();
    }
    // Opened again: the photo is listed. A picture in the folder that no row names (left by an
    // earlier copy) is not written over either.
    QFile::copy(makePicture("solto.jpg", 0, Qt::green), picturePath("0001_3.jpg"));
    auto& w = registerOn("0001");
    EXPECT_EQ(photos(&w).value(0), (QStringList{"2", "Fundos", "0001_2.jpg"}));
    addPhoto(w, makePicture("sala.jpg"), "Sala");
    EXPECT_EQ(photos(&w).value(1), (QStringList{"4", "Sala", "0001_4.jpg"}));
    EXPECT_GT(properties::readPicture(picturePath("0001_3.jpg")).pixelColor(30, 20).green(), 200);
    // A property not stored yet keeps its photos for its save.
    auto& fresh = registerOn("0009");
    addPhoto(fresh, makePicture("nova.jpg"), "Nova");
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0009'"), 0);
}

TEST_F(PhotoTest, APhotoAnotherCopyStoredMeanwhileSurvivesThisCopysRemovalAndSave)
{
    addProperty("0001", {{"Q4", "Casa"}});
    addPhotoRow("0001", "1", "Frente", "0001_1.jpg");
    addPhotoRow("0001", "2", "Fundos", "0001_2.jpg");
    auto& w = registerOn("0001");
    ASSERT_EQ(photos(&w).size(), 2);
    // Another copy of the program, on the same folder, adds a photo to the same property.
    QDir(folder()).mkpath("Fotosvendas");
    QFile::copy(makePicture("outra.jpg"), picturePath("0001_3.jpg"));
    addPhotoRow("0001", "3", "Quarto", "0001_3.jpg");

    dialogs().answer(platform::ui::Answer::Yes);
    clickCell(photoList(&w), 0, 0, true);
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001' AND A1 = '1'"), 0);
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001' AND A3 = '0001_3.jpg'"), 1);

    addPhoto(w, makePicture("sala.jpg"), "Sala");
    EXPECT_EQ(photos(&w).value(1), (QStringList{"4", "Sala", "0001_4.jpg"}));
    click(&w, "SSCommand4");
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001'"), 3);
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001' AND A3 = '0001_3.jpg'"), 1);
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001' AND A3 = '0001_4.jpg'"), 1);
}

TEST_F(PhotoTest, AddingNeedsADigitCode)
{
    auto& w = registerOn("ABC");
    dialogs().answerFile(makePicture("a.jpg"));
    click(&w, "Command18");
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Informe a referência do imóvel (somente números) antes de buscar a foto."});
    EXPECT_TRUE(photos(&w).isEmpty());
    EXPECT_TRUE(QDir(folder() + "/Fotosvendas").isEmpty());
}

TEST_F(PhotoTest, AClickShowsAListedPhotoAndADoubleClickRemovesIt)
{
    addProperty("0003", {{"Q4", "Tres"}});
    addPhotoRow("0003", "1", "Frente", "0003_1.jpg");
    addPhotoRow("0003", "2", "Sem arquivo", "0003_2.jpg");
    addPhotoRow("0003", "3", "Fora da pasta", "../segredo.jpg");
    QDir(folder()).mkpath("Fotosvendas");
    QFile::copy(makePicture("f.jpg"), picturePath("0003_1.jpg"));
    QFile::copy(makePicture("s.jpg"), QDir(folder()).filePath("segredo.jpg"));
    auto& w = registerOn("0003");
    auto* g = photoList(&w);
    auto* img = w.findChild<properties::PhotoTab*>()->IMG1;
    clickCell(g, 0, 0);
    EXPECT_FALSE(img->pixmap().isNull());
    EXPECT_EQ(text(&w, "foto"), "0003_1.jpg");
    clickCell(g, 1, 1);
    EXPECT_TRUE(img->pixmap().isNull());
    clickCell(g, 0, 0);
    clickCell(g, 2, 2);
    EXPECT_TRUE(img->pixmap().isNull());   // a name that leaves the folder names no picture

    // Removing: a double click on the headings removes nothing; answering No keeps the row.
    QHeaderView* head = g->horizontalHeader();
    const QPoint title(head->sectionViewportPosition(1) + 5, head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, title);
    QTest::mouseDClick(head->viewport(), Qt::LeftButton, {}, title);
    settle();
    EXPECT_TRUE(dialogs().texts().isEmpty());
    dialogs().answer(platform::ui::Answer::No);
    clickCell(g, 1, 0, true);
    ASSERT_FALSE(dialogs().texts().isEmpty());
    EXPECT_EQ(dialogs().texts(), QStringList{"Deseja remover a foto?"});
    EXPECT_EQ(photos(&w).size(), 3);
    clickCell(g, 1, 0, true);
    EXPECT_EQ(photos(&w), (QList<QStringList>{{"1", "Frente", "0003_1.jpg"}, {"3", "Fora da pasta", "../segredo.jpg"}}));
    // The list stays striped: every second row, from the second.
    EXPECT_NE(g->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), platform::ui::vbColor(0xFFFF00));
    EXPECT_EQ(g->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), platform::ui::vbColor(0xFFFF00));
    // The property is stored: the removal is stored at once.
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0003'"), 2);
}

TEST_F(PhotoTest, IncludeListsTheChosenFileWithTodaysDate)
{
    auto& w = registerOn("0001");
    click(&w, "Command19");
    EXPECT_EQ(dialogs().texts(), QStringList{"Primeiro busque a foto para depois incluir."});
    EXPECT_TRUE(photos(&w).isEmpty());

    addPhoto(w, makePicture("vista.jpg"), QString());   // no title: the chosen name stays in foto
    type(&w, "nome", "Vista");
    click(&w, "Command19");
    EXPECT_EQ(photos(&w).value(0), (QStringList{today(), "Vista", "vista.jpg"}));
    EXPECT_EQ(text(&w, "nome"), "");
    EXPECT_EQ(text(&w, "foto"), "");
    EXPECT_EQ(text(&w, "nfoto"), "1");
}

TEST_F(PhotoTest, AClickOnThePictureEnlargesIt)
{
    auto& w = registerOn("0001");
    QTest::mouseClick(w.findChild<properties::PhotoTab*>()->IMG1, Qt::LeftButton);
    settle();
    EXPECT_FALSE(forms().isLoaded("FrmImg"));   // nothing shown: no picture
    addPhoto(w, makePicture("a.jpg"), "A");
    QTest::mouseClick(w.findChild<properties::PhotoTab*>()->IMG1, Qt::LeftButton);
    settle();
    ASSERT_TRUE(forms().isLoaded("FrmImg"));
    auto* viewer = static_cast<properties::FrmImg*>(forms().loaded("FrmImg"));
    EXPECT_EQ(viewer->windowTitle(), "Foto");
    EXPECT_FALSE(viewer->picture().isNull());
}

TEST_F(PhotoTest, AFailedSaveLeavesPicturesAndRowsAsTheyWere)
{
    addProperty("0005", {{"Q4", "Cinco"}});
    addPhotoRow("0005", "1", "Frente", "0005_1.jpg");
    auto& w = registerOn("0005");
    addPhoto(w, makePicture("n.jpg"), "Nova");
    ASSERT_EQ(photos(&w).size(), 2);
    platform::db::Database::setBusyTimeout(100);
    auto other = platform::db::Database::open("IMO.Mdb");
    auto lock = other.transaction();
    dialogs().clear();
    click(&w, "SSCommand4");
    lock.commit();
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada.\nUm dos arquivos IMO.Mdb, a37.Mdb está em uso "
                                             "por outra cópia do programa."});
    // The photo added to the stored property was stored as it was added; the failed save
    // changed nothing of it.
    const auto stored = select("a37.Mdb", "SELECT A1 FROM a1 WHERE codigo = '0005' ORDER BY rowid");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].text("A1"), "2");
    EXPECT_TRUE(QFile::exists(picturePath("0005_2.jpg")));
    // Saved again once the file is free, the list and the pictures agree.
    click(&w, "SSCommand4");
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0005'"), 2);
}

TEST_F(PhotoTest, TheTabServesTheRentalRegisterWithItsOwnFolderAndFile)
{
    platform::ui::Form owner("RentalOwner");
    owner.setAttribute(Qt::WA_DeleteOnClose, false);
    QString code = "0009";
    auto* tab = new properties::PhotoTab(owner, "Fotoslocacao", "a371.Mdb", [&] { return code; }, &owner);
    owner.show();
    settle();
    tab->nfoto->setText("1");
    dialogs().answerFile(makePicture("sala.jpg"));
    dialogs().answerInput(QString("Sala"));
    tab->add();
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath("Fotoslocacao/0009_1.jpg")));
    properties::storePhotoRows("a371.Mdb", code, tab->photoList());
    EXPECT_EQ(rows("a371.Mdb", "a1", "codigo = '0009' AND A2 = 'Sala'"), 1);
    EXPECT_EQ(rows("a37.Mdb", "a1"), 0);
    tab->loadRows(code);
    EXPECT_EQ(tab->nfoto->text(), "2");
}
