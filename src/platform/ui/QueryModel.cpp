#include "platform/ui/QueryModel.h"

namespace platform::ui {

namespace {

QString quoted(const QString& name)
{
    QString n = name;
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

constexpr size_t kPagesKept = 64;

} // namespace

QueryModel::QueryModel(const QString& file, const QString& table, std::vector<ModelColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), file_(file), table_(table), columns_(std::move(columns))
{
    for (const auto& c : columns_)
        if (!fields_.contains(c.field, Qt::CaseInsensitive)) fields_ << c.field;
}

void QueryModel::setQuery(const QString& where, const db::Params& params, const QString& order)
{
    std::vector<qint64> keys;
    {
        auto db = db::Database::open(file_);
        QString sql = "SELECT rowid FROM " + quoted(table_);
        if (!where.isEmpty()) sql += " WHERE " + where;
        sql += " ORDER BY " + (order.isEmpty() ? QString("rowid") : order);
        const db::Rows rows = db.query(sql, params);
        keys.reserve(rows.size());
        for (const auto& r : rows) keys.push_back(r.at(0).value_or(QString()).toLongLong());
    }
    beginResetModel();
    keys_ = std::move(keys);
    pages_.clear();
    endResetModel();
}

void QueryModel::clearRows()
{
    beginResetModel();
    keys_.clear();
    pages_.clear();
    endResetModel();
}

int QueryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(keys_.size()); }
int QueryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

const db::Row* QueryModel::rowAt(int row) const
{
    if (row < 0 || row >= int(keys_.size())) return nullptr;
    const int page = row / kPage;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        const int from = page * kPage;
        const int to = std::min(int(keys_.size()), from + kPage);
        QStringList marks, cols;
        db::Params params;
        for (int i = from; i < to; ++i) {
            marks << "?";
            params.push_back(QString::number(keys_[size_t(i)]));
        }
        for (const QString& f : fields_) cols << quoted(f);
        std::unordered_map<qint64, db::Row> byKey;
        try {
            auto db = db::Database::open(file_);
            const db::Rows rows = db.query(QString("SELECT rowid AS zav_key, %1 FROM %2 WHERE rowid IN (%3)")
                                               .arg(cols.join(", "), quoted(table_), marks.join(", ")),
                                           params);
            for (const auto& r : rows) byKey.emplace(r.text("zav_key").toLongLong(), r);
        } catch (const db::DbError&) {
            return nullptr;   // shown empty now, read again when next asked for
        }
        if (pages_.size() >= kPagesKept) pages_.clear();
        std::vector<db::Row> page_rows;
        page_rows.reserve(size_t(to - from));
        for (int i = from; i < to; ++i) {
            auto found = byKey.find(keys_[size_t(i)]);
            page_rows.push_back(found != byKey.end() ? found->second : db::Row());
        }
        rowsRead_ += to - from;
        it = pages_.emplace(page, std::move(page_rows)).first;
    }
    return &it->second[size_t(row % kPage)];
}

QString QueryModel::text(int row, const QString& field) const
{
    const db::Row* r = rowAt(row);
    return r ? r->text(field) : QString();
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= int(columns_.size())) return {};
    const ModelColumn& c = columns_[size_t(index.column())];
    if (role == Qt::TextAlignmentRole) return int(c.align);
    if (role != Qt::DisplayRole) return {};
    const QString stored = text(index.row(), c.field);
    return c.format ? c.format(stored) : stored;
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return section < int(columns_.size()) ? columns_[size_t(section)].title : QString();
    return QVariant();
}

} // namespace platform::ui
