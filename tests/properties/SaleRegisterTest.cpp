// The sale property register: numbering, loading, the commands from buttons and menu.
#include "SaleFixture.h"

#include "platform/ui/Pointer.h"
#include "platform/Clock.h"
#include <QApplication>
#include <QPushButton>

using properties::CDIMO;

// Drives the sale register window as a user would: records are stored first, the window is opened,
// fields are typed in, buttons or menu entries are used, and then both the window and the database
// rows are checked. Leaving the code field is what normally loads a record, so tests move the
// focus away from Q1 before they edit other fields. Dialog texts pile up until they are cleared,
// so a test with several steps clears them in between.
TEST_F(SaleTest, ProposesTheNumericMaximumOfTheDigitCodesPlusOne)
{
    // The largest number among the all-digit codes counts, whatever its padding: of 0005 and 12
    // the maximum is 12, giving 0013. Four digits are a minimum width, so 10000 is followed by
    // 10001.
    const struct {
        QStringList stored;
        QString next;
    } cases[] = {
        {{}, "0001"},
        {{"0040", "0041"}, "0042"},
        {{"0999"}, "1000"},
        {{"9999", "10000"}, "10001"},     // a text maximum would stop at 9999
        {{"ABC", "0005", "12"}, "0013"},  // codes of letters never stop the numbering
    };
    for (const auto& c : cases) {
        exec("IMO.Mdb", "DELETE FROM IMO");
        // A deleted code is not given out again, so emptying IMO alone could let the numbering of
        // an earlier case reach into this one.
        exec("IMO.Mdb", "DELETE FROM zav_codes");   // each case is a file of its own
        for (const QString& code : c.stored) addProperty(code);
        auto& w = openRegister();
        EXPECT_EQ(text(&w, "Q1"), c.next) << c.stored.join(",").toStdString();
        w.close();
        settle();
    }
}

TEST_F(SaleTest, StartsWithTheListsDefaultsAndAgencyData)
{
    // Stored in descending order, so that the ascending lists checked below cannot come from the
    // order of insertion.
    addProperty("0002", {{"Q4", "Casa Azul"}});
    addProperty("0001", {{"Q4", "Apto Centro"}});
    // The numbers in X1 run against the alphabet, which shows that the list is sorted by name.
    exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('1', 'Zélia'), ('2', 'Ana'), ('3', 'Bruno')");
    exec("C15.Mdb", "DELETE FROM C15");   // the shipped sample agency gives way to this one
    exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE, CEP, CNPJ) VALUES ('Imobiliária Sol', '3222-1000', '88010100', "
                    "'11222333/0001-81')");
    auto& w = openRegister();
    auto* q1 = w.control<platform::ui::ComboField>("Q1");
    EXPECT_EQ(q1->items(), (QStringList{"0001", "0002"}));
    EXPECT_EQ(w.control<platform::ui::ComboField>("Q4")->items(), (QStringList{"Apto Centro", "Casa Azul"}));
    EXPECT_EQ(w.control<platform::ui::ComboField>("Q120")->items(), (QStringList{"Ana", "Bruno", "Zélia"}));
    EXPECT_TRUE(w.control<platform::ui::ComboField>("Q37")->items().contains("VENDIDO"));
    EXPECT_EQ(text(&w, "Q37"), "LIVRE");
    EXPECT_EQ(text(&w, "Q2"), "");
    for (const char* a : {"Q29", "Q33", "Q36", "Q116"}) EXPECT_EQ(text(&w, a), "0,00");
    EXPECT_EQ(text(&w, "A1"), "Imobiliária Sol");
    EXPECT_EQ(text(&w, "A14"), "88010100");
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(hasFocus(&w, "Q1"));
    // The code field completes from its list.
    typeCode(&w, "0");
    // One typed digit is completed to the first listed code that begins with it.
    EXPECT_EQ(text(&w, "Q1"), "0001");
}

TEST_F(SaleTest, AKeyTypedAsTheWindowOpensReplacesTheProposedCode)
{
    auto& w = openRegister();
    ASSERT_EQ(text(&w, "Q1"), "0001");
    // The key goes to whatever has the focus, with no click before it. The proposed code must
    // therefore be selected as the window opens, otherwise the 7 would be added to 0001 instead of
    // replacing it.
    QTest::keyClick(QApplication::focusWidget(), '7');
    EXPECT_EQ(text(&w, "Q1"), "7");
}

TEST_F(SaleTest, LeavingTheCodeLoadsTheRecordAndItsPhotos)
{
    addProperty("0007", {{"Q2", "RESIDENCIAL"}, {"Q4", "Casa da Praia"}, {"Q5", "15/01/2024"}, {"Q29", "250000,00"},
                         {"Q40", "linha 1\nlinha 2"}, {"Q41", "SIM"}, {"Q92", "11144477735"}, {"Q101", "Maria"},
                         {"Q37", "OPÇÃO REMOVIDA"}});
    addPhotoRow("0007", "1", "Frente", "0007_1.jpg");
    addPhotoRow("0007", "2", "Sala", "0007_2.jpg");
    addPhotoRow("0007", "3", "Quarto", "0007_3.jpg");
    auto& w = openRegister();
    setValue(&w, "Q8", "digitado antes");
    // The short code is padded on leaving, so 7 finds the record 0007 and the field then shows the
    // full code.
    typeCode(&w, "7");
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q1"), "0007");
    EXPECT_TRUE(hasFocus(&w, "Q2"));
    EXPECT_EQ(text(&w, "Q2"), "RESIDENCIAL");
    // A masked field reads back without its separators: the stored 15/01/2024 is 15012024 here.
    // Saving puts them back for dates, as the inclusion test checks.
    EXPECT_EQ(text(&w, "Q5"), "15012024");
    EXPECT_EQ(text(&w, "Q29"), "250000,00");
    EXPECT_EQ(text(&w, "Q40"), "linha 1\nlinha 2");
    EXPECT_EQ(text(&w, "Q92"), "11144477735");
    EXPECT_EQ(text(&w, "Q101"), "Maria");
    EXPECT_EQ(text(&w, "Q37"), "OPÇÃO REMOVIDA");
    EXPECT_EQ(text(&w, "Q8"), "");   // an empty column empties its field
    ASSERT_EQ(photos(&w).size(), 3);
    EXPECT_EQ(photos(&w)[1], (QStringList{"2", "Sala", "0007_2.jpg"}));
    const QAbstractItemModel* listed = photoList(&w)->model();
    EXPECT_EQ(listed->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), platform::ui::vbColor(0xFFFF00));
    EXPECT_NE(listed->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), platform::ui::vbColor(0xFFFF00));
    // The counter offers the number for the next photo: 4 after three photos, and 1 when none is
    // listed.
    EXPECT_EQ(text(&w, "nfoto"), "4");

    // A code with no record keeps what is shown and lists no photo.
    type(&w, "Q1", "");
    setValue(&w, "Q1", "0010");
    focus(&w, "Q8");
    EXPECT_EQ(text(&w, "Q2"), "RESIDENCIAL");
    // The photo list follows the code on display even when the other fields are kept, so photos of
    // 0007 never stand under 0010.
    EXPECT_TRUE(photos(&w).isEmpty());
    EXPECT_EQ(text(&w, "nfoto"), "1");
    // Letters are looked up as they are.
    setValue(&w, "Q1", "ABC");
    // The focus was already elsewhere, so the code field has to be entered again before leaving it
    // can start a lookup.
    focus(&w, "Q1");
    focus(&w, "Q8");
    EXPECT_EQ(text(&w, "Q1"), "ABC");
}

TEST_F(SaleTest, AStoredTextItsMaskRejectsLeavesTheFieldAsItWas)
{
    // A stored text is accepted with or without separators: 15/01/2024 shows as 15012024 in Q38,
    // and 2512 replaces 0101 in Q97. A text that does not fit leaves what was there, so Q6 still
    // holds 30.
    const struct {
        const char* field;
        QString stored;
        QString before;
        QString after;
    } cases[] = {
        {"Q5", "abc", "01022024", "01022024"},          // letters in a date
        {"Q6", "123456", "30", "30"},                   // six digits for five places
        {"Q7", "31-12-2024", "01022024", "01022024"},   // a separator the mask does not have
        {"Q38", "15/01/2024", "", "15012024"},
        {"Q92", "111.444.777-35", "", "11144477735"},
        {"Q97", "2512", "0101", "2512"},
        {"Q107", "", "0101", ""},                        // an empty column empties its field
    };
    std::map<QString, QString> stored;
    // All the cases go into a single record, so one rejected text must not stop the columns after
    // it from loading.
    for (const auto& c : cases) stored[c.field] = c.stored;
    stored["Q8"] = "Rua Nova";
    addProperty("0002", stored);
    // Both ways of loading, by code and by nickname, have to treat rejected texts alike.
    for (const bool byNickname : {false, true}) {
        exec("IMO.Mdb", "UPDATE IMO SET Q4 = 'Dois'");
        auto& w = openRegister();
        // Filling the fields beforehand tells a field left alone from one that was emptied.
        for (const auto& c : cases) setValue(&w, c.field, c.before);
        if (byNickname) {
            setValue(&w, "Q4", "Dois");
            click(&w, "Command9");
        } else {
            typeCode(&w, "0002");
            focus(&w, "Q8");
        }
        EXPECT_EQ(text(&w, "Q8"), "Rua Nova");   // the rest of the record loads
        for (const auto& c : cases) EXPECT_EQ(text(&w, c.field), c.after) << c.field << (byNickname ? " by nickname" : "");
        w.close();
        settle();
    }
}

TEST_F(SaleTest, LoadsByNicknameWithoutRegardToCaseOrAccents)
{
    addProperty("0003", {{"Q4", "Casa Azul"}, {"Q8", "Rua A"}});
    addProperty("0004", {{"Q4", "Sítio Verde"}, {"Q8", "Rua B"}});
    // Without case and accents this nickname equals that of 0003. The search for "cÁsa azul" below
    // therefore matches both records, and the lower code wins although the accent is closer to
    // this one.
    addProperty("0005", {{"Q4", "Cása Azul"}, {"Q8", "Rua C"}});
    addPhotoRow("0003", "1", "Frente", "0003_1.jpg");
    auto& w = openRegister();
    setValue(&w, "Q4", "CASA AZUL");
    click(&w, "Command9");
    EXPECT_EQ(text(&w, "Q1"), "0003");
    // The typed spelling gives way to the stored one.
    EXPECT_EQ(text(&w, "Q4"), "Casa Azul");
    EXPECT_EQ(text(&w, "Q8"), "Rua A");
    EXPECT_EQ(text(&w, "nfoto"), "2");

    setValue(&w, "Q4", "cÁsa azul");   // of two alike, the lowest code
    click(&w, "Command9");
    EXPECT_EQ(text(&w, "Q1"), "0003");
    setValue(&w, "Q4", "SITIO VERDE");
    click(&w, "Command9");
    EXPECT_EQ(text(&w, "Q1"), "0004");

    // Unknown: nothing changes but the photo list, read again for the code shown.
    setValue(&w, "Q4", "Nenhum");
    click(&w, "Command9");
    EXPECT_EQ(text(&w, "Q1"), "0004");
    EXPECT_EQ(text(&w, "Q8"), "Rua B");
    // A nickname that is not found brings up no message.
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(SaleTest, SearchModeLoadsTheCodeWrittenByTheSearch)
{
    addProperty("0007", {{"Q8", "Rua das Flores, 10"}});
    auto& w = forms().get<CDIMO>();
    // With this text in XX the register is in search mode: entering the code field loads the
    // record, where otherwise leaving it does. Both fields are filled before the window is
    // displayed, so the first entry already finds the code.
    control<QLineEdit>(&w, "XX")->setText("A");
    control<platform::ui::ComboField>(&w, "Q1")->setEditText("0007");
    forms().display(&w);
    settle();
    control<platform::ui::ComboField>(&w, "Q1")->setFocus();
    settle();
    EXPECT_EQ(text(&w, "Q8"), "Rua das Flores, 10");
    // Every entry reloads, throwing away edits.
    setValue(&w, "Q8", "editado");
    focus(&w, "Q9");
    focus(&w, "Q1");
    EXPECT_EQ(text(&w, "Q8"), "Rua das Flores, 10");
    // "Limpa" proposes no code in search mode.
    click(&w, "SSCommand2");
    // Outside search mode the same button proposes the next free code.
    EXPECT_EQ(text(&w, "Q1"), "");
}

TEST_F(SaleTest, InclusionStoresEveryColumnAndThePhotosInOneGo)
{
    exec("C15.Mdb", "DELETE FROM C15");   // the shipped sample agency gives way to this one
    exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE, CEP, CNPJ, UF) VALUES ('Imobiliária Sol', '3222-1000', '88010100', "
                    "'11222333/0001-81', 'SC')");
    auto& w = openRegister();
    ASSERT_EQ(text(&w, "Q1"), "0001");
    setValue(&w, "Q2", "RESIDENCIAL");
    setValue(&w, "Q4", "D'Ávila");
    setValue(&w, "Q5", "10052024");
    setValue(&w, "Q38", "01062024");
    setValue(&w, "Q37", "");
    setValue(&w, "Q92", "11144477735");
    setValue(&w, "Q97", "2512");
    setValue(&w, "Q124", "à vista");
    setValue(&w, "Q90", "SIM");
    focus(&w, "Q8");   // leaving the code loads it (nothing stored) before the photos are listed
    setListed(&w, {{"1", "Frente", "0001_1.jpg"}, {"2", "Fundos", "0001_2.jpg"}}, "Grid3");
    click(&w, "SSCommand1");

    EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada com sucesso."});
    const auto r = select("IMO.Mdb", "SELECT * FROM IMO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text("CODIGO"), "0001");
    EXPECT_EQ(r[0].text("Q4"), "D'Ávila");
    EXPECT_EQ(r[0].text("Q5"), "10/05/2024");
    EXPECT_EQ(r[0].text("Q7"), "");   // an option end nobody typed stays empty
    EXPECT_EQ(r[0].text("Q38"), "01/06/2024");
    // The situation was emptied above, yet a new record is stored as LIVRE. An alteration keeps it
    // empty, as its own test shows.
    EXPECT_EQ(r[0].text("Q37"), "LIVRE");
    EXPECT_EQ(r[0].text("Q29"), "0,00");
    // The tax number and Q97 are stored as bare digits, unlike the dates above, which get their
    // slashes.
    EXPECT_EQ(r[0].text("Q92"), "11144477735");
    EXPECT_EQ(r[0].text("Q97"), "2512");
    EXPECT_EQ(r[0].text("Q90"), "SIM");
    EXPECT_EQ(r[0].text("Q124"), "à vista");
    for (const char* c : {"Q122", "Q125", "Q126", "Q127", "Q3"}) {
        // Fields nobody filled are written as empty text and not as NULL. The text alone is not
        // relied on to tell the two apart, so both are checked.
        EXPECT_FALSE(r[0].isNull(c)) << c;
        EXPECT_EQ(r[0].text(c), "") << c;
    }
    // The agency's data is copied from C15 into the property's own row.
    EXPECT_EQ(r[0].text("A1"), "Imobiliária Sol");
    EXPECT_EQ(r[0].text("A13"), "SC");
    EXPECT_EQ(r[0].text("A14"), "88010100");
    EXPECT_EQ(r[0].text("A23"), "11222333/0001-81");
    // Photos live in a second database file and are tied to the property by its code alone.
    EXPECT_EQ(rows("a37.Mdb", "a1", "codigo = '0001'"), 2);
    // The new code joins the list without the window being opened again.
    EXPECT_EQ(w.control<platform::ui::ComboField>("Q1")->items(), QStringList{"0001"});
    EXPECT_EQ(text(&w, "Q1"), "0001");
    EXPECT_FALSE(platform::ui::Pointer::isBusy());
}

TEST_F(SaleTest, InclusionRefusesEmptyKeysAndAStoredCode)
{
    addProperty("0005", {{"Q8", "original"}});
    auto& w = openRegister();
    // Starting on another tab shows that the refusal brings the first tab back, where the code
    // field can take the focus.
    showTab(w, 2);
    setValue(&w, "Q1", "");
    setValue(&w, "Q4", "");
    trigger(&w, "fd");
    EXPECT_EQ(dialogs().texts(), QStringList{"O campo [NR.REF.], não pode ficar em branco."});
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(hasFocus(&w, "Q1"));
    EXPECT_EQ(text(&w, "Q5"), "");

    dialogs().clear();
    setValue(&w, "Q1", "0009");
    setValue(&w, "Q4", "");
    focus(&w, "Q8");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"O campo [APELIDO], não pode ficar em branco."});
    EXPECT_TRUE(hasFocus(&w, "Q4"));
    EXPECT_EQ(text(&w, "Q4"), "Ref. 0009");   // entering the nickname proposes one
    EXPECT_EQ(rows("IMO.Mdb", "IMO"), 1);

    // A stored code (typed short, normalised) writes nothing and says so.
    dialogs().clear();
    // The code must be padded to 0005 before it is compared, or the record could be stored a
    // second time under 5.
    control<platform::ui::ComboField>(&w, "Q1")->setEditText("5");
    setValue(&w, "Q8", "por cima");
    trigger(&w, "fd");
    EXPECT_EQ(dialogs().texts(), QStringList{"Registro já cadastrado."});
    EXPECT_EQ(select("IMO.Mdb", "SELECT Q8 FROM IMO WHERE CODIGO = '0005'")[0].text("Q8"), "original");
}

TEST_F(SaleTest, MenuCommandsFirstLeaveTheCodeFieldSoNoRecordIsSavedOverAnother)
{
    addProperty("0001", {{"Q4", "Um"}, {"Q8", "Rua Um"}});
    addProperty("0002", {{"Q4", "Dois"}, {"Q8", "Rua Dois"}});
    auto& w = openRegister();
    typeCode(&w, "0001");
    focus(&w, "Q8");
    ASSERT_EQ(text(&w, "Q8"), "Rua Um");
    // Typing 0002 and choosing "Altera" from the menu loads 0002 first.
    typeCode(&w, "0002");
    // A menu entry does not take the focus from the code field as a button does, so the command
    // has to leave it itself. Without that, the fields of 0001 still on display would be saved
    // under 0002, turning its street into "Rua Um".
    trigger(&w, "gh");
    EXPECT_EQ(text(&w, "Q8"), "Rua Dois");
    const auto r = select("IMO.Mdb", "SELECT CODIGO, Q8 FROM IMO ORDER BY CODIGO");
    EXPECT_EQ(r[0].text("Q8"), "Rua Um");
    EXPECT_EQ(r[1].text("Q8"), "Rua Dois");
}

TEST_F(SaleTest, AlterationRewritesTheRowAndItsPhotos)
{
    addProperty("0003", {{"Q4", "Antigo"}, {"Q38", "01/01/2024"}, {"Q122", "x"}, {"Q37", "VENDIDO"}});
    addPhotoRow("0003", "1", "Frente", "0003_1.jpg");
    addPhotoRow("0003", "2", "Fundos", "0003_2.jpg");
    auto& w = openRegister();
    typeCode(&w, "0003");
    focus(&w, "Q8");
    // An alteration accepts an empty nickname, which an inclusion refuses.
    setValue(&w, "Q4", "");
    setValue(&w, "Q37", "");
    setValue(&w, "Q38", "");
    clear(&w, "Q31");                    // left empty: becomes "0,00" before the button runs
    // Drops the first photo from the list. The stored rows are replaced by what is listed, so one
    // row must remain, and it must be the second photo.
    setListed(&w, photos(&w).mid(1), "Grid3");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada com sucesso."});
    const auto r = select("IMO.Mdb", "SELECT * FROM IMO WHERE CODIGO = '0003'");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text("Q4"), "");
    EXPECT_EQ(r[0].text("Q37"), "");
    EXPECT_EQ(r[0].text("Q38"), "");     // an emptied "ATÉ:" is stored empty
    // The test never touches Q122, yet its stored x is overwritten with the empty text that an
    // inclusion also writes there.
    EXPECT_EQ(r[0].text("Q122"), "");
    EXPECT_EQ(r[0].text("Q31"), "0,00");
    const auto photos = select("a37.Mdb", "SELECT A1, A3 FROM a1 WHERE codigo = '0003'");
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0].text("A3"), "0003_2.jpg");
    // The nickname list is read again after the save, so the emptied nickname appears in it.
    EXPECT_TRUE(w.control<platform::ui::ComboField>("Q4")->items().contains(""));

    // Empty code, unknown code.
    dialogs().clear();
    setValue(&w, "Q1", "");
    trigger(&w, "gh");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o registro que deseja alterar."});
    // A code that is not stored: nothing is written, and the user is told so rather than left
    // believing it was saved.
    dialogs().clear();
    setValue(&w, "Q1", "0099");
    trigger(&w, "gh");
    EXPECT_EQ(dialogs().texts(), QStringList{"Registro não encontrado."});
    EXPECT_EQ(rows("IMO.Mdb", "IMO"), 1);
}

TEST_F(SaleTest, DeletionAsksAndReportsOnlyWhatItRemoved)
{
    addProperty("0004", {{"Q4", "Quatro"}});
    addPhotoRow("0004", "1", "Frente", "0004_1.jpg");
    QDir(folder()).mkpath("Fotosvendas");
    // A real picture on disk shows that deleting a property removes its photo rows but leaves the
    // image file in place.
    QFile::copy(makePicture("a.jpg"), picturePath("0004_1.jpg"));
    auto& w = openRegister();
    setValue(&w, "Q1", "");
    trigger(&w, "rt");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o registro que deseja apagar."});

    dialogs().clear();
    setValue(&w, "Q1", "0004");
    // Only this run is answered with No. Once the dialogs are cleared, the same question goes
    // through and the record is deleted.
    dialogs().answer(platform::ui::Answer::No);
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Você deseja excluir o registro N.º 0004?"});
    EXPECT_EQ(rows("IMO.Mdb", "IMO"), 1);

    dialogs().clear();
    control<QPushButton>(&w, "SSCommand5")->setEnabled(false);     // as the search leaves it; the menu still deletes
    trigger(&w, "rt");
    EXPECT_EQ(dialogs().texts(),
              (QStringList{"Você deseja excluir o registro N.º 0004?", "Registro excluído com sucesso."}));
    EXPECT_EQ(rows("IMO.Mdb", "IMO"), 0);
    EXPECT_EQ(rows("a37.Mdb", "a1"), 0);
    EXPECT_TRUE(QFile::exists(picturePath("0004_1.jpg")));
    EXPECT_EQ(text(&w, "Q1"), "0005");   // cleared for a new property; 0004 is not given out again

    dialogs().clear();
    setValue(&w, "Q1", "0004");
    trigger(&w, "rt");
    // The record is already gone, so nothing is removed and success must not be reported.
    EXPECT_FALSE(dialogs().texts().contains("Registro excluído com sucesso."));
}

TEST_F(SaleTest, ClearingRestoresANewRecordsState)
{
    // Twelve records, 0001 to 0012, make 0013 the code proposed after clearing.
    for (int i = 1; i <= 12; ++i) addProperty(QString("%1").arg(i, 4, 10, QChar('0')), {{"Q4", "P"}});
    addPhotoRow("0003", "1", "a", "0003_1.jpg");
    addPhotoRow("0003", "2", "b", "0003_2.jpg");
    addPhotoRow("0003", "3", "c", "0003_3.jpg");
    auto& w = openRegister();
    typeCode(&w, "0003");
    focus(&w, "Q8");
    setValue(&w, "Q8", "Rua X");
    setValue(&w, "Q116", "100");
    setValue(&w, "Q40", "nota");
    // Added while the window is open, so the class can only appear if clearing reads the lists
    // again.
    exec("IM1.Mdb", "INSERT INTO IM (A1) VALUES ('NOVA CLASSE')");
    showTab(w, 3);
    trigger(&w, "sds");
    EXPECT_EQ(text(&w, "Q1"), "0013");
    EXPECT_EQ(text(&w, "Q8"), "");
    EXPECT_EQ(text(&w, "Q40"), "");
    EXPECT_EQ(text(&w, "Q116"), "0,00");
    EXPECT_EQ(text(&w, "Q37"), "LIVRE");
    EXPECT_TRUE(photos(&w).isEmpty());
    EXPECT_EQ(text(&w, "nfoto"), "4");   // the counter is kept
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(hasFocus(&w, "Q1"));
    EXPECT_TRUE(w.control<platform::ui::ComboField>("Q2")->items().contains("NOVA CLASSE"));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(SaleTest, ASaveThatFailsWritesNothingAndSaysSo)
{
    auto& w = openRegister();
    setValue(&w, "Q4", "Casa");
    setListed(&w, {{"1", "Frente", "0001_1.jpg"}}, "Grid3");
    // Another copy of the program holds the photo list's file.
    platform::db::Database::setBusyTimeout(100);
    auto other = platform::db::Database::open("a37.Mdb");
    // Only the photo file is locked, while IMO.Mdb could still be written. If the two were saved
    // separately, the property would be stored without its photos; the counts below show that
    // neither was.
    auto lock = other.transaction();
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada.\nUm dos arquivos IMO.Mdb, a37.Mdb está em uso "
                                             "por outra cópia do programa."});
    lock.commit();
    EXPECT_EQ(rows("IMO.Mdb", "IMO"), 0);
    EXPECT_EQ(rows("a37.Mdb", "a1"), 0);
    // The busy pointer has to be reset on the failing path as well as after a successful save.
    EXPECT_FALSE(platform::ui::Pointer::isBusy());
}

TEST_F(SaleTest, PrintAndOptionListsOpenTheirWindowsAndVoltaCloses)
{
    auto& w = openRegister();
    setValue(&w, "Q8", "não salvo");
    trigger(&w, "rere");
    // The command unloads the register and its unsaved text goes with it. From here on w must not
    // be used, so the test works with the window that show returns.
    EXPECT_FALSE(forms().isLoaded("CDIMO"));
    auto* reg = forms().show("CDIMO");   // as the register menu opens it
    ASSERT_NE(reg, nullptr);
    settle();
    EXPECT_EQ(text(reg, "Q8"), "");
    click(reg, "SSCommand8");
    EXPECT_FALSE(forms().isLoaded("CDIMO"));
}

TEST_F(SaleTest, TheRegisterMenusFirstOptionOpensTheRegisterModeless)
{
    auto* menu = forms().show("OPERA1");
    ASSERT_NE(menu, nullptr);
    settle();
    click(menu, "Option1");
    click(menu, "Command1");
    ASSERT_TRUE(forms().isLoaded("CDIMO"));
    auto* reg = forms().loaded("CDIMO");
    EXPECT_TRUE(reg->isVisible());
    EXPECT_FALSE(reg->isModal());
    EXPECT_EQ(reg->windowTitle(), "Cadastro de imóveis para venda");
    // A proposed code shows that the menu opens the register in its normal mode, since search mode
    // proposes none.
    EXPECT_EQ(text(reg, "Q1"), "0001");
}
