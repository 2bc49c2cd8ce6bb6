#include "platform/Row.h"

namespace platform::db {

Row::Row(QStringList names, std::vector<Value> values) : names_(std::move(names)), values_(std::move(values)) {}

int Row::indexOf(const QString& column) const
{
    // The name as the statement spelled it first (nearly always): a plain comparison, where one
    // without regard to case folds both texts at every column of every row of a long list.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i] == column) return i;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const Value& Row::value(const QString& column) const
{
    static const Value null;
    const int i = indexOf(column);
    return i < 0 ? null : values_[static_cast<size_t>(i)];
}

const Value& Column::of(const Row& row) const
{
    static const Value null;
    if (row.names().isEmpty()) return null;
    if (row.names().constData() != seen_.constData()) {
        seen_ = row.names();
        at_ = row.indexOf(name_);
    }
    return at_ < 0 ? null : row.at(at_);
}

QString Row::text(const QString& column) const { return value(column).value_or(QString()); }

bool Row::has(const QString& column) const
{
    return names_.contains(column, Qt::CaseInsensitive);
}

void Row::set(const QString& column, const Value& value)
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) { values_[size_t(i)] = value; return; }
    names_ << column;
    values_.push_back(value);
}

void Row::remove(const QString& column)
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) {
            names_.removeAt(i);
            values_.erase(values_.begin() + i);
            return;
        }
}

} // namespace platform::db
