// The rental property register: its start, loading by code and nickname, and its commands.
#include "AmountCases.h"
#include "RentalFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "shell/Shared.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using properties::CDIMOLOCA;

// Works the CDIMOLOCA window as a user would and compares its fields, its dialogs and the rows
// left in the data files. A test stores its rows first, opens the register, types, moves the focus
// and presses buttons or menu commands, then reads back the screen and the stored record. Leaving
// the code field Q1 or the nickname field Q4 is what looks a property up, so the focus moves are
// steps of the test and their order matters. Dialog texts pile up until they are cleared, which is
// why tests clear them before the next step they check.
TEST_F(RentalTest, StartsReadyForANewPropertyWithItsLists)
{
    // 41 is the highest numeric code, so the register must propose 0042. "ABC" is listed but does
    // not count as a number. 0041 is stored before 0040 to show that the list is sorted.
    for (const QString code : {"0041", "0040", "ABC"}) addProperty(code, {{"Q4", "Ref " + code}});
    addPerson("PROPRIETÁRIO", {{"A2", "Zélia Prado"}});
    addPerson("PROPRIETÁRIO", {{"A2", "Ana Lima"}});
    addPerson("INQUILINO", {{"A2", "Bruno Reis"}});
    addPerson("FIADOR", {{"A2", "Carla Dias"}});
    // A VENDEDOR belongs to none of the person lists checked below; the staff lists come from
    // SALA.Mdb instead.
    addPerson("VENDEDOR", {{"A2", "Davi Alves"}});
    exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('1', 'Zeca'), ('2', 'Beto')");
    exec("IM3.Mdb", "INSERT INTO IM (A1) VALUES ('RESERVADO')");

    auto& w = openRegister();
    EXPECT_EQ(text(&w, "Q1"), "0042");
    EXPECT_EQ(control<platform::ui::ComboField>(&w, "Q1")->items(), (QStringList{"0040", "0041", "ABC"}));
    EXPECT_EQ(w.control<platform::ui::ComboField>("Q4")->items(), (QStringList{"Ref 0040", "Ref 0041", "Ref ABC"}));
    // Both owner fields offer the same names. The second one's control is spelled q101 although
    // its column is Q101; f14 and F14 differ in the same way.
    for (const char* owner : {"Q91", "q101"})
        EXPECT_EQ(w.control<platform::ui::ComboField>(owner)->items(), (QStringList{"Ana Lima", "Zélia Prado"}));
    for (const char* tenant : {"L1", "L14"})
        EXPECT_EQ(w.control<platform::ui::ComboField>(tenant)->items(), QStringList{"Bruno Reis"});
    for (const char* guarantor : {"F1", "f14"})
        EXPECT_EQ(w.control<platform::ui::ComboField>(guarantor)->items(), QStringList{"Carla Dias"});
    for (const char* staff : {"Q119", "Q120", "Q121"})
        EXPECT_EQ(w.control<platform::ui::ComboField>(staff)->items(), (QStringList{"Beto", "Zeca"}));
    // Membership is enough here: the row added to IM3.Mdb must be offered, whatever else the list
    // holds.
    EXPECT_TRUE(control<platform::ui::ComboField>(&w, "Q37")->items().contains("RESERVADO"));

    // These starting values matter beyond the opening, because clearing the form has to bring them
    // back.
    for (const char* a : {"Q29", "Q30", "Q31", "Q32", "Q33", "Q34", "Q35", "Q36", "Q116", "Q200", "Q202", "Q204",
                          "Q206", "Q210"})
        EXPECT_EQ(text(&w, a), "0,00") << a;
    EXPECT_EQ(text(&w, "Q209"), "00");
    EXPECT_EQ(text(&w, "Q14"), "12");
    EXPECT_EQ(text(&w, "L20"), "NÃO");
    EXPECT_EQ(text(&w, "L25"), "");
    EXPECT_EQ(text(&w, "Q37"), "LIVRE");
    EXPECT_TRUE(photos(&w).isEmpty());
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(hasFocus(&w, "Q1"));
    EXPECT_TRUE(dialogs().texts().isEmpty());

    // The register menu opens it by name, one instance, modeless.
    EXPECT_EQ(forms().get("CDIMOLOCA"), &w);
    EXPECT_EQ(forms().modality("CDIMOLOCA"), platform::ui::Modality::Modeless);
}

TEST_F(RentalTest, IncludeStoresEveryColumnAndThePhotoRows)
{
    // The agency row is replaced by one with a known name and CNPJ, since the include copies the
    // agency into the property's own columns, checked below as A1 and A23.
    exec("C15.Mdb", "DELETE FROM C15");
    exec("C15.Mdb", "INSERT INTO C15 (NOME, CEP, CNPJ) VALUES ('Imobiliária Sol', '88010100', '11222333/0001-81')");
    auto& w = openRegister();
    ASSERT_EQ(text(&w, "Q1"), "0001");
    type(&w, "Q3", "CASA");
    setValue(&w, "Q8", "Rua D'Ajuda, 5");
    // Emptied on purpose: the record must then hold empty text in Q38, not Null.
    setValue(&w, "Q38", "");
    setValue(&w, "Q97", "2512");
    // A date is typed as eight digits and stored with slashes, 05032024 becoming 05/03/2024. Q97
    // above is stored with its digits as typed.
    setValue(&w, "Q207", "05032024");
    setValue(&w, "Q125", "12345");
    setValue(&w, "L1", "Ana Lima");
    setValue(&w, "L5", "Professora");
    setValue(&w, "f14", "Carla Dias");
    setValue(&w, "F26", "linha 1\nlinha 2");
    setValue(&w, "Q29", "1500");
    setValue(&w, "Q210", "150");   // a fee of its own: the transfer follows it
    setListed(&w, {{"1", "Frente", "0001_1.jpg"}, {"2", "Sala", "0001_2.jpg"}}, "Grid3");
    focus(&w, "Q4");   // composes the nickname
    // Entering the empty nickname joins the proposed code and Q3 with a hyphen, 0001 and CASA. The
    // include needs a nickname, so this step cannot be left out.
    EXPECT_EQ(text(&w, "Q4"), "0001-CASA");
    click(&w, "SSCommand1");

    EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada com sucesso."});
    const auto row = stored("0001");
    EXPECT_EQ(row.text("Q4"), "0001-CASA");
    EXPECT_EQ(row.text("Q8"), "Rua D'Ajuda, 5");
    EXPECT_EQ(row.text("Q5"), "");   // option dates nobody typed stay empty
    EXPECT_EQ(row.text("Q7"), "");
    EXPECT_EQ(row.value("Q38"), QString(""));
    EXPECT_EQ(row.text("Q97"), "2512");
    EXPECT_EQ(row.text("Q207"), "05/03/2024");
    EXPECT_EQ(row.text("Q125"), "12345");
    EXPECT_EQ(row.text("Q29"), "1500");
    // Nothing was typed into Q33 or Q116; both follow from other amounts. Q33 comes to the full
    // 1500 of Q29, and Q116 to 1500 - 150 = 1350, using the fee set in Q210.
    EXPECT_EQ(row.text("Q33"), "1500");
    EXPECT_EQ(row.text("Q116"), "1350");
    EXPECT_EQ(row.text("Q37"), "LIVRE");
    EXPECT_EQ(row.text("L20"), "NÃO");
    EXPECT_EQ(row.text("L1"), "Ana Lima");
    EXPECT_EQ(row.text("L5"), "Professora");
    EXPECT_EQ(row.text("F14"), "Carla Dias");
    EXPECT_EQ(row.text("F26"), "linha 1\nlinha 2");
    EXPECT_EQ(row.text("Q210"), "150");
    EXPECT_EQ(row.text("A1"), "Imobiliária Sol");
    EXPECT_EQ(row.text("A23"), "11222333/0001-81");
    // An include writes text into each column, empty where nothing was entered. Rows stored
    // directly by a test can hold Null instead, a case the loading test covers.
    for (const QString& c : row.names()) EXPECT_FALSE(row.isNull(c)) << c.toStdString();
    EXPECT_EQ(photoRows("0001"), (QList<QStringList>{{"1", "Frente", "0001_1.jpg"}, {"2", "Sala", "0001_2.jpg"}}));
    // The new code and nickname join the lists of the open window at once, without reopening it.
    EXPECT_EQ(control<platform::ui::ComboField>(&w, "Q1")->items(), QStringList{"0001"});
    EXPECT_EQ(w.control<platform::ui::ComboField>("Q4")->items(), QStringList{"0001-CASA"});

    // A second include of the code shown writes nothing.
    dialogs().clear();
    // The window still shows 0001 after the include, so the second press meets a code that is
    // already stored.
    setValue(&w, "Q8", "outra");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Registro já cadastrado."});
    EXPECT_EQ(stored("0001").text("Q8"), "Rua D'Ajuda, 5");
    EXPECT_EQ(photoRows("0001").size(), 2);
}

// The fault: "1.500" typed into an amount of the register was stored as 1,50.
TEST_F(RentalTest, AnAmountIsReadOneWayTypedOrPastedAndTheRestIsRefused)
{
    auto& w = openRegister();
    // Counts the cases that should have been stored so far. A refused amount must leave the number
    // of rows where it was.
    int saved = 0;
    for (const auto& c : amounts::cases(false)) {
        // Starting from a cleared form keeps the text of a refused case out of the next one.
        click(&w, "SSCommand2");   // a new property under the next code
        const QString code = text(&w, "Q1");
        // The include refuses an empty nickname, so one is given; otherwise that message would
        // hide the one about the amount.
        setValue(&w, "Q4", "Casa " + code);
        amounts::enter(control(&w, "Q35"), c);
        // The focus leaves Q35 before saving, so whatever leaving the field does to its text has
        // been done by then.
        focus(&w, "Q8");
        dialogs().clear();
        click(&w, "SSCommand1");
        // A case without cents is one the register must refuse. The refusal names the field,
        // stores nothing, keeps the text as entered and puts the focus back on it, so the user can
        // correct what was typed.
        if (!c.cents) {
            EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal("VLR.IPTU.")}) << c.what();
            EXPECT_EQ(rows("IMO2.Mdb", "IMO"), saved) << c.what();
            EXPECT_EQ(text(&w, "Q35"), c.text) << c.what();
            EXPECT_TRUE(hasFocus(&w, "Q35")) << c.what();
            continue;
        }
        ++saved;
        EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada com sucesso."}) << c.what();
        const QString value = stored(code).text("Q35");
        // Compared by worth and not by text, since one amount can be written in several ways, such
        // as "1500" and "1500,00".
        EXPECT_EQ(amounts::worth(value), c.cents) << c.what() << " stored as " << value.toStdString();
    }
}

TEST_F(RentalTest, IncludeNamesTheFirstEmptyKeyAndWritesNothing)
{
    // With both keys empty the code is the one named, so the code is checked before the nickname.
    const struct {
        QString code, nickname, message, focused;
    } cases[] = {
        {"", "", "O campo [NR.REF.], não pode ficar em branco.", "Q1"},
        {"", "Casa", "O campo [NR.REF.], não pode ficar em branco.", "Q1"},
        {"0005", "", "O campo [APELIDO], não pode ficar em branco.", "Q4"},
    };
    auto& w = openRegister();
    for (const auto& c : cases) {
        dialogs().clear();
        // Starts on another tab, so the return to the first tab, where the named field can take
        // the focus, is really seen.
        control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(2);
        setValue(&w, "Q1", c.code);
        setValue(&w, "Q4", c.nickname);
        // 31 February does not exist. The message must still be about the key, and the digits must
        // stay as typed.
        setValue(&w, "Q5", "31022024");
        trigger(&w, "fgf");
        EXPECT_EQ(dialogs().texts(), QStringList{c.message});
        EXPECT_TRUE(hasFocus(&w, c.focused)) << c.focused.toStdString();
        EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
        EXPECT_EQ(text(&w, "Q5"), "31022024");   // never replaced by today's
    }
    EXPECT_EQ(rows("IMO2.Mdb", "IMO"), 0);
}

TEST_F(RentalTest, TheMenuCompletesTheCodeFieldBeforeSaving)
{
    auto& w = openRegister();
    // The code stays as the bare "7" while the focus is in the field, since padding to four digits
    // belongs to leaving it.
    typeCode(&w, "7");
    setValue(&w, "Q4", "Sete");
    // A menu command need not move the focus, so it has to finish the code field itself. Without
    // that step the record would be stored under "7" and a later look-up of 0007 would miss it.
    trigger(&w, "fgf");   // the focus is still in the code field
    EXPECT_EQ(rows("IMO2.Mdb", "IMO", "CODIGO = '0007'"), 1);
    EXPECT_EQ(rows("IMO2.Mdb", "IMO", "CODIGO = '7'"), 0);
    EXPECT_EQ(text(&w, "Q1"), "0007");
}

TEST_F(RentalTest, LeavingTheCodeLoadsThePropertyAndItsPhotos)
{
    // The columns cover different kinds of field: a date, amounts, plain digits, a fee with four
    // decimals and a situation. Q8 is left out and is therefore Null in the record.
    addProperty("0007", {{"Q4", "Sete"}, {"Q5", "15/01/2024"}, {"Q29", "1500"}, {"Q97", "2512"}, {"Q101", "Maria"},
                         {"Q125", "77"}, {"L1", "Ana Lima"}, {"L20", "SIM"}, {"F14", "Carla"}, {"Q210", "98,7648"},
                         {"Q37", "OPÇÃO REMOVIDA"}});
    addProperty("0003", {{"Q4", "Três"}, {"L1", "Outro inquilino"}, {"Q8", "Rua Três"}});
    for (int i = 1; i <= 3; ++i)
        addPhotoRow("0007", QString::number(i), "Foto " + QString::number(i), QString("0007_%1.jpg").arg(i));
    auto& w = openRegister();
    // Gives the field some text, so the Null in 0007's Q8 has something to wipe out.
    setValue(&w, "Q8", "digitado antes");
    typeCode(&w, "7");
    // Return leaves the code field: "7" becomes 0007, the record loads and the focus moves on to
    // Q2.
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q1"), "0007");
    EXPECT_TRUE(hasFocus(&w, "Q2"));
    // The reverse of saving: the stored 15/01/2024 reads back from the field as bare digits.
    EXPECT_EQ(text(&w, "Q5"), "15012024");
    EXPECT_EQ(text(&w, "Q29"), "1500");
    EXPECT_EQ(text(&w, "Q97"), "2512");
    EXPECT_EQ(text(&w, "q101"), "Maria");
    EXPECT_EQ(text(&w, "Q125"), "77");
    EXPECT_EQ(text(&w, "L1"), "Ana Lima");
    EXPECT_EQ(text(&w, "L20"), "SIM");
    EXPECT_EQ(text(&w, "f14"), "Carla");
    // The four decimals survive loading; cutting the fee to cents would give 98,76 and a later
    // save would store that.
    EXPECT_EQ(text(&w, "Q210"), "98,7648");
    // This test adds no such choice to the situations, yet the stored text has to be shown as it
    // is.
    EXPECT_EQ(text(&w, "Q37"), "OPÇÃO REMOVIDA");
    EXPECT_EQ(text(&w, "Q8"), "");   // a Null column empties its field
    ASSERT_EQ(photos(&w).size(), 3);
    // Rows count from 0 and hold number, description and file name, so [1][2] is the second
    // photo's file.
    EXPECT_EQ(photos(&w)[1][2], "0007_2.jpg");
    EXPECT_EQ(w.findChild<QTableView*>("Grid3")->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              platform::ui::vbColor(0xFFFF00));
    // The counter holds the number for the next photo: 4 after three rows, and 1 further down for
    // a property without photos.
    EXPECT_EQ(text(&w, "nfoto"), "4");

    // Passing through the code of the property shown keeps the edits.
    setValue(&w, "Q8", "editado");
    // Leaving the code field again must not reload when the code is the one already shown, or the
    // edit in Q8 would be lost.
    focus(&w, "Q1");
    focus(&w, "Q2");
    EXPECT_EQ(text(&w, "Q8"), "editado");

    // Another stored code replaces every field, the tenants included.
    typeCode(&w, "3");
    focus(&w, "Q2");
    EXPECT_EQ(text(&w, "Q8"), "Rua Três");
    EXPECT_EQ(text(&w, "L1"), "Outro inquilino");
    // 0007 had SIM here and 0003 has Null. The field must end up empty, neither keeping the old
    // tenant's value nor taking the NÃO of a new property.
    EXPECT_EQ(text(&w, "L20"), "");
    EXPECT_TRUE(photos(&w).isEmpty());
    EXPECT_EQ(text(&w, "nfoto"), "1");

    // A code without a record keeps the fields, now under that code.
    typeCode(&w, "10");
    // Leaving an unknown code pads it to 0010 and does nothing more: no message, and the fields of
    // 0003 stay.
    focus(&w, "Q2");
    EXPECT_EQ(text(&w, "Q1"), "0010");
    EXPECT_EQ(text(&w, "Q8"), "Rua Três");
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(RentalTest, ACodeTypedOverTheProposedOneLoadsThatProperty)
{
    addProperty("0001", {{"Q4", "Um"}, {"Q8", "Rua Um"}});
    auto& w = openRegister();
    ASSERT_EQ(text(&w, "Q1"), "0002");
    // The window opens with the focus in the code: the keys replace the proposed code.
    focus(&w, "Q1");
    // One key goes to whatever holds the focus. It gives 0001 only if the proposed 0002 is
    // selected as a whole; otherwise the digit would be added to the four already there.
    QTest::keyClick(QApplication::focusWidget(), '1');
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(text(&w, "Q1"), "0001");
    EXPECT_EQ(text(&w, "Q8"), "Rua Um");

    // So after "Limpa", which proposes the next code again.
    click(&w, "SSCommand2");
    // Fatal if it fails, because the next key is sent to the focused widget and would land in
    // another field.
    ASSERT_TRUE(hasFocus(&w, "Q1"));
    QTest::keyClick(QApplication::focusWidget(), '1');
    key(&w, "", Qt::Key_Tab);
    // Clearing emptied Q8, so finding the street again proves that a second load took place.
    EXPECT_EQ(text(&w, "Q8"), "Rua Um");
}

TEST_F(RentalTest, LeavingTheNicknameLoadsThePropertyThatCarriesIt)
{
    // The apostrophe and the accent make the look-up by nickname cope with both.
    addProperty("0002", {{"Q3", "CASA"}, {"Q4", "Casa D'Água"}, {"Q8", "Rua Dois"}, {"L1", "Ana"}});
    addProperty("0005", {{"Q3", "APTO"}, {"Q4", "0005-APTO"}, {"Q8", "Rua Cinco"}});
    addPhotoRow("0002", "1", "Frente", "0002_1.jpg");
    auto& w = openRegister();

    // Entering an empty nickname composes it; no property carries it, nothing changes.
    setValue(&w, "Q3", "SALA");
    setValue(&w, "Q8", "digitado");
    focus(&w, "Q4");
    // 0005 is the highest stored code, so 0006 is proposed and joined with the SALA set in Q3.
    EXPECT_EQ(text(&w, "Q4"), "0006-SALA");
    // Leaving Q4 looks for a property with this nickname. None has it, so the proposed code and
    // the typed text stay.
    focus(&w, "Q5");
    EXPECT_EQ(text(&w, "Q1"), "0006");
    EXPECT_EQ(text(&w, "Q8"), "digitado");

    // Another property's nickname, typed in other letter case, brings that property.
    setValue(&w, "Q4", "casa d'água");
    // The look-up runs on leaving the field, not when its text changes, and the focus was in Q5.
    // It therefore has to enter Q4 first and then leave it.
    focus(&w, "Q4");
    focus(&w, "Q5");
    EXPECT_EQ(text(&w, "Q1"), "0002");
    // The field takes the stored spelling, not the one typed to find it.
    EXPECT_EQ(text(&w, "Q4"), "Casa D'Água");
    EXPECT_EQ(text(&w, "Q8"), "Rua Dois");
    EXPECT_EQ(text(&w, "L1"), "Ana");
    EXPECT_EQ(photos(&w).size(), 1);

    // Passing through the nickname of the property shown keeps its edits.
    setValue(&w, "Q8", "editado");
    focus(&w, "Q4");
    EXPECT_EQ(text(&w, "Q4"), "Casa D'Água");   // a nickname is composed only into an empty field
    focus(&w, "Q5");
    EXPECT_EQ(text(&w, "Q8"), "editado");
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(RentalTest, ChangeRewritesTheRecordAndItsPhotos)
{
    addProperty("0004", {{"Q4", "Quatro"}, {"Q8", "Rua Velha"}, {"Q37", "LIVRE"}, {"A1", "Agência antiga"}});
    // A second row under the same code. A change replaces whatever is stored under the code, so
    // one row must remain afterwards.
    exec("IMO2.Mdb", "INSERT INTO IMO (CODIGO, Q8) VALUES ('0004', 'duplicada')");
    addPhotoRow("0004", "1", "Frente", "0004_1.jpg");
    addPhotoRow("0004", "2", "Fundos", "0004_2.jpg");
    auto& w = openRegister();
    typeCode(&w, "4");
    focus(&w, "Q8");
    setValue(&w, "Q8", "Rua Nova");
    setValue(&w, "L14", "Segundo Inquilino");
    // Drops the first photo from the grid. The remaining one keeps its number 2 in the stored
    // rows; a change does not renumber.
    setListed(&w, photos(&w).mid(1), "Grid3");
    click(&w, "SSCommand4");

    EXPECT_EQ(dialogs().texts(), QStringList{"Alteração realizada com sucesso."});
    const auto row = stored("0004");   // the duplicate gave way too
    EXPECT_EQ(row.text("Q8"), "Rua Nova");
    EXPECT_EQ(row.text("L14"), "Segundo Inquilino");
    EXPECT_EQ(row.text("A1"), "IMOBILIÁRIA MODELO");   // the agency copy as it stands now
    EXPECT_EQ(photoRows("0004"), (QList<QStringList>{{"2", "Fundos", "0004_2.jpg"}}));
    EXPECT_EQ(text(&w, "Q8"), "Rua Nova");

    // Changing a code that is not stored writes nothing and says so; an empty code is named.
    dialogs().clear();
    typeCode(&w, "77");
    setValue(&w, "Q8", "digitado");
    click(&w, "SSCommand4");
    // A change does not turn into an include: with no record under the code nothing is written,
    // and the typed text stays on screen.
    EXPECT_EQ(dialogs().texts(), QStringList{"Registro não encontrado."});
    EXPECT_EQ(rows("IMO2.Mdb", "IMO", "CODIGO = '0077'"), 0);
    EXPECT_EQ(text(&w, "Q8"), "digitado");
    dialogs().clear();
    typeCode(&w, "9");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{"Registro não encontrado."});
    EXPECT_EQ(rows("IMO2.Mdb", "IMO", "CODIGO = '0009'"), 0);
    dialogs().clear();
    // An empty code gets a message of its own, as there is nothing to look for. The menu command
    // gh makes the same change as the button.
    setValue(&w, "Q1", "");
    setValue(&w, "Q7", "");
    trigger(&w, "gh");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o registro que deseja alterar."});
    EXPECT_EQ(text(&w, "Q7"), "");
}

TEST_F(RentalTest, ChangeKeepsASituationSetSinceTheLoad)
{
    addProperty("0004", {{"Q4", "Quatro"}, {"Q37", "LIVRE"}});
    auto& w = openRegister();
    typeCode(&w, "4");
    // Loads 0004 with LIVRE, the value a later change compares with to tell whether the user
    // touched the situation.
    focus(&w, "Q8");
    // A lease is opened elsewhere while the register shows the property.
    exec("IMO2.Mdb", "UPDATE IMO SET Q37 = 'LOCADO' WHERE CODIGO = '0004'");
    // Q37 is left alone. Shown and loaded are both LIVRE while LOCADO is stored, so the stored
    // value must win; writing the screen's LIVRE would undo the lease.
    setValue(&w, "Q8", "editado");
    click(&w, "SSCommand4");
    EXPECT_EQ(stored("0004").text("Q37"), "LOCADO");
    EXPECT_EQ(stored("0004").text("Q8"), "editado");
    // The screen takes over the stored situation too. Otherwise the next change would start from
    // the outdated LIVRE.
    EXPECT_EQ(text(&w, "Q37"), "LOCADO");

    // A situation the user chose is stored as chosen.
    setValue(&w, "Q37", "LIVRE");
    // The situation shown was LOCADO after the last change, so LIVRE now differs from it and
    // counts as the user's choice.
    click(&w, "SSCommand4");
    EXPECT_EQ(stored("0004").text("Q37"), "LIVRE");
}

TEST_F(RentalTest, AChangeThatFailsMidwayLosesNothing)
{
    addProperty("0004", {{"Q4", "Quatro"}, {"Q8", "Rua Velha"}});
    addPhotoRow("0004", "1", "Frente", "0004_1.jpg");
    auto& w = openRegister();
    typeCode(&w, "4");
    focus(&w, "Q8");
    setValue(&w, "Q8", "Rua Nova");
    // An emptied photo list means that a completed change would remove the photo row. Finding it
    // afterwards shows that the photos were restored or left alone as well.
    setListed(&w, {}, "Grid3");
    // The old row is deleted, then writing the new one fails.
    exec("IMO2.Mdb", "CREATE TRIGGER no_insert BEFORE INSERT ON IMO BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The trigger lets the delete through and stops the insert, so the old row comes back only if
    // both steps are undone together.
    click(&w, "SSCommand4");

    ASSERT_EQ(dialogs().texts().size(), 1);
    // Just the start is compared, since the reason that follows comes from the failed write.
    EXPECT_TRUE(dialogs().texts()[0].startsWith("Operação não realizada.")) << dialogs().texts()[0].toStdString();
    EXPECT_EQ(stored("0004").text("Q8"), "Rua Velha");
    EXPECT_EQ(photoRows("0004").size(), 1);
    EXPECT_EQ(text(&w, "Q8"), "Rua Nova");   // what was typed stays on screen
}

TEST_F(RentalTest, DeleteAsksRemovesTheRecordAndItsPhotoRowsAndClears)
{
    addProperty("0003", {{"Q4", "Três"}, {"Q8", "Rua Três"}});
    addProperty("0004", {{"Q4", "Quatro"}});
    addPhotoRow("0003", "1", "Frente", "0003_1.jpg");
    auto& w = openRegister();
    typeCode(&w, "3");
    focus(&w, "Q8");

    // Serves the first question alone: the second delete below sets no answer and goes through.
    dialogs().answer(platform::ui::Answer::No);
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Você deseja excluir o registro N.º 0003?"});
    EXPECT_EQ(rows("IMO2.Mdb", "IMO", "CODIGO = '0003'"), 1);
    EXPECT_EQ(text(&w, "Q8"), "Rua Três");

    dialogs().clear();
    trigger(&w, "we");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Você deseja excluir o registro N.º 0003?", "Registro excluído com sucesso."}));
    EXPECT_EQ(rows("IMO2.Mdb", "IMO", "CODIGO = '0003'"), 0);
    EXPECT_TRUE(photoRows("0003").isEmpty());
    EXPECT_EQ(text(&w, "Q8"), "");
    // 0004 is still stored, so the next code is 0005; the freed 0003 is not offered again.
    EXPECT_EQ(text(&w, "Q1"), "0005");
    EXPECT_TRUE(hasFocus(&w, "Q1"));

    // A code that is not stored: nothing removed, no success, nothing cleared.
    dialogs().clear();
    setValue(&w, "Q8", "digitado");
    // 0005 is merely the proposed code. The question comes first and the missing record is
    // reported after it.
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Você deseja excluir o registro N.º 0005?", "Registro não encontrado."}));
    EXPECT_EQ(text(&w, "Q8"), "digitado");
    EXPECT_EQ(rows("IMO2.Mdb", "IMO"), 1);

    dialogs().clear();
    setValue(&w, "Q1", "");
    click(&w, "SSCommand5");
    // With an empty code there is no question at all, since there is no number to ask about.
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o registro que deseja apagar."});
}

TEST_F(RentalTest, ClearEmptiesEveryTabAndProposesTheNextCode)
{
    // These values differ from what a cleared form shows, such as 30 against 12 in Q14, SIM
    // against NÃO in L20 and 05 against 00 in Q209, so a field that was skipped gives itself away.
    addProperty("0012", {{"Q4", "Doze"}, {"Q8", "Rua Doze"}, {"Q14", "30"}, {"Q29", "900"}, {"Q37", "LOCADO"},
                         {"Q201", "01/01/2025"}, {"L1", "Ana"}, {"L20", "SIM"}, {"F26", "nota"}, {"Q209", "05"}});
    addPhotoRow("0012", "1", "Frente", "0012_1.jpg");
    auto& w = openRegister();
    typeCode(&w, "12");
    focus(&w, "Q8");
    control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(4);
    ASSERT_EQ(text(&w, "nfoto"), "2");
    click(&w, "SSCommand2");
    // The first pass checks the result of the button, the second that of the menu command sds,
    // which ends each pass. The proposal stays 0013 because clearing stores nothing.
    for (int pass = 0; pass < 2; ++pass) {   // twice leaves it as once
        EXPECT_EQ(text(&w, "Q1"), "0013");
        for (const char* empty : {"Q4", "Q8", "Q201", "L1", "F26"}) EXPECT_EQ(text(&w, empty), "") << empty;
        EXPECT_EQ(text(&w, "Q29"), "0,00");
        EXPECT_EQ(text(&w, "Q209"), "00");
        EXPECT_EQ(text(&w, "Q14"), "12");
        EXPECT_EQ(text(&w, "L20"), "NÃO");
        EXPECT_EQ(text(&w, "Q37"), "LIVRE");
        EXPECT_TRUE(photos(&w).isEmpty());
        EXPECT_EQ(text(&w, "nfoto"), "2");   // the counter stays
        EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
        EXPECT_TRUE(hasFocus(&w, "Q1"));
        trigger(&w, "sds");
    }
    // An include that follows stores nothing of the property shown before.
    setValue(&w, "Q4", "Treze");
    // Includes from the cleared form. Text or photo rows left over from 0012 would now show up
    // under 0013.
    click(&w, "SSCommand1");
    EXPECT_EQ(stored("0013").text("Q8"), "");
    EXPECT_TRUE(photoRows("0013").isEmpty());
}

TEST_F(RentalTest, VoltaClosesWithoutAsking)
{
    auto& w = openRegister();
    // Leaves an unsaved edit in the window, the case where a question might be expected; closing
    // drops it silently.
    setValue(&w, "Q8", "não salvo");
    trigger(&w, "dfdf");
    EXPECT_FALSE(forms().isLoaded("CDIMOLOCA"));
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(rows("IMO2.Mdb", "IMO"), 0);
}

TEST_F(RentalTest, ThePersonListsAreReadAsTheirTabsAreFirstBuiltAndAFileThatFailsIsSaidOnce)
{
    addPerson("PROPRIETÁRIO", {{"A2", "Zélia Prado"}});
    auto& w = openRegister();
    // Registered after the opening, before the owners' tab was first shown.
    addPerson("PROPRIETÁRIO", {{"A2", "Ana Lima"}});
    addPerson("INQUILINO", {{"A2", "Bruno Reis"}});
    // Reaching Q91 for the first time builds its tab and reads the names, so Ana Lima is listed
    // although she was stored after the opening. A list read on opening would lack her.
    EXPECT_EQ(w.control<platform::ui::ComboField>("Q91")->items(), (QStringList{"Ana Lima", "Zélia Prado"}));
    EXPECT_EQ(w.control<platform::ui::ComboField>("L14")->items(), QStringList{"Bruno Reis"});
    EXPECT_TRUE(dialogs().texts().isEmpty());
    // A fresh window is needed, because this one has already built its person tabs and read their
    // lists.
    w.close();
    settle();

    // The person register broken: the opening says nothing of it, the first of its tabs once.
    auto& again = openRegister();
    // Opening for writing empties the file, and the 4096 bytes that follow are not a database, so
    // reading any person from it must fail.
    QFile broken(file("Cada.Mdb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(again.control<platform::ui::ComboField>("F1")->items(), QStringList{});
    EXPECT_EQ(again.control<platform::ui::ComboField>("Q91")->items(), QStringList{});
    // Two tabs found the file unreadable and left their lists empty, yet there is a single
    // message.
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada.\nO arquivo Cada.Mdb está danificado."});
}
