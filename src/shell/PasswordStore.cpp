#include "shell/PasswordStore.h"

#include "shell/PasswordRules.h"

namespace shell {

using namespace platform::db;

namespace {

const QString kCode = QStringLiteral("1");

std::optional<Row> readRecord(const Database& db)
{
    return db.first("SELECT * FROM CDSEN WHERE CODIGO = ?", {kCode});
}

} // namespace

const TableSpec& passwordTable()
{
    static const TableSpec t{"CDSE.Mdb", "CDSEN", "CODIGO", 0,
                             {"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A19", "A20"}};
    return t;
}

std::optional<Row> passwordRecord() { return readRecord(Database::open(passwordTable().file)); }

PasswordWrite savePasswords(bool unlocked, const Row& typed, const QStringList& kept)
{
    auto db = Database::open(passwordTable().file);
    auto tx = db.transaction();
    const auto stored = readRecord(db);
    if (!stored) return PasswordWrite::Missing;
    if (!unlocked) return PasswordWrite::Locked;
    Row values = typed;
    // A password kept as stored but found in the clear (typed into the file by hand, or
    // carried over from an older one) leaves the register hashed too.
    for (const QString& c : kept) {
        const QString clear = stored->text(c);
        if (clear.isEmpty() || isPasswordHash(clear)) continue;
        values.set(c, storedPassword(clear));
    }
    if (values.size() > 0) updateRecord(db, passwordTable(), kCode, values);
    tx.commit();
    return PasswordWrite::Saved;
}

} // namespace shell
