#pragma once
// What the tests of the property searches and of the photo viewer share: pictures of one colour
// in a photo folder, and the codes a search lists.

#include "SaleFixture.h"

#include "properties/search/PropertySearch.h"
#include <QPixmap>
#include <QLabel>
#include <QPushButton>

class SearchTest : public SaleTest {
protected:
    // A picture of one colour, stored under `name` in a photo folder of the program folder.
    void storePicture(const QString& folderName, const QString& name, QColor colour)
    {
        QDir(folder()).mkpath(folderName);
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(colour);
        ASSERT_TRUE(img.save(QDir(folder()).filePath(folderName + "/" + name), "JPG"));
    }
    // The colour in the middle of a shown picture.
    static QColor middleColour(const QPixmap& p) { return p.toImage().pixelColor(p.width() / 2, p.height() / 2); }
    static QStringList listed(properties::PropertySearch& w)
    {
        QStringList out;
        for (int r = 0; r < w.grid()->source()->rowCount(); ++r) out << w.grid()->source()->text(r, "CODIGO");
        return out;
    }
    static void clickRow(properties::PropertySearch& w, int row)
    {
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {},
                          w.grid()->visualRect(w.grid()->source()->index(row, 1)).center());
        settle();
    }
};
