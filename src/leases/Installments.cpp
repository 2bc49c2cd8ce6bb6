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
