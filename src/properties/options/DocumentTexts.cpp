#include "properties/options/DocumentTexts.h"

#include "platform/db/Database.h"

namespace properties::options {

using platform::db::Database;
using platform::db::Params;

namespace {

QString quoted(const QString& name) { return '"' + name + '"'; }

} // namespace

const TextTable& saleOptionTexts()
{
    static const TextTable t{"COP.MDB", "COP",
                             {"A20", "A21", "A22", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10"}};
    return t;
}

const TextTable& proposalTexts()
{
    static const TextTable t{"pro.MDB", "pro", {"A1", "A2", "A3", "A4", "A5"}};
    return t;
}

std::optional<QStringList> readTexts(const TextTable& t)
{
    auto db = Database::open(t.file);
    const auto row = db.first(QString("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(quoted(t.table)));
    if (!row) return std::nullopt;
    QStringList out;
    for (const QString& c : t.columns) out << row->text(c);
    return out;
}

void writeTexts(const TextTable& t, const QStringList& values)
{
    Q_ASSERT(values.size() == t.columns.size());
    auto db = Database::open(t.file);
    auto tx = db.transaction();
    Params params;
    for (const QString& v : values) params.push_back(v);
    const auto first = db.first(QString("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(quoted(t.table)));
    QStringList names;
    for (const QString& c : t.columns) names << quoted(c);
    if (first) {
        QStringList sets;
        for (const QString& n : names) sets << n + " = ?";
        params.push_back(first->at(0));
        db.exec(QString("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(t.table), sets.join(", ")), params);
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << "?";
        db.exec(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(t.table), names.join(", "), marks.join(", ")),
                params);
    }
    tx.commit();
}

} // namespace properties::options
