#pragma once
// Rows a window listed or loaded, checked again before a command changes them.
//
// Several copies of the program share one folder: between the moment a window lists rows and
// the moment its user settles, deletes or alters them, another copy may have deleted or changed
// them. A command that changes listed rows therefore reads them again inside its own write
// transaction (which holds the files' write lock, so what it reads stays so until it commits)
// and acts only on those still as the window showed them. A row that is gone or changed is not
// touched, nothing is touched in its place, and the window names it and lists again.
//
//   // when listing: keep, beside each grid row, the stored values the user sees
//   ShownRow shown{row.text("conta"), row, "Parcela 2/12 (Ref. 0001)"};   // or pick the columns
//   ...
//   auto db = Database::open(...);
//   auto tx = db.transaction();
//   const ShownCheck check = recheck(db, "loca.ficha", "conta", {shown});
//   for (const Rechecked& r : check.same()) db.exec("UPDATE ... WHERE rowid = ?", {QString::number(r.rowid)});
//   tx.commit();
//   if (!check.allSame()) say(check.notAsShownMessage("não existe mais; nada foi baixado para ela.", ...));
//
// Values compare as stored text, NULL and "" alike (a window shows both as empty). Keep the
// values as read from the file, not as the grid formats them.

#include "platform/db/Database.h"
#include "platform/db/Record.h"

#include <functional>

namespace platform::db {

struct ShownRow {
    QString key;     // the key column's value the row was listed with
    Row values;      // the columns that matter, as read when listing (column -> stored value)
    QString label;   // how a message names the row: "Parcela 2/12 (Ref. 0001)"
};

enum class ShownState {
    Same,      // still stored with the values shown
    Gone,      // no row has that key any more
    Changed,   // the key is there, some value shown is not
};

struct Rechecked {
    const ShownRow* shown = nullptr;   // the row given (points into the caller's vector)
    ShownState state = ShownState::Gone;
    qint64 rowid = 0;                  // the stored row (Same, Changed): act on this rowid
    std::optional<Row> stored;         // its columns now (every column, Same and Changed)
};

// Decides whether a stored value still is the one shown; the default compares texts, NULL as "".
using SameValue = std::function<bool(const QString& column, const Value& shown, const Value& stored)>;
bool sameText(const QString& column, const Value& shown, const Value& stored);

class ShownCheck {
public:
    std::vector<Rechecked> rows;   // one per row given, in the order given

    bool allSame() const;
    std::vector<Rechecked> same() const;
    std::vector<Rechecked> notSame() const;   // gone or changed
    QStringList goneLabels() const;
    QStringList changedLabels() const;
    // One line per row not as shown: "<label> não existe mais; <gone>" or "<label> foi alterada
    // por outro usuário; <changed>". Empty when every row is as shown.
    QString notAsShownMessage(const QString& gone, const QString& changed) const;
};

// Reads each shown row again from `table` ("table" or "alias.table" of an attached file) by
// `keyColumn` (a column, or "rowid"); a key that legacy data holds twice is the first stored.
// Call it inside the write transaction of the command that changes the rows: it throws a slip
// (DbError Failed) when `db` is not in a transaction, since outside one another copy could still
// change the rows between this read and the write.
ShownCheck recheck(const Database& db, const QString& table, const QString& keyColumn,
                   const std::vector<ShownRow>& rows, const SameValue& same = sameText);
// One row: its check.
Rechecked recheckOne(const Database& db, const QString& table, const QString& keyColumn, const ShownRow& row,
                     const SameValue& same = sameText);

// Text equality, except the `amounts` columns, which are the same while they hold the same
// value (a grid shows the stored "1500" as "1.500,00").
SameValue sameTextOrAmount(const QStringList& amounts);

// The refusal of a command whose one row is no longer as its window showed it. The window
// shows the text and shows the row afresh (or leaves it, when it is gone).
class NotAsShown : public Refused {
public:
    NotAsShown(const QString& text, bool gone) : Refused(text), gone_(gone) {}
    bool gone() const { return gone_; }
private:
    bool gone_;
};

struct ShownTexts {
    QString gone;      // "A conta 000001 não existe mais; nada foi baixado."
    QString changed;   // "A conta 000001 foi alterada por outro usuário; nada foi baixado."
};

// A command on one loaded row: the row as stored now while it is as shown, else NotAsShown
// with the text for a row gone or changed. Same rule and same transaction as recheck().
Row requireAsShown(const Database& db, const QString& table, const QString& keyColumn, const ShownRow& row,
                   const ShownTexts& texts, const SameValue& same = sameText);

} // namespace platform::db
