/*
 * Shows a report's pages one at a time as an image in a scroll area, and prints or saves the whole
 * report on request. Navigation, zoom and resizing change page_ or zoom_ and end in refresh(),
 * which has the shared Paper lay out the current page, paints it at effectiveDpi() and updates the
 * label and buttons. Printing and saving ask the Paper for whole() first, since its document holds
 * empty pages until they are laid out. The printing function stands apart from the window, so a
 * report can also be printed without a preview.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace platform::report {

PrintResult printOnSystemPrinter(const Document& doc, bool ask, QWidget* parent, QString* error)
{
    if (const auto standIn = ReportControl::printerStandIn()) {
        if (standIn->isEmpty()) return PrintResult::NoPrinter;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*standIn);
        return printDocument(doc, printer, error) ? PrintResult::Printed : PrintResult::Failed;
    }
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty()) {
        if (error) *error = QStringLiteral("nenhuma impressora disponível");
        return PrintResult::NoPrinter;
    }
    const QString name = printerToUse(chosenPrinter(), QPrinterInfo::availablePrinterNames(),
                                      QPrinterInfo::defaultPrinterName());
    QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // The name may match no printer the system can describe; the list was found not empty above,
    // so first() has something to give.
    if (info.isNull()) info = printers.first();
    QPrinter printer(info, QPrinter::HighResolution);
    // Set before the dialog opens so that it starts from the document's paper; printDocument sets
    // both again.
    printer.setPageSize(QPageSize(doc.pageSize));
    printer.setPageOrientation(doc.orientation);
    if (ask) {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Imprimir"));
        dialog.setMinMax(1, doc.pageCount());
        if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
        if (printer.printRange() == QPrinter::PageRange) {
            // Only the chosen pages: print a copy of the document that holds just those.
            Document part = doc;
            // The copy keeps the fonts and ascents, which the ops reach by index, so replacing the
            // page list is enough.
            part.pages.clear();
            const int from = std::max(1, printer.fromPage());
            // Pages count from 1 in the dialog and from 0 in the vector, and an end of 0 means
            // none was set. For a range of 2 to 9 in a document of 5 pages, from is 2 and to is 5,
            // which copies indexes 1 to 4.
            const int to = std::min(doc.pageCount(), printer.toPage() > 0 ? printer.toPage() : doc.pageCount());
            for (int i = from; i <= to; ++i) part.pages.push_back(doc.pages[size_t(i - 1)]);
            // The part's pages count from 1 again, so the range chosen in the dialog no longer
            // names them.
            printer.setFromTo(0, 0);
            return printDocument(part, printer, error) ? PrintResult::Printed : PrintResult::Failed;
        }
    }
    return printDocument(doc, printer, error) ? PrintResult::Printed : PrintResult::Failed;
}

// Builds the bar, the scroll area and the shortcuts, sizes the window and draws the first page
// last, because refresh() uses the label, the buttons and the viewport. The Paper is shared, so it
// stays alive while the window does.
PreviewWindow::PreviewWindow(std::shared_ptr<Paper> paper, const QString& caption, const QString& name)
    : ui::Form(name, caption), paper_(std::move(paper))
{
    setFocusColours(false);
    setSelectOnEntry(false);
    setEnterMode(ui::EnterMode::None);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(4);
    First = commandButton("First", QStringLiteral("|◀"), [this] { goTo(0); });
    Previous = commandButton("Previous", QStringLiteral("◀"), [this] { goTo(page_ - 1); });
    Next = commandButton("Next", QStringLiteral("▶"), [this] { goTo(page_ + 1); });
    Last = commandButton("Last", QStringLiteral("▶|"), [this] { goTo(pageCount() - 1); });
    First->setToolTip(QStringLiteral("Primeira página"));
    Previous->setToolTip(QStringLiteral("Página anterior"));
    Next->setToolTip(QStringLiteral("Próxima página"));
    Last->setToolTip(QStringLiteral("Última página"));
    for (QPushButton* b : {First, Previous, Next, Last}) b->setFixedWidth(38);
    PageLabel = new QLabel(this);
    PageLabel->setObjectName("PageLabel");
    PageLabel->setTextFormat(Qt::PlainText);
    PageLabel->setAlignment(Qt::AlignCenter);
    PageLabel->setMinimumWidth(120);
    Zoom = new QComboBox(this);
    Zoom->setObjectName("Zoom");
    // Each entry carries the number setZoom() takes: 0 and -1 for the two fits, otherwise the
    // percentage.
    Zoom->addItem(QStringLiteral("Largura da página"), 0);
    Zoom->addItem(QStringLiteral("Página inteira"), -1);
    for (int z : {50, 75, 100, 125, 150, 200}) Zoom->addItem(QString("%1%").arg(z), z);
    Zoom->setToolTip(QStringLiteral("Zoom"));
    // activated fires on the user's choice and not on setCurrentIndex(), so setZoom() can move the
    // box without being called again.
    connect(Zoom, &QComboBox::activated, this, [this](int i) { setZoom(Zoom->itemData(i).toInt()); });
    Print = commandButton("Print", QStringLiteral("Imprimir"), [this] { printReport(); });
    SavePdf = commandButton("SavePdf", QStringLiteral("Salvar PDF"), [this] { savePdf(); });
    Close = commandButton("Close", QStringLiteral("Fechar"), [this] { close(); });

    bar->addWidget(First);
    bar->addWidget(Previous);
    bar->addWidget(PageLabel);
    bar->addWidget(Next);
    bar->addWidget(Last);
    bar->addSpacing(16);
    bar->addWidget(Zoom);
    bar->addStretch(1);
    bar->addWidget(Print);
    bar->addWidget(SavePdf);
    bar->addWidget(Close);

    Scroll = new QScrollArea(this);
    Scroll->setObjectName("Scroll");
    Scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The label keeps the size adjustSize() gives it, and the area scrolls over whatever does not
    // fit.
    Scroll->setWidgetResizable(false);
    Scroll->setFrameShape(QFrame::NoFrame);
    ui::setBackColor(Scroll->viewport(), QColor(0x80, 0x80, 0x80));
    PageView = new QLabel;
    PageView->setObjectName("PageView");
    // These 12 pixels on each side make 24, which the 28 taken off the viewport in effectiveDpi()
    // has to cover.
    PageView->setContentsMargins(12, 12, 12, 12);
    PageView->setAlignment(Qt::AlignCenter);
    Scroll->setWidget(PageView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(Scroll, 1);

    auto key = [this](QKeySequence k, std::function<void()> fn) {
        auto* s = new QShortcut(k, this);
        connect(s, &QShortcut::activated, this, fn);
    };
    key(QKeySequence(Qt::Key_PageDown), [this] { goTo(page_ + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { goTo(page_ - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goTo(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goTo(pageCount() - 1); });
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });

    // Tall enough for a good part of a page, never larger than the screen.
    QSize size(920, 1000);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // On a screen with 1366 by 728 available, this gives 920 by 648.
        size = size.boundedTo(avail.size() - QSize(40, 80));
        resize(size);
        move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        resize(size);
    }
    refresh();
}

// Gives the resolution to draw the page at, in logical pixels: a percentage of the screen's own,
// or whatever makes the page fit the viewport.
double PreviewWindow::effectiveDpi() const
{
    const double screenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    // At 96 dpi, a zoom of 150 gives 144.
    if (zoom_ > 0) return screenDpi * zoom_ / 100.0;
    // Fit: the viewport less the page's surround.
    QSize view = Scroll->viewport()->size() - QSize(28, 28);
    // A page fitted to the width is taller than the view, so the vertical scroll bar will show.
    if (zoom_ == 0 && !Scroll->verticalScrollBar()->isVisible())
        view.rwidth() -= Scroll->verticalScrollBar()->sizeHint().width();
    const QSizeF paperSize = paper_->document().size;
    // Pixels over the paper's width in inches: 840 pixels for 210 mm give 101.6 dpi.
    const double byWidth = view.width() / (paperSize.width() / 25.4);
    // The floor of 20 keeps the image from vanishing when the viewport is tiny or the subtraction
    // above went below zero.
    if (zoom_ == 0) return std::max(20.0, byWidth);
    const double byHeight = view.height() / (paperSize.height() / 25.4);
    return std::max(20.0, std::min(byWidth, byHeight));
}

void PreviewWindow::goTo(int page)
{
    // Callers pass page_ - 1 or page_ + 1 unchecked and rely on this clamp; a report without pages
    // stays at 0.
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // Asking for the page already shown keeps its scroll position, unless nothing has been drawn
    // yet.
    if (page == page_ && !PageView->pixmap().isNull()) return;
    page_ = page;
    refresh();
    Scroll->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(int percent)
{
    zoom_ = percent;
    // A percentage that is not in the list still applies; the box then keeps its previous entry.
    const int i = Zoom->findData(percent);
    if (i >= 0) Zoom->setCurrentIndex(i);
    refresh();
}

void PreviewWindow::refresh()
{
    const int n = pageCount();
    PageLabel->setText(QString("Página %1 de %2").arg(page_ + 1).arg(n));
    First->setEnabled(page_ > 0);
    Previous->setEnabled(page_ > 0);
    Next->setEnabled(page_ + 1 < n);
    Last->setEnabled(page_ + 1 < n);
    const double dpr = devicePixelRatioF();
    // Must come before pageImage(), since a page not laid out yet has no ops and would come out
    // blank.
    paper_->layOut(page_);
    // Drawn in physical pixels: 96 dpi at a ratio of 2 gives a 192 dpi image, which
    // setDevicePixelRatio() below shows at its 96 dpi size. The edge is drawn before the ratio is
    // set, so its rectangle is in physical pixels too.
    QImage img = pageImage(paper_->document(), page_, effectiveDpi() * dpr);
    {
        QPainter p(&img);   // the sheet's edge
        p.setPen(QColor(0x60, 0x60, 0x60));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // drawn one smaller to stay inside the image.
        p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    }
    img.setDevicePixelRatio(dpr);
    PageView->setPixmap(QPixmap::fromImage(img));
    PageView->adjustSize();
}

// A zoom in percent does not depend on the window's size and needs no new image. The zoom is
// tested again when the timer fires because it may have changed meanwhile, and passing this as
// context drops the call if the window is gone.
void PreviewWindow::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // The viewport takes its new size once the layout has run: fit the page after that.
    if (zoom_ <= 0) QTimer::singleShot(0, this, [this] { if (zoom_ <= 0) refresh(); });
}

void PreviewWindow::printReport()
{
    QString why;
    // The lambda limits the busy pointer to the layout, so it is gone before the print dialog
    // opens. The reference stays valid because the Paper owns the document.
    const Document& doc = [this]() -> const Document& {
        const auto busy = ui::Pointer::busy();
        return paper_->whole();
    }();
    switch (printOnSystemPrinter(doc, true, this, &why)) {
    case PrintResult::Printed:
    case PrintResult::Cancelled:
        return;
    case PrintResult::NoPrinter:
    case PrintResult::Failed:
        ui::dialogs().message(kPrinterFailure);
        return;
    }
}

void PreviewWindow::savePdf()
{
    const QString title = paper_->document().title;
    QString name = title.isEmpty() ? windowTitle() : title;
    // Characters outside letters, digits, space, hyphen and underscore become spaces, and
    // simplified() then merges them: "Vendas 01/02" is offered as "Vendas 01 02.pdf".
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_')) c = ' ';
    name = name.simplified();
    if (name.isEmpty()) name = QStringLiteral("Relatório");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = ui::dialogs().saveFile(QStringLiteral("Salvar PDF"), QStringLiteral("PDF (*.pdf)"),
                                          QDir(folder).filePath(name + ".pdf"));
    if (path.isEmpty()) return;
    // "lista.PDF" stays as it is, while "lista.txt" becomes "lista.txt.pdf".
    if (QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) != 0) path += ".pdf";
    const auto busy = ui::Pointer::busy();
    if (!writePdf(paper_->whole(), path)) {
        // The busy guard is still in scope here, so the pointer is put back by hand before the
        // message waits for the user.
        ui::Pointer::restore();
        ui::dialogs().message(kReportFailure);
    }
}

} // namespace platform::report
