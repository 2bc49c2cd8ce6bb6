#pragma once
// A window of the program. One class per window, named as the window is named; its controls
// carry the window's control names as Qt object names.
//
// Field behaviour (one mechanism for every window):
//  - entering a field paints it light yellow (&HC0FFFF) and, where the window or the field says
//    so, selects its whole text, by keyboard and by mouse alike (a click that enters such a field
//    leaves it selected, so typing replaces it); where it does not, the caret stays where the
//    field had it and nothing is selected, whatever way the field was entered; leaving paints
//    it white and then runs the field's leave procedure;
//  - a leave procedure runs when the focus moves to another control of the same window, never
//    when a message box, a menu, a popup or another program takes the focus; when a press moved
//    the focus, the leave (and the enter that follows) runs once that press has been handled;
//  - Enter moves to the next field, in the form chosen per window or per field;
//  - a field's key procedures see each typed character and may change or cancel it.
// Commands (buttons, menu items) first complete the focused field's leave procedure.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace platform::ui {

enum class EnterMode {
    None,       // the field takes Enter as it would (a line break in a multi-line field)
    EnterAsTab, // Enter moves to the next control and is cancelled
    QueuedTab   // a Tab is queued after the key event; the field still receives the Enter
};

class Form : public QWidget {
    Q_OBJECT
public:
    // `name` is the window's name (CDIMO, clientes); `caption` its title.
    explicit Form(const QString& name, const QString& caption = QString(), QWidget* parent = nullptr);
    ~Form() override;

    QString formName() const { return objectName(); }

    // The window's load procedure; the registry runs it once, right after creating the window.
    virtual void load() {}

    // --- field behaviour -------------------------------------------------------------------
    using KeyHook = std::function<void(QChar& ch)>;   // set ch = QChar() to cancel the key
    using KeyDownHook = std::function<bool(int key, Qt::KeyboardModifiers mods)>; // true: handled
    void onKey(QWidget* field, KeyHook hook);
    void onKeyDown(QWidget* field, KeyDownHook hook);
    void onEnter(QWidget* field, std::function<void()> hook);
    void onLeave(QWidget* field, std::function<void()> hook);
    // Follows a field's focus and keys from the start (the builder does it for every field it
    // makes); other fields are followed from the first time they take the focus.
    void track(QWidget* field) { watch(field); }
    void setEnterMode(EnterMode mode) { enterMode_ = mode; }
    void setEnterMode(QWidget* field, EnterMode mode) { fieldEnterMode_[field] = mode; watch(field); }
    EnterMode enterMode(QWidget* field) const;
    void setSelectOnEntry(bool on) { selectOnEntry_ = on; }
    void setSelectOnEntry(QWidget* field, bool on) { fieldSelect_[field] = on; watch(field); }
    bool selectsOnEntry(QWidget* field) const;
    void setFocusColours(bool on) { focusColours_ = on; }
    // A field that keeps its colour when entered and left, where the window says so.
    void setFocusColours(QWidget* field, bool on) { fieldColours_[field] = on; watch(field); }
    bool paintsFocus(QWidget* field) const;
    // Amount field: only digits, one decimal comma ("." becomes ","), Backspace;
    // optionally "0,00" when left empty.
    void amountField(QLineEdit* field, bool zeroWhenEmpty = true);
    // Type-ahead completion of a combo box from its own list.
    void autoComplete(QComboBox* combo);

    // Moves the focus to the next control in tab order, wrapping (what Tab does).
    void focusNext();
    // The control that has (or last had) the focus in this window.
    QWidget* currentField() const { return current_; }

    // --- commands --------------------------------------------------------------------------
    // Runs a command as one guarded action (Guard.h): completes the focused field's leave
    // procedure first.
    void command(const std::function<void()>& fn);
    // Completes the focused field's leave procedure, as if the focus had moved to a button.
    void completeLeave();
    // A leave check refusing what a field holds: says why (the message names the field), keeps
    // the text as typed and gives the field the focus back. A check never empties a field the
    // user typed into. Within one command the check that follows (the save's) does not say it
    // again: one message per action.
    void refuseLeave(QWidget* field, const QString& message);
    // Whether a leave check of the command now running said `message` about `field`.
    bool refusalSaid(const QWidget* field, const QString& message) const;
    // A button that runs a command.
    QPushButton* commandButton(const QString& name, const QString& caption, std::function<void()> fn);
    // A menu item that runs a command.
    QAction* menuCommand(QMenu* menu, const QString& name, const QString& caption, std::function<void()> fn);

    // --- key preview -----------------------------------------------------------------------
    // Keys reach the window before any of its controls when key preview is on.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    virtual bool previewKey(int key, Qt::KeyboardModifiers mods) { Q_UNUSED(key); Q_UNUSED(mods); return false; }

    // Esc closes the window, as its close box would, from whichever of its controls has the
    // focus: every window can be left with the keyboard, with or without a window manager. A cell
    // being edited and an open list take their Esc first; a window's key preview sees it before.
    // Only the main window, which would end the program, turns it off.
    void setClosesOnEscape(bool on) { closesOnEscape_ = on; }
    bool closesOnEscape() const { return closesOnEscape_; }

    // Centres the window on the screen (outer size counted).
    void centerForm();

    // The closing steps: return false to keep the window open. Not run when the main
    // window closes and takes every other window with it.
    virtual bool queryUnload() { return true; }
    virtual void unload() {}

    // Set by the registry when the main window takes this window with it.
    void discard();

    // --- pages built when first shown ------------------------------------------------------
    // A tab page whose controls are many is built the first time it is shown, or as soon as
    // code asks for one of its controls: `step` runs then, once, after the steps given before
    // for the same page. The window opens faster, and what it does is the same.
    void buildWhenShown(QWidget* page, std::function<void()> step);
    // Builds `page` now if it waits to be built.
    void buildPage(QWidget* page);
    // Builds every page that waits to be built.
    void buildAllPages();

    // Finds a child control by name (building the pages that wait, when it is on none built).
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        T* c = findChild<T*>(name);
        if (!c && !lazy_.empty()) {
            const_cast<Form*>(this)->buildAllPages();
            c = findChild<T*>(name);
        }
        return c;
    }

    // Internal: called by the focus tracker.
    void focusMoved(QWidget* now);
    // Runs the leave and enter of a focus move a press made, if it has not run yet.
    void finishFocusMove();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldEntered(QWidget* w);
    void fieldLeft(QWidget* w);
    bool handleKey(QWidget* field, QKeyEvent* e);
    bool escapeCloses(QWidget* field, const QKeyEvent* e);
    bool listKey(QComboBox* combo, QKeyEvent* e);
    bool runShortcut(const QKeyEvent* e);
    bool skipUnseen(QWidget* now);
    void watch(QWidget* w);
    void moveFocusTo(QWidget* now);

    QPointer<QWidget> current_;
    QPointer<QWidget> pendingFocus_;   // where a press moved the focus, its leave and enter to come
    bool movePending_ = false;
    QPointer<QComboBox> listPressed_;     // a combo box whose list a press asked to open
    QPointer<QWidget> selectOnRelease_;   // entered by a mouse press: selected once it is released
    bool entered_ = false;   // current_'s enter ran (a leave may have moved the focus on at once)
    EnterMode enterMode_ = EnterMode::EnterAsTab;
    bool selectOnEntry_ = true;
    bool focusColours_ = true;
    bool keyPreview_ = false;
    bool closesOnEscape_ = true;
    bool placed_ = false;   // kept inside the screen on its first show
    bool discarded_ = false;
    int commandDepth_ = 0;
    QPointer<QWidget> refusedField_;   // what a leave check refused in the command now running
    QString refusedText_;
    QPointer<QWidget> refusing_;       // a refusal said just now, while its focus settles back
    QString refusingText_;
    std::map<QWidget*, std::vector<KeyHook>> keyHooks_;
    std::map<QWidget*, std::vector<KeyDownHook>> keyDownHooks_;
    std::map<QWidget*, std::vector<std::function<void()>>> enterHooks_, leaveHooks_;
    std::map<QWidget*, EnterMode> fieldEnterMode_;
    std::map<QWidget*, bool> fieldSelect_;
    std::map<QWidget*, bool> fieldColours_;
    std::map<QWidget*, int> caret_;   // where a field's caret was as it took the focus
    std::vector<QWidget*> watched_;
    struct LazyPage {
        QPointer<QWidget> page;
        std::vector<std::function<void()>> steps;
    };
    std::vector<LazyPage> lazy_;   // pages still to be built
};

// Gives `field` the focus, first showing every tab page it stands on: a command that hands the
// user a box to type in ("Novo" from the list tab) never leaves the focus on a hidden page.
void focusShown(QWidget* field, Qt::FocusReason reason = Qt::OtherFocusReason);
// Gives the focus back to a field whose value was just refused, whatever moved it away (Tab, a
// click on a box, on a tab or on a button): its page comes forward, and once the event that
// moved the focus is done the focus is put back there again.
void takeFocusBack(QWidget* field);

// True for a control parked out of its parent's area (above or left of it), or of no size:
// nobody can see what is typed into it.
bool outOfSight(const QWidget* w);

// True for the controls that take typed input (text boxes, combo boxes, masked boxes, lists).
bool isInputField(const QWidget* w);

// Why the focus last moved (Qt::MouseFocusReason: a click gave it).
Qt::FocusReason lastFocusReason();

} // namespace platform::ui
