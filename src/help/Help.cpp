#include "help/Help.h"

#include "platform/Collate.h"
#include "platform/db/Database.h"

#include <QCoreApplication>

namespace help {

namespace {

std::function<void()>& programEnd()
{
    static std::function<void()> fn = [] { QCoreApplication::quit(); };
    return fn;
}

} // namespace

void endProgram()
{
    if (programEnd()) programEnd()();
}

void setProgramEnd(std::function<void()> fn) { programEnd() = std::move(fn); }

QStringList titles(const QString& table)
{
    auto db = platform::db::Database::open(kHelpFile);
    QStringList out;
    // The table name is one of ours (topico or faq), never typed text.
    for (const auto& row : db.query(QStringLiteral("SELECT A1 FROM \"%1\"").arg(table)))
        out << row.text(QStringLiteral("A1"));
    return platform::sortedPt(out);
}

std::optional<QString> contentOf(const QString& title)
{
    auto db = platform::db::Database::open(kHelpFile);
    const auto row = db.first(
        QStringLiteral("SELECT A1 FROM conteudo WHERE foldcase(ID) = foldcase(?) ORDER BY rowid LIMIT 1"), {title});
    if (!row) return std::nullopt;
    return row->text(QStringLiteral("A1"));
}

} // namespace help
