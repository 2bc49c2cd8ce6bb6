// The cash book window, its listings, opening and closing the cash, and the day print, driven
// as a person would.
#include "AmountCases.h"
#include "FaultHelper.h"
#include "FinanceTestUtil.h"
#include "WindowTest.h"

#include "finance/cash/ABRECX.h"
#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/BUSRECI.h"
#include "platform/ui/ListView.h"
#include "finance/cash/CAIXA.h"
#include "finance/cash/CashReports.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/Receipts.h"
#include "platform/BrDate.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Uncounted.h"
#include "shell/DeletionPassword.h"
#include "platform/Clock.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTableWidget>
#include <QTableView>

using namespace finance::cash;
using platform::ui::Answer;

namespace {

using financetest::day;
// What a date box holds: the digits typed into its mask.
QString dayDigits(int offset) { return platform::today().addDays(offset).toString("ddMMyyyy"); }
const QString kAsked = QString::fromUtf8("Digite a senha de exclusão.");

class CaixaTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The fixture's own lists, not the ones a new folder ships.
        exec("Cc7.Mdb", "DELETE FROM A1");
        exec("CC6.Mdb", "DELETE FROM A1");
        exec("Cc7.Mdb", "INSERT INTO A1 (A1) VALUES ('Dinheiro'), ('Cheque')");
        exec("CC6.Mdb", "INSERT INTO A1 (A1) VALUES ('DESPESAS'), ('ALUGUÉIS')");
    }
    CAIXA& open() { return forms().show<CAIXA>(); }
    void store(const QString& code, const QString& date, const QString& op, const QString& amount,
               const QString& history = "x")
    {
        exec(kFile, "INSERT INTO Cada (codigo, A1, A2, A5, A6) VALUES (?, ?, ?, ?, ?)", {code, date, op, amount, history});
    }
    QStringList gridColumn(CAIXA& w, int col)
    {
        QStringList out;
        for (const QStringList& row : listed(&w)) out << row.value(col);
        return out;
    }
    QStringList totalsShown(CAIXA& w) { return {w.AX->text(), w.A7->text(), w.A8->text(), w.A9->text()}; }
    QStringList codes() { QStringList out; for (const Entry& e : entries()) out << e.code; return out; }
};

} // namespace

TEST_F(CaixaTest, FirstUseShowsZerosAndAnEntryWithOperationAndHistoryIsSaved)
{
    CAIXA& w = open();
    EXPECT_TRUE(listed(&w).isEmpty());
    EXPECT_TRUE(columnsFit(w.Grid1)) << "the plan of accounts shows without scrolling sideways";
    EXPECT_EQ(totalsShown(w), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(text(&w, "A2"), kDebit);
    EXPECT_EQ(text(&w, "A1"), dayDigits(0));
    EXPECT_EQ(w.Combo1->count(), 2);   // the chart of accounts, in Portuguese order
    EXPECT_EQ(w.Combo1->itemText(0), QString::fromUtf8("ALUGUÉIS"));

    type(&w, "A6", "Venda de material");
    click(&w, "Command16");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
    const auto stored = select(kFile, "SELECT * FROM Cada");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("codigo"), "0000001");
    EXPECT_EQ(stored[0].text("A1"), day(0));
    EXPECT_EQ(stored[0].text("A2"), kDebit);
    EXPECT_EQ(stored[0].text("A3"), "");
    EXPECT_EQ(stored[0].text("A5"), "0,00");
    EXPECT_EQ(stored[0].text("PLANO"), "");
    EXPECT_EQ(stored[0].text("NOME"), QString::fromUtf8("IMOBILIÁRIA MODELO"));   // the agency's, as installed
    EXPECT_EQ(text(&w, "NN"), "0000001");
    EXPECT_EQ(gridColumn(w, 6), QStringList{"0000001"});
    EXPECT_EQ(text(&w, "A6"), "");
    EXPECT_TRUE(hasFocus(&w, "A2"));
}

// The fault: "1.500" was posted as 1,50, a pasted amount as 0,00, and "-50" or "12,3415" were
// posted as typed; every amount box reads the one way now, and refuses the rest by name.
TEST_F(CaixaTest, TheAmountIsReadOneWayTypedOrPastedAndTheRestIsRefused)
{
    CAIXA& w = open();
    int posted = 0;
    for (const auto& c : amounts::cases(false)) {
        dialogs().clear();
        amounts::enter(w.A5, c);
        type(&w, "A6", "x");
        focus(&w, "A3");
        trigger(&w, "gf");
        const auto stored = select(kFile, "SELECT A5 FROM Cada ORDER BY codigo");
        if (!c.cents) {
            EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal("VALOR")}) << c.what();
            EXPECT_EQ(int(stored.size()), posted) << c.what() << ": nothing written";
            EXPECT_EQ(w.A5->text(), c.text) << c.what() << ": what was typed stays";
            EXPECT_TRUE(hasFocus(&w, "A5")) << c.what();
            continue;
        }
        ASSERT_EQ(int(stored.size()), ++posted) << c.what();
        EXPECT_EQ(stored.back().text("A5"), platform::formatMoney(platform::Cents(*c.cents))) << c.what();
        EXPECT_EQ(gridColumn(w, 4).last(), gridAmount(platform::formatMoney(platform::Cents(*c.cents)))) << c.what();
    }
}

TEST_F(CaixaTest, AnEntryIsPostedFromTheEntryLineAndCountsInTheTotals)
{
    store("0000001", day(0), kCredit, "1.000,00");
    CAIXA& w = open();
    focus(&w, "A2");
    key(&w, "A2", Qt::Key_Down);   // "Crédito" no more: a debit
    w.A2->setCurrentIndex(0);
    type(&w, "A3", "NF 9");
    type(&w, "A4", "Ch");          // completes from the type list
    type(&w, "A5", "150.5");       // a point is taken as the comma
    type(&w, "A6", "Conta de luz");
    type(&w, "Combo1", "DESP");
    focus(&w, "A3");
    trigger(&w, "gf");
    const auto row = select(kFile, "SELECT * FROM Cada WHERE codigo = '0000002'");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].text("A3"), "NF 9");
    EXPECT_EQ(row[0].text("A4"), "Cheque");
    EXPECT_EQ(row[0].text("A5"), "150,50");
    EXPECT_EQ(row[0].text("A6"), "Conta de luz");
    EXPECT_EQ(row[0].text("PLANO"), "DESPESAS");
    EXPECT_EQ(totalsShown(w), (QStringList{"849,50", "150,50", "1.000,00", "849,50"}));
    EXPECT_EQ(gridColumn(w, 4), (QStringList{"1.000,00", "150,50"}));
}

TEST_F(CaixaTest, AnAmountInTheMillionsShowsWholeInEveryCashGrid)
{
    const QString amount = QStringLiteral("1.234.567,89");
    store("0000001", day(0), kCredit, amount);
    exec(kReceiptFile, "INSERT INTO RECI (CODIGO, R2, R4, R9, R13) VALUES ('00001', 'Maria', ?, ?, 'Ana')",
         {day(0), amount});
    // Each grid with the column that shows the amount; a cell cut short would show "1.234.5…".
    const auto fitsWhole = [&](QTableView* grid, int column, const QString& shown) {
        EXPECT_EQ(shown, amount);
        EXPECT_GE(grid->columnWidth(column), grid->fontMetrics().horizontalAdvance(amount) + 8)
            << grid->objectName().toStdString();
    };
    store("0000002", day(-1), kDebit, "1.000,00");
    CAIXA& book = open();
    fitsWhole(book.Grid1, 4, listed(&book).value(0).value(4));
    // The four totals, bold in their sunken panels, with a balance below minus a million too.
    store("0000003", day(0), kDebit, "2.469.135,78");
    click(&book, "Command4");
    for (QLabel* total : {book.AX, book.A7, book.A8, book.A9})
        EXPECT_GE(total->contentsRect().width(), total->fontMetrics().horizontalAdvance(total->text()) + 4)
            << total->objectName().toStdString() << " " << total->text().toStdString();
    EXPECT_EQ(book.A9->text(), QStringLiteral("-1.235.567,89"));
    EXPECT_EQ(book.A7->text(), QStringLiteral("2.470.135,78"));
    // Years of a busy agency's cash run to hundreds of millions: the totals draw smaller, whole.
    store("0000004", day(0), kCredit, "362.368.559,59");
    click(&book, "Command4");
    settle();
    EXPECT_EQ(book.A8->text(), QStringLiteral("363.603.127,48"));
    for (QLabel* total : {book.AX, book.A7, book.A8, book.A9})
        EXPECT_GE(firstInk(total, 2), 4) << total->objectName().toStdString() << " " << total->text().toStdString();
    BUSCAIXA& search = forms().show<BUSCAIXA>();
    fitsWhole(search.DBGrid1, 4, search.DBGrid1->item(0, 4)->text());
    search.close();
    BUSRECI& receipts = forms().show<BUSRECI>();
    click(&receipts, "Command1");   // the period is today's when the window opens
    ASSERT_EQ(receipts.Grid1->source()->rowCount(), 1);
    fitsWhole(receipts.Grid1, 3, receipts.Grid1->source()->shown(0, 3));
}

TEST_F(CaixaTest, TheDayPrintShowsTotalsInTheMillionsWhole)
{
    store("0000001", day(0), kCredit, "1.234.567,89");
    store("0000002", day(0), kDebit, "2.469.135,78");
    CAIXA& w = open();
    platform::report::ReportControl::clearRuns();
    click(&w, "Command6");
    ASSERT_EQ(platform::report::ReportControl::runs().size(), 1u);
    const QString page = platform::report::ReportControl::runs()[0].pages.at(0).join('\n');
    EXPECT_FALSE(page.contains(QChar(0x2026))) << page.toStdString();   // nothing cut short
    EXPECT_TRUE(page.contains("1.234.567,89") && page.contains("2.469.135,78") && page.contains("-1.234.567,89"))
        << page.toStdString();
}

TEST_F(CaixaTest, SavingWithoutHistoryOrOperationSaysSoAndWritesNothing)
{
    CAIXA& w = open();
    type(&w, "A3", "123");
    click(&w, "Command16");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("O campo [Histórico], não pode ficar em branco.")});
    EXPECT_TRUE(hasFocus(&w, "A2"));
    EXPECT_EQ(rows(kFile, "Cada"), 0);
    EXPECT_EQ(text(&w, "A3"), "123");
}

TEST_F(CaixaTest, AnEntryDatedYesterdayIsStoredButOnlyTheGeneralBalanceShowsIt)
{
    CAIXA& w = open();
    clear(&w, "A1");
    type(&w, "A1", platform::today().addDays(-1).toString("ddMMyyyy"));
    w.A2->setCurrentIndex(1);
    type(&w, "A5", "80");
    type(&w, "A6", "Ontem");
    click(&w, "Command16");
    EXPECT_EQ(select(kFile, "SELECT A1 FROM Cada")[0].text("A1"), day(-1));
    EXPECT_EQ(text(&w, "A1"), dayDigits(0));
    EXPECT_TRUE(listed(&w).isEmpty());
    EXPECT_EQ(totalsShown(w), (QStringList{"80,00", "0,00", "0,00", "0,00"}));

    // A date left half typed, or impossible, becomes today's.
    for (const char* typed : {"3102", "31022026"}) {
        clear(&w, "A1");
        type(&w, "A1", typed);
        focus(&w, "A3");
        EXPECT_EQ(text(&w, "A1"), dayDigits(0)) << typed;
    }
}

TEST_F(CaixaTest, PickingCopiesTheEntryAndSavingMakesASecondOne)
{
    store("0000001", day(0), kCredit, "0,5", "Troco");
    CAIXA& w = open();
    doubleClickListed(&w, 0);
    EXPECT_EQ(dialogs().texts(), QStringList{"Conta selecionada."});
    EXPECT_EQ(text(&w, "A2"), kCredit);
    EXPECT_EQ(text(&w, "A5"), ",50");
    EXPECT_EQ(text(&w, "A6"), "Troco");
    EXPECT_EQ(text(&w, "NN"), "0000001");
    // The headings, and the room below the rows, pick nothing.
    QTest::mouseDClick(w.Grid1->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseDClick(w.Grid1->viewport(), Qt::LeftButton, {}, QPoint(20, w.Grid1->viewport()->height() - 5));
    settle();
    EXPECT_EQ(dialogs().texts().size(), 1);

    click(&w, "Command16");
    EXPECT_EQ(codes(), (QStringList{"0000001", "0000002"}));
    EXPECT_EQ(select(kFile, "SELECT A5 FROM Cada WHERE codigo = '0000002'")[0].text("A5"), "0,50");
    EXPECT_EQ(totalsShown(w)[2], "1,00");
}

// The deletion password: a setting of its own, kept hashed, the answer compared in capitals.
TEST_F(CaixaTest, DeletingOneEntryAsksThePasswordAndConfirmation)
{
    store("0000001", day(0), kCredit, "10");
    store("0000002", day(0), kDebit, "3");
    CAIXA& w = open();
    doubleClickListed(&w, 1);
    dialogs().clear();

    click(&w, "Command11");   // no password configured yet
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("A senha de exclusão do caixa não foi configurada.")});
    shell::setDeletionPassword(kDeletionPasswordSetting, "ABCDEFGH");

    struct Case { std::optional<QString> answer; std::optional<Answer> confirm; };
    const Case refused[] = {{std::nullopt, {}}, {QString(""), {}}, {QString("ABCDEFG"), {}},
                            {QString("abcdefgh"), Answer::No}};
    for (const Case& c : refused) {
        dialogs().clear();
        dialogs().answerInput(c.answer);
        if (c.confirm) dialogs().answer(*c.confirm);
        click(&w, "Command11");
        EXPECT_EQ(codes(), (QStringList{"0000001", "0000002"})) << c.answer.value_or("<cancel>").toStdString();
    }

    dialogs().clear();
    dialogs().answerInput(QString("abcdefgh"));
    dialogs().answer(Answer::Yes);
    trigger(&w, "fd");
    EXPECT_EQ(dialogs().texts(), (QStringList{kAsked, QString::fromUtf8("Deseja realmente apagar este lançamento?"),
                                              QString::fromUtf8("Exclusão realizada com sucesso.")}));
    EXPECT_EQ(codes(), QStringList{"0000001"});
    EXPECT_EQ(gridColumn(w, 6), QStringList{"0000001"});
    EXPECT_EQ(text(&w, "NN"), "0000002");
    EXPECT_EQ(w.Combo1->count(), 2);   // the lists read again hold each item once

    // The entry is gone: the same command says so and deletes nothing else.
    dialogs().clear();
    dialogs().answerInput(QString("ABCDEFGH"));
    click(&w, "Command11");
    EXPECT_EQ(dialogs().texts(), (QStringList{kAsked, QString::fromUtf8("Deseja realmente apagar este lançamento?"),
                                              QString::fromUtf8("O lançamento 0000002 não existe mais; nada foi apagado.")}));
    EXPECT_EQ(codes(), QStringList{"0000001"});
}

TEST_F(CaixaTest, DeletingActsOnlyOnTheEntryAsPicked)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "FAULTPW");
    store("0000001", day(0), kCredit, "10");
    store("0000002", day(0), kDebit, "3");
    CAIXA& w = open();
    doubleClickListed(&w, 1);
    // Another copy changes the picked entry in its cash search.
    ASSERT_EQ(fault::run({"act", folder(), "cash-edit", "0000002", "A5", "30,00"}).exitCode, 0);
    dialogs().clear();
    dialogs().answerInput(QString("FAULTPW"));
    click(&w, "Command11");
    EXPECT_EQ(dialogs().texts(),
              (QStringList{kAsked, QString::fromUtf8("Deseja realmente apagar este lançamento?"),
                           QString::fromUtf8("O lançamento 0000002 foi alterado por outro usuário; nada foi apagado.")}));
    EXPECT_EQ(codes(), (QStringList{"0000001", "0000002"}));
    EXPECT_EQ(listed(&w).value(1).value(4), "30,00");   // the list shows the book as it is now

    // Picked again as it is now, then deleted by the other copy first.
    doubleClickListed(&w, 1);
    ASSERT_EQ(fault::run({"act", folder(), "cash-delete", "0000002"}).exitCode, 0);
    ASSERT_EQ(codes(), QStringList{"0000001"});
    dialogs().clear();
    dialogs().answerInput(QString("FAULTPW"));
    click(&w, "Command11");
    EXPECT_EQ(dialogs().texts().value(2), QString::fromUtf8("O lançamento 0000002 não existe mais; nada foi apagado."));
    EXPECT_EQ(codes(), QStringList{"0000001"});
}

TEST_F(CaixaTest, DeletingEveryEntryEmptiesTheBookAndNumberingStartsAgain)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "ABCDEFGH");
    store("0000001", day(0), kCredit, "10");
    store("0000007", day(-3), kDebit, "3");
    CAIXA& w = open();
    dialogs().answerInput(QString("ABCDEFGH"));
    dialogs().answer(Answer::No);
    click(&w, "Command37");
    EXPECT_EQ(rows(kFile, "Cada"), 2);

    dialogs().clear();
    dialogs().answerInput(QString("ABCDEFGH"));
    trigger(&w, "gh");
    EXPECT_EQ(dialogs().texts(),
              (QStringList{kAsked, QString::fromUtf8("Está operação apaga todos os lançamentos do caixa, confirma?")}));
    EXPECT_EQ(rows(kFile, "Cada"), 0);
    EXPECT_EQ(totalsShown(w), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    EXPECT_TRUE(hasFocus(&w, "A1"));

    type(&w, "A6", "Recomeço");
    click(&w, "Command16");
    EXPECT_EQ(codes(), QStringList{"0000001"});
}

TEST_F(CaixaTest, ListingByDateAndAllRecomputeTheDayTotalsButNotTheGeneralBalance)
{
    store("0000001", day(0), kCredit, "100");
    store("0000002", day(-1), kDebit, "30");
    store("0000003", day(-1), kCredit, "5");
    store("0000004", day(-1), "Outra", "7");
    CAIXA& w = open();
    type(&w, "A5", "9");
    type(&w, "A3", "mantido");
    clear(&w, "A1");
    type(&w, "A1", platform::today().addDays(-1).toString("ddMMyyyy"));
    click(&w, "Command3");
    EXPECT_EQ(gridColumn(w, 6), (QStringList{"0000002", "0000003", "0000004"}));
    EXPECT_EQ(totalsShown(w), (QStringList{"75,00", "30,00", "5,00", "100,00"}));   // today's balance
    EXPECT_EQ(text(&w, "A5"), "0,00");
    EXPECT_EQ(text(&w, "A3"), "mantido");

    click(&w, "Command4");
    EXPECT_EQ(gridColumn(w, 0), (QStringList{day(-1), day(-1), day(-1), day(0)}));
    EXPECT_EQ(totalsShown(w), (QStringList{"75,00", "30,00", "105,00", "75,00"}));

    // The closing window then proposes the balance of all entries.
    click(&w, "Command2");
    EXPECT_EQ(text(&forms().get<FECHACX>(), "A1"), "75,00");
}

// Every listing is striped, the first row in the list's own colour, and shows from its top;
// "> VER TODOS" reads its rows as they show, and a row scrolled to at the far end is picked as
// any other.
TEST_F(CaixaTest, ListingsAreStripedAndTheWholeBookIsReadAsItShows)
{
    {
        auto db = platform::db::Database::open(kFile);
        auto tx = db.transaction();
        for (int n = 1; n <= 300; ++n)
            db.exec("INSERT INTO Cada (codigo, A1, A2, A5, A6) VALUES (?, ?, ?, '1,00', 'x')",
                    {QString::number(n).rightJustified(7, '0'), n <= 150 ? day(0) : day(-1), kCredit});
        tx.commit();
    }
    CAIXA& w = open();
    const auto colours = [&] {
        QList<QColor> out;
        for (int r = 0; r < 3; ++r)
            out << w.Grid1->source()->index(r, 0).data(Qt::BackgroundRole).value<QColor>();
        return out;
    };
    const QList<QColor> striped{QColor(), platform::ui::vbColor(0xFFFF00), QColor()};
    EXPECT_EQ(w.Grid1->source()->rowCount(), 150);
    EXPECT_EQ(colours(), striped);

    click(&w, "Command4");
    auto* all = qobject_cast<platform::ui::QueryModel*>(w.Grid1->source());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->rowCount(), 300);
    EXPECT_LT(all->rowsRead(), 300);
    EXPECT_EQ(colours(), striped);
    EXPECT_EQ(w.A8->text(), "300,00");
    doubleClickListed(&w, 299);   // by date, ties by code: today's last entry ends the list
    EXPECT_EQ(text(&w, "NN"), "0000150");
    EXPECT_EQ(text(&w, "A1"), dayDigits(0));

    click(&w, "Command3");
    EXPECT_EQ(w.Grid1->source()->rowCount(), 150);
    EXPECT_EQ(w.Grid1->rowAt(0), 0) << "another listing shows from its top";
    EXPECT_EQ(colours(), striped);
}

// Entries edited in the cash search show in the book when the search closes: the listing it
// showed, with its totals and the general balance worked out again; the entry line is kept.
TEST_F(CaixaTest, WhatTheCashSearchChangedShowsInTheBookWhenItCloses)
{
    store("0000001", day(0), kCredit, "100");
    store("0000002", day(-1), kDebit, "30");
    store("0000003", day(-1), kCredit, "5");
    CAIXA& w = open();
    ASSERT_EQ(totalsShown(w), (QStringList{"75,00", "0,00", "100,00", "100,00"}));
    type(&w, "A3", "mantido");
    struct Case {
        const char* view;     // the listing the book shows: today's, by date, all
        const char* code;     // the entry edited in the search, and its new amount
        const char* amount;
        const char* shown;    // that amount in the book's grid
        QStringList listed;
        QStringList totals;   // SALDO GERAL, DÉBITOS, CRÉDITOS, SALDO DO CAIXA
    };
    const Case cases[] = {
        {"today", "0000001", "120", "120,00", {"0000001"}, {"95,00", "0,00", "120,00", "120,00"}},
        {"Command3", "0000002", "40", "40,00", {"0000002", "0000003"}, {"85,00", "40,00", "5,00", "120,00"}},
        {"Command4", "0000003", "15", "15,00", {"0000002", "0000003", "0000001"}, {"95,00", "40,00", "135,00", "95,00"}},
    };
    clear(&w, "A1");
    type(&w, "A1", dayDigits(-1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        if (QString(c.view) != "today") click(&w, c.view);
        click(&w, "Command23");
        ASSERT_TRUE(forms().isLoaded<BUSCAIXA>());
        BUSCAIXA& search = forms().get<BUSCAIXA>();
        for (int r = 0; r < search.DBGrid1->rowCount(); ++r)
            if (search.DBGrid1->item(r, 6)->text() == c.code) search.DBGrid1->item(r, 4)->setText(c.amount);
        settle();
        ASSERT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
        click(&search, "SSCommand1");
        EXPECT_FALSE(forms().isLoaded<BUSCAIXA>());
        EXPECT_EQ(gridColumn(w, 6), c.listed);
        EXPECT_EQ(gridColumn(w, 4).value(int(c.listed.indexOf(c.code))), c.shown);
        EXPECT_EQ(totalsShown(w), c.totals);
        EXPECT_EQ(text(&w, "A3"), "mantido");
    }
}

TEST_F(CaixaTest, OpeningAndClosingPostTheirEntriesAndRefreshTheBook)
{
    store("0000001", day(0), kDebit, "80");
    CAIXA& w = open();
    EXPECT_EQ(w.A9->text(), "-80,00");

    click(&w, "Command1");
    ABRECX& a = forms().get<ABRECX>();
    EXPECT_EQ(text(&a, "A1"), "0,00");
    clear(&a, "A1");
    focus(&a, "Command28");
    EXPECT_EQ(text(&a, "A1"), "0,00");   // emptied, it is 0,00 again
    focus(&a, "A1");
    type(&a, "A1", "1500");
    key(&a, "A1", Qt::Key_Return);       // Enter moves to the confirm button
    key(&a, "", Qt::Key_Return);         // and Enter on it confirms
    EXPECT_FALSE(forms().isLoaded<ABRECX>());
    auto opening = select(kFile, "SELECT * FROM Cada WHERE codigo = '0000002'");
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_EQ(opening[0].text("A2"), kCredit);
    EXPECT_EQ(opening[0].text("A5"), "1.500,00");
    EXPECT_EQ(opening[0].text("A6"), "Abertura de cx - saldo inicial.");
    EXPECT_TRUE(QTime::fromString(opening[0].text("A3"), "HH:mm:ss").isValid());
    EXPECT_EQ(opening[0].text("A4") + opening[0].text("PLANO") + opening[0].text("NOME"), "");
    EXPECT_EQ(w.A9->text(), "1.420,00");

    // A negative balance is proposed and posted as it stands.
    exec(kFile, "DELETE FROM Cada WHERE codigo = '0000002'");
    w.carrega();
    click(&w, "Command2");
    FECHACX& f = forms().get<FECHACX>();
    EXPECT_EQ(text(&f, "A1"), "-80,00");
    click(&f, "Command28");
    auto closing = select(kFile, "SELECT * FROM Cada WHERE codigo = '0000003'");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].text("A2"), kDebit);
    EXPECT_EQ(closing[0].text("A5"), "-80,00");
    EXPECT_EQ(closing[0].text("A6"), "Fechamento de cx - retirada.");
    EXPECT_EQ(w.A9->text(), "0,00");
}

TEST_F(CaixaTest, AFailingSaveSaysSoAndKeepsTheFields)
{
    CAIXA& w = open();
    type(&w, "A6", "Não gravado");
    auto other = platform::db::Database::open(kFile);
    auto held = other.transaction();   // another copy is writing
    platform::db::Database::setBusyTimeout(50);
    click(&w, "Command16");
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(QString::fromUtf8("Operação não realizada.")));
    EXPECT_EQ(text(&w, "A6"), QString::fromUtf8("Não gravado"));
    EXPECT_EQ(text(&w, "NN"), "");
}

// A past day's paper: its movement under its own name, and what the cash held when it closed
// (every entry up to that day), saying what it could not read.
TEST_F(CaixaTest, TheDayPrintCarriesTheDaysMovementAndTheBalanceAtItsEnd)
{
    store("0000001", day(-3), kCredit, "10.000,00", "Saldo anterior");
    store("0000002", day(-3), kDebit, "12,3x", "Gravado por outro programa");
    store("0000003", day(-1), kCredit, "1.500,00", "Abertura");
    store("0000004", day(-1), kDebit, "200,5", "Luz");
    store("0000005", day(0), kCredit, "5", "Hoje");
    CAIXA& w = open();
    // The agency record edited after the windows read it: the paper names the agency as it is now.
    exec("C15.Mdb", "UPDATE C15 SET NOME = ?", {QString::fromUtf8("IMOBILIÁRIA RENOMEADA")});
    const auto printDay = [&](int offset) {
        clear(&w, "A1");
        type(&w, "A1", platform::today().addDays(offset).toString("ddMMyyyy"));
        platform::report::ReportControl::clearRuns();
        click(&w, "Command6");
        EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
        const auto& runs = platform::report::ReportControl::runs();
        EXPECT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs.at(0).reportFile, "cximpe.rpt");
        return runs.at(0).pages.at(0).join('\n');
    };
    const QString yesterday = day(-1);
    QString page = printDay(-1);
    const auto printed = select(kDayFile, "SELECT CODIGO, limi, NOME, DE, CR FROM Rela2 ORDER BY CODIGO");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].text("limi"), "11.299,50");   // the cash when that day closed, not today's
    EXPECT_EQ(printed[0].text("NOME"), QString::fromUtf8("IMOBILIÁRIA RENOMEADA"));
    EXPECT_EQ(page.count(QString::fromUtf8("IMOBILIÁRIA")), 1) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("IMOBILIÁRIA RENOMEADA"))) << page.toStdString();
    const QRegularExpression printedAt(QString::fromUtf8("Impresso em %1 às \\d\\d:\\d\\d:\\d\\d")
                                           .arg(platform::formatBrDate(platform::today())));
    EXPECT_TRUE(page.contains(printedAt)) << page.toStdString();
    EXPECT_EQ(printed[1].text("DE"), "200,5");
    EXPECT_TRUE(page.contains("MOVIMENTO DO CAIXA DO DIA " + yesterday)) << page.toStdString();
    EXPECT_TRUE(page.contains("Luz")) << page.toStdString();
    EXPECT_FALSE(page.contains("Hoje"));
    EXPECT_TRUE(page.contains("Movimento do dia: 1.299,50")) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Saldo do caixa em %1: 11.299,50 (1 valor ilegível não somado)").arg(yesterday)))
        << page.toStdString();

    // A day without entries still says which day, what moved and what the cash held.
    page = printDay(-2);
    EXPECT_EQ(rows(kDayFile, "Rela2"), 0);
    EXPECT_TRUE(page.contains("MOVIMENTO DO CAIXA DO DIA " + day(-2))) << page.toStdString();
    EXPECT_TRUE(page.contains("Movimento do dia: 0,00")) << page.toStdString();
    EXPECT_TRUE(page.contains(printedAt)) << page.toStdString();   // the time, though no row carries it
    EXPECT_TRUE(page.contains(QString::fromUtf8("Saldo do caixa em %1: 10.000,00 (1 valor ilegível não somado)").arg(day(-2))))
        << page.toStdString();

    // Printing again leaves only the last print's rows.
    printDay(0);
    EXPECT_EQ(rows(kDayFile, "Rela2"), 1);
}

// An amount older data left unreadable is listed as it is, and the totals say they left it out.
TEST_F(CaixaTest, TheTotalsNameTheEntriesTheyCannotCount)
{
    store("0000001", day(0), kDebit, "50,00");
    store("0000002", day(0), kDebit, "cinquenta");
    store("0000003", day(0), kCredit, "1.000,00");
    CAIXA& w = open();
    EXPECT_EQ(gridColumn(w, 4), (QStringList{"50,00", "cinquenta", "1.000,00"}));
    EXPECT_EQ(w.A7->text(), "50,00");
    EXPECT_EQ(platform::ui::uncountedShown(w.A7), QString::fromUtf8("(1 valor ilegível não somado)"));
    EXPECT_EQ(platform::ui::uncountedShown(w.A8), "");
    exec(kFile, "UPDATE Cada SET A5 = '5,00' WHERE codigo = '0000002'");
    w.carrega();
    EXPECT_EQ(w.A7->text(), "55,00");
    EXPECT_EQ(platform::ui::uncountedShown(w.A7), "");
}

// Every total of the window says what it left out: the day's debits and credits, the day's
// balance and the general balance, by date and for the whole book; each note stands beside its
// total and over no other box, and a sum of hundreds of billions shows whole.
TEST_F(CaixaTest, EveryTotalNamesWhatItLeftOutBesideItAndOverNoOtherBox)
{
    const QString huge = QStringLiteral("999.999.999.999,99");
    store("0000001", day(0), kDebit, huge);
    store("0000002", day(0), kDebit, "12,3x");
    store("0000003", day(0), kCredit, "1,2,3");
    store("0000004", day(-3), kCredit, "dez");
    store("0000005", day(-3), kCredit, "999.999.999.999,99");
    CAIXA& w = open();
    settle();
    EXPECT_EQ(totalsShown(w), (QStringList{"0,00", huge, "0,00", "-999.999.999.999,99"}));
    const auto notes = [&] {
        QStringList out;
        for (QLabel* t : {w.AX, w.A7, w.A8, w.A9}) out << platform::ui::uncountedShown(t);
        return out;
    };
    const QString one = QString::fromUtf8("(1 valor ilegível não somado)");
    const QString two = QString::fromUtf8("(2 valores ilegíveis não somados)");
    const QString three = QString::fromUtf8("(3 valores ilegíveis não somados)");
    EXPECT_EQ(notes(), (QStringList{three, one, one, two}));
    EXPECT_TRUE(notesStandClear({w.AX, w.A7, w.A8, w.A9}));
    for (QLabel* t : {w.AX, w.A7, w.A8, w.A9})
        EXPECT_GE(firstInk(t, 2), 4) << t->objectName().toStdString() << " " << t->text().toStdString();

    // Another day: its own sums, beside today's balance with what that left out.
    clear(&w, "A1");
    type(&w, "A1", dayDigits(-3));
    click(&w, "Command3");
    EXPECT_EQ(totalsShown(w), (QStringList{"0,00", "0,00", huge, "-999.999.999.999,99"}));
    EXPECT_EQ(notes(), (QStringList{three, "", one, two}));
    EXPECT_TRUE(notesStandClear({w.AX, w.A7, w.A8, w.A9}));

    // The whole book.
    click(&w, "Command4");
    EXPECT_EQ(totalsShown(w), (QStringList{"0,00", huge, huge, "0,00"}));
    EXPECT_EQ(notes(), (QStringList{three, one, two, three}));
    EXPECT_TRUE(notesStandClear({w.AX, w.A7, w.A8, w.A9}));
}
