/*
 * Holds the fixed table of option lists and runs the reads and writes on their files. A caller
 * looks a list up by its name, then hands that list's file to the functions that read, add or
 * remove entries. Both writes open the file afresh and commit one transaction; nothing is cached
 * between calls.
 */
#include "properties/options/OptionLists.h"

#include "platform/db/Database.h"
#include "platform/db/Record.h"
#include "properties/common/RecordFields.h"

namespace properties::options {

using platform::db::Database;

const std::vector<OptionList>& optionLists()
{
    static const std::vector<OptionList> lists{
        {1, "IM1.Mdb", QString::fromUtf8("CLASSIFICAÇÃO"), true, "Q2", false},
        {2, "IM2.Mdb", QString::fromUtf8("TIPO DE IMÓVEL"), true, "Q3", false},
        {3, "IM3.Mdb", QString::fromUtf8("SITUAÇÃO"), true, "Q37", false},
        {4, "IM4.Mdb", "LOTEAMENTO", true, "Q18", false},
        {5, "IM5.Mdb", "ANGARIADOR", false, "Q119", true},
        {6, "IM6.Mdb", "CORRETOR", false, "Q120", true},
        {7, "IM7.Mdb", "CADASTRADO POR", false, "Q121", true},
        {8, "IM8.Mdb", "PLACA", true, "Q117", false},
        {9, "IM9.Mdb", "ANUNCIO", true, "Q118", false},
    };
    return lists;
}

const OptionList* optionListNamed(const QString& name)
{
    // The pointer returned goes into the static table, so it stays valid for the rest of the
    // program and the caller must not delete it.
    for (const auto& l : optionLists())
        if (l.name == name) return &l;
    return nullptr;
}

QStringList offeredListNames()
{
    // The editor's own order, which is not the order of the files.
    return {QString::fromUtf8("CLASSIFICAÇÃO"), QString::fromUtf8("TIPO DE IMÓVEL"), QString::fromUtf8("SITUAÇÃO"),
            "LOTEAMENTO", "PLACA", "ANUNCIO"};
}

QStringList readOptions(const QString& file) { return platform::db::readOptionList(file, "IM", "A1"); }

bool includeOption(const QString& file, const QString& entry)
{
    auto db = Database::open(file);
    auto tx = db.transaction();
    if (db.first("SELECT 1 FROM IM WHERE foldcase(A1) = foldcase(?)", {entry})) return false;
    db.exec("INSERT INTO IM (A1) VALUES (?)", {entry});
    tx.commit();
    return true;
}

bool deleteOption(const QString& file, const QString& entry)
{
    auto db = Database::open(file);
    auto tx = db.transaction();
    // Where entries differ only in letter case, the inner select picks the one with the lowest
    // rowid, so a second call is needed to remove the next.
    const int removed = db.exec(
        "DELETE FROM IM WHERE rowid = (SELECT rowid FROM IM WHERE foldcase(A1) = foldcase(?) ORDER BY rowid LIMIT 1)", {entry});
    tx.commit();
    return removed > 0;
}

} // namespace properties::options
