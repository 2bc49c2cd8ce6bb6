/*
 * Fills a shared table and prints it under one transaction. The constructor opens the file, starts
 * the transaction and empties the table; each add() reuses the last INSERT while the column names
 * stay the same, and mirrors the row in memory. print() or keep() then commits and ends the
 * transaction.
 */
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

// Members are destroyed in reverse order, so an open transaction ends before its connection
// closes.
ScratchTable::~ScratchTable() = default;

void ScratchTable::add(const std::vector<QPair<QString, db::Value>>& values)
{
    // A fill writes one shape of row many times: the names are compared, not gathered again.
    bool same = qsizetype(values.size()) == insertColumns_.size();
    // The size test comes first, so the index stays within the remembered columns.
    for (size_t i = 0; same && i < values.size(); ++i) same = values[i].first == insertColumns_[qsizetype(i)];
    if (!same) {
        QStringList names;
        names.reserve(qsizetype(values.size()));
        for (const auto& value : values) names << value.first;
        prepareInsert(names);
    }
    params_.clear();
    for (const auto& value : values) params_.push_back(value.second);
    insert();
}

void ScratchTable::add(const QStringList& columns, const QStringList& texts)
{
    if (columns != insertColumns_) prepareInsert(columns);
    params_.assign(texts.begin(), texts.end());
    insert();
}

void ScratchTable::insert()
{
    db_.exec(insertSql_, params_);
    // Reached only once the INSERT has succeeded, so a row that threw is not mirrored.
    if (written_) written_->emplace_back(insertColumns_, params_);
}

void ScratchTable::prepareInsert(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names) quoted << db::quoteIdentifier(n);
    insertSql_ = QString("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(db::quoteIdentifier(table_), quoted.join(", "), QStringList(names.size(), "?").join(", "));
    insertColumns_ = names;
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
    // Composing on this connection sees the uncommitted rows. Needs the transaction still open, so
    // not after keep().
    auto doc = report.compose(&db_, written_ ? &*written_ : nullptr);
    // Committed before delivery, so the lock is not held while printing, and even when composing
    // failed.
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
