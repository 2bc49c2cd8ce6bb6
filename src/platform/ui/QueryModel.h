#pragma once
// A read-only list over one table of a database file that reads its rows only when they are
// shown, so a list of a hundred thousand rows opens at once. A query first collects the keys
// (rowids) of the matching rows in their order; the rows themselves are read a page at a time
// when the view asks for them, each page in an operation of its own (open, read, close). A row
// removed meanwhile shows empty cells. Nothing is written.

#include "platform/db/Database.h"

#include <QAbstractTableModel>

#include <functional>
#include <unordered_map>
#include <vector>

namespace platform::ui {

struct ModelColumn {
    QString title;
    QString field;                                   // a column of the table
    std::function<QString(const QString&)> format;   // the stored text to what is shown; none: as stored
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    QueryModel(const QString& file, const QString& table, std::vector<ModelColumn> columns, QObject* parent = nullptr);

    // Lists the rows that meet `where` (empty: every row) in `order` (SQL over the table's
    // columns; rowid breaks ties), and reads the first page with them. Throws DbError and
    // keeps the rows listed before.
    void setQuery(const QString& where, const db::Params& params, const QString& order);
    // Forgets every row (an empty list).
    void clearRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // The stored text of a column of a listed row ("" for NULL, a row gone, or a failed read).
    QString text(int row, const QString& field) const;
    // Rows read from the file so far (for tests of the lazy reading).
    int rowsRead() const { return rowsRead_; }

    static constexpr int kPage = 64;

private:
    const db::Row* rowAt(int row) const;
    std::vector<db::Row> readPage(const db::Database& db, int page) const;
    QString file_;
    QString table_;
    std::vector<ModelColumn> columns_;
    QStringList fields_;
    std::vector<qint64> keys_;
    mutable std::unordered_map<int, std::vector<db::Row>> pages_;
    mutable int rowsRead_ = 0;
};

} // namespace platform::ui
