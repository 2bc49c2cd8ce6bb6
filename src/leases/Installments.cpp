#include "leases/Installments.h"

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
                               "A10", "A11", "A12", "A13", "A14", "memo", "EXTENSO"};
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

void declare()
{
    static const bool done = [] {
        fichaTable().declare();
        // Rows are looked up by number, by property and by tenant.
        platform::db::declareIndex(kFile, kTable, {"conta"});
        platform::db::declareIndex(kFile, kTable, {"A1"});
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

QString appendInstallment(Database& db, const Row& row, const QString& schema)
{
    // Drawn inside the write transaction, above every number the table ever held.
    const QString conta = db.nextCode(schema + '.' + kTable, QStringLiteral("conta"), kContaWidth);
    QStringList names{QStringLiteral("conta")};
    platform::db::Params params{conta};
    for (int i = 0; i < row.size(); ++i) {
        const QString& name = row.names().at(i);
        if (name.compare("conta", Qt::CaseInsensitive) == 0) continue;
        if (!fichaTable().hasColumn(name))
            throw platform::db::DbError(platform::db::DbError::Failed, "ficha: coluna " + name, kFile);
        names << name;
        params.push_back(row.at(i));
    }
    db.exec(QStringLiteral("INSERT INTO %1.ficha (%2) VALUES (%3)")
                .arg(schema, names.join(", "), QStringList(int(params.size()), "?").join(", ")),
            params);
    return conta;
}

} // namespace leases
