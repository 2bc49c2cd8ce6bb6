#pragma once
// The agency record (table C15 of C15.Mdb: the agency's name, registration numbers and address,
// one row), read by every window that prints or copies it and written by its register.

#include "platform/db/Record.h"

#include <optional>

namespace shell {

// C15.Mdb: one row, without a key, holding the agency's name and address.
const platform::db::TableSpec& agencyTable();

// The agency record: its row, or the first in the order of NOME (Portuguese order, a row without
// a name first; then as stored) when a file holds several. nullopt when it holds none. Throws
// DbError when the file cannot be read.
std::optional<platform::db::Row> agencyRecord();

// The same row with its place in the table, for the register that edits it.
struct StoredAgency {
    qint64 rowid = 0;
    platform::db::Row row;
};
std::optional<StoredAgency> storedAgency();

// Writes the columns of `changed` into the row at `rowid` (another copy's edit of another column
// stays) in one transaction; with no such row (never installed, or removed meanwhile) the table
// gets one holding `all`. Gives the place of the row written.
qint64 saveAgency(std::optional<qint64> rowid, const platform::db::Row& changed, const platform::db::Row& all);

// The content of the agency's site.txt (its first line is the agency's site, shown in the main
// window's caption); nullopt when there is none or it cannot be read.
std::optional<QByteArray> siteFile();

} // namespace shell
