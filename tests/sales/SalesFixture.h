/*
 * Fills the sales databases before each test and offers shortcuts for adding rows and opening the
 * proposal window. SetUp runs the base setup, then stores the agency, employees, texts and two
 * properties. Tests add rows through property and proposal, which take maps of column to value and
 * both end in insert, where a map becomes one INSERT with bound values. The sample proposal
 * repeats values from the rows SetUp stores, so the two sets of literals have to be changed
 * together.
 */
#pragma once
// A program folder with an agency, two employees, the proposal texts, two properties for sale
// and, on request, stored proposals.

#include "WindowTest.h"

#include "sales/PROPOSTA.h"
#include "sales/Proposals.h"
#include "platform/Clock.h"

#include <QDate>
#include <map>

class SalesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Emptied first, so the agency below is the table's single row whatever it held before.
        exec("C15.Mdb", "DELETE FROM C15");
        exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE, FAX, END, CIDADE, UF, COMP, BAIRRO, CEP, CNPJ, EMAIL) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {u("IMOBILIÁRIA HORIZONTE LTDA"), u("(11) 3222-1000"), u("(11) 3222-1001"), u("Av. Paulista, 900"),
              u("São Paulo"), u("SP"), u("12.345-J"), u("Bela Vista"), u("01310-100"),
              u("12.345.678/0001-95"), u("contato@horizonte.com.br")});
        exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('00001', 'Renata Lima'), ('00002', 'Bruno Alves')");
        // The proposal texts' table belongs to the options register; made here when it lacks it.
        {
            // The inner block ends this connection's lifetime before the property rows are
            // inserted.
            auto db = platform::db::Database::open("pro.MDB");
            db.script("CREATE TABLE IF NOT EXISTS pro (A1 TEXT, A2 TEXT, A3 TEXT, A4 TEXT, A5 TEXT)");
            // CREATE TABLE IF NOT EXISTS keeps the rows of a table that is already there, so they
            // are removed here.
            db.exec("DELETE FROM pro");
            db.exec("INSERT INTO pro (A1, A2, A3, A4, A5) VALUES (?, ?, ?, ?, ?)",
                    {u("A presente proposta é válida por 5 (cinco) dias."),
                     u("O sinal será devolvido em dobro se o vendedor desistir do negócio."),
                     u("A comissão da imobiliária é devida na assinatura da escritura."), u(""),
                     u("Foro da comarca de São Paulo.")});
        }
        // The property that sample() refers to: CODIGO is its P2, Q4 its P3, and Q29, Q31 and Q33
        // its P40, P41 and P42. The amounts agree: 450000 + 30000 = 480000.
        property({{"CODIGO", "0012"}, {"Q4", "CASA JARDIM"}, {"Q8", "Rua das Acácias, 45"}, {"Q9", "Jardim América"},
                  {"Q10", "São Paulo/SP"}, {"Q13", "12"}, {"Q14", "B"}, {"Q15", "10 x 30"}, {"Q16", "300"},
                  {"Q27", "5/20"}, {"Q29", "450000"}, {"Q30", "12000"}, {"Q31", "480000"}, {"Q33", "30000"},
                  {"Q35", "1000"}, {"Q91", "Carlos Souza"}, {"Q92", "11144477735"}, {"Q93", "12.345.678-9"},
                  {"Q94", "casado"}, {"Q95", "engenheiro"}, {"Q96", "brasileiro"}, {"Q101", "Ana Souza"},
                  {"Q102", "52998224725"}, {"Q103", "23.456.789-0"}, {"Q104", "casada"}, {"Q105", "médica"},
                  {"Q106", "brasileira"}, {"Q111", "Rua do Sol, 10"}, {"Q112", "Centro"}, {"Q113", "Santos/SP"},
                  {"Q37", "LIVRE"}});
        // A sparse property: columns not named here stay out of the INSERT and take the table's
        // defaults. It goes in after 0012, so insertion order differs from code order.
        property({{"CODIGO", "0001"}, {"Q4", "APTO CENTRO"}, {"Q8", "Rua Direita, 1"}, {"Q29", "200000"},
                  {"Q91", "Pedro Lima"}, {"Q37", "LIVRE"}});
    }

    static QString u(const char* s) { return QString::fromUtf8(s); }
    static QString today() { return platform::today().toString("dd/MM/yyyy"); }

    // The proposal window, opened as the tile opens it.
    sales::PROPOSTA& proposalWindow()
    {
        // The cast gives null when the form shown under this name is of another type.
        auto* w = qobject_cast<sales::PROPOSTA*>(forms().show("PROPOSTA"));
        EXPECT_NE(w, nullptr);
        settle();
        return *w;
    }

    // Unlike proposal, adds no sample values: the row has just the columns given.
    void property(const std::map<QString, QString>& values)
    {
        insert("IMO.Mdb", "IMO", values);
    }

    // A stored proposal: the given columns over a complete sample.
    void proposal(std::map<QString, QString> values)
    {
        std::map<QString, QString> row = sample();
        // Assigning through [] replaces a sample value or adds a new column; std::map::insert
        // would keep the sample's value. Nothing is recalculated: overriding P70 alone leaves P71
        // at 27000.
        for (auto& [k, v] : values) row[k] = v;
        insert(sales::proposalTable().file, sales::proposalTable().table, row);
    }

    // The amounts agree with each other: P71 is 6% of 450000 = 27000, P74 is 30% of that = 8100,
    // P78 is 10% = 2700, and P80 is what remains, 27000 - 8100 - 2700 = 16200. An override of one
    // usually needs the others too.
    static std::map<QString, QString> sample()
    {
        return {{"DATA", u("São Paulo,  10/03/2025")}, {"P1", "0001"}, {"P2", "0012"}, {"P3", "CASA JARDIM"},
                {"P4", "SOMENTE PROPOSTA"}, {"P5", "10/03/2025"}, {"P6", u("João D'Ávila Pereira")},
                {"P7", "11144477735"}, {"P8", "22.333.444-5"}, {"P9", "casado"}, {"P10", "advogado"},
                {"P11", "brasileiro"}, {"P12", "(11) 3000-1000"}, {"P13", "(11) 3000-2000"},
                {"P14", "(11) 99999-0000"}, {"P15", "15/08/1980"}, {"P16", "Rua Augusta, 1500, ap. 32"},
                {"P17", u("comunhão parcial de bens")}, {"P18", "Maria Pereira"}, {"P19", "52998224725"},
                {"P27", "02/02/1982"}, {"P30", u("Pagamento do saldo com financiamento bancário.")},
                {"P31", u("Rua das Acácias, 45")}, {"P32", u("Jardim América")}, {"P33", u("São Paulo/SP")},
                {"P34", "12"}, {"P35", "B"}, {"P36", "10 x 30"}, {"P37", "300"}, {"P38", "5/20"},
                {"P39", "45.678"}, {"P40", "450000"}, {"P41", "480000"}, {"P42", "30000"}, {"P43", "1000"},
                {"P44", "12000"}, {"P45", "30/04/2025"}, {"P46", "15/05/2025"}, {"P47", "25000"},
                {"P48", u("( Vinte e cinco mil reais. )")}, {"P49", "000123"}, {"P50", "Banco do Brasil"},
                {"P51", u("João D'Ávila Pereira")}, {"P52", "10/03/2025"},
                {"P53", u("Sinal de R$ 25.000,00 nesta data.\nSaldo de R$ 425.000,00 na escritura.")},
                {"P54", "Carlos Souza"}, {"P55", "11144477735"}, {"P56", "12.345.678-9"}, {"P57", "casado"},
                {"P58", "engenheiro"}, {"P59", "brasileiro"}, {"P60", "Ana Souza"}, {"P61", "52998224725"},
                {"P66", "Rua do Sol, 10"}, {"P67", "Centro"}, {"P68", "Santos/SP"}, {"P69", "450000"},
                {"P70", "6"}, {"P71", "27000"}, {"P72", "Renata Lima"}, {"P73", "30"}, {"P74", "8100"},
                {"P75", "15/05/2025"}, {"P76", "Bruno Alves"}, {"P77", "10"}, {"P78", "2700"},
                {"P79", "15/05/2025"}, {"P80", "16200"}, {"P81", "15/05/2025"},
                {"NOME", u("IMOBILIÁRIA HORIZONTE LTDA")}, {"FONE", "(11) 3222-1000"}, {"FAX", "(11) 3222-1001"},
                {"RUA", "Av. Paulista, 900"}, {"CIDADE", u("São Paulo")}, {"UF", "SP"}, {"CRECI", "12.345-J"},
                {"a1", u("A presente proposta é válida por 5 (cinco) dias.")},
                {"a2", u("O sinal será devolvido em dobro se o vendedor desistir do negócio.")}};
    }

    // One pass over the map builds names, marks and parameters, so each value keeps its column's
    // position. The map sorts its keys: {P5, P1} becomes "(P1, P5) VALUES (?, ?)". The map must
    // hold at least one column.
    void insert(const QString& file, const QString& table, const std::map<QString, QString>& values)
    {
        QStringList cols, marks;
        platform::db::Params params;
        for (const auto& [k, v] : values) {
            cols << k;
            marks << "?";
            params.push_back(v);
        }
        // Table and column names go into the SQL text as they are; values are bound, so the
        // apostrophe in D'Ávila needs no escaping.
        exec(file, QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(", "), marks.join(", ")), params);
    }
};
