#include "platform/report/ReportControl.h"

namespace platform::report {

QString Selection::formula() const
{
    QStringList parts;
    for (const auto& c : conditions) {
        QString v = c.value;
        v.replace('\'', "''");
        parts << QString("{%1.%2} %3 '%4'").arg(c.table, c.field, c.op, v);
    }
    return parts.join(anyOf ? " or " : " and ");
}

bool ReportControl::run()
{
    error_ = "report rendering is not available yet";
    return false;
}

} // namespace platform::report
