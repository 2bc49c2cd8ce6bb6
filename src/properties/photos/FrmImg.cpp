#include "properties/photos/FrmImg.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "properties/photos/PhotoFiles.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace properties {

using namespace platform::ui;

FrmImg::FrmImg() : Form("FrmImg", "Foto")
{
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(13785), twips(8640));   // what the design's controls take
    setAutoFillBackground(true);
    setBackColor(this, vbColor(kGrey));

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);   // the picture is stretched to the area
    Image1->setFrameShape(QFrame::Box);
    place(Image1, 240, 240, 10575, 8055);

    auto* line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, 10905, 240, 30, 8280);

    auto* label = new QLabel(QString::fromUtf8("Lista de fotos (clique na mesma):"), this);
    label->setObjectName("Label1");
    label->setWordWrap(true);
    place(label, 11040, 180, 2535, 400);

    Grid1 = new FlexGrid("Grid1", this);
    Grid1->setCols(2);
    Grid1->setRows(2);   // the heading row and one empty row
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->setColWidthTwips(0, 1900);
    Grid1->setColWidthTwips(1, 450);
    place(Grid1, 11040, 600, 2535, 6615);
    // The file name shows whole; a long title shows whole in its tooltip.
    Grid1->keepWhole(1, QStringLiteral("0000_00.jpg"));
    Grid1->fitColumns();
    connect(Grid1, &FlexGrid::rowClicked, this, [this](int r) { listClick(r); });

    NR = new QLabel(this);
    NR->setObjectName("NR");
    NR->setAlignment(Qt::AlignCenter);
    NR->setFrameShape(QFrame::Box);
    NR->setAutoFillBackground(true);
    setBackColor(NR, vbColor(kWhite));
    QFont f = NR->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    NR->setFont(f);
    place(NR, 11040, 7320, 2535, 495);

    PS = new QLineEdit(this);
    PS->setObjectName("PS");
    PS->hide();

    // The viewer closes from inside, by its button or by Esc, whatever the window manager draws.
    Command1 = new QPushButton(QStringLiteral("Volta"), this);
    Command1->setObjectName("Command1");
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    place(Command1, 11040, 7920, 2535, 375);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

void FrmImg::load() { centerForm(); }

void FrmImg::showPicture(const QPixmap& p)
{
    picture_ = p;
    if (p.isNull()) Image1->clear();
    else Image1->setPixmap(p);
}

void FrmImg::startList(const QString& folder)
{
    folder_ = folder;
    NR->setText("0");
    Grid1->setRows(Grid1->fixedRows());
}

void FrmImg::addPhoto(const QString& title, const QString& fileName)
{
    Grid1->addItem(title + '\t' + fileName);
    NR->setText(QString::number(NR->text().toInt() + 1));
}

void FrmImg::listClick(int row)
{
    if (row < Grid1->fixedRows() || row >= Grid1->rows()) return;
    Grid1->setRow(row);
    Grid1->setCol(1);
    PS->setText(Grid1->text());
    if (PS->text().isEmpty()) return;
    const QImage img = photoPicture(folder_, PS->text());
    showPicture(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
}

void FrmImg::Imagem(QLabel* image)
{
    if (!image) return;
    Imagem(image->pixmap());
}

void FrmImg::Imagem(const QPixmap& picture)
{
    if (picture.isNull()) {
        // Nothing is shown; a list filled for this call must not turn up at another caller's.
        if (Form* f = forms().loaded("FrmImg")) f->close();
        return;
    }
    auto& f = forms().get<FrmImg>();
    f.showPicture(picture);
    forms().displayModal(&f, {});
}

} // namespace properties
