/*
 * Runs the rental search window: the base class lists and filters the rows, while this code fills
 * the detail panel, shows a picture and opens the photo viewer. A click or a key on the grid leads
 * to loadRow(), which reads the current row's record and puts its code in VVv and its values in
 * the panel. Clicks and keys then differ only in where the picture comes from. The code in VVv is
 * the shared state: the last-photo lookup, the viewer's list and the base's register command all
 * read it through shownCode().
 */
#include "properties/search/BUSCALOCA.h"

#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Guard.h"
#include "properties/common/PropertyStore.h"
#include "properties/photos/FrmImg.h"
#include "properties/photos/PhotoFiles.h"
#include "properties/photos/PhotoTab.h"
#include "properties/rental/CDIMOLOCA.h"
#include "shell/Rotinas.h"

#include <QFrame>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace properties {

using namespace platform::ui;

namespace {

// Four control names differ from their columns (Q15 shows Q20, Q13 Q16, Q16 Q31, Q17 Q33).
const FieldRow kPanel[] = {
    FieldRow{"Q3", "TIPO DE IMÓVEL:", Kind::text(), {240, 360, 3855}},
    FieldRow{"Q20", "QUARTOS:", Kind::text(), {4200, 360, 735}}.named("Q15"),
    FieldRow{"Q16", "M2:", Kind::text(), {5040, 360, 1335}}.named("Q13"),
    FieldRow{"Q29", "VLR.BRUTO:", Kind::amount(false), {6480, 360, 1095}},
    FieldRow{"Q8", "ENDEREÇO:", Kind::text(), {240, 960, 4695}},
    FieldRow{"Q9", "BAIRRO:", Kind::text(), {5040, 960, 1335}},
    FieldRow{"Q31", "VLR. DESCONTO:", Kind::amount(false), {6480, 960, 1095}}.named("Q16").colour(0x0000FF),
    FieldRow{"Q11", "PONTO DE REFERÊNCIA:", Kind::text(), {240, 1560, 4695}},
    FieldRow{"Q33", "VLR.LÍQUIDO:", Kind::amount(false), {6480, 1560, 1095}}.named("Q17").colour(0x0000FF),
    FieldRow{"Q40", "DESCRIÇÃO GERAL DO IMÓVEL:", Kind::note(), {240, 2160, 7335, 1155}},
};

// The values are positional and must keep the order of SearchSetup's members. The closing list
// names the buttons that are disabled when CDIMOLOCA is opened from here.
SearchSetup rentalSearchSetup()
{
    return SearchSetup{
        "BUSCALOCA",
        "Busca Locação",
        "IMO2.Mdb",
        search::rentalOpening(),
        // The net rent shows whole beside the vertical scroll bar, without scrolling sideways.
        {{"Ref.", "CODIGO", 800},
         {"Tipo Imóvel", "Q3", 1900},
         {"Quartos", "Q20", 900},
         {"M²", "Q16", 900},
         {"Rua", "Q8", 2900},
         {"Bairro", "Q9", 1800},
         {"Valor Liq." + QString(18, ' '), "Q33", 1500, ColumnForm::Text, search::currencyText, Qt::AlignRight | Qt::AlignVCenter}},
        "Label1(28)",
        "CDIMOLOCA",
        {"SSCommand4", "SSCommand5"},
    };
}

} // namespace

BUSCALOCA::BUSCALOCA() : PropertySearch(rentalSearchSetup())
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    // The base constructor has already resized the window, so size() is the design's size at this
    // point.
    setFixedSize(size());   // the design's size: a fixed border

    BuildStyle look;
    look.textColour = 0x800000;
    panel_.build(*this, this, kPanel, look);
    // Fields are looked up by column, not by control name: "Q31" finds the box whose control is
    // called Q16.
    for (const char* bold : {"Q29", "Q31", "Q33"}) {
        QWidget* w = panel_.field(bold);
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }



    connect(DBGrid1, &ListView::rowClicked, this, [this] { loadOnClick(); });
    connect(DBGrid1, &ListView::keyDown, this, [this] { loadOnKey(); });
    connect(DBGrid1, &ListView::keyUp, this, [this] { loadOnKey(); });

    QList<QWidget*> order;
    order << BUSCA << VALOR << DBGrid1;
    order << panel_.tabOrder() << Command5 << Text2 << Text1;
    chainTabOrder(order);
}

// The picture is cleared before the record is read, so a code without a record leaves the box
// blank while VVv and the panel keep the previous property.
std::optional<platform::db::Row> BUSCALOCA::loadRow()
{
    Image1->clear();
    const QString code = DBGrid1->currentText("CODIGO");
    auto row = propertyRecord(CDIMOLOCA::table(), code);
    if (!row) return std::nullopt;
    VVv->setText(row->text("CODIGO"));
    panel_.load(*row);
    return row;
}

void BUSCALOCA::loadOnClick()
{
    guard([this] {
        // loadRow() must come first, because shownCode() reads the VVv it sets. A null picture
        // leaves the box as loadRow() cleared it.
        if (loadRow()) showPicture(lastPhoto("a371.Mdb", "Fotoslocacao", shownCode()));
    });
}

void BUSCALOCA::loadOnKey()
{
    guard([this] {
        const auto row = loadRow();
        if (!row) return;
        // The picture the property's "ENDEREÇO FOTOGRÁFIA" names, among the rental photos.
        showPicture(photoPicture("Fotoslocacao", row->text("Q122")));
    });
}

void BUSCALOCA::enlarge()
{
    // The viewer lists the property's rental photos beside the picture shown.
    const bool listed = guard([&] {
        const std::vector<PhotoRow> photos = photoRows("a371.Mdb", shownCode());
        forms().get<FrmImg>().listPhotos(shownCode(), QStringLiteral("Fotoslocacao"), photos);
    });
    // The viewer opens only when the list was read and handed over; a failure inside the guard
    // stops here.
    if (listed) FrmImg::Imagem(Image1);
}

} // namespace properties
