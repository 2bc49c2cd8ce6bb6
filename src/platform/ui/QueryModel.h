#pragma once
// A read-only list over one table of a database file that reads its rows only when they are
// shown, so a list of a hundred thousand rows opens at once. A query first collects the keys
// (rowids) of the matching rows in their order; the rows themselves are read a page at a time
// when the view asks for them, each page in an operation of its own (open, read, close). A row
// removed meanwhile shows empty cells. Nothing is written.
//
// A query whose number of rows is known beforehand (a count the file keeps) and whose order an
// index serves collects no keys but those of the pages shown: opening a list of ten years of
// rows then costs what its first screen costs.

#include "platform/db/Database.h"
#include "platform/ui/ListView.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace platform::ui {

class QueryModel : public ListRows {
    Q_OBJECT
public:
    QueryModel(const QString& file, const QString& table, std::vector<ListColumn> columns, QObject* parent = nullptr);
    // The file's connect password, for a file that has one.
    void setPassword(const QString& password) { password_ = password; }

    // Lists the rows that meet `where` (empty: every row) in `order` (SQL over the table's
    // columns; rowid breaks ties), and reads the first page with them. Throws DbError and
    // keeps the rows listed before.
    void setQuery(const QString& where, const db::Params& params, const QString& order);
    // Lists the rows of several queries one after another, as one list: for an order that an
    // index serves piece by piece (the dated rows by date, then the undated ones).
    struct Part {
        QString where;
        db::Params params;
        QString order;
        // How many rows the query lists, when known: its keys are then read a page at a time
        // (LIMIT and OFFSET), so its order must be one an index serves.
        std::optional<qint64> count{};
    };
    void setQueries(const std::vector<Part>& parts);
    // Forgets every row (an empty list).
    void clearRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    // Rows read from the file so far (for tests of the lazy reading).
    int rowsRead() const { return rowsRead_; }

    static constexpr int kPage = 64;

private:
    // A query's rows: all its keys, or (a counted query) those read so far.
    struct Listed {
        Part part;
        qint64 count = 0;
        std::vector<qint64> keys;
    };
protected:
    const db::Row* rowAt(int row) const override;
    void eachRow(const std::function<void(const db::Row*)>& fn) const override;

private:
    std::vector<db::Row> readPage(const db::Database& db, int page) const;
    std::vector<db::Row> readRows(const db::Database& db, int from, int to) const;
    // The key of a listed row (0 when the file no longer has that row), reading more keys of a
    // counted query as far as the page of that row.
    qint64 keyAt(const db::Database& db, int row) const;
    QString file_;
    QString password_;
    QString table_;
    QStringList fields_;
    mutable std::vector<Listed> listed_;
    int rows_ = 0;
    mutable std::unordered_map<int, std::vector<db::Row>> pages_;
    mutable int rowsRead_ = 0;
};

} // namespace platform::ui
