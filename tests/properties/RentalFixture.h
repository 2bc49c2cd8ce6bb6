#pragma once
// What the rental register's tests share: a program folder with the employee list and the
// person register, stored rental properties and their photo rows, and ways to reach the fields.

#include "WindowTest.h"

#include "platform/ui/Fields.h"
#include "platform/ui/ListView.h"
#include "properties/photos/PhotoTab.h"
#include "properties/rental/CDIMOLOCA.h"
#include "platform/Clock.h"

#include <QDate>
#include <QTabWidget>

#include <map>

class RentalTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        exec("SALA.Mdb", "CREATE TABLE IF NOT EXISTS SALA (X1 TEXT, X2 TEXT)");
    }

    void addProperty(const QString& code, std::map<QString, QString> values = {})
    {
        values["CODIGO"] = code;
        insertRow("IMO2.Mdb", "IMO", values);
    }
    void addPhotoRow(const QString& code, const QString& n, const QString& title, const QString& file)
    {
        exec("a371.Mdb", "INSERT INTO a1 (codigo, A1, A2, A3) VALUES (?, ?, ?, ?)", {code, n, title, file});
    }
    void addPerson(const QString& role, std::map<QString, QString> values)
    {
        values["A1"] = role;
        insertRow("Cada.Mdb", "CADA", values);
    }
    // The stored row of a code, every column by name.
    platform::db::Row stored(const QString& code)
    {
        const auto rows = select("IMO2.Mdb", "SELECT * FROM IMO WHERE CODIGO = ?", {code});
        EXPECT_EQ(rows.size(), 1u) << code.toStdString();
        return rows.empty() ? platform::db::Row() : rows.front();
    }
    QList<QStringList> photoRows(const QString& code)
    {
        QList<QStringList> out;
        for (const auto& r : select("a371.Mdb", "SELECT A1, A2, A3 FROM a1 WHERE codigo = ? ORDER BY rowid", {code}))
            out << QStringList{r.text("A1"), r.text("A2"), r.text("A3")};
        return out;
    }

    properties::CDIMOLOCA& openRegister()
    {
        auto& w = forms().show<properties::CDIMOLOCA>();
        settle();
        return w;
    }
    static void setValue(QWidget* w, const QString& name, const QString& v)
    {
        platform::ui::setFieldValue(control(w, name), v);
    }
    // Types a code into an emptied code field.
    static void typeCode(QWidget* w, const QString& code)
    {
        setValue(w, "Q1", "");
        type(w, "Q1", code);
    }
    // The photos the photo list shows (number, title, file name).
    static QList<QStringList> photos(QWidget* w) { return listed(w, "Grid3"); }
    static QString today() { return platform::today().toString("dd/MM/yyyy"); }
    static QString todayDigits() { return platform::today().toString("ddMMyyyy"); }
};
