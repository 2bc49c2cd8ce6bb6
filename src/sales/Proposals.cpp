/*
 * Reads and writes the proposals in C31.MDB and looks up what they borrow from the property
 * register IMO.Mdb and the texts in pro.MDB. proposalTable() supplies the file, key and column
 * list to the record functions, so a save and a load agree on the layout. Writes to PROPO run in a
 * transaction that takes effect only at commit(). For the report, allProposals() delivers full
 * rows and salesReportRows() filters and renames them without touching the database.
 */
#include "sales/Proposals.h"

#include "platform/db/Keys.h"
#include "platform/BrDate.h"
#include "sales/Rules.h"

namespace sales {

using platform::db::Database;
using platform::db::Row;

const platform::db::TableSpec& proposalTable()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The parts add up as 1 + 82 + 7 + 5 = 95 columns.
    static const platform::db::TableSpec t = [] {
        QStringList c{"DATA"};
        c << platform::db::columnRange("P", 1, 82);
        c << "NOME" << "FONE" << "FAX" << "RUA" << "CIDADE" << "UF" << "CRECI";
        c << platform::db::columnRange("a", 1, 5);
        return platform::db::TableSpec{"C31.MDB", "PROPO", "P1", 4, c};
    }();
    return t;
}

const std::vector<std::pair<QString, QString>>& agencyCopy()
{
    // The first name of a pair belongs to the proposal, the second to the agency record. They
    // differ for RUA, taken from END, and CRECI, taken from COMP, so the two sides can't be
    // swapped.
    static const std::vector<std::pair<QString, QString>> m{{"NOME", "NOME"}, {"FONE", "FONE"}, {"FAX", "FAX"},
                                                            {"RUA", "END"},   {"CIDADE", "CIDADE"}, {"UF", "UF"},
                                                            {"CRECI", "COMP"}};
    return m;
}

Row proposalTextValues()
{
    const auto texts = Database::open("pro.MDB").first("SELECT * FROM pro ORDER BY rowid LIMIT 1");
    Row copy;
    for (int i = 1; i <= 5; ++i) {
        const QString column = QString("a%1").arg(i);
        // All five columns are set even without a row, so the result has the same shape in either
        // case.
        copy.set(column, texts ? texts->text(column) : QString());
    }
    return copy;
}

QString nextProposalNumber() { return platform::db::nextCode(Database::open(proposalTable().file), proposalTable()); }

std::optional<Row> proposalRecord(const QString& number)
{
    return platform::db::loadRecord(Database::open(proposalTable().file), proposalTable(), number);
}

bool proposalStored(const QString& number)
{
    return platform::db::recordExists(Database::open(proposalTable().file), proposalTable(), number);
}

bool insertProposal(const QString& number, const Row& values, const QString& refusal)
{
    auto db = Database::open(proposalTable().file);
    auto tx = db.transaction();
    // Tested again here even if the number came from nextProposalNumber(), since it may have been
    // stored in the meantime. The early return leaves the transaction uncommitted, with nothing
    // written.
    if (platform::db::recordExists(db, proposalTable(), number)) return false;
    platform::db::saveRecord(db, proposalTable(), number, values, platform::db::SaveMode::RefuseTaken, refusal);
    tx.commit();
    return true;
}

bool replaceProposal(const QString& number, const Row& values, const QString& refusal)
{
    auto db = Database::open(proposalTable().file);
    auto tx = db.transaction();
    if (!platform::db::recordExists(db, proposalTable(), number)) return false;
    // The old record has to go first, because RefuseTaken would find its number still in use. Both
    // steps share one transaction, so the deletion is committed only together with the new record.
    platform::db::deleteRecord(db, proposalTable(), number);
    platform::db::saveRecord(db, proposalTable(), number, values, platform::db::SaveMode::RefuseTaken, refusal);
    tx.commit();
    return true;
}

int deleteProposal(const QString& number)
{
    auto db = Database::open(proposalTable().file);
    auto tx = db.transaction();
    // No test beforehand: a number that isn't stored shows up as a count of 0.
    const int removed = platform::db::deleteRecord(db, proposalTable(), number);
    tx.commit();
    return removed;
}

void markPropertySold(const QString& code)
{
    auto db = Database::open("IMO.Mdb");
    // The first property of that code; none is passed over without a word.
    db.exec("UPDATE IMO SET Q37 = ? WHERE rowid = (SELECT rowid FROM IMO WHERE CODIGO = ? ORDER BY rowid LIMIT 1)",
            {QStringLiteral("VENDIDO"), code});
}

const std::vector<std::pair<QString, QString>>& propertyFill()
{
    // The two numberings don't run in parallel: Q29 fills P40 but Q30 fills P44, and P39 gets
    // nothing from here. Check each pair by itself when adding one.
    static const std::vector<std::pair<QString, QString>> m{
        {"CODIGO", "P2"}, {"Q4", "P3"},   {"Q8", "P31"},   {"Q9", "P32"},   {"Q10", "P33"},  {"Q13", "P34"},
        {"Q14", "P35"},   {"Q15", "P36"}, {"Q16", "P37"},  {"Q27", "P38"},  {"Q29", "P40"},  {"Q31", "P41"},
        {"Q33", "P42"},   {"Q35", "P43"}, {"Q30", "P44"},  {"Q91", "P54"},  {"Q92", "P55"},  {"Q93", "P56"},
        {"Q94", "P57"},   {"Q95", "P58"}, {"Q96", "P59"},  {"Q101", "P60"}, {"Q102", "P61"}, {"Q103", "P62"},
        {"Q104", "P63"},  {"Q105", "P64"}, {"Q106", "P65"}, {"Q111", "P66"}, {"Q112", "P67"}, {"Q113", "P68"}};
    return m;
}

namespace {

QStringList column(const QString& file, const QString& sql)
{
    auto db = Database::open(file);
    QStringList out;
    // Takes the first selected column of each row. A NULL becomes an empty text instead of being
    // skipped, so the list keeps one entry per row.
    for (const Row& r : db.query(sql)) out << r.at(0).value_or(QString());
    return out;
}

// The column name is joined into the SQL text, so it must be a fixed name from the code; the value
// travels as a bound parameter. Both sides are folded, which makes the match ignore letter case.
std::optional<Row> propertyWhere(const QString& column, const QString& value)
{
    auto db = Database::open("IMO.Mdb");
    // Several rows may match: the first one stored wins.
    return db.first("SELECT * FROM IMO WHERE " + platform::db::foldEquals(column) + " ORDER BY rowid LIMIT 1",
                    {platform::db::foldKey(value)});
}

} // namespace

QStringList proposalNumbers()
{
    return column(proposalTable().file, "SELECT P1 FROM PROPO ORDER BY rowid");
}

QStringList propertyCodes()
{
    return column("IMO.Mdb", "SELECT CODIGO FROM IMO ORDER BY rowid");
}

QStringList propertyNicknames()
{
    // Same table and same order as propertyCodes(), so entry i of both lists comes from the same
    // row as long as the table doesn't change between the calls.
    return column("IMO.Mdb", "SELECT Q4 FROM IMO ORDER BY rowid");
}

std::optional<Row> propertyByCode(const QString& code)
{
    return propertyWhere("CODIGO", code);
}

std::optional<Row> propertyByNickname(const QString& nickname)
{
    return propertyWhere("Q4", nickname);
}

platform::db::Rows proposalList()
{
    return Database::open(proposalTable().file).query("SELECT P1, P2, P3, P4 FROM PROPO ORDER BY rowid");
}

std::vector<finance::settled::Rela3Row> salesReportRows(const platform::db::Rows& proposals,
                                                        const QString& firstText, const QString& lastText)
{
    // Parsed once for the whole run. If either text is no date, inPeriod() turns down every
    // proposal and the result is empty.
    const QDate first = platform::brDate(firstText);
    const QDate last = platform::brDate(lastText);
    std::vector<finance::settled::Rela3Row> out;
    for (const Row& p : proposals) {
        if (!inPeriod(p.text("P5"), first, last)) continue;
        // Amounts as the proposal stores them; a missing value as empty text.
        out.push_back({{"D2", p.text("P5")},  {"D4", p.text("P1")},  {"DI", firstText}, {"DF", lastText},
                       {"V1", p.text("P69")}, {"V2", p.text("P71")}, {"V3", p.text("P74")},
                       {"V4", p.text("P80")}, {"D7", p.text("P72")}, {"D8", p.text("P6")}});
    }
    return out;
}

platform::db::Rows allProposals()
{
    // Takes all columns, unlike proposalList(): salesReportRows() needs P5, P6 and several from
    // P69 to P80.
    return Database::open(proposalTable().file).query("SELECT * FROM PROPO ORDER BY rowid");
}

} // namespace sales
