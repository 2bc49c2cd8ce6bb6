#include "platform/report/Scratch.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Pointer.h"

namespace platform::report {

ScratchTable::ScratchTable(const QString& file, const QString& table)
    : file_(file), table_(table), db_(db::Database::open(file, db::passwordOf(file)))
{
    tx_.emplace(db_.transaction());
    db_.exec("DELETE FROM " + db::quoteIdentifier(table_));
}

ScratchTable::~ScratchTable() = default;

void ScratchTable::add(const std::vector<QPair<QString, db::Value>>& values)
{
    QStringList names;
    db::Params params;
    names.reserve(qsizetype(values.size()));
    params.reserve(values.size());
    for (const auto& [column, value] : values) {
        names << column;
        params.push_back(value);
    }
    insert(names, params);
}

void ScratchTable::add(const QStringList& columns, const QStringList& texts)
{
    db::Params params(texts.begin(), texts.end());
    insert(columns, params);
}

void ScratchTable::insert(const QStringList& names, const db::Params& params)
{
    // A fill writes one shape of row many times: its statement is written once.
    if (names != insertColumns_) {
        QStringList quoted;
        for (const QString& n : names) quoted << db::quoteIdentifier(n);
        insertSql_ = QString("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(db::quoteIdentifier(table_), quoted.join(", "), QStringList(names.size(), "?").join(", "));
        insertColumns_ = names;
    }
    db_.exec(insertSql_, params);
}

void ScratchTable::add(const db::Row& row)
{
    std::vector<QPair<QString, db::Value>> values;
    for (int i = 0; i < row.size(); ++i) values.push_back({row.names().at(i), row.at(i)});
    add(values);
}

bool ScratchTable::print(ReportControl& report)
{
    const auto busy = ui::Pointer::busy();
    report.dataFile = file_;
    auto doc = report.compose(&db_);
    tx_->commit();   // the rows stay for the next reader, as the windows leave them
    tx_.reset();
    if (!doc) return report.failed();
    return report.deliver(std::move(doc));
}

void ScratchTable::keep()
{
    if (!tx_) return;
    tx_->commit();
    tx_.reset();
}

} // namespace platform::report
