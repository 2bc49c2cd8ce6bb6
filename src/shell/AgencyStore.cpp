/*
 * Reads and writes the agency's row by rowid, as the table has no key: the place storedAgency
 * gives is what saveAgency takes back.
 */
#include "shell/AgencyStore.h"

#include <QFile>

namespace shell {

using namespace platform::db;

const TableSpec& agencyTable()
{
    static const TableSpec t{"C15.Mdb", "C15", QString(), 0,
                             {"NOME", "FONE", "FAX", "END", "COMP", "BAIRRO", "CIDADE", "UF", "CEP", "CNPJ", "EMAIL"}};
    return t;
}

std::optional<StoredAgency> storedAgency()
{
    // The closing rowid settles the order of rows with equal NOME.
    auto row = Database::open(agencyTable().file)
                   .first("SELECT rowid AS zav_rowid, * FROM C15 ORDER BY NOME COLLATE ptbr, rowid LIMIT 1");
    if (!row) return std::nullopt;
    const qint64 rowid = row->text("zav_rowid").toLongLong();
    // The alias is no column of C15, so it must not stay in the row handed out.
    row->remove("zav_rowid");
    return StoredAgency{rowid, *row};
}

std::optional<Row> agencyRecord()
{
    if (auto stored = storedAgency()) return stored->row;
    return std::nullopt;
}

qint64 saveAgency(std::optional<qint64> rowid, const Row& changed, const Row& all)
{
    auto db = Database::open(agencyTable().file);
    auto tx = db.transaction();
    // No rowid, or one whose row is gone, both give 0 and lead to the insert below.
    const int updated = rowid ? updateRow(db, agencyTable(), *rowid, changed) : 0;
    const qint64 written = updated > 0 ? *rowid : insertRow(db, agencyTable(), all);
    tx.commit();
    return written;
}

std::optional<QByteArray> siteFile()
{
    QFile site(shippedFile("site.txt"));
    // An empty file still gives an empty array, not nullopt.
    if (!site.open(QIODevice::ReadOnly)) return std::nullopt;
    return site.readAll();
}

} // namespace shell
