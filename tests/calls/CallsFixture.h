#pragma once
// The call log tests' folder: calls stored as the log keeps them, read back with the log's
// connect password, and the lists' grids.

#include "WindowTest.h"
#include "../people/PeopleTestUtil.h"

#include "calls/CallRules.h"
#include "calls/CallStore.h"
#include "calls/LIGA.h"
#include "platform/Clock.h"

class CallsTest : public WindowTest {
protected:
    struct Call {
        QString code;
        QString date;            // dd/mm/yyyy
        QString time = "09:00:00";
        QString company;
        QString state = "A";
        QString phone1 = {};
        QString phone2 = {};
        QString employee = {};
        QString type = {};
        QString subject = {};
        QString answer = {};
        QString email = {};
        QString contact = {};
    };
    void addCall(const Call& c)
    {
        calls::openFile(calls::kLogFile)
            .exec("INSERT INTO LIGA (CODIGO, L1, L11, L2, L10, L4, L5, L6, L7, L8, L9, L20, L3) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {c.code, calls::storedDate(c.date).value_or(c.date), c.time, c.company, c.state, c.phone1, c.phone2,
                   c.employee, c.type, c.subject, c.answer, c.email, c.contact});
    }
    platform::db::Rows query(const QString& file, const QString& sql, const platform::db::Params& params = {})
    {
        return calls::openFile(file).query(sql, params);
    }
    // The stored call, or an empty row.
    platform::db::Row call(const QString& code)
    {
        return calls::callByCode(code).value_or(platform::db::Row());
    }
    int count(const QString& file, const QString& table)
    {
        return query(file, "SELECT count(*) FROM " + table).front().at(0)->toInt();
    }
    static QStringList codes(const platform::db::Rows& rows)
    {
        QStringList out;
        for (const auto& r : rows) out << r.text("CODIGO");
        return out;
    }
    static QString today() { return platform::today().toString("dd/MM/yyyy"); }
    // The call log window open, and a window opened from it by one of its buttons.
    template <class T> T& openFromLog(const QString& button)
    {
        log_ = &forms().show<calls::LIGA>();
        click(log_, button);
        auto* w = qobject_cast<T*>(forms().loaded(platform::ui::Forms::nameOf<T>()));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    calls::LIGA* log_ = nullptr;
};
