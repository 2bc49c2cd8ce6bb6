#pragma once
// Phone numbers as they are written in Brazil, wherever one is shown or printed.

#include <QString>

namespace platform {

// A phone held as digits (with or without its brackets, hyphen, dots and blanks) grouped as
// written: "(11) 4004-1000" for ten digits (area code and eight), "(11) 98765-4321" for
// eleven, "4004-1000" and "98765-4321" for eight and nine. A trunk prefix 0 is dropped.
// Any other text (a number of another length, letters, an extension) comes back as it is.
QString shownPhone(const QString& phone);

} // namespace platform
