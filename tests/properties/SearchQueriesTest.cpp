// What the two property searches list, count and order, over a register with accents,
// quotes, wildcards, NULLs and codes past 9999.
#include "WindowTest.h"

#include "properties/search/SearchQueries.h"

using namespace properties::search;

// Seeds the same seven properties into both register files, runs the queries the search builders
// return and compares the codes that come back, order included. A builder yields a ListQuery:
// codes() joins its where, order and params into a full SELECT, while count() runs the query's own
// counting statement with the same parameters. The tests go through the opening lists, the
// criteria, the sort buttons and the prefix searches, and end with the currency text, which needs
// no rows. Expected lists rest on the seeded values and on their insertion order, so changing one
// row can alter several tests.
class SearchQueriesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Both files get identical rows: the sale lists are checked on IMO.Mdb, the rental and
        // prefix lists on IMO2.Mdb.
        for (const QString file : {"IMO.Mdb", "IMO2.Mdb"}) {
            // code, classification, type, street, district, development, bedrooms, price, situation
            const QList<QStringList> props{
                {"0003", "RESIDENCIAL", "CASA", "Rua Álvaro de Sá", "Centro", "Jardim", "3", "250.000,00", "LIVRE"},
                {"0001", "RESIDENCIAL", "APARTAMENTO", "rua das Flores", "Estreito", "", "10", "90000", "livre"},
                {"0002", "COMERCIAL", "SALA", "Av. D'Ávila", "Centro", "Jardim", "2", "1.200.000,00", "VENDIDO"},
                {"10000", "RESIDENCIAL", "CASA", "R_a 50% Norte", "Trindade", "", "", "", "LIVRE"},
                {"0004", "residencial", "CASA", "Rua*Sul", "Córrego", "", "4", "abc", "LOCADO"},
                {"0005", "RURAL", "SÍTIO", "", "", "", "1", "10,5", ""},
            };
            for (const QStringList& p : props)
                exec(file, "INSERT INTO IMO (CODIGO, Q2, Q3, Q8, Q9, Q18, Q20, Q29, Q37) VALUES (?,?,?,?,?,?,?,?,?)",
                     {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]});
            // 0005 above stores empty text for street, district and development, while this row
            // leaves those columns out. The pair shows whether a query tells empty from NULL: an
            // empty LOTEAMENTO lists 0005 but not 0006.
            exec(file, "INSERT INTO IMO (CODIGO, Q2, Q37) VALUES ('0006', 'RURAL', NULL)");   // street, district NULL
        }
    }
    QStringList codes(const QString& file, const ListQuery& q)
    {
        QStringList out;
        // An empty where means no condition, so the keyword goes with it. The order has no such
        // guard: a query passed here must bring one, or the statement ends in a bare ORDER BY and
        // fails.
        const QString where = q.where.isEmpty() ? QString() : " WHERE " + q.where;
        for (const auto& r : select(file, "SELECT CODIGO FROM IMO" + where + " ORDER BY " + q.order, q.params))
            out << r.text("CODIGO");
        return out;
    }
    int count(const QString& file, const ListQuery& q)
    {
        // front() relies on a count giving one row even when nothing matches.
        return select(file, q.countSql(), q.params).front().at(0)->toInt();
    }
};

TEST_F(SearchQueriesTest, OpeningListsAndTheirCounts)
{
    // 0001 is stored as "livre" and still listed; 0005, with an empty situation, and 0006, with
    // NULL, are not.
    EXPECT_EQ(codes("IMO.Mdb", saleOpening()), (QStringList{"0001", "0003", "10000"}));
    EXPECT_EQ(count("IMO.Mdb", saleOpening()), 3);
    // Not rented, letter case aside; a situation never written is no "not rented".
    EXPECT_EQ(codes("IMO2.Mdb", rentalOpening()), (QStringList{"0001", "0002", "0003", "0005", "10000"}));
    EXPECT_EQ(count("IMO2.Mdb", rentalOpening()), 5);
}

TEST_F(SearchQueriesTest, CriteriaListEveryMatchingPropertyWhateverItsSituation)
{
    ASSERT_EQ(criteria().size(), 4u);
    EXPECT_EQ(criterionNamed(QString::fromUtf8("classificação")), nullptr);   // the name is exact
    // The expected codes stand in insertion order, not code order: 0003 comes before 0001. 0004 is
    // rented and stored in lower case, yet belongs to "Residencial". The last value would list the
    // whole register if it were pasted into the SQL as code; as plain text it matches nothing.
    const struct {
        QString criterion, value;
        QStringList codes;
    } cases[] = {
        {QString::fromUtf8("CLASSIFICAÇÃO"), "Residencial", {"0003", "0001", "10000", "0004"}},
        {QString::fromUtf8("TIPO DE IMÓVEL"), QString::fromUtf8("sítio"), {"0005"}},
        {QString::fromUtf8("TIPO DE IMÓVEL"), "SITIO", {"0005"}},             // accents aside too
        {"LOTEAMENTO", "", {"0001", "10000", "0004", "0005"}},               // the empty text, not NULL
        {QString::fromUtf8("SITUAÇÃO"), "VENDIDO", {"0002"}},
        {QString::fromUtf8("SITUAÇÃO"), "LIVRE", {"0003", "0001", "10000"}},
        {QString::fromUtf8("CLASSIFICAÇÃO"), "R%", {}},                       // no wildcard
        {QString::fromUtf8("CLASSIFICAÇÃO"), "' OR 1=1 --", {}},
    };
    for (const auto& c : cases) {
        const Criterion* crit = criterionNamed(c.criterion);
        ASSERT_NE(crit, nullptr);
        const ListQuery q = criterionList(*crit, c.value);
        EXPECT_EQ(codes("IMO.Mdb", q), c.codes) << c.criterion.toStdString() << " " << c.value.toStdString();
        EXPECT_EQ(count("IMO.Mdb", q), c.codes.size());
    }
}

TEST_F(SearchQueriesTest, SortButtons)
{
    const QString cls = QString::fromUtf8("CLASSIFICAÇÃO");
    // Without codes, saleSort must return no query at all. For button 1, text order would put "10"
    // bedrooms before "2"; as numbers 0001 comes last. For button 4, "abc", NULL and the empty
    // text precede the numbers, then 10,5, 90000, 250.000,00 and 1.200.000,00. With a value given,
    // 0004 drops out of "residencial" and "casa" because it is LOCADO.
    const struct {
        int button;
        QString criterion, value;
        std::optional<QStringList> codes;
    } cases[] = {
        // No criterion: every property, in the button's order.
        {1, "", "", QStringList{"0006", "10000", "0005", "0002", "0003", "0004", "0001"}},   // bedrooms as numbers
        {2, "", "", QStringList{"0006", "0005", "0002", "0003", "0001", "0004", "10000"}},   // streets, Portuguese order
        {3, "", "", QStringList{"0006", "0005", "0003", "0002", "0004", "0001", "10000"}},   // equal ones as stored
        {4, "", "", QStringList{"0004", "0006", "10000", "0005", "0001", "0003", "0002"}},   // prices by value
        // A classification or type and its value: the free ones of that value.
        {1, cls, "residencial", QStringList{"10000", "0003", "0001"}},
        {4, QString::fromUtf8("TIPO DE IMÓVEL"), "casa", QStringList{"10000", "0003"}},
        // Otherwise nothing changes.
        {2, cls, "", std::nullopt},
        {2, "LOTEAMENTO", "Jardim", std::nullopt},
        {2, QString::fromUtf8("SITUAÇÃO"), "LIVRE", std::nullopt},
        {2, "OUTRO", "x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto q = saleSort(c.button, c.criterion, c.value);
        // Past this assertion both optionals are set or both are empty, so reading *c.codes under
        // if (q) is valid.
        ASSERT_EQ(q.has_value(), c.codes.has_value()) << c.button << c.criterion.toStdString();
        if (q) {
            EXPECT_EQ(codes("IMO.Mdb", *q), *c.codes) << c.button << c.criterion.toStdString();
        }
    }
    EXPECT_EQ(codes("IMO.Mdb", everyProperty()), (QStringList{"0003", "0001", "0002", "10000", "0004", "0005", "0006"}));
}

TEST_F(SearchQueriesTest, PrefixSearchesArePlainCaseAndAccentBlindPrefixes)
{
    // Matches come back in street or district order, not insertion order: "r" gives 0004 before
    // 10000. The space in "RUA " counts, which leaves out "Rua*Sul". As a wildcard, "R_" would
    // also match the streets beginning with "Ru".
    const struct {
        QString column, typed;
        QStringList codes;
    } cases[] = {
        {"Q8", "r", {"0003", "0001", "0004", "10000"}},
        {"Q8", "RUA ", {"0003", "0001"}},
        {"Q8", QString::fromUtf8("rua á"), {"0003"}},
        {"Q8", "rua a", {"0003"}},                        // accents aside too
        {"Q8", "RUA ALVARO DE SÁ", {"0003"}},
        {"Q8", "Av. d'", {"0002"}},                       // a quote is a character
        {"Q8", "R_", {"10000"}},                          // "_" is no wildcard
        {"Q8", "R%", {}},
        {"Q8", "Rua*", {"0004"}},                         // nor is "*"
        {"Q8", "", {"0005", "0002", "0003", "0001", "0004", "10000"}},   // every street not NULL
        {"Q9", QString::fromUtf8("có"), {"0004"}},
        {"Q9", "c", {"0003", "0002", "0004"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes("IMO2.Mdb", prefixList(c.column, c.typed)), c.codes)
            << c.column.toStdString() << " " << c.typed.toStdString();
}

TEST_F(SearchQueriesTest, AmountTexts)
{
    // One decimal is padded to two, the minus sign goes before "R$", and text that is no number
    // comes back unchanged.
    const struct {
        QString stored, currency;
    } cases[] = {
        {"1234,5", "R$ 1.234,50"},
        {"1.234,56", "R$ 1.234,56"},
        {"", ""},
        {"abc", "abc"},
        {"-3", "-R$ 3,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(currencyText(c.stored), c.currency);
}
