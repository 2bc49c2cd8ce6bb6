#pragma once
// The report's preview window: the pages as they will print, page navigation, zoom,
// "Imprimir" (the system printer through the print dialog), "Salvar PDF" and "Fechar". It lays
// out only the pages it shows; printing and saving lay out the rest first.

#include "platform/report/Renderer.h"
#include "platform/ui/Form.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace platform::report {

enum class PrintResult { Printed, Cancelled, NoPrinter, Failed };

// Prints on the system printer (or the stand-in set on ReportControl). With `ask`, the print
// dialog lets the user choose the printer and the pages first.
PrintResult printOnSystemPrinter(const Document& doc, bool ask, QWidget* parent = nullptr, QString* error = nullptr);

class PreviewWindow : public ui::Form {
    Q_OBJECT
public:
    PreviewWindow(std::shared_ptr<Paper> paper, const QString& caption, const QString& name);

    int currentPage() const { return page_; }          // 0-based
    int pageCount() const { return paper_->pageCount(); }
    Paper& paper() const { return *paper_; }
    void goTo(int page);
    // Zoom in percent of the real size; 0 fits the page's width, -1 the whole page.
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    double effectiveDpi() const;

    void printReport();   // "Imprimir"
    void savePdf();       // "Salvar PDF"

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void refresh();
    std::shared_ptr<Paper> paper_;
    int page_ = 0;
    int zoom_ = 0;
    QPushButton* First;
    QPushButton* Previous;
    QPushButton* Next;
    QPushButton* Last;
    QLabel* PageLabel;
    QComboBox* Zoom;
    QPushButton* Print;
    QPushButton* SavePdf;
    QPushButton* Close;
    QScrollArea* Scroll;
    QLabel* PageView;
};

} // namespace platform::report
