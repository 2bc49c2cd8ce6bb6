/*
 * Runs the call store's queries, its two editable lists and its password check against real
 * database files supplied by the fixture. Calls are written with addCall, the queries return rows,
 * and codes() reduces these to their codes, so each expectation checks both which calls were found
 * and their order.
 */
#include "calls/CallStore.h"

#include "CallsFixture.h"
#include "platform/Settings.h"

using namespace calls;
using platform::db::DbError;

namespace {

// The addCall here hides the fixture's version, taking its fields by position so that a test's
// calls read as a table, and passes them on by name.
class CallStoreTest : public CallsTest {
protected:
    // A call: date (yyyy-mm-dd as stored), time, company, state, phones, type, employee.
    void addCall(const QString& code, const QString& date, const QString& time, const QString& company,
                 const QString& state = "A", const QString& phone1 = {}, const QString& phone2 = {},
                 const QString& type = {}, const QString& employee = {})
    {
        // Passed by field name because the order here differs from the parameters: type comes
        // before employee above and after it below.
        CallsTest::addCall({.code = code, .date = date, .time = time, .company = company, .state = state,
                            .phone1 = phone1, .phone2 = phone2, .employee = employee, .type = type});
    }
};

} // namespace

// Inserted out of order on purpose. 000004 precedes 000001 by a single second, and 000002, whose
// state is "OK", appears in the full list but not in the pending one.
TEST_F(CallStoreTest, ListsRunByDateThenTimeAndThePendingOneLeavesReturnedCallsOut)
{
    addCall("000001", "2024-03-02", "09:00:00", "Alfa");
    addCall("000002", "2024-03-01", "17:30:00", "Beta", "OK");
    addCall("000003", "2024-03-01", "08:15:00", "Gama");
    addCall("000004", "2024-03-02", "08:59:59", "Delta");
    EXPECT_EQ(codes(pendingCalls()), (QStringList{"000003", "000004", "000001"}));
    EXPECT_EQ(codes(allCalls()), (QStringList{"000003", "000002", "000004", "000001"}));
}

// The whole name is compared, with case and accents folded on both sides, so a search typed with
// accents finds the name stored without them and the reverse.
TEST_F(CallStoreTest, TheCompanysCallsOfTheDayMatchTheNameCaseAndAccentsAsideNotAPattern)
{
    const QDate day(2024, 3, 1);
    addCall("000001", "2024-03-01", "09:00:00", "D'Ávila Imóveis");
    addCall("000002", "2024-03-01", "10:00:00", "d'ávila imóveis");
    addCall("000003", "2024-03-02", "10:00:00", "D'Ávila Imóveis");   // another day
    addCall("000004", "2024-03-01", "11:00:00", "Casa_Nova 100%");
    // As a LIKE pattern this name would also match the next one: "_" stands for the X and "%" for
    // the last 0. Only the literal name may be found.
    addCall("000005", "2024-03-01", "12:00:00", "CasaXNova 1000");
    addCall("000006", "2024-03-01", "13:00:00", "D'Avila Imoveis");   // typed without accents
    EXPECT_EQ(codes(companyCallsOfDay(day, "D'ÁVILA IMÓVEIS")), (QStringList{"000001", "000002", "000006"}));
    EXPECT_EQ(codes(companyCallsOfDay(day, "d'avila imoveis")), (QStringList{"000001", "000002", "000006"}));
    EXPECT_EQ(codes(companyCallsOfDay(day, "Casa_Nova 100%")), QStringList{"000004"});
    EXPECT_TRUE(companyCallsOfDay(day, "Casa%").empty());
    EXPECT_TRUE(companyCallsOfDay(day, "*").empty());
}

// Two calls share 3232-1000. 000001 is the answer although it was inserted second, and although
// its state is "OK": returned calls count here as well.
TEST_F(CallStoreTest, PhoneLookUpFindsTheFirstCallWithThatPhone)
{
    addCall("000002", "2024-03-01", "09:00:00", "Beta", "A", "3232-1000", "");
    addCall("000001", "2024-03-01", "08:00:00", "Alfa", "OK", "3232-1000", "99887766");
    addCall("000003", "2024-03-01", "08:00:00", "Gama", "A", "", "ramal B");
    EXPECT_EQ(callByPhone("L4", "3232-1000")->text("CODIGO"), "000001");
    EXPECT_EQ(callByPhone("L5", "99887766")->text("CODIGO"), "000001");
    EXPECT_EQ(callByPhone("L5", "RAMAL b")->text("CODIGO"), "000003");
    // An empty phone is looked up like any other value and finds the call without a first phone.
    EXPECT_EQ(callByPhone("L4", "")->text("CODIGO"), "000003");
    EXPECT_FALSE(callByPhone("L4", "1111"));
    // The percent sign is an ordinary character here, so a prefix of a stored phone finds nothing.
    EXPECT_FALSE(callByPhone("L4", "3232%"));
}

// One call lies just outside each end of March and one on each end day, so an end wrongly left out
// or a day too many changes the result.
TEST_F(CallStoreTest, SearchesTakeThePeriodWithBothEndsAndTheNameLetterCaseAside)
{
    addCall("000001", "2024-02-29", "09:00:00", "Antes", "A", {}, {}, "VENDA", "Ana");
    addCall("000002", "2024-03-01", "09:00:00", "Primeiro dia", "A", {}, {}, "VENDA", "Ana");
    addCall("000003", "2024-03-31", "18:00:00", "Último dia", "OK", {}, {}, "venda", "ANA");
    addCall("000004", "2024-04-01", "09:00:00", "Depois", "A", {}, {}, "VENDA", "Ana");
    addCall("000005", "2024-03-15", "09:00:00", "Outro tipo", "A", {}, {}, "LOCAÇÃO", "Bia");
    addCall("000006", "2024-03-16", "09:00:00", "Sem funcionário", "A", {}, {}, "D'ÁGUA", "");
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    EXPECT_EQ(codes(callsOfType(from, to, "Venda")), (QStringList{"000002", "000003"}));
    EXPECT_EQ(codes(callsOfType(from, to, "d'água")), QStringList{"000006"});
    EXPECT_EQ(codes(callsForEmployee(from, to, "ana")), (QStringList{"000002", "000003"}));
    // The empty name means calls recorded for nobody, not every employee.
    EXPECT_EQ(codes(callsForEmployee(from, to, "")), QStringList{"000006"});
    // With the ends swapped no date fits; the period is not turned round.
    EXPECT_TRUE(callsOfType(to, from, "VENDA").empty());
    // The periods cross a year: the stored form orders as the calendar does.
    addCall("000007", "2023-12-31", "09:00:00", "Ano velho", "A", {}, {}, "VENDA", "Ana");
    // 2023-12-31 sorts before 2024-02-29 as text. Written dd/mm/yyyy, "31/12/2023" would sort
    // after "01/03/2024".
    EXPECT_EQ(codes(callsOfType(QDate(2023, 12, 1), QDate(2024, 3, 1), "VENDA")),
              (QStringList{"000007", "000001", "000002"}));
}

// Case is folded for accented capitals too (É and é), but unlike in the company search the accents
// themselves count: "tecnica" is a new entry beside "técnica".
TEST_F(CallStoreTest, ContactTypesRefuseAnEntryTheyHoldWhateverItsCase)
{
    // The list is not empty at the start, so growth is measured against this count: of four
    // attempts two are taken.
    const int before = listEntries(kTypesFile).size();
    EXPECT_TRUE(includeType("Visita técnica"));
    EXPECT_FALSE(includeType("VISITA TÉCNICA"));
    EXPECT_FALSE(includeType("visita técnica"));
    EXPECT_TRUE(includeType("Visita tecnica"));   // accents count
    EXPECT_EQ(listEntries(kTypesFile).size(), before + 2);
    EXPECT_TRUE(listEntries(kTypesFile).contains("Visita técnica"));
}

TEST_F(CallStoreTest, DeletingAnEntryRemovesOneRowAndSaysWhenThereWasNone)
{
    // Written straight into the table, because the pair differs only in case, which is what
    // includeType refuses for contact types.
    openFile(kCallForFile).exec("INSERT INTO L1 (A1) VALUES ('Plantão'), ('plantão')");
    const int before = listEntries(kCallForFile).size();
    // Matches both rows but may remove only one; the second call takes the other and the third
    // finds none left. The shipped "CORRETOR DE PLANTÃO" is not touched, since a whole entry must
    // match.
    EXPECT_TRUE(deleteEntry(kCallForFile, "PLANTÃO"));
    EXPECT_EQ(listEntries(kCallForFile).size(), before - 1);
    EXPECT_TRUE(deleteEntry(kCallForFile, "plantão"));
    EXPECT_FALSE(deleteEntry(kCallForFile, "plantão"));
    EXPECT_FALSE(deleteEntry(kTypesFile, "Não existe"));
    const QStringList types = listEntries(kTypesFile);
    ASSERT_FALSE(types.isEmpty());
    EXPECT_TRUE(deleteEntry(kTypesFile, types.front()));
    EXPECT_FALSE(listEntries(kTypesFile).contains(types.front()));
}

// Expects both lists to come with entries of their own. Accents and case do not push a word away
// from its letter: "Ábaco" precedes "AGENDAMENTO DE VISITA", where an order by character code
// would put Á after Z.
TEST_F(CallStoreTest, ListsShipFilledAndSortInPortugueseOrder)
{
    EXPECT_EQ(listEntries(kTypesFile),
              (QStringList{"AGENDAMENTO DE VISITA", "AVALIAÇÃO DE IMÓVEL", "COBRANÇA", "INFORMAÇÃO", "LOCAÇÃO",
                           "MANUTENÇÃO", "PROPOSTA", "RECLAMAÇÃO", "VENDA"}));
    EXPECT_EQ(listEntries(kCallForFile),
              (QStringList{"ADMINISTRAÇÃO", "CORRETOR DE PLANTÃO", "FINANCEIRO", "GERÊNCIA", "LOCAÇÃO", "VENDAS"}));
    includeType("Ábaco");
    includeType("Zebra");
    EXPECT_EQ(listEntries(kTypesFile),
              (QStringList{"Ábaco", "AGENDAMENTO DE VISITA", "AVALIAÇÃO DE IMÓVEL", "COBRANÇA", "INFORMAÇÃO",
                           "LOCAÇÃO", "MANUTENÇÃO", "PROPOSTA", "RECLAMAÇÃO", "VENDA", "Zebra"}));
}

TEST_F(CallStoreTest, AWrongConnectPasswordIsRefused)
{
    // This call and the two below use the files with the right password first, so the refusal
    // further down can be put down to the changed setting.
    addCall("000001", "2024-03-01", "09:00:00", "Alfa");
    listEntries(kTypesFile);
    directoryEntry("Alfa");
    platform::setSetting("senhas/ligacoes", "OUTRA");
    for (const QString& f : {kLogFile, kDirectoryFile, kTypesFile}) {
        // openFile must throw: reaching the line after it is itself a failure. The error has to be
        // of the password kind, and its text may show neither the right password nor the one
        // tried.
        try {
            openFile(f);
            ADD_FAILURE() << f.toStdString() << " opened with a wrong password";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Password);
            EXPECT_FALSE(e.message().contains("QUILTS"));
            EXPECT_FALSE(e.message().contains("OUTRA"));
        }
    }
    // This list has no password: it still reads, whole.
    EXPECT_EQ(listEntries(kCallForFile),
              (QStringList{"ADMINISTRAÇÃO", "CORRETOR DE PLANTÃO", "FINANCEIRO", "GERÊNCIA", "LOCAÇÃO", "VENDAS"}));
}
