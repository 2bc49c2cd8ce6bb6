#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/Texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform::ui {

namespace {

// Null while no window of the program is active; the box then opens without a parent.
QWidget* owner() { return QApplication::activeWindow(); }

// Qt names the kinds of file in English whatever translation is loaded ("Folder").
class PortugueseKinds : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override
    {
        // The root is tested first because it is a directory too and would otherwise be called
        // "Pasta".
        if (info.isRoot()) return QStringLiteral("Unidade");
        if (info.isDir()) return QStringLiteral("Pasta");
        // The suffix is what follows the last dot: "planta.pdf" gives "Arquivo PDF", "a.tar.gz"
        // gives "Arquivo GZ", and "LEIAME" plain "Arquivo".
        if (info.isFile())
            return info.suffix().isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + info.suffix().toUpper();
        return QStringLiteral("Desconhecido");
    }
};

QString chosenFile(QFileDialog& dlg)
{
    speakPortuguese(dlg);
    if (dlg.exec() != QDialog::Accepted) return QString();
    // value(0) gives an empty string for an empty list, so callers see the same result as for a
    // cancel.
    return dlg.selectedFiles().value(0);
}

class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override
    {
        const ArrowWhile arrow;   // a box in the middle of a busy action is answered with the arrow
        QMessageBox box(owner());
        box.setWindowTitle(title);
        box.setText(text);
        // Names and paths put into a text may hold "<" or "&"; Qt's automatic detection could read
        // them as markup.
        box.setTextFormat(Qt::PlainText);
        switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        // Enter and Esc both land on No, so Yes takes a deliberate choice.
        case Buttons::NoYes:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        }
        // button() returns null for a button the box does not have, hence the test before each new
        // label.
        if (auto* b = box.button(QMessageBox::Yes)) b->setText("&Sim");
        if (auto* b = box.button(QMessageBox::No)) b->setText("&Não");
        if (auto* b = box.button(QMessageBox::Cancel)) b->setText("Cancelar");
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        // Ok has no case of its own and ends here. A yes-or-no question closed without either
        // button counts as No, so ask() never takes it for consent.
        default: return buttons == Buttons::YesNo || buttons == Buttons::NoYes ? Answer::No : Answer::Ok;
        }
    }

    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool password) override
    {
        const ArrowWhile arrow;
        bool ok = false;
        const QString t = QInputDialog::getText(owner(), title, prompt,
                                                password ? QLineEdit::Password : QLineEdit::Normal, defaultText, &ok);
        // getText() returns an empty string both for a cancel and for an empty box that was
        // accepted; only `ok` tells them apart.
        if (!ok) return std::nullopt;
        return t;
    }

    QString openFile(const QString& title, const QString& filter, const QString& folder) override
    {
        const ArrowWhile arrow;
        QFileDialog dlg(owner(), title, folder, filter);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        return chosenFile(dlg);
    }

    QString saveFile(const QString& title, const QString& filter, const QString& suggested) override
    {
        const ArrowWhile arrow;
        QFileDialog dlg(owner(), title, suggested, filter);   // a folder, or a file name in one
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        return chosenFile(dlg);
    }

    std::optional<QString> choosePrinter(const QString& current) override
    {
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            // Nothing to choose from: say so rather than let the button seem dead.
            message(texts::checkPrinter, Buttons::Ok, Icon::None, kAppTitle);
            return std::nullopt;
        }
        const QPrinterInfo info = current.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(current);
        // A name the system does not know gives a null info, and the box then starts from the
        // default printer.
        QPrinter printer(info.isNull() ? QPrinterInfo::defaultPrinter() : info);
        QPrintDialog dlg(&printer, owner());
        dlg.setWindowTitle(QStringLiteral("Impressora"));
        dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        return printer.printerName();
    }
};

DatePicker& datePicker()
{
    static DatePicker p;
    return p;
}

// The slot is a static inside a function, so it exists whenever it is first asked for, even during
// the start-up of other static objects.
std::unique_ptr<Dialogs>& instance()
{
    static std::unique_ptr<Dialogs> d;
    return d;
}

} // namespace

void speakPortuguese(QFileDialog& dlg)
{
    // The dialog does not take ownership of its icon provider, so one static object serves them
    // all and outlives each.
    static PortugueseKinds kinds;
    dlg.setIconProvider(&kinds);
}

Dialogs& dialogs()
{
    auto& d = instance();
    if (!d) d = std::make_unique<QtDialogs>();
    return *d;
}

void setDialogs(std::unique_ptr<Dialogs> d) { instance() = std::move(d); }

void setDatePicker(DatePicker picker) { datePicker() = std::move(picker); }

std::optional<QDate> Dialogs::pickDate(const QDate& start, const QString& caption, std::optional<QPoint> at)
{
    // An empty std::function throws when called, so a program without a calendar gets "no date"
    // here.
    if (!datePicker()) return std::nullopt;
    const ArrowWhile arrow;
    return datePicker()(start, caption, at);
}

// The caption and place are recorded before the queue is looked at, so a test can check the
// request even when no date was queued.
std::optional<QDate> ScriptedDialogs::pickDate(const QDate&, const QString& caption, std::optional<QPoint> at)
{
    titles_ << caption;
    lastDatePlace_ = at;
    if (dates_.empty()) return std::nullopt;
    const auto d = dates_.front();
    dates_.erase(dates_.begin());
    return d;
}

Answer ScriptedDialogs::message(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    texts_ << text;
    titles_ << title;
    icons_ << icon;
    buttons_ << buttons;
    // Notices leave the queue alone: with No queued, a notice returns Ok and the question after it
    // still gets the No.
    if (buttons == Buttons::Ok) return Answer::Ok;
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }
    if (buttons == Buttons::NoYes) return Answer::No;
    return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText,
                                              bool)
{
    texts_ << prompt;
    titles_ << title;
    // With nothing queued the box is accepted with its default text, not cancelled; a cancel has
    // to be queued as nullopt.
    if (inputs_.empty()) return defaultText;
    auto v = inputs_.front();
    inputs_.erase(inputs_.begin());
    return v;
}

// Opening and saving draw on the same queue, so a test must queue its paths in the order the
// choosers will appear. An empty queue acts as a cancel.
QString ScriptedDialogs::openFile(const QString& title, const QString&, const QString&)
{
    titles_ << title;
    if (files_.isEmpty()) return {};
    return files_.takeFirst();
}

QString ScriptedDialogs::saveFile(const QString& title, const QString&, const QString&)
{
    titles_ << title;
    if (files_.isEmpty()) return {};
    return files_.takeFirst();
}

// A service that does not override this acts as if the user had cancelled.
std::optional<QString> Dialogs::choosePrinter(const QString&) { return std::nullopt; }

std::optional<QString> ScriptedDialogs::choosePrinter(const QString&)
{
    titles_ << QStringLiteral("Impressora");
    if (printerNames_.empty()) return std::nullopt;
    auto name = printerNames_.front();
    printerNames_.erase(printerNames_.begin());
    return name;
}

} // namespace platform::ui
