/*
 * Runs the modal photo viewer: a stretched picture on the left and a clickable list of photos on
 * the right. A caller that has photos to offer fills the list first, which also fixes the folder,
 * and then calls Imagem, which fetches the form from the registry, sets the picture and blocks
 * until the viewer closes. A click on a row resolves its file name against that folder and
 * replaces the picture. The list rows are kept in a vector of their own and handed whole to the
 * model after a change.
 */
#include "properties/photos/FrmImg.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "properties/photos/PhotoFiles.h"
#include "shell/Rotinas.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace properties {

using namespace platform::ui;

namespace {

// The names given here must match the model's column names, because listClick reads the file name
// back by "ARQUIVO".
platform::db::Row viewerRow(const QString& title, const QString& fileName)
{
    return {{QStringLiteral("TITULO"), QStringLiteral("ARQUIVO")}, {title, fileName}};
}

} // namespace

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

    // Titled columns would say nothing the caption above does not; a viewer opened with no
    // list shows one empty row.
    photos_ = new RowsModel({{QString(), QStringLiteral("TITULO"), 1900}, {QString(), QStringLiteral("ARQUIVO"), 450}}, this);
    // This placeholder has no file name, so a click on it ends in listClick before the picture is
    // touched.
    listedPhotos_.push_back(viewerRow(QString(), QString()));
    photos_->setRows(listedPhotos_);
    Grid1 = new ListView("Grid1", photos_, this);
    place(Grid1, 11040, 600, 2535, 6615);
    // The file name shows whole; a long title shows whole in its tooltip.
    Grid1->setColumnWidth(1, std::max(Grid1->columnWidth(1),
                                      Grid1->fontMetrics().horizontalAdvance(QStringLiteral("0000_00.jpg")) + 8));
    Grid1->fitColumns();
    connect(Grid1, &ListView::rowClicked, this, [this](int r) { listClick(r); });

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

    // Never shown: it holds the property code after listPhotos and the clicked row's file name
    // after listClick.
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

// Must come before the first addPhoto of a list; otherwise the constructor's placeholder row, or
// the photos of an earlier list, would stay above the new ones.
void FrmImg::startList(const QString& folder)
{
    folder_ = folder;
    NR->setText("0");
    listedPhotos_.clear();
    photos_->setRows(listedPhotos_);
}

void FrmImg::addPhoto(const QString& title, const QString& fileName)
{
    listedPhotos_.push_back(viewerRow(title, fileName));
    photos_->setRows(listedPhotos_);
    // The label's own text is the counter: "2" becomes "3". An empty label counts as 0, so the
    // first photo gives 1.
    NR->setText(QString::number(NR->text().toInt() + 1));
}

void FrmImg::listPhotos(const QString& code, const QString& folder, const std::vector<PhotoRow>& photos)
{
    PS->setText(code);
    startList(folder);
    for (const PhotoRow& p : photos) addPhoto(p.title, p.file);
    shell::Stripe(*Grid1->source());
}

void FrmImg::listClick(int row)
{
    if (row < 0 || row >= photos_->rowCount()) return;
    PS->setText(photos_->text(row, QStringLiteral("ARQUIVO")));
    if (PS->text().isEmpty()) return;
    // A file that is missing or unreadable gives a null image, which empties the picture area
    // instead of leaving the previous photo beside the newly clicked row.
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
        if (Form* f = forms().loaded<FrmImg>()) f->close();
        return;
    }
    // This has to be the same instance a caller filled through startList and addPhoto, so the list
    // is left alone here and only the picture is set.
    auto& f = forms().get<FrmImg>();
    f.showPicture(picture);
    forms().displayModal(&f, {});
}

} // namespace properties
