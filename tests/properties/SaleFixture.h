#pragma once
// What the sale register's tests share: a program folder with the employee list, stored
// properties and photos, and ways to work the register's grids and pictures.

#include "WindowTest.h"

#include "platform/ui/Fields.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Geometry.h"
#include "properties/common/RecordFields.h"
#include "properties/photos/PhotoTab.h"
#include "properties/sale/CDIMO.h"
#include "platform/Clock.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include <map>

class SaleTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The employee list belongs to the people register; here it only has to exist.
        exec("SALA.Mdb", "CREATE TABLE IF NOT EXISTS SALA (X1 TEXT, X2 TEXT)");
    }

    void addProperty(const QString& code, const std::map<QString, QString>& values = {})
    {
        QStringList cols{"CODIGO"}, marks{"?"};
        platform::db::Params params{code};
        for (const auto& [c, v] : values) {
            cols << c;
            marks << "?";
            params.push_back(v);
        }
        exec("IMO.Mdb", "INSERT INTO IMO (" + cols.join(",") + ") VALUES (" + marks.join(",") + ")", params);
    }
    void addPhotoRow(const QString& code, const QString& n, const QString& title, const QString& file)
    {
        exec("a37.Mdb", "INSERT INTO a1 (codigo, A1, A2, A3) VALUES (?, ?, ?, ?)", {code, n, title, file});
    }
    // A JPEG picture of exactly `bytes` bytes (0: as it comes), outside the picture folder.
    QString makePicture(const QString& name, int bytes = 0, QColor colour = Qt::red)
    {
        QDir(folder()).mkpath("chosen");
        const QString path = QDir(folder()).filePath("chosen/" + name);
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(colour);
        EXPECT_TRUE(img.save(path, "JPG"));
        if (bytes > 0) {
            QFile f(path);
            EXPECT_TRUE(f.open(QIODevice::Append));
            const qint64 pad = bytes - f.size();
            EXPECT_GE(pad, 0);
            f.write(QByteArray(pad, '\0'));
        }
        return path;
    }
    QString picturePath(const QString& name) const { return QDir(folder()).filePath("Fotosvendas/" + name); }

    properties::CDIMO& openRegister()
    {
        auto& w = forms().show<properties::CDIMO>();
        settle();
        return w;
    }
    // The photo list and the photos it shows (number, title, file name).
    static platform::ui::ListView* photoList(QWidget* w) { return w->findChild<platform::ui::ListView*>("Grid3"); }
    static QList<QStringList> photos(QWidget* w) { return listed(w, "Grid3"); }
    static void clickCell(QTableView* g, int row, int col, bool twice = false)
    {
        const QPoint at = g->visualRect(g->model()->index(row, col)).center();
        // A double click delivers a click first, as the mouse does.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    static void setValue(QWidget* w, const QString& name, const QString& v)
    {
        platform::ui::setFieldValue(control(w, name), v);
    }
    // Types a code into an emptied code field (the field keeps the caret after its text).
    static void typeCode(QWidget* w, const QString& code)
    {
        setValue(w, "Q1", "");
        type(w, "Q1", code);
    }
    static void showTab(properties::CDIMO& w, int i)
    {
        control<QTabWidget>(&w, "SSTab1")->setCurrentIndex(i);
        settle();
    }
    static QString today() { return platform::today().toString("dd/MM/yyyy"); }
};
