#pragma once
// The calendar popup "Calendário": the caller places it, then GetDate() shows it modally.

#include "platform/ui/Form.h"

#include <QDate>

namespace shell {

class Cale : public platform::ui::Form {
    Q_OBJECT
public:
    Cale();
    // Shows the calendar on `date`; true and `date` set to the picked day when one was picked.
    // `caption` replaces the title "Calendário" when given.
    bool GetDate(QDate& date, const QString& caption = QString());
    QDate currentDate() const { return current_; }
private:
    QDate current_;
    bool picked_ = false;
};

} // namespace shell
