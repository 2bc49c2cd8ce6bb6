#pragma once
// The call log's files: the log itself, the company phone directory, the two option lists and
// the employees' names, read and written without any window.
//
// Liga.Mdb, Liga2.Mdb and L2.Mdb need the call log's connect password (a setting of the
// program folder); L1.Mdb and SALA.Mdb open without one.

#include "platform/db/Database.h"
#include "platform/db/Record.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QObject;

namespace platform::ui {
struct ListColumn;
class QueryModel;
}

namespace calls {

inline const QString kLogFile = QStringLiteral("Liga.Mdb");          // table LIGA: the calls
inline const QString kDirectoryFile = QStringLiteral("Liga2.Mdb");   // table LIGA: companies' phones
inline const QString kTypesFile = QStringLiteral("L2.Mdb");          // table L2: contact types
inline const QString kCallForFile = QStringLiteral("L1.Mdb");        // table L1: "LIGAÇÃO PARA"
inline const QString kEmployeeFile = QStringLiteral("SALA.Mdb");
inline const QString kReportFile = QStringLiteral("RELA20.MDB");     // table A1: the printed search

// The columns of a call, in the order the log stores them.
const QStringList& callColumns();
// The call record: table LIGA of Liga.Mdb, six-digit codes.
const platform::db::TableSpec& callTable();

// Declares the call log's tables and the connect password of its protected files.
void declareTables();

// Opens one of the call log's files with the password it needs.
platform::db::Database openFile(const QString& fileName);

// --- the log ---------------------------------------------------------------------------------
// Every list is in the order of the call's date, then its time of day (then its code).
platform::db::Rows pendingCalls();
platform::db::Rows allCalls();
// The calls of one day whose company is `company`, letter case aside.
platform::db::Rows companyCallsOfDay(const QDate& day, const QString& company);
std::optional<platform::db::Row> callByCode(const QString& code);
// The first stored call (by code) whose phone column ("L4" or "L5") equals `phone`, letter
// case aside; an empty phone finds a call stored with an empty one.
std::optional<platform::db::Row> callByPhone(const QString& column, const QString& phone);

// The searches: a period (both days included) and a contact type or the employee the calls
// were for, each compared letter case aside.
platform::db::Rows callsOfType(const QDate& from, const QDate& to, const QString& type);
platform::db::Rows callsForEmployee(const QDate& from, const QDate& to, const QString& employee);

// Every call of the log, newest first, in a list that reads its rows as they are shown (a
// search's "TODOS" over ten years), with the list's columns. The model belongs to `parent`;
// listAllCalls() lists them again.
platform::ui::QueryModel* allCallsModel(std::vector<platform::ui::ListColumn> columns, QObject* parent);
void listAllCalls(platform::ui::QueryModel& model);

// --- the call log window's writes ------------------------------------------------------------
// What a write of the call log window did. A call the window could not form (its date is no
// complete day) comes as nullopt and is written nowhere: InvalidDate.
enum class CallWrite { Done, AlreadyStored, NotFound, InvalidDate };

// A new call under a drawn code, and its company with its phones when the directory lacks it:
// both or neither. A call stored under `shownCode` (the code the window shows) is not added again.
// `code` receives the code drawn.
CallWrite addCall(const QString& shownCode, const std::optional<platform::db::Row>& call, QString& code);
// The company's phones in the directory and, when `code` is a stored call, that call: one write.
// A stored call with no valid form writes nothing (InvalidDate); no stored call: NotFound, the
// phones written all the same.
CallWrite alterCall(const QString& code, const std::optional<platform::db::Row>& call, const QString& company,
                    const QString& phone1, const QString& phone2);
// The stored call `code` rewritten as answered; NotFound when no such call is stored.
CallWrite answerCall(const QString& code, const std::optional<platform::db::Row>& call);
// Deletes the call; false when none was stored under that code.
bool deleteCall(const QString& code);

// --- the company phone directory (the log's connection may have it attached as "dir") ---------
// Attaches the directory to a connection to the log, as "dir", so one transaction writes both.
void attachDirectory(platform::db::Database& log);
std::optional<platform::db::Row> directoryEntry(const platform::db::Database& db, const QString& company,
                                                const QString& table = QStringLiteral("LIGA"));
std::optional<platform::db::Row> directoryEntry(const QString& company);

// --- option lists -----------------------------------------------------------------------------
// The entries of a one-column list (L1.Mdb or L2.Mdb) in Portuguese order; NULL reads as "".
QStringList listEntries(const QString& fileName);
// Adds a contact type; false (nothing written) when the list holds it already, letter case aside.
bool includeType(const QString& type);
// Deletes the first stored entry equal to `entry` (letter case aside) from L1.Mdb or L2.Mdb;
// false when none is.
bool deleteEntry(const QString& fileName, const QString& entry);

} // namespace calls
