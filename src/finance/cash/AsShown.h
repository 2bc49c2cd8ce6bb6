#pragma once
// A command that changes rows its window listed or loaded reads them again inside its write
// transaction and acts only on those still stored as the window showed them: a row gone or
// changed by another copy of the program is named, and nothing is written in its place.

#include "platform/db/Database.h"
#include "platform/db/Record.h"

namespace finance {

// The refusal of a command whose row is no longer as its window showed it. The window shows
// the text and shows the row afresh (or leaves it, when it is gone).
class NotAsShown : public platform::db::Refused {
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

// Reads the row whose `keyColumn` is `key` in `table` again, inside the caller's write
// transaction on `db`, and returns it while each column `shown` holds is stored as shown (as
// text, NULL and "" alike; the `amounts` by value, as a grid shows them formatted). Throws
// NotAsShown with the text for a row gone or changed.
platform::db::Row requireAsShown(const platform::db::Database& db, const QString& table, const QString& keyColumn,
                                 const QString& key, const platform::db::Row& shown, const ShownTexts& texts,
                                 const QStringList& amounts = {});

} // namespace finance
