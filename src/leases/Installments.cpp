#include "leases/Installments.h"

#include "platform/db/Keys.h"
#include "platform/db/Schema.h"

namespace leases {

using platform::db::Database;
using platform::db::Row;

const QStringList& fichaColumns()
{
    static const QStringList c = [] {
        QStringList out{"conta"};
        out << platform::db::columnRange("A", 1, 13);
        out << QStringList{"x1", "VC", "TP", "PAR", "DP", "VP"};
        out << platform::db::columnRange("v", 1, 13);
        out << platform::db::columnRange("vl", 1, 15);
        return out;
    }();
    return c;
}

const platform::db::TableSpec& fichaTable()
{
    static const platform::db::TableSpec t{kFile, kTable, "conta", kContaWidth, fichaColumns()};
    return t;
}

const QStringList& receiptScratchColumns()
{
    // The sixteen texts of a receipt, and the amount it states in words.
    static const QStringList c{"n1", "n2", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "v1",
                               "A10", "A11", "A12", "A13", "A14", "memo", "EXTENSO",
                               // the property as paper names it, and the landlord's rent and fee
                               "IMOVEL", "ENDIMOVEL", "ALUGUEL", "TAXA"};
    return c;
}

const QStringList& listingScratchColumns()
{
    static const QStringList c = [] {
        QStringList out = platform::db::columnRange("A", 1, 10);
        out << QStringList{"A12", "A13", "A15"};
        return out;
    }();
    return c;
}

namespace {

// The leases the store holds, one per property, tenant, property type, billing form and end
// date ("LOCADOS"), counted by the file: the rows of each lease in zav_lease_groups (NULL kept as
// an empty blob, which no window writes, so that NULL and "" stay two leases as GROUP BY has
// them) and the number of leases in zav_lease_count, so that the count reads one row.
platform::db::KeptDef keptLeaseCount()
{
    const QStringList columns{"A1", "A6", "A13", "A5", "A3"};
    QStringList keys, match, from;
    for (const QString& c : columns) {
        keys << QString("coalesce({row}.%1, x'')").arg(c);
        match << QString("%1 = coalesce({row}.%1, x'')").arg(c);
        from << QString("coalesce(%1, x'')").arg(c);
    }
    platform::db::KeptDef k;
    k.file = kFile;
    k.table = QStringLiteral("zav_lease_groups");
    k.source = kTable;
    k.create = {QStringLiteral("DROP TABLE IF EXISTS zav_lease_count"),
                "CREATE TABLE zav_lease_groups (" + columns.join(", ") + ", n INTEGER NOT NULL, PRIMARY KEY (" +
                    columns.join(", ") + ")) WITHOUT ROWID",
                QStringLiteral("CREATE TABLE zav_lease_count (n INTEGER NOT NULL)")};
    // A lease's first row counts it, its last row gone uncounts it.
    k.share = {"INSERT INTO zav_lease_groups (" + columns.join(", ") + ", n) VALUES (" + keys.join(", ") +
                   ", {sign}) ON CONFLICT (" + columns.join(", ") + ") DO UPDATE SET n = n + excluded.n",
               "UPDATE zav_lease_count SET n = n + {sign} WHERE (SELECT n FROM zav_lease_groups WHERE " +
                   match.join(" AND ") + ") = ({sign} + 1) / 2",
               "DELETE FROM zav_lease_groups WHERE n = 0 AND " + match.join(" AND ")};
    k.fill = {"INSERT INTO zav_lease_groups (" + columns.join(", ") + ", n) SELECT " + from.join(", ") +
                  ", count(*) FROM ficha GROUP BY " + from.join(", "),
              QStringLiteral("INSERT INTO zav_lease_count (n) SELECT count(*) FROM zav_lease_groups")};
    k.watched = columns;
    return k;
}

} // namespace

void declare()
{
    static const bool done = [] {
        fichaTable().declare();
        // Rows are looked up by number, by property and by tenant.
        platform::db::declareIndex(kFile, kTable, {"conta"});
        platform::db::declareIndex(kFile, kTable, {"A1"});
        // The lease lists group the rows by lease (open ones alone, or all): served by the index
        // rather than by reading and sorting every installment of ten years.
        platform::db::declareIndex(kFile, kTable, {"TP", "A1", "A6", "A13", "A5", "A3"});
        platform::db::declareIndex(kFile, kTable, {"A1", "A6", "A13", "A5", "A3"});
        // The due day (the settlement lists: by due date, or those due in a period) and the
        // term's start and end (the lease listing's current term), read as every list reads them.
        using platform::db::KeyKind;
        platform::db::declareKey(kFile, kTable, "VC", KeyKind::Date, false);
        platform::db::declareIndex(kFile, kTable, {"TP", platform::db::dateKeyColumn("VC")});
        // The rent settlement's list: the two equalities lead so that its statements are
        // planned on this index, then its order, then the amounts it totals.
        platform::db::declarePartialIndexOn(kFile, kTable,
                                            QStringList{"TP", "coalesce(DP, '')"} + kUnpaidOrder + kUnpaidTotalled,
                                            kOpenUnpaid);
        platform::db::declareKey(kFile, kTable, "A2", KeyKind::Date, false);
        platform::db::declareKey(kFile, kTable, "A3", KeyKind::Date, false);
        // The lease listing finds each open lease's current term and its first row in this index
        // alone, without reading the rows of every month of every open lease.
        platform::db::declareIndexOn(kFile, kTable, {"TP", "A1", "A2", "A3", platform::db::dateKeyColumn("A3"),
                                                     platform::db::dateKeyColumn("A2"), "conta"});
        // Each open lease's current term in one step of this index, as the listing orders
        // them: a few rows a lease, whatever the years of rows it holds.
        platform::db::declareIndexOn(kFile, kTable, {"TP", "A1", "coalesce(" + platform::db::dateKeyColumn("A3") + ", '')",
                                                     "coalesce(" + platform::db::dateKeyColumn("A2") + ", '')",
                                                     "length(conta)", "conta"});
        // The rent settlement's tenant box: a tenant's open rows, letter case and accents aside.
        platform::db::declareKey(kFile, kTable, "A6", KeyKind::Fold, false);
        platform::db::declareIndex(kFile, kTable, {platform::db::foldKeyColumn("A6"), "TP"});
        platform::db::declareKept(keptLeaseCount());
        platform::db::declareTable(kReceiptScratchFile, kReceiptScratchTable, receiptScratchColumns());
        platform::db::declareTable(kListingScratchFile, kListingScratchTable, listingScratchColumns());
        return true;
    }();
    (void)done;
}

Database open()
{
    declare();
    return Database::open(kFile);
}

QString nextConta() { return platform::db::nextCode(open(), fichaTable()); }

QString attach(Database& db)
{
    declare();
    db.attach(kFile, QStringLiteral("loca"));
    return QStringLiteral("loca");
}

QString nextConta(const Database& db, const QString& schema)
{
    return db.nextCode(schema + '.' + kTable, QStringLiteral("conta"), kContaWidth);
}

namespace {

// The columns of a row to write, conta first; a column the table lacks is a slip that throws.
QStringList insertedColumns(const Row& row)
{
    QStringList names{QStringLiteral("conta")};
    for (const QString& name : row.names()) {
        if (name.compare("conta", Qt::CaseInsensitive) == 0) continue;
        if (!fichaTable().hasColumn(name))
            throw platform::db::DbError(platform::db::DbError::Failed, "ficha: coluna " + name, kFile);
        names << name;
    }
    return names;
}

void appendValues(platform::db::Params& params, const QString& conta, const Row& row)
{
    params.push_back(conta);
    for (int i = 0; i < row.size(); ++i)
        if (row.names().at(i).compare("conta", Qt::CaseInsensitive) != 0) params.push_back(row.at(i));
}

QString insertSql(const QString& schema, const QStringList& names, int rows)
{
    const QString tuple = '(' + QStringList(int(names.size()), "?").join(", ") + ')';
    return QStringLiteral("INSERT INTO %1.ficha (%2) VALUES %3").arg(schema, names.join(", "), QStringList(rows, tuple).join(", "));
}

} // namespace

QString appendInstallment(Database& db, const Row& row, const QString& schema, const QString& given)
{
    // An empty number is drawn inside the write transaction, above every number the table ever held.
    return platform::db::saveRecord(db, fichaTable(), given, row, platform::db::SaveMode::DrawNewWhenTaken, QString(),
                                    schema);
}

QStringList appendInstallments(Database& db, const platform::db::Rows& rows, const QString& schema,
                               const QString& firstConta)
{
    QStringList contas;
    if (rows.empty()) return contas;
    const QStringList names = insertedColumns(rows.front());
    qlonglong next = firstConta.toLongLong();
    constexpr size_t kChunk = 100;
    for (size_t start = 0; start < rows.size(); start += kChunk) {
        const size_t end = std::min(rows.size(), start + kChunk);
        platform::db::Params params;
        for (size_t i = start; i < end; ++i) {
            if (rows[i].names() != rows.front().names())
                throw platform::db::DbError(platform::db::DbError::Failed, "ficha: linhas de colunas diferentes", kFile);
            contas << QString::number(next++).rightJustified(kContaWidth, '0');
            appendValues(params, contas.last(), rows[i]);
        }
        db.exec(insertSql(schema, names, int(end - start)), params);
    }
    return contas;
}

} // namespace leases
