#pragma once
// The standing texts of two printed documents, each one row of a small table: the sale
// option's (COP in COP.MDB) and the purchase proposal's (pro in pro.MDB).

#include <QString>
#include <QStringList>

#include <optional>

namespace properties::options {

struct TextTable {
    QString file;
    QString table;
    QStringList columns;
};

// COP: A20, A21, A22 (the opening lines), then A1 to A10 (the undertakings).
const TextTable& saleOptionTexts();
// pro: A1 to A5.
const TextTable& proposalTexts();

// The first row's texts, one per column in the table's order (NULL as ""); nullopt when the
// table has no row. Throws DbError.
std::optional<QStringList> readTexts(const TextTable& t);
// Writes the texts into the first row, or adds that row when the table has none.
// Throws DbError.
void writeTexts(const TextTable& t, const QStringList& values);

} // namespace properties::options
