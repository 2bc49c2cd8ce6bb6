#include "platform/ui/QueryModel.h"
#include "platform/db/Database.h"

#include <limits>

namespace platform::ui {

namespace {

constexpr size_t kPagesKept = 128;

} // namespace

QueryModel::QueryModel(const QString& file, const QString& table, std::vector<ListColumn> columns, QObject* parent)
    : ListRows(std::move(columns), parent), file_(file), table_(table)
{
    for (const auto& c : this->columns())
        if (!fields_.contains(c.field, Qt::CaseInsensitive)) fields_ << c.field;
}

void QueryModel::setQuery(const QString& where, const db::Params& params, const QString& order)
{
    setQueries({Part{where, params, order}});
}

void QueryModel::setQueries(const std::vector<Part>& parts)
{
    std::vector<Listed> listed;
    qint64 rows = 0;
    auto db = db::Database::open(file_, password_);
    for (const Part& p : parts) {
        Listed l{p, 0, {}};
        if (p.count) {
            l.count = std::max<qint64>(0, *p.count);
        } else {
            QString sql = "SELECT rowid FROM " + db::quoteIdentifier(table_);
            if (!p.where.isEmpty()) sql += " WHERE " + p.where;
            sql += " ORDER BY " + (p.order.isEmpty() ? QString("rowid") : p.order);
            db.eachKey(sql, p.params, [&](qint64 k) { l.keys.push_back(k); });
            l.count = qint64(l.keys.size());
        }
        rows += l.count;
        listed.push_back(std::move(l));
    }
    beginResetModel();
    listed_ = std::move(listed);
    rows_ = int(std::min<qint64>(rows, std::numeric_limits<int>::max()));
    pages_.clear();
    // The first screen comes with the keys, in the same operation.
    if (rows_ > 0) pages_.emplace(0, readPage(db, 0));
    endResetModel();
}

void QueryModel::clearRows()
{
    beginResetModel();
    listed_.clear();
    rows_ = 0;
    pages_.clear();
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

qint64 QueryModel::keyAt(const db::Database& db, int row) const
{
    qint64 i = row;
    for (Listed& l : listed_) {
        if (i >= l.count) {
            i -= l.count;
            continue;
        }
        if (i >= qint64(l.keys.size())) {
            // A counted query: its keys up to the end of this row's page, after those read.
            const qint64 upTo = std::min(l.count, (i / kPage + 1) * kPage);
            QString sql = "SELECT rowid FROM " + db::quoteIdentifier(table_);
            if (!l.part.where.isEmpty()) sql += " WHERE " + l.part.where;
            sql += " ORDER BY " + (l.part.order.isEmpty() ? QString("rowid") : l.part.order) + " LIMIT ? OFFSET ?";
            db::Params params = l.part.params;
            params.push_back(QString::number(upTo - qint64(l.keys.size())));
            params.push_back(QString::number(l.keys.size()));
            db.eachKey(sql, params, [&](qint64 k) { l.keys.push_back(k); });
            // Fewer rows than counted (others removed meanwhile): the rest show empty.
            if (qint64(l.keys.size()) < upTo) l.keys.resize(size_t(upTo), 0);
        }
        return l.keys[size_t(i)];
    }
    return 0;
}

std::vector<db::Row> QueryModel::readPage(const db::Database& db, int page) const
{
    return readRows(db, page * kPage, std::min(rows_, (page + 1) * kPage));
}

std::vector<db::Row> QueryModel::readRows(const db::Database& db, int from, int to) const
{
    std::vector<qint64> keys;
    for (int i = from; i < to; ++i) keys.push_back(keyAt(db, i));
    QStringList marks, cols;
    db::Params params;
    for (const qint64 k : keys) {
        marks << "?";
        params.push_back(QString::number(k));
    }
    for (const QString& f : fields_) cols << db::quoteIdentifier(f);
    std::unordered_map<qint64, db::Row> byKey;
    db::Rows rows = db.query(QString("SELECT rowid AS zav_key, %1 FROM %2 WHERE rowid IN (%3)")
                                       .arg(cols.join(", "), db::quoteIdentifier(table_), marks.join(", ")),
                                   params);
    for (auto& r : rows) {
        const qint64 key = r.text("zav_key").toLongLong();
        byKey.emplace(key, std::move(r));
    }
    std::vector<db::Row> out;
    out.reserve(keys.size());
    for (const qint64 k : keys) {
        auto found = byKey.find(k);
        out.push_back(found != byKey.end() ? found->second : db::Row());
    }
    rowsRead_ += to - from;
    return out;
}

void QueryModel::eachRow(const std::function<void(const db::Row*)>& fn) const
{
    // Every row in one operation, page by page, none of them kept: a printed copy of a long
    // list neither opens the file once a page nor leaves the screen's pages behind.
    constexpr int kChunk = 8 * kPage;
    if (rows_ == 0) return;
    const auto db = db::Database::open(file_, password_);
    int begin = 0;
    for (const Listed& l : listed_) {
        const int end = int(std::min<qint64>(rows_, begin + l.count));
        // A long query whose keys are all known is read again whole, in one statement: its rows
        // are the ones listed as long as it gives the same keys in the same order (nothing
        // added, removed or moved since); otherwise the listed ones are read by their keys.
        if (end - begin > kChunk && qint64(l.keys.size()) == l.count) {
            QStringList cols;
            for (const QString& f : fields_) cols << db::quoteIdentifier(f);
            QString sql = "SELECT rowid AS zav_key, " + cols.join(", ") + " FROM " + db::quoteIdentifier(table_);
            if (!l.part.where.isEmpty()) sql += " WHERE " + l.part.where;
            sql += " ORDER BY " + (l.part.order.isEmpty() ? QString("rowid") : l.part.order);
            const db::Rows rows = db.query(sql, l.part.params);
            bool same = rows.size() == size_t(end - begin);
            for (size_t i = 0; same && i < rows.size(); ++i) same = rows[i].at(0) && rows[i].at(0)->toLongLong() == l.keys[i];
            if (same) {
                for (const db::Row& row : rows) fn(&row);
                rowsRead_ += end - begin;
                begin = end;
                continue;
            }
        }
        for (int from = begin; from < end; from += kChunk)
            for (const db::Row& row : readRows(db, from, std::min(end, from + kChunk))) fn(&row);
        begin = end;
    }
}

const db::Row* QueryModel::rowAt(int row) const
{
    if (row < 0 || row >= rows_) return nullptr;
    const int page = row / kPage;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        std::vector<db::Row> read;
        try {
            read = readPage(db::Database::open(file_, password_), page);
        } catch (const db::DbError&) {
            return nullptr;   // shown empty now, read again when next asked for
        }
        if (pages_.size() >= kPagesKept) pages_.clear();
        it = pages_.emplace(page, std::move(read)).first;
    }
    return &it->second[size_t(row % kPage)];
}

} // namespace platform::ui
