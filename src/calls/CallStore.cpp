/*
 * Reads and writes the call log's database files, each function opening its own connection for the
 * time it runs. The lists of calls go through one query helper, so they come back in the same
 * order. Writes to the log start a transaction before they look for the stored call, and a refused
 * write returns without reaching the commit. declareTables() registers the passwords that
 * openFile() looks up, so it has to run before the protected files are opened.
 */
#include "calls/CallStore.h"

#include "platform/db/Keys.h"
#include "platform/db/Schema.h"
#include "platform/ui/QueryModel.h"

namespace calls {

using namespace platform::db;

namespace {

// The setting that holds the call log's connect password, and the value the installed files
// were made with.
const QString kPasswordSetting = QStringLiteral("senhas/ligacoes");
const QString kPasswordDefault = QStringLiteral("QUILTS");

// L11 is written as zero-padded hh:mm:ss, so its text order is the order of time: 09:05:00 comes
// before 10:00:00. CODIGO settles calls stamped in the same second.
const QString kOrder = QStringLiteral(" ORDER BY L1, L11, CODIGO");

QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// `where` is joined to the SQL as it stands, so it starts with a space and holds fixed text only;
// values travel in `params`, one for each "?". An empty `where` reads the whole log.
Rows logQuery(const QString& where, const Params& params)
{
    return openFile(kLogFile).query("SELECT * FROM LIGA" + where + kOrder, params);
}

} // namespace

const QStringList& callColumns()
{
    static const QStringList cols{"CODIGO", "L1", "L2", "L3", "L4", "L5", "L6", "L7",
                                  "L8", "L9", "L10", "L11", "L20"};
    return cols;
}

const TableSpec& callTable()
{
    static const TableSpec t{kLogFile, "LIGA", "CODIGO", 6, callColumns()};
    return t;
}

void declareTables()
{
    callTable().declare();
    declareIndex(kLogFile, "LIGA", {"CODIGO"});
    // Fits pendingCalls(): L10 is matched exactly, and L1 is the first column of the order.
    declareIndex(kLogFile, "LIGA", {"L10", "L1"});
    declareIndex(kLogFile, "LIGA", {"L1", "L11", "CODIGO"});   // the lists' order
    // A call is found by either phone, letter case and accents aside.
    for (const char* column : {"L4", "L5"}) declareFoldKey(kLogFile, "LIGA", column);
    declareTable(kDirectoryFile, "LIGA", {"L2", "L4", "L5"});
    declareFoldIndex(kDirectoryFile, "LIGA", "L2");
    declareTable(kTypesFile, "L2", {"A1"});
    declareTable(kCallForFile, "L1", {"A1"});
    declareTable(kReportFile, "A1", {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"});
    for (const QString& f : {kLogFile, kDirectoryFile, kTypesFile})
        declarePassword(f, kPasswordSetting, kPasswordDefault);
}

Database openFile(const QString& fileName)
{
    return Database::open(fileName, passwordOf(fileName));
}

Rows pendingCalls() { return logQuery(" WHERE L10 = 'A'", {}); }

Rows allCalls() { return logQuery(QString(), {}); }

Rows companyCallsOfDay(const QDate& day, const QString& company)
{
    return logQuery(" WHERE L1 = ? AND fold(L2) = fold(?)", {iso(day), company});
}

std::optional<Row> callByCode(const QString& code)
{
    return openFile(kLogFile).first("SELECT * FROM LIGA WHERE CODIGO = ?", {code});
}

std::optional<Row> callByPhone(const QString& column, const QString& phone)
{
    // A column name cannot be bound as a parameter, so the text joined to the SQL is one of two
    // literals: "l5" gives L5, anything else gives L4.
    const QString col = column.compare("L5", Qt::CaseInsensitive) == 0 ? "L5" : "L4";
    return openFile(kLogFile).first("SELECT * FROM LIGA WHERE " + foldEquals(col) + " ORDER BY CODIGO LIMIT 1",
                                    {foldKey(phone)});
}

Rows callsOfType(const QDate& from, const QDate& to, const QString& type)
{
    // A `from` later than `to` is no error; it matches no call.
    return logQuery(" WHERE L1 BETWEEN ? AND ? AND fold(L7) = fold(?)", {iso(from), iso(to), type});
}

Rows callsForEmployee(const QDate& from, const QDate& to, const QString& employee)
{
    return logQuery(" WHERE fold(L6) = fold(?) AND L1 BETWEEN ? AND ?", {employee, iso(from), iso(to)});
}

platform::ui::QueryModel* allCallsModel(std::vector<platform::ui::ListColumn> columns, QObject* parent)
{
    // The model gets the file's password, not an open connection. No query is set here;
    // listAllCalls() does that.
    auto* model = new platform::ui::QueryModel(kLogFile, QStringLiteral("LIGA"), std::move(columns), parent);
    model->setPassword(passwordOf(kLogFile));
    return model;
}

void listAllCalls(platform::ui::QueryModel& model)
{
    // The rowid at the end keeps the order fixed even among rows that share a date, time and code.
    model.setQuery(QString(), {}, QStringLiteral("L1 DESC, L11 DESC, CODIGO DESC, rowid DESC"));
}

CallWrite addCall(const QString& shownCode, const std::optional<Row>& call, QString& code)
{
    Database db = openFile(kLogFile);
    attachDirectory(db);
    auto tx = db.transaction();
    // Tested before the date, so a code that is already stored gives AlreadyStored even when the
    // call is also nullopt.
    if (!shownCode.isEmpty() && recordExists(db, callTable(), shownCode)) return CallWrite::AlreadyStored;
    if (!call) return CallWrite::InvalidDate;
    // `code` is filled before the commit, so it counts only when Done is returned.
    code = saveRecord(db, callTable(), QString(), *call, SaveMode::DrawNewWhenTaken);
    // A company the directory already has keeps its phones, even when this call carries others;
    // alterCall() is what changes them.
    if (!directoryEntry(db, call->text("L2"), "dir.LIGA"))
        db.exec("INSERT INTO dir.LIGA (L2, L4, L5) VALUES (?, ?, ?)",
                {call->text("L2"), call->text("L4"), call->text("L5")});
    tx.commit();
    return CallWrite::Done;
}

CallWrite alterCall(const QString& code, const std::optional<Row>& call, const QString& company,
                    const QString& phone1, const QString& phone2)
{
    Database db = openFile(kLogFile);
    attachDirectory(db);
    auto tx = db.transaction();
    const bool loaded = !code.isEmpty() && recordExists(db, callTable(), code);
    // Only a stored call needs a valid form. With an empty or unknown code a nullopt call goes on,
    // so that the phones are still written.
    if (loaded && !call) return CallWrite::InvalidDate;
    // Updates every directory row whose folded name matches, and adds none when the company is
    // absent.
    db.exec("UPDATE dir.LIGA SET L4 = ?, L5 = ? WHERE " + foldEquals("L2"), {phone1, phone2, foldKey(company)});
    if (loaded) saveRecord(db, callTable(), code, *call, SaveMode::UpdateOnly);
    tx.commit();
    return loaded ? CallWrite::Done : CallWrite::NotFound;
}

// The stored call is looked for first, so an unknown code gives NotFound whatever the date.
// LIGA::retorno() passes a row without L20 to keep the stored address, so the update must leave
// absent columns alone.
CallWrite answerCall(const QString& code, const std::optional<Row>& call)
{
    Database db = openFile(kLogFile);
    auto tx = db.transaction();
    if (code.isEmpty() || !recordExists(db, callTable(), code)) return CallWrite::NotFound;
    if (!call) return CallWrite::InvalidDate;
    saveRecord(db, callTable(), code, *call, SaveMode::UpdateOnly);
    tx.commit();
    return CallWrite::Done;
}

bool deleteCall(const QString& code)
{
    Database db = openFile(kLogFile);
    auto tx = db.transaction();
    const bool deleted = deleteRecord(db, callTable(), code) > 0;
    tx.commit();
    return deleted;
}

// Callers attach before they start the transaction, so that it covers both files.
void attachDirectory(Database& log) { log.attach(kDirectoryFile, "dir", passwordOf(kDirectoryFile)); }

std::optional<Row> directoryEntry(const Database& db, const QString& company, const QString& table)
{
    // `table` becomes part of the SQL: "LIGA" on the directory's own connection, "dir.LIGA" on a
    // log connection that has it attached. When names repeat, the lowest rowid wins.
    return db.first("SELECT * FROM " + table + " WHERE " + platform::db::foldEquals("L2") + " ORDER BY rowid",
                    {platform::db::foldKey(company)});
}

std::optional<Row> directoryEntry(const QString& company)
{
    return directoryEntry(openFile(kDirectoryFile), company);
}

namespace {

QString listTable(const QString& fileName)
{
    return fileName.compare(kCallForFile, Qt::CaseInsensitive) == 0 ? QStringLiteral("L1") : QStringLiteral("L2");
}

} // namespace

QStringList listEntries(const QString& fileName)
{
    return readOptionList(fileName, listTable(fileName), "A1");
}

bool includeType(const QString& type)
{
    Database db = openFile(kTypesFile);
    auto tx = db.transaction();
    // With "VISITA" stored, "visita" counts as the same entry and nothing is inserted.
    if (db.first("SELECT 1 FROM L2 WHERE foldcase(A1) = foldcase(?)", {type})) return false;
    db.exec("INSERT INTO L2 (A1) VALUES (?)", {type});
    tx.commit();
    return true;
}

bool deleteEntry(const QString& fileName, const QString& entry)
{
    const QString table = listTable(fileName);
    Database db = openFile(fileName);
    // The subquery holds the delete to one row: of "Visita" and "VISITA", only the one with the
    // lower rowid goes.
    return db.exec("DELETE FROM " + table + " WHERE rowid = (SELECT rowid FROM " + table
                   + " WHERE foldcase(A1) = foldcase(?) ORDER BY rowid LIMIT 1)", {entry}) > 0;
}

} // namespace calls
