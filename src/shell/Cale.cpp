#include "shell/Cale.h"

namespace shell {

Cale::Cale() : Form("Cale", QString::fromUtf8("Calendário")) {}

bool Cale::GetDate(QDate& date, const QString& caption)
{
    Q_UNUSED(date);
    Q_UNUSED(caption);
    close();
    return false;
}

} // namespace shell
