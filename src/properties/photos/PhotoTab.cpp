/*
 * Runs the photos tab: it copies a chosen picture into the property's folder, lists it, shows it
 * and removes it from the list. The list on screen is the working copy, and loaded_ remembers the
 * rows as last read or stored, so that a store can write the difference between the two. Adding,
 * including and removing a photo change the screen list first and then go through storeIfStored,
 * which writes at once for a property already stored and otherwise leaves the list for the
 * register's save. The counter label nfoto proposes the number for the next picture file, and
 * numberTaken has the last word on it.
 */
#include "properties/photos/PhotoTab.h"

#include "platform/BrDate.h"
#include "platform/db/Database.h"
#include "platform/Texts.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "properties/common/Pictures.h"
#include "properties/common/RecordFields.h"
#include "properties/photos/FrmImg.h"
#include "properties/photos/PhotoFiles.h"
#include "shell/Rotinas.h"
#include "platform/Clock.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

namespace properties {

using namespace platform::ui;

namespace {
// The limit applies to the chosen file, not to the copy saved from it; a file of exactly 900000
// bytes still passes.
constexpr qint64 kMaxPictureBytes = 900000;
const QString kFilter = QStringLiteral("Arquivos de fotos - JPG (*.jpg)");
// A listed photo's cells are its stored row's columns.
const QStringList kPhotoColumns = {"A1", "A2", "A3"};

// Short input is padded with empty cells, so a listed row has a value for each of the three
// columns.
platform::db::Row photoRow(const QStringList& cells)
{
    return platform::db::Row(kPhotoColumns, {cells.value(0), cells.value(1), cells.value(2)});
}
} // namespace

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    // Without this the reader would go by the file name's ending, and a PNG renamed to .jpg could
    // fail to load.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

PhotoTab::PhotoTab(Form& owner, const QString& folderName, const QString& dbFile, std::function<QString()> code,
                   QWidget* parent)
    : QWidget(parent), owner_(owner), folderName_(folderName), dbFile_(dbFile), code_(std::move(code))
{
    setObjectName("PhotoTab");
    setAutoFillBackground(false);

    Command18 = owner.commandButton("Command18", "Buscar foto", [this] { add(); });
    // The owner form makes the button; the new parent puts it inside the tab, so that place()
    // positions it in the tab's coordinates.
    Command18->setParent(this);
    Command18->setIcon(pictures::camera());
    Command18->setIconSize(QSize(24, 24));
    place(Command18, 240, 600, 2775, 495);

    nfoto = new QLabel(this);
    nfoto->setObjectName("nfoto");
    nfoto->setTextFormat(Qt::PlainText);
    QFont bold = nfoto->font();
    bold.setBold(true);
    bold.setPointSize(12);
    nfoto->setFont(bold);
    place(nfoto, 3480, 660, 1000, 375);

    rows_ = new RowsModel({{QStringLiteral("Número"), "A1", 1050}, {"Nome", "A2", 1650}, {"Arquivo", "A3", 1440}}, this);
    shell::Stripe(*rows_);
    Grid3 = new ListView("Grid3", rows_, this);
    place(Grid3, 240, 1200, 4215, 4695);
    Grid3->fitColumns();
    // A double click delivers a click first: the photo shows before the question.
    connect(Grid3, &ListView::rowClicked, this, [this](int r) { showRow(r); });
    connect(Grid3, &ListView::rowDoubleClicked, this, [this](int r) { removeRow(r); });

    Command19 = owner.commandButton("Command19", "Incluir foto", [this] { include(); });
    Command19->setParent(this);
    Command19->setIcon(pictures::camera());
    Command19->setIconSize(QSize(24, 24));
    place(Command19, 240, 6000, 1935, 495);

    auto* nomeCaption = new QLabel("NOME:", this);
    nomeCaption->setObjectName("lblnome");
    QFont small("Arial");
    small.setPixelSize(9);
    nomeCaption->setFont(small);
    place(nomeCaption, 2280, 5880, 1500, 180);
    nome = new TextField("nome", this);
    nome->setMaxLength(255);
    place(nome, 2280, 6060, 2175, 375);

    foto = new QLineEdit(this);
    foto->setObjectName("foto");
    foto->hide();
    SITE = new QLabel(this);
    SITE->setObjectName("SITE");
    SITE->hide();

    Frame1 = new QGroupBox("Foto", this);
    Frame1->setObjectName("Frame1");
    place(Frame1, 4680, 480, 6735, 6375);
    IMG1 = new QLabel(Frame1);
    IMG1->setObjectName("IMG1");
    IMG1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    IMG1->setCursor(Qt::PointingHandCursor);
    // The picture at its own size from just inside the frame's corner, cut at its edges.
    IMG1->setGeometry(8, 20, Frame1->width() - 16, Frame1->height() - 28);
    // A QLabel has no click signal, so eventFilter catches the mouse release on the picture.
    IMG1->installEventFilter(this);

    auto* hint = new QLabel(
        QString::fromUtf8("Na relação de fotos, com um clique você visualiza a foto e com duplo clique você exclui. "
                          "Para ampliar a foto de dois cliques na mesma."),
        this);
    hint->setObjectName("Label31");
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    QPalette pal = hint->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(pal);
    QFont hf = hint->font();
    hf.setBold(true);
    hint->setFont(hf);
    place(hint, 240, 6540, 4215, 1000);
}

void PhotoTab::singleAddCommand()
{
    // The caption has no member and is found by the object name set in the constructor; the two
    // names must stay equal, since the result is used without a null test.
    for (QWidget* w : {static_cast<QWidget*>(Command19), static_cast<QWidget*>(nome), findChild<QWidget*>("lblnome")}) {
        w->hide();
        w->setEnabled(false);
    }
    // The list now ends at 1200 + 4935 = 6135, so the hint moves up to start at 6240.
    place(Grid3, 240, 1200, 4215, 4935);
    Grid3->fitColumns();
    if (auto* hint = findChild<QLabel*>("Label31")) place(hint, 240, 6240, 4215, 900);
}

QString PhotoTab::folderPath() const { return QDir(platform::db::programFolder()).filePath(folderName_); }

bool PhotoTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == IMG1 && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) enlarge();
        // The release of any button over the picture ends here; the left one alone enlarges.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the cells in the order of kPhotoColumns, the same order loadRows gives loaded_, so that
// the store can compare the two lists cell by cell.
QList<QStringList> PhotoTab::listedRows() const
{
    QList<QStringList> out;
    for (int r = 0; r < rows_->rowCount(); ++r) {
        QStringList cells;
        for (const QString& c : kPhotoColumns) cells << rows_->text(r, c);
        out << cells;
    }
    return out;
}

void PhotoTab::list(const QList<QStringList>& rows)
{
    platform::db::Rows listed;
    for (const QStringList& r : rows) listed.push_back(photoRow(r));
    rows_->setRows(std::move(listed));
}

void PhotoTab::clearPicture() { IMG1->clear(); }

void PhotoTab::clear()
{
    clearPicture();
    list({});
    // The baseline goes with the list. Were it kept, the next store would take the former
    // property's rows for removed ones and try to delete them under the new code.
    loaded_.clear();
}

void PhotoTab::loadRows(const QString& code)
{
    clearPicture();
    list({});
    const std::vector<PhotoRow> rows = photoRows(dbFile_, code);
    loaded_.clear();
    for (const PhotoRow& r : rows) loaded_ << QStringList{r.number, r.title, r.file};
    // Screen and baseline are now equal, so storing straight after a load writes nothing.
    list(loaded_);
    // Three stored rows propose number 4. It is a proposal only: after removals that number may
    // still be in use, and add then moves on.
    nfoto->setText(QString::number(rows.size() + 1));
}

// A number is taken when its file is in the folder, when a listed row bears it, or when a listed
// row names its file. For code 123 and number 4 the file is 123_4.jpg.
bool PhotoTab::numberTaken(int number, const QString& code) const
{
    const QString file = code + '_' + QString::number(number) + ".jpg";
    // A picture already in the folder is never written over, whatever the list holds.
    if (QFileInfo::exists(QDir(folderPath()).filePath(file))) return true;
    for (const QStringList& r : listedRows()) {
        bool ok = false;
        // A cell that is not a plain integer, such as the date include writes, leaves ok false and
        // reserves no number.
        if (r[0].trimmed().toInt(&ok) == number && ok) return true;
        if (r[2].compare(file, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void PhotoTab::storeIfStored(const QString& code)
{
    // Without a stored_ test, or with a code that is no plain number, nothing is written and the
    // list waits for the register's save.
    if (!stored_ || !isDigitCode(code)) return;
    guard([&] {
        if (!stored_(code)) return;
        storePhotoRows(dbFile_, code, photoList());
        // Must follow the store: if that throws, loaded_ still describes the rows before the
        // change, and the next store works out the same difference again.
        listStored();
    });
}

// Works in a fixed order: check the code, choose and read the picture, find a free number, save
// the file, ask for a title, list the row, store. A failure or cancel before the save leaves the
// folder's pictures and the list as they were.
void PhotoTab::add()
{
    // The code names the picture file, so only a plain number will do.
    const QString code = normaliseCode(code_ ? code_() : QString());
    if (!isDigitCode(code)) {
        dialogs().message(QString::fromUtf8("Informe a referência do imóvel (somente números) antes de buscar a foto."),
                          Buttons::Ok, Icon::Warning);
        return;
    }
    if (nfoto->text().trimmed().isEmpty()) nfoto->setText("1");
    // The folder must exist before the save below, since QImage::save does not create it.
    QDir(platform::db::programFolder()).mkpath(folderName_);

    const QString start = lastName_.isEmpty() ? QString() : QDir(platform::db::programFolder()).filePath(lastName_);
    const QString chosen = dialogs().openFile(QString(), kFilter, start);
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    if (info.exists() && info.size() > kMaxPictureBytes) {
        dialogs().message(QString::fromUtf8("Atenção a foto não pode ser maior que 900kb, verifique."), Buttons::Ok,
                          Icon::Warning);
        return;
    }
    // Decoding before the number is chosen means a file that is no readable picture never uses one
    // up. A path that does not exist takes the same message.
    const QImage picture = info.exists() ? readPicture(chosen) : QImage();
    if (picture.isNull()) {
        dialogs().message(QString::fromUtf8("Não foi possível abrir a foto escolhida."), Buttons::Ok, Icon::Warning);
        return;
    }
    foto->setText(info.fileName().trimmed());
    IMG1->setPixmap(QPixmap::fromImage(picture));
    lastName_ = info.fileName();

    bool ok = false;
    int number = nfoto->text().trimmed().toInt(&ok);
    // A counter text that is no number, or is below 1, restarts at 1; the loop below then climbs
    // past the numbers in use, so with 1 and 2 taken the photo gets 3.
    if (!ok || number < 1) number = 1;
    // A listed photo keeps its number and its file: the new one takes the next free number.
    while (numberTaken(number, code)) ++number;
    nfoto->setText(QString::number(number));

    const QString fileName = code + '_' + QString::number(number) + ".jpg";
    // The picture is encoded anew as JPG at quality 90, so the stored file matches its .jpg name
    // even when the source was of another format.
    if (!picture.save(QDir(folderPath()).filePath(fileName), "JPG", 90)) {
        dialogs().message(platform::texts::notDone + '\n' +
                          QStringLiteral("A foto não pôde ser gravada na pasta %1.").arg(folderName_));
        return;
    }
    SITE->setText(fileName);

    const auto title =
        dialogs().input("Digite um nome para a foto e clique botão OK ", "Cadastro de fotos.", QString());
    if (!title || title->isEmpty()) {
        // Not listed, so not kept: the picture just written goes, and its number stays free.
        QFile::remove(QDir(folderPath()).filePath(fileName));
        SITE->clear();
        return;
    }
    nome->setText(*title);
    rows_->appendRow(photoRow({QString::number(number), *title, fileName}));
    // The next proposal follows the number really used, not the count of rows: after a jump to 7
    // it shows 8.
    nfoto->setText(QString::number(number + 1));
    nome->clear();
    foto->clear();
    storeIfStored(code);
}

// Lists the file named in the hidden foto box under the title typed in nome. No picture is copied
// here and the counter stays; the number column receives today's date.
void PhotoTab::include()
{
    if (foto->text().isEmpty()) {
        dialogs().message("Primeiro busque a foto para depois incluir.");
        return;
    }
    rows_->appendRow(photoRow({platform::formatBrDate(platform::today()), nome->text(), foto->text()}));
    nome->clear();
    foto->clear();
    storeIfStored(normaliseCode(code_ ? code_() : QString()));
}

void PhotoTab::showPicture(const QString& path)
{
    const QImage img = readPicture(path);
    if (img.isNull()) clearPicture();
    else IMG1->setPixmap(QPixmap::fromImage(img));
}

// A click also puts the row's file name into foto, the box include reads. A row without a file
// name leaves the picture in the frame as it is.
void PhotoTab::showRow(int row)
{
    if (row < 0 || row >= rows_->rowCount()) return;
    const QString name = rows_->text(row, "A3");
    foto->setText(name);
    if (name.isEmpty()) return;
    // A name read from the table is a plain file name inside the picture folder.
    const QString path = QDir(folderPath()).filePath(name);
    // A stored name holding a path must not lead out of the picture folder, so it is treated like
    // a missing file and the frame is emptied.
    if (platform::db::isPlainFileName(name) && QFileInfo(path).isFile()) showPicture(path);
    else clearPicture();
}

// Takes the row out of the list but leaves the picture file in the folder, so numberTaken goes on
// refusing its number and a later photo cannot overwrite it.
void PhotoTab::removeRow(int row)
{
    if (row < 0 || row >= rows_->rowCount()) return;
    if (!dialogs().ask("Deseja remover a foto?")) return;
    rows_->removeRow(row);
    storeIfStored(normaliseCode(code_ ? code_() : QString()));
}

// The label keeps the whole pixmap although the frame cuts it, so the viewer receives the full
// picture; with an empty frame no viewer opens.
void PhotoTab::enlarge() { FrmImg::Imagem(IMG1); }

} // namespace properties
