// Pieces of statement text: quoted names and the fold key's equality and prefix conditions.
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

namespace platform::db {

namespace {

// "A2" -> "zkf_A2"; "t.A2" -> "t.zkf_A2".
QString foldKeyRef(const QString& column)
{
    const int dot = column.lastIndexOf('.');
    return column.left(dot + 1) + foldKeyColumn(column.mid(dot + 1));
}

} // namespace

QString foldEquals(const QString& column) { return foldKeyRef(column) + " = ?"; }

QString quoteIdentifier(const QString& name)
{
    QString n = name;
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

QString prefixCondition(const QString& column)
{
    const QString key = foldKeyRef(column);
    return QString("%1 >= ? AND %1 < ?").arg(key);
}

Params prefixBounds(const QString& typed)
{
    // Text compares byte by byte in UTF-8, i.e. by code point: every key that starts with the
    // typed key lies between it and it followed by the last code point.
    const QString low = foldKey(typed);
    return {low, low + QString::fromUcs4(U"\U0010FFFF")};
}

} // namespace platform::db
