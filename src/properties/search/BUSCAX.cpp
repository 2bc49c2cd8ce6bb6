#include "properties/search/BUSCAX.h"

#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "properties/common/RecordFields.h"
#include "properties/common/PropertyStore.h"
#include "properties/photos/FrmImg.h"
#include "properties/photos/PhotoFiles.h"
#include "properties/photos/PhotoTab.h"
#include "properties/sale/CDIMO.h"
#include "shell/Rotinas.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace properties {

using namespace platform::ui;

namespace {

// The pane: filled from the property's row, only shown (nothing typed here is kept).
const FieldRow kPane[] = {
    FieldRow{"Q3", "TIPO DE IMÓVEL:", Kind::text(), {240, 360, 3615}},
    FieldRow{"Q16", "M2:", Kind::text(), {3960, 360, 735}},
    FieldRow{"Q17", "ÁREA CONSTR.:", Kind::text(), {4800, 360, 1335}},
    FieldRow{"Q29", "VLR.VENDA:", Kind::amount(false), {6240, 360, 1455}},
    FieldRow{"Q8", "ENDEREÇO:", Kind::text(), {240, 960, 3855}},
    FieldRow{"Q9", "BAIRRO:", Kind::text(), {4200, 960, 1935}},
    FieldRow{"Q15", "MEDIDAS:", Kind::text(), {6240, 960, 1455}},
    FieldRow{"Q11", "PONTO DE REFERÊNCIA:", Kind::text(), {240, 1560, 3015}},
    FieldRow{"Q13", "LOTE:", Kind::text(), {3360, 1560, 735}},
    FieldRow{"Q14", "QUADRA:", Kind::text(), {4200, 1560, 735}},
    FieldRow{"Q40", "DESCRIÇÃO GERAL DO IMÓVEL:", Kind::note(), {240, 2160, 7335, 1155}},
};

// Ref., Tipo Imóvel, Lote, Medida, M², Quartos, Rua, Bairro, Valor.
SearchSetup saleSearchSetup()
{
    return SearchSetup{
        "BUSCAX",
        "Busca Vendas",
        "IMO.Mdb",
        search::saleOpening(),
        // The price takes a whole amount in millions; the grid's scroll bar still fits beside it.
        {{"Ref.", "CODIGO", 650},
         {"Tipo Imóvel", "Q3", 1700},
         {"Lote", "Q13", 550},
         {"Medida", "Q15", 950},
         {"M²", "Q16", 650},
         {"Quartos", "Q20", 800},
         {"Rua", "Q8", 2300},
         {"Bairro", "Q9", 1500},
         {"Valor" + QString(20, ' '), "Q29", 1800, ColumnForm::Text, search::currencyText, Qt::AlignRight | Qt::AlignVCenter}},
        "Label3",
        "CDIMO",
        {"SSCommand4", "SSCommand5", "SSCommand7"},
    };
}

} // namespace

BUSCAX::BUSCAX() : PropertySearch(saleSearchSetup())
{
    BuildStyle look;
    look.textColour = 0x800000;
    pane_.build(*this, this, kPane, look);


    caption("Label4", "BUSCA REF.:", 6480, 1335);
    RR = new TextField("RR", this);
    place(RR, 6480, 1560, 855, 315);
    Command6 = commandButton("Command6", QString(), [this] { searchCode(); });
    Command6->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    place(Command6, 7380, 1560, 315, 315);


    // The sort buttons stand over the grid's last four columns.
    const auto& columns = DBGrid1->source()->columns();
    int left = 240 + 210;
    for (size_t i = 0; i + 4 < columns.size(); ++i) left += columns[i].widthTwips;
    for (int b = 1; b <= 4; ++b) {
        auto* button = commandButton(QString("Command%1").arg(b), QString(), [this, b] { sortBy(b); });
        button->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        button->setToolTip("Ordenar");
        const int width = columns[size_t(4 + b)].widthTwips;
        place(button, left, 4320, width, 225);
        left += width;
        sortButtons << button;
    }

    Command7 = commandButton("Command7", "VER TODOS", [this] { showAll(); });
    place(Command7, 10680, 7770, 1215, 300);
    keepAtBottom(Command7);
    keepAtBottom(caption("Label5", "QTDA.:", 10200, 8130));

    // The pane follows the grid.
    connect(DBGrid1, &ListView::rowClicked, this, [this] { refresh(DBGrid1->currentText("CODIGO"), Refresh::GridClick); });
    // Moving with the keyboard, the pane follows once the key comes up: holding an arrow down
    // does not read every photo on the way.
    connect(DBGrid1, &ListView::keyUp, this, [this] { refresh(DBGrid1->currentText("CODIGO"), Refresh::Keyboard); });

    // The code box takes digits only; Enter moves on.
    setEnterMode(RR, EnterMode::None);
    onKey(RR, [this](QChar& ch) {
        if (ch.unicode() == 13) {
            focusNext();
            ch = QChar();
            return;
        }
        if (!ch.isDigit() && ch.unicode() != 8) ch = QChar();
    });

    QList<QWidget*> order;
    order << BUSCA << VALOR << DBGrid1;
    for (QPushButton* b : sortButtons) order << b;
    order << Text1 << Text2 << RR << Command7 << Command6 << Command5;
    order << pane_.tabOrder();
    chainTabOrder(order);
}

void BUSCAX::refresh(const QString& code, Refresh how)
{
    guard([&] {
        const auto row = propertyRecord(CDIMO::table(), code);
        // A typed code that is not stored leaves the pane and its photo as they were.
        if (!row && how == Refresh::ByCode) return;
        Image1->clear();
        if (row) {
            VVv->setText(row->text("CODIGO"));
            pane_.load(*row);
        }
        if (row || how == Refresh::Keyboard) showPicture(lastPhoto("a37.Mdb", "Fotosvendas", shownCode()));
    });
}

void BUSCAX::sortBy(int button)
{
    if (const auto q = search::saleSort(button, BUSCA->currentText(), VALOR->currentText())) showList(*q);
}

void BUSCAX::showAll() { showList(search::everyProperty()); }

void BUSCAX::searchCode()
{
    RR->setText(normaliseCode(RR->text()));
    refresh(RR->text(), Refresh::ByCode);
}

void BUSCAX::enlarge()
{
    const bool listed = guard([&] {
        const std::vector<PhotoRow> photos = photoRows("a37.Mdb", shownCode());
        forms().get<FrmImg>().listPhotos(shownCode(), QStringLiteral("Fotosvendas"), photos);
    });
    if (listed) FrmImg::Imagem(Image1);
}

} // namespace properties
