/*
 * Turns a JSON fixture into database rows and a filled-in report control. Preparing a case first
 * rewrites the tables of each file it names, then lays the caller's changes over those rows, and
 * last sets the control's data file, template, date, selection, parameters and PDF path. The order
 * matters, because writing the tables deletes what they held, changes included. Running the report
 * is left to the caller.
 */
#include "TemplateFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace platform;

namespace templatecase {

namespace {

// JSON null becomes SQL NULL, while "" stays an empty text. Cells must be strings: toString()
// gives a null string for a JSON number.
db::Value fixtureValue(const QJsonValue& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

// The file's tables hold exactly the fixture's rows.
void writeTables(const QString& file, const QJsonObject& tables)
{
    auto db = db::Database::open(file);
    auto tx = db.transaction();
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        const QJsonObject t = it.value().toObject();
        QStringList cols, marks;
        for (const auto& c : t.value("columns").toArray()) {
            cols << '"' + c.toString() + '"';
            marks << "?";
        }
        // The separator carries the type, so columns A and B give "A" TEXT, "B" TEXT. A table that
        // already exists keeps its own columns, which must then include the fixture's.
        db.exec(QString("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(it.key(), cols.join(" TEXT, ") + " TEXT"));
        // Clears rows left by an earlier call, as when one test prints the same case twice.
        db.exec(QString("DELETE FROM \"%1\"").arg(it.key()));
        for (const auto& r : t.value("rows").toArray()) {
            db::Params p;
            for (const auto& v : r.toArray()) p.push_back(fixtureValue(v));
            db.exec(QString("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(it.key(), cols.join(", "), marks.join(", ")), p);
        }
    }
    tx.commit();
}

// Ignores letter case, as SQLite does for column names.
bool hasColumn(const QJsonObject& table, const QString& column)
{
    for (const auto& c : table.value("columns").toArray())
        if (c.toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QString folder() { return QStringLiteral(ZAV_SOURCE_DIR "/tests/templates"); }

// Gives an empty object when the file can't be opened or doesn't parse, so callers can test
// isEmpty().
QJsonObject fixture(const QString& name)
{
    QFile f(folder() + "/" + name + ".json");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QString templateOf(const QString& name) { return fixture(name).value("template").toString(name + ".rpt"); }

void prepare(const QString& name, report::ReportControl& rc, const QString& pdfPath,
             const std::map<QString, std::optional<QString>>& changes)
{
    const QJsonObject fx = fixture(name);
    const QJsonObject files = fx.value("files").toObject();
    for (auto it = files.begin(); it != files.end(); ++it) writeTables(it.key(), it.value().toObject());
    const QString dataFile = fx.value("dataFile").toString();
    // QJsonObject keeps its keys sorted, so this is the first table by name, not by position in
    // the JSON; the data file needs at least one table.
    const QString dataTable = files.value(dataFile).toObject().begin().key();
    for (const auto& [key, text] : changes) {
        // "C15.NOME" has its dot at 3, giving table C15 and column NOME; a plain "NOME" gives -1
        // and falls back to the data table.
        const qsizetype dot = key.indexOf('.');
        const QString table = dot < 0 ? dataTable : key.left(dot);
        const QString column = dot < 0 ? key : key.mid(dot + 1);
        for (auto f = files.begin(); f != files.end(); ++f) {
            if (dot < 0 && f.key() != dataFile) continue;
            const QJsonObject tables = f.value().toObject();
            // Files without that table or column are passed over silently, so a misspelt key
            // changes nothing.
            if (!tables.contains(table) || !hasColumn(tables.value(table).toObject(), column)) continue;
            auto db = db::Database::open(f.key());
            // No WHERE clause: the text lands in every row of the table.
            db.exec(QString("UPDATE \"%1\" SET \"%2\" = ?").arg(table, column),
                    {text ? db::Value(*text) : db::Value(std::nullopt)});
        }
    }

    rc.dataFile = dataFile;
    rc.reportFile = templateOf(name);
    rc.today = QDate::fromString(fx.value("today").toString(), "dd/MM/yyyy");
    for (const auto& c : fx.value("selection").toArray()) {
        const QJsonObject o = c.toObject();
        // A condition without "op" compares with "=".
        rc.selection.conditions.push_back({o.value("table").toString(), o.value("field").toString(),
                                           o.value("value").toString(), o.value("op").toString("=")});
    }
    const QJsonObject parameters = fx.value("parameters").toObject();
    for (auto it = parameters.begin(); it != parameters.end(); ++it) rc.parameters.set(it.key(), it.value().toString());
    rc.destination = report::Destination::Pdf;
    rc.pdfPath = pdfPath;
}

} // namespace templatecase
