#pragma once
// Rela3.Mdb: the scratch table that the account reports and the sales report fill before
// printing. Every column is text; a writer fills the columns it needs and leaves the others empty.

#include <QString>
#include <QStringList>

namespace finance::settled {

inline const QString kRela3File = QStringLiteral("Rela3.Mdb");
inline const QString kRela3Table = QStringLiteral("Rela3");

QStringList rela3Columns();

} // namespace finance::settled
