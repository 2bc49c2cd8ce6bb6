#pragma once
// Message boxes, input boxes, file choosers and printer set-up, as synchronous calls.
// The production service shows Qt dialogs; tests install a scripted one.

#include <QDate>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace platform::ui {

// NoYes: the buttons of YesNo with No the default, for a question whose Yes writes more than
// the user asked for.
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel, NoYes };
enum class Icon { None, Information, Question, Warning, Critical };
enum class Answer { Ok, Yes, No, Cancel };

// The title message boxes carry when a window names none.
inline const QString kAppTitle = QStringLiteral("Vivuvuzodid");

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                           const QString& title = kAppTitle) = 0;
    // An input box: nullopt when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = kAppTitle,
                                         const QString& defaultText = QString(), bool password = false) = 0;
    // A file chooser for opening; "" when cancelled.
    virtual QString openFile(const QString& title, const QString& filter, const QString& folder = QString()) = 0;
    // A file chooser for saving; "" when cancelled.
    virtual QString saveFile(const QString& title, const QString& filter, const QString& suggested = QString()) = 0;
    // The printer box: the printer chosen (and set up) starting from `current` ("" for the
    // system's default); nullopt when cancelled or no printer can be used.
    virtual std::optional<QString> choosePrinter(const QString& current);
    // The calendar popup, the one way windows pick a date: the day picked, nullopt when the
    // user closed it without one. `caption` is the popup's title; `at`, where a window places
    // it (screen coordinates; none: the calendar's own place). Served by the picker the shell
    // installs.
    virtual std::optional<QDate> pickDate(const QDate& start, const QString& caption,
                                          std::optional<QPoint> at = std::nullopt);

    // Shorthands.
    void notice(const QString& text, const QString& title = kAppTitle) { message(text, Buttons::Ok, Icon::Information, title); }
    bool ask(const QString& text, const QString& title = kAppTitle)
    {
        return message(text, Buttons::YesNo, Icon::Question, title) == Answer::Yes;
    }
    // A question whose default answer (Enter, Esc, closing the box) is No.
    bool askDefaultNo(const QString& text, const QString& title = kAppTitle)
    {
        return message(text, Buttons::NoYes, Icon::Question, title) == Answer::Yes;
    }
};

// The file chooser's own texts in Portuguese where Qt's translations leave them in English (the
// "Tipo" column's "Folder").
void speakPortuguese(QFileDialog& dlg);

Dialogs& dialogs();
void setDialogs(std::unique_ptr<Dialogs> d);

// The calendar window lives above this layer: the shell installs the function that shows it
// and waits until it closes. Without one, no date is ever picked.
using DatePicker =
    std::function<std::optional<QDate>(const QDate& start, const QString& caption, std::optional<QPoint> at)>;
void setDatePicker(DatePicker picker);

// The scripted service: answers from a queue (default: Ok/Yes for questions? no: see below)
// and records every text shown, in order.
class ScriptedDialogs : public Dialogs {
public:
    Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText,
                                 bool password) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& suggested) override;

    // Answers given to the next questions, in order; when none is queued a question is
    // answered Yes (Ok for notices; No, its default, for a NoYes question) and the fact is recorded.
    void answer(Answer a) { answers_.push_back(a); }
    void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    void answerFile(const QString& path) { files_.push_back(path); }
    // The printer the next printer box chooses; nullopt (the default) cancels it.
    void answerPrinterName(std::optional<QString> name) { printerNames_.push_back(std::move(name)); }
    std::optional<QString> choosePrinter(const QString& current) override;
    // The day the next calendar popup picks; nullopt (the default) picks nothing.
    void answerDate(std::optional<QDate> date) { dates_.push_back(date); }
    std::optional<QDate> pickDate(const QDate& start, const QString& caption, std::optional<QPoint> at) override;
    // Where the last calendar was asked to stand.
    std::optional<QPoint> lastDatePlace() const { return lastDatePlace_; }

    QStringList texts() const { return texts_; }
    QStringList titles() const { return titles_; }
    QList<Icon> icons() const { return icons_; }
    QList<Buttons> buttons() const { return buttons_; }
    void clear() { texts_.clear(); titles_.clear(); icons_.clear(); buttons_.clear(); }
private:
    QStringList texts_, titles_;
    QList<Icon> icons_;
    QList<Buttons> buttons_;
    std::vector<Answer> answers_;
    std::vector<std::optional<QString>> inputs_;
    QStringList files_;
    std::vector<std::optional<QString>> printerNames_;
    std::vector<std::optional<QDate>> dates_;
    std::optional<QPoint> lastDatePlace_;
};

} // namespace platform::ui
