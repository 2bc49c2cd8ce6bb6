#pragma once
// The calendar popup "Calendário": a month sheet on which the user picks a day.
// The caller places the window (forms().get<Cale>().move(...)), then GetDate() shows it
// modally and answers once it has closed.

#include "platform/ui/Form.h"

#include <QDate>
#include <QList>
#include <QRect>

#include <optional>

class QFrame;
class QLabel;
class QPainter;

namespace shell {

class Cale : public platform::ui::Form {
    Q_OBJECT
public:
    Cale();
    // Shows the calendar on `date`; true and `date` set to the picked day when one was picked,
    // otherwise false and `date` unchanged. `caption` replaces the title "Calendário".
    bool GetDate(QDate& date, const QString& caption = QString());

    // Begins a pick: the selected day (today when `date` is not valid) and the title.
    void start(const QDate& date, const QString& caption = QString());
    QDate currentDate() const { return current_; }
    bool picked() const { return picked_; }
    // Moves the selection; a day of another month shows that month.
    void moveTo(const QDate& date);

    // One day of the shown month as the sheet draws it.
    struct DayCell {
        int day;
        int row;      // 0..5
        int col;      // 0 Sunday .. 6 Saturday
        QRect rect;   // in the sheet's coordinates
        bool bold;    // today's number in today's month
        bool red;     // Sundays
    };
    QList<DayCell> dayCells() const;
    QRect cellRect(int day) const;   // of the shown month; empty when there is no such day

    // The month sheet's own events.
    void paintSheet(QPainter& p);
    void sheetKey(int key);
    void sheetPress(const QPoint& pos);
    void sheetDoubleClick();

signals:
    // The window has closed: whether a day was picked, and the selected day.
    void finished(bool picked, const QDate& date);

protected:
    void load() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void showMonth();
    QSize cellSize() const;
    int firstCellIndex() const;   // cell index of day 1 in the shown month

    QDate current_;
    bool picked_ = false;
    bool closed_ = false;
    QLabel* lblPrev = nullptr;
    QLabel* lblMonth = nullptr;
    QLabel* lblNext = nullptr;
    QFrame* picMonth = nullptr;
};

// Shows the calendar application-modal (the one the caller placed, or a fresh one) and waits
// until it closes: the production service behind Dialogs::pickDate.
std::optional<QDate> pickDateWithCale(const QDate& start, const QString& caption, std::optional<QPoint> at = std::nullopt);
// Installs that picker into the dialogs service.
void installCalendarPicker();

} // namespace shell
