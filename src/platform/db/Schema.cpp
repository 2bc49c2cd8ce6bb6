#include "platform/db/Schema.h"
#include "platform/Settings.h"

#include <map>

namespace platform::db {

namespace {

struct Registry {
    std::vector<TableDef> tables;
    std::map<QString, std::pair<QString, QString>> passwords; // upper-cased file -> (setting, default)
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

bool declareTable(const QString& file, const QString& table, const QStringList& columns)
{
    auto& r = registry();
    for (auto& t : r.tables) {
        if (t.file.compare(file, Qt::CaseInsensitive) == 0 && t.table.compare(table, Qt::CaseInsensitive) == 0) {
            for (const auto& c : columns)
                if (!t.columns.contains(c, Qt::CaseInsensitive)) t.columns << c;
            return true;
        }
    }
    r.tables.push_back({file, table, columns});
    return true;
}

bool declarePassword(const QString& file, const QString& settingKey, const QString& defaultValue)
{
    registry().passwords[file.toUpper()] = {settingKey, defaultValue};
    return true;
}

std::vector<TableDef> tablesOf(const QString& file)
{
    std::vector<TableDef> out;
    for (const auto& t : registry().tables)
        if (t.file.compare(file, Qt::CaseInsensitive) == 0) out.push_back(t);
    return out;
}

QString passwordOf(const QString& file)
{
    const auto& p = registry().passwords;
    const auto it = p.find(file.toUpper());
    if (it == p.end()) return QString();
    return platform::setting(it->second.first, it->second.second);
}

QStringList declaredFiles()
{
    QStringList out;
    for (const auto& t : registry().tables)
        if (!out.contains(t.file, Qt::CaseInsensitive)) out << t.file;
    return out;
}

} // namespace platform::db
