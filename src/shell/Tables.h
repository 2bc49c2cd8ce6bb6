#pragma once
// The shell's own tables: the passwords and the agency record.

#include "platform/db/Record.h"

namespace shell {

// CDSE.Mdb: one row (CODIGO "1") holding the main password and the modules' passwords.
const platform::db::TableSpec& passwordTable();
// C15.Mdb: one row, without a key, holding the agency's name and address.
const platform::db::TableSpec& agencyTable();

} // namespace shell
