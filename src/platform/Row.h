#pragma once
// A row of named text values, as a file stores it or a window shows it: a plain value that rules
// and windows pass around without reaching the database (platform/db reads and writes rows).

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform::db {

using Value = std::optional<QString>;   // std::nullopt is SQL NULL

class Row {
public:
    Row() = default;
    Row(QStringList names, std::vector<Value> values);
    // Column by name, without regard to case. A missing column is NULL.
    const Value& value(const QString& column) const;
    // The column's text, NULL read as "".
    QString text(const QString& column) const;
    bool isNull(const QString& column) const { return !value(column).has_value(); }
    bool has(const QString& column) const;
    // Sets a column's value, adding the column when the row lacks it.
    void set(const QString& column, const Value& value);
    // Removes a column (nothing when the row lacks it).
    void remove(const QString& column);
    const QStringList& names() const { return names_; }
    const std::vector<Value>& values() const { return values_; }
    const Value& at(int i) const { return values_.at(static_cast<size_t>(i)); }
    int size() const { return static_cast<int>(values_.size()); }
private:
    QStringList names_;
    std::vector<Value> values_;
};

using Rows = std::vector<Row>;

} // namespace platform::db
