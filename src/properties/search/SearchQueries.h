#pragma once
// What the searches of properties for sale (IMO.Mdb) and for rent (IMO2.Mdb) list, count and
// order: each list is a condition with its bound values and an order over table IMO. No
// widgets here; the windows hand these to their list model.

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace properties::search {

struct ListQuery {
    QString where;                 // empty: every row
    platform::db::Params params;
    QString order;                 // ends with the row's code or rowid, so the order is total

    // "SELECT count(*) FROM IMO ..." for the same rows.
    QString countSql() const;
};

// The number of rows `q` lists in `file`, as the count box shows it. Throws DbError.
QString countText(const QString& file, const ListQuery& q);

struct Criterion {
    QString name;       // the text of the criterion box, compared exactly
    QString listFile;   // the option list its values come from
    QString column;     // the column compared
    QString caption;    // the caption of the value label
};

// The four criteria, in the order of the criterion box.
const std::vector<Criterion>& criteria();
const Criterion* criterionNamed(const QString& text);

// Opening lists: the free properties for sale; the properties for rent not rented. By code.
ListQuery saleOpening();
ListQuery rentalOpening();
// A criterion's value: every property whose column equals the value (letter case and accents aside),
// whatever its situation, in the order the properties were stored.
ListQuery criterionList(const Criterion& c, const QString& value);
// The sale search's sort buttons 1..4 (bedrooms, street, district, price): with no criterion
// every property; with a classification or type and a value, the free ones of that value;
// otherwise nothing changes (nullopt).
std::optional<ListQuery> saleSort(int button, const QString& criterion, const QString& value);
// "VER TODOS": every property, in the order stored.
ListQuery everyProperty();
// The street (Q8) or district (Q9) search: the typed text is a plain prefix, letter case and
// accents aside; no character is a wildcard. Ordered by that column.
ListQuery prefixList(const QString& column, const QString& typed);

// The "Currency" form of the grids' amount columns: "R$ 1.234,56"; a text that is no amount
// as it stands, the empty text empty.
QString currencyText(const QString& stored);

} // namespace properties::search
