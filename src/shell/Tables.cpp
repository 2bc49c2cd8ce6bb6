/*
 * Describes the shell's two tables (file, table, key, columns) as static objects, built on the
 * first call and then handed out by reference for the rest of the run.
 */
#include "shell/Tables.h"

namespace shell {

const platform::db::TableSpec& passwordTable()
{
    static const platform::db::TableSpec t{
        "CDSE.Mdb", "CDSEN", "CODIGO", 0,
        {"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A19", "A20"}};
    return t;
}

const platform::db::TableSpec& agencyTable()
{
    static const platform::db::TableSpec t{
        "C15.Mdb", "C15", QString(), 0,
        {"NOME", "FONE", "FAX", "END", "COMP", "BAIRRO", "CIDADE", "UF", "CEP", "CNPJ", "EMAIL"}};
    return t;
}

} // namespace shell
