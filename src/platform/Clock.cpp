/*
 * Gives the pinned day while it is valid, and the system's date otherwise.
 */
#include "platform/Clock.h"

namespace platform {

namespace {
QDate& pinned()
{
    static QDate day;
    return day;
}
} // namespace

QDate today() { return pinned().isValid() ? pinned() : QDate::currentDate(); }

void setToday(const QDate& day) { pinned() = day; }

} // namespace platform
