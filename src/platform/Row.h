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
    // The position value() reads the column at; -1 when the row lacks it.
    int indexOf(const QString& column) const;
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

// A column read from every row of a long list. Rows of one statement share their names, so
// its position is found once per list of names instead of by a search at every row.
//
//   const Column amount("VALOR");
//   for (const Row& r : rows) total += money(amount.text(r));
class Column {
public:
    explicit Column(QString name) : name_(std::move(name)) {}
    const Value& of(const Row& row) const;
    QString text(const Row& row) const { return of(row).value_or(QString()); }
    const QString& name() const { return name_; }
private:
    QString name_;
    mutable QStringList seen_;   // kept, so that its storage is not reused by other names
    mutable int at_ = -1;
};

} // namespace platform::db
