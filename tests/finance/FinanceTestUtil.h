#pragma once
// Helpers every finance test may share, window or not: one definition each, so test files
// compiled together never meet two of them.

#include "platform/BrDate.h"
#include "platform/Clock.h"

#include <QString>

namespace financetest {

inline QString u(const char* s) { return QString::fromUtf8(s); }
// A date `offset` days from today, dd/mm/yyyy.
inline QString day(int offset = 0) { return platform::formatBrDate(platform::today().addDays(offset)); }

} // namespace financetest
