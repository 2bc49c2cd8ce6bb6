#include "platform/ui/Form.h"
#include "platform/ui/FieldRoutines.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace platform::ui {

namespace {

Qt::FocusReason g_focusReason = Qt::OtherFocusReason;

// Notes why the focus last moved (a click, Tab, a window coming forward): the focus change
// that follows is told apart by it. And a paste with no text on the clipboard pastes nothing in
// any box of the program: a one-line box would otherwise replace its selected text by nothing.
class FocusReasonWatcher : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) g_focusReason = static_cast<QFocusEvent*>(e)->reason();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste) &&
            qobject_cast<QLineEdit*>(watched)) {
            const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
            if (!clip || !clip->hasText() || clip->text().isEmpty()) return true;
        }
        return false;
    }
};

// One tracker for the whole program: the focus moving inside a window is what makes a
// field's enter and leave procedures run.
void ensureFocusTracker()
{
    static bool connected = false;
    if (connected || !qApp) return;
    connected = true;
    qApp->installEventFilter(new FocusReasonWatcher(qApp));
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (!now) return;
        if (auto* form = qobject_cast<Form*>(now->window())) form->focusMoved(now);
    });
}

int charCode(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;   // moves the focus; never a typed character
    default: break;
    }
    // Ctrl with a letter is that letter's control character (Ctrl+V is 22), as the key
    // procedures know the clipboard shortcuts.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key() - Qt::Key_A + 1;
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    return t.at(0).unicode();
}

} // namespace

bool isInputField(const QWidget* w)
{
    if (!w) return false;
    if (auto* le = qobject_cast<const QLineEdit*>(w)) return !qobject_cast<const QComboBox*>(le->parentWidget()) || true;
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool outOfSight(const QWidget* w)
{
    // Parked above or left of its parent's area, or of no size: a parent's far edges are not
    // counted, as a page not yet laid out may be smaller than what it holds.
    if (!w || w->isWindow() || !w->parentWidget()) return false;
    const QRect g = w->geometry();
    return g.isEmpty() || g.right() < 0 || g.bottom() < 0;
}

Form::Form(const QString& name, const QString& caption, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setBackColor(this, vbColor(kGrey));
    ensureFocusTracker();
}

Form::~Form()
{
    // The children outlive this part of the window: their destruction must not reach the
    // bookkeeping below, which is gone by then.
    for (QWidget* w : watched_) disconnect(w, &QObject::destroyed, this, nullptr);
    Forms::instance().forget(this);
}

namespace {

// Builds a waiting page as it is first shown.
class BuildOnShow : public QObject {
public:
    BuildOnShow(Form& form, QWidget* page) : QObject(page), form_(&form) { page->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && form_) {
            auto* page = static_cast<QWidget*>(watched);
            page->removeEventFilter(this);
            form_->buildPage(page);
        }
        return false;
    }
private:
    QPointer<Form> form_;
};

} // namespace

void Form::buildWhenShown(QWidget* page, std::function<void()> step)
{
    for (LazyPage& p : lazy_)
        if (p.page == page) {
            p.steps.push_back(std::move(step));
            return;
        }
    lazy_.push_back({page, {std::move(step)}});
    new BuildOnShow(*this, page);
}

void Form::buildPage(QWidget* page)
{
    const auto it = std::find_if(lazy_.begin(), lazy_.end(), [page](const LazyPage& p) { return p.page == page; });
    if (it == lazy_.end()) return;
    // Taken off the list first: a step that reads a control of its own page finds it built.
    const std::vector<std::function<void()>> steps = std::move(it->steps);
    lazy_.erase(it);
    for (const auto& step : steps) step();
    // Controls made on a page already shown are shown with it, as they would have been.
    if (page->isVisible())
        for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->testAttribute(Qt::WA_WState_ExplicitShowHide)) c->show();
}

void Form::buildAllPages()
{
    while (!lazy_.empty()) {
        QWidget* page = lazy_.front().page;
        if (page) buildPage(page);
        else lazy_.erase(lazy_.begin());
    }
}

EnterMode Form::enterMode(QWidget* field) const
{
    const auto it = fieldEnterMode_.find(field);
    if (it != fieldEnterMode_.end()) return it->second;
    if (qobject_cast<QTextEdit*>(field) || qobject_cast<QPlainTextEdit*>(field))
        return keyHooks_.count(field) ? enterMode_ : EnterMode::None;
    return enterMode_;
}

bool Form::paintsFocus(QWidget* field) const
{
    const auto it = fieldColours_.find(field);
    return it != fieldColours_.end() ? it->second : focusColours_;
}

bool Form::selectsOnEntry(QWidget* field) const
{
    const auto it = fieldSelect_.find(field);
    return it != fieldSelect_.end() ? it->second : selectOnEntry_;
}

void Form::watch(QWidget* w)
{
    if (std::find(watched_.begin(), watched_.end(), w) != watched_.end()) return;
    watched_.push_back(w);
    w->installEventFilter(this);
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // The edit part of a combo box takes the mouse and loses the focus for it.
        if (cb->lineEdit()) cb->lineEdit()->installEventFilter(this);
        // An open list takes the keys: Tab and the window's Alt keys must still reach the window.
        if (cb->view()) cb->view()->installEventFilter(this);
    }
    connect(w, &QObject::destroyed, this, [this, w] {
        watched_.erase(std::remove(watched_.begin(), watched_.end(), w), watched_.end());
        keyHooks_.erase(w);
        keyDownHooks_.erase(w);
        enterHooks_.erase(w);
        leaveHooks_.erase(w);
        fieldEnterMode_.erase(w);
        fieldSelect_.erase(w);
        fieldColours_.erase(w);
        caret_.erase(w);
    });
}

void Form::onKey(QWidget* field, KeyHook hook) { keyHooks_[field].push_back(std::move(hook)); watch(field); }
void Form::onKeyDown(QWidget* field, KeyDownHook hook) { keyDownHooks_[field].push_back(std::move(hook)); watch(field); }
void Form::onEnter(QWidget* field, std::function<void()> hook) { enterHooks_[field].push_back(std::move(hook)); }
void Form::onLeave(QWidget* field, std::function<void()> hook) { leaveHooks_[field].push_back(std::move(hook)); }

void Form::amountField(QLineEdit* field, bool zeroWhenEmpty)
{
    onKey(field, [field](QChar& ch) {
        if (ch.unicode() == 13 || ch.unicode() == 27) return;
        // The part the key replaces does not count: a comma typed over the selected "10,00" is taken.
        QString kept = field->text();
        const int at = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        if (field->hasSelectedText()) kept.remove(field->selectionStart(), field->selectedText().size());
        // A sign goes only in front of the amount.
        if ((ch == QChar('-') || ch == QChar('+')) && at != 0) {
            ch = QChar();
            return;
        }
        NumericKey(kept, ch);
    });
    if (zeroWhenEmpty)
        onLeave(field, [field] {
            if (field->text().trimmed().isEmpty()) field->setText("0,00");
        });
}

void Form::autoComplete(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    onKey(combo, [combo](QChar& ch) {
        if (ch.unicode() == 13 || ch.unicode() == 8 || ch.unicode() == 27) return;
        AutoComplete(*combo, ch);
    });
}

void Form::focusNext() { focusNextChild(); }

Qt::FocusReason lastFocusReason() { return g_focusReason; }

void focusShown(QWidget* field, Qt::FocusReason reason)
{
    if (!field) return;
    // Outermost tabs first, so that each page turned to is itself on show.
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget())
        if (QWidget* stack = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                pages.emplace_back(tabs, w);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        auto [tabs, page] = *it;
        if (tabs->currentWidget() == page) continue;
        // Hiding the page that holds the focus would hand it to the next control in the chain,
        // whose own leave rule could turn the tabs again: let go of it first.
        if (QWidget* focused = QApplication::focusWidget(); focused && tabs->isAncestorOf(focused))
            focused->clearFocus();
        tabs->setCurrentWidget(page);
    }
    field->setFocus(reason);
}

void takeFocusBack(QWidget* field)
{
    focusShown(field);
    // A click on a tab or a button is still on its way: the focus comes back after it too.
    QTimer::singleShot(0, field, [f = QPointer<QWidget>(field)] {
        if (f && f->window()->isVisible() && QApplication::focusWidget() != f) focusShown(f);
    });
}

bool Form::skipUnseen(QWidget* now)
{
    // A box placed out of sight takes no focus: what would be typed there is invisible. The
    // focus goes on the way it was going.
    static int depth = 0;
    if (!isInputField(now) || !outOfSight(now) || depth > 64) return false;
    ++depth;
    if (g_focusReason == Qt::BacktabFocusReason) focusPreviousChild();
    else focusNextChild();
    --depth;
    return true;
}

void Form::focusMoved(QWidget* now)
{
    if (now == this) return;
    // The menu bar takes the focus while its menus are open by keyboard: that is no leave.
    if (qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now)) return;
    if (auto* le = qobject_cast<QLineEdit*>(now); le && qobject_cast<QComboBox*>(le->parentWidget()))
        now = le->parentWidget();
    if (skipUnseen(now)) return;
    // A press gave the focus: the leave and the enter run once the press has been handled, so a
    // question or a rebuild they start never runs inside the control's own handling of it (a
    // grid rebuilt under the press aimed at it).
    if (g_focusReason == Qt::MouseFocusReason) {
        if (!movePending_) QMetaObject::invokeMethod(this, [this] { finishFocusMove(); }, Qt::QueuedConnection);
        movePending_ = true;
        pendingFocus_ = now;
        return;
    }
    finishFocusMove();
    moveFocusTo(now);
}

void Form::finishFocusMove()
{
    if (!movePending_) return;
    movePending_ = false;
    QWidget* now = pendingFocus_;
    pendingFocus_.clear();
    if (now) {
        // The press that gave the focus may have opened the clicked box's list: a leave that
        // refills that list leaves it open, showing what it holds now.
        auto* combo = qobject_cast<QComboBox*>(now);
        const bool listOpen = combo && combo->view() && combo->view()->isVisible();
        const QStringList before = listOpen ? comboItems(*combo) : QStringList();
        QPointer<QComboBox> clicked(combo);
        moveFocusTo(now);
        if (listOpen && clicked && QApplication::focusWidget() &&
            (QApplication::focusWidget() == clicked || clicked->isAncestorOf(QApplication::focusWidget()))) {
            if (comboItems(*clicked) != before || !clicked->view()->isVisible()) {
                clicked->hidePopup();
                clicked->showPopup();
            }
        } else if (clicked && clicked == listPressed_ && clicked->count() > 0 && !clicked->view()->isVisible() &&
                   QApplication::focusWidget() == clicked) {
            // The press on the arrow found the list empty; the leave has filled it: it opens now.
            clicked->showPopup();
        }
        listPressed_.clear();
    } else if (current_ && entered_ && current_->window() == this) {
        // The control clicked went away meanwhile: the field is left all the same.
        QPointer<QWidget> previous = current_;
        current_.clear();
        entered_ = false;
        fieldLeft(previous);
    }
}

void Form::moveFocusTo(QWidget* now)
{
    if (current_ == now) return;   // the window got the focus back: no enter, no leave
    QPointer<QWidget> previous = current_;
    const bool previousEntered = entered_;
    current_ = now;
    entered_ = false;
    watch(now);
    if (previous && previousEntered && previous->window() == this) fieldLeft(previous);
    // A leave procedure may have sent the focus elsewhere (back to an invalid field): the
    // control it passed through was never entered, so it is not left either.
    if (current_ == now) {
        entered_ = true;
        fieldEntered(now);
    }
}

namespace {

QLineEdit* editPart(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w)) return le;
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->lineEdit();
    return nullptr;
}

void selectWhole(QWidget* w)
{
    if (auto* le = editPart(w)) le->selectAll();
    else if (auto* te = qobject_cast<QTextEdit*>(w)) te->selectAll();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) pe->selectAll();
}

} // namespace

void Form::fieldEntered(QWidget* w)
{
    selectOnRelease_.clear();
    if (isInputField(w)) {
        if (paintsFocus(w)) setBackColor(w, vbColor(kFocusYellow));
        const bool byMouse = QGuiApplication::mouseButtons() != Qt::NoButton;
        if (selectsOnEntry(w)) {
            selectWhole(w);
            // The press that gave the focus is still to place the caret: select again after it.
            if (byMouse) selectOnRelease_ = w;
        } else if (auto* le = editPart(w); le && le->hasSelectedText() && !qobject_cast<MaskedField*>(w)) {
            // Qt selects a box entered by Tab; this field does not: the caret stays where it was.
            const auto it = caret_.find(w);
            const int caret = it != caret_.end() ? it->second : int(le->text().size());
            le->deselect();
            le->setCursorPosition(caret);
        }
    }
    const auto it = enterHooks_.find(w);
    if (it == enterHooks_.end()) return;
    const auto hooks = it->second;
    for (const auto& h : hooks) h();
}

void Form::fieldLeft(QWidget* w)
{
    if (isInputField(w) && paintsFocus(w)) setBackColor(w, vbColor(kWhite));
    // A note keeps no selection once left, as a one-line box drops its own: text left selected
    // in boxes without the focus looks chosen. What the box shows does not move.
    const auto deselect = [](auto* note) {
        if (!note || !note->textCursor().hasSelection()) return;
        const int shown = note->verticalScrollBar()->value();
        QTextCursor c = note->textCursor();
        c.clearSelection();
        note->setTextCursor(c);
        note->verticalScrollBar()->setValue(shown);
    };
    deselect(qobject_cast<QPlainTextEdit*>(w));
    deselect(qobject_cast<QTextEdit*>(w));
    const auto it = leaveHooks_.find(w);
    if (it == leaveHooks_.end()) return;
    const auto hooks = it->second;
    QPointer<QWidget> guard(w);
    for (const auto& h : hooks) {
        if (!guard) break;
        h();
    }
}

void Form::completeLeave()
{
    // A press on a button moved the focus just now: that move is completed first.
    finishFocusMove();
    QWidget* w = current_;
    if (!w || !isInputField(w) || !isVisible()) return;
    if (w->window() != this) return;
    fieldLeft(w);
    // The field keeps the focus (a menu took it only for a moment); enter it again so that
    // its colours and a later leave behave as on any other field.
    if (QApplication::focusWidget() == w || (w->focusProxy() && QApplication::focusWidget() == w->focusProxy()))
        if (paintsFocus(w) && isInputField(w)) setBackColor(w, vbColor(kFocusYellow));
}

void Form::command(const std::function<void()>& fn)
{
    // One user action: the field's leave and the command report one failure between them.
    if (commandDepth_++ == 0) refusedText_.clear();
    guard([&] {
        completeLeave();
        fn();
    });
    if (--commandDepth_ == 0) refusedText_.clear();
}

void Form::refuseLeave(QWidget* field, const QString& message)
{
    // The focus given back may pass through other controls (a tab page brought forward) and
    // leave the box again before the move settles: that is the same refusal, said once.
    const bool again = refusing_ == field && refusingText_ == message;
    if (!again && !refusalSaid(field, message)) {
        dialogs().message(message);
        refusing_ = field;
        refusingText_ = message;
        QTimer::singleShot(0, this, [this] { refusing_.clear(); });
    }
    if (commandDepth_ > 0) {
        refusedField_ = field;
        refusedText_ = message;
    }
    takeFocusBack(field);
}

bool Form::refusalSaid(const QWidget* field, const QString& message) const
{
    return commandDepth_ > 0 && !refusedText_.isEmpty() && refusedField_ == field && refusedText_ == message;
}

QPushButton* Form::commandButton(const QString& name, const QString& caption, std::function<void()> fn)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, [this, fn = std::move(fn)] { command(fn); });
    return b;
}

QAction* Form::menuCommand(QMenu* menu, const QString& name, const QString& caption, std::function<void()> fn)
{
    QAction* a = menu ? menu->addAction(caption) : new QAction(caption, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, fn = std::move(fn)] { command(fn); });
    return a;
}

void Form::centerForm() { CenterForm(*this); }

void Form::discard()
{
    discarded_ = true;
    close();
}

void Form::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (placed_ || !isWindow()) return;
    placed_ = true;
    KeepInsideScreen(*this);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (!discarded_) {
        if (!queryUnload()) { e->ignore(); return; }
        unload();
    }
    e->accept();
    // Unloaded now: the next show loads the window afresh, even before Qt deletes this one.
    Forms::instance().forget(this);
    hide();
}

bool Form::escapeCloses(QWidget* field, const QKeyEvent* e)
{
    if (!closesOnEscape_ || e->key() != Qt::Key_Escape || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // An editor inside a grid cancels its edit first.
    for (QWidget* p = field ? field->parentWidget() : nullptr; p && p != this; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p)) return false;
    close();
    return true;
}

void Form::keyPressEvent(QKeyEvent* e)
{
    if (keyPreview_ && previewKey(e->key(), e->modifiers())) { e->accept(); return; }
    if (escapeCloses(nullptr, e)) { e->accept(); return; }
    QWidget::keyPressEvent(e);
}

bool Form::runShortcut(const QKeyEvent* e)
{
    if (keyPreview_ && previewKey(e->key(), e->modifiers())) return true;
    const QKeySequence seq(e->keyCombination());
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->shortcut() == seq && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    for (QAction* a : findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(seq)) {
            a->trigger();
            return true;
        }
    for (QShortcut* s : findChildren<QShortcut*>())
        if (s->isEnabled() && s->keys().contains(seq)) {
            emit s->activated();
            return true;
        }
    return false;
}

bool Form::listKey(QComboBox* combo, QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        // Tab leaves the list with the item it shows chosen, and moves on as it would anywhere.
        const QModelIndex shown = combo->view()->currentIndex();
        combo->hidePopup();
        if (shown.isValid() && shown.row() != combo->currentIndex()) combo->setCurrentIndex(shown.row());
        if (e->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier)) focusPreviousChild();
        else focusNextChild();
        return true;
    }
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && e->key() != Qt::Key_Alt) {
        // The window's Alt keys (its buttons' underlined letters) work with the list open.
        QKeyEvent key(QEvent::KeyPress, e->key(), mods, e->text());
        combo->hidePopup();
        runShortcut(&key);
        return true;
    }
    return false;
}

bool Form::handleKey(QWidget* field, QKeyEvent* e)
{
    if (keyPreview_ && previewKey(e->key(), e->modifiers())) return true;
    if (escapeCloses(field, e)) return true;

    if (const auto it = keyDownHooks_.find(field); it != keyDownHooks_.end()) {
        const auto hooks = it->second;
        for (const auto& h : hooks)
            if (h(e->key(), e->modifiers())) return true;
    }

    // An Alt key that is no command of the window types nothing (Qt would type its letter).
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier) && !e->text().isEmpty() &&
        e->text().at(0).isPrint())
        return true;

    // Ctrl+A selects the whole text of every box, whatever the box's own key procedure does
    // with other keys.
    if (e->matches(QKeySequence::SelectAll) && (editPart(field) || qobject_cast<QTextEdit*>(field) ||
                                                qobject_cast<QPlainTextEdit*>(field))) {
        selectWhole(field);
        return true;
    }

    const int code = charCode(e);
    if (code == 0) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        // Clipboard shortcuts reach the key procedures as control characters.
        if (!(e->modifiers() & Qt::ControlModifier) || !keyHooks_.count(field)) return false;
    }

    QChar ch(code);
    // Enter on a focused command button presses it.
    if (code == 13 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (auto* b = qobject_cast<QPushButton*>(field)) {
            b->click();
            return true;
        }
    }
    if (code == 13) {
        switch (enterMode(field)) {
        case EnterMode::EnterAsTab:
            EnterAsTab(*this, ch);
            return true;
        case EnterMode::QueuedTab:
            QTimer::singleShot(0, this, [this] { focusNext(); });
            break;
        case EnterMode::None: break;
        }
    }

    const auto it = keyHooks_.find(field);
    if (it == keyHooks_.end()) return false;
    const auto hooks = it->second;
    for (const auto& h : hooks) {
        h(ch);
        if (ch.isNull()) return true;
    }
    if (ch.unicode() == code) return false;
    // The key procedure changed the character: the field receives the new one.
    QKeyEvent changed(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    if (auto* le = qobject_cast<QLineEdit*>(field)) le->insert(QString(ch));
    else if (auto* cb = qobject_cast<QComboBox*>(field); cb && cb->lineEdit()) cb->lineEdit()->insert(QString(ch));
    else QApplication::sendEvent(field, &changed);
    return true;
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        if (auto* view = qobject_cast<QAbstractItemView*>(watched))
            for (QObject* p = view->parent(); p; p = p->parent())
                if (auto* cb = qobject_cast<QComboBox*>(p)) {
                    if (cb->view() == view && listKey(cb, static_cast<QKeyEvent*>(event))) return true;
                    break;
                }
    auto* field = qobject_cast<QWidget*>(watched);
    if (auto* le = qobject_cast<QLineEdit*>(field); le && qobject_cast<QComboBox*>(le->parentWidget()))
        field = le->parentWidget();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press on the combo box itself, not on its edit part, asks for its list.
        if (auto* cb = qobject_cast<QComboBox*>(watched)) listPressed_ = cb;
        break;
    case QEvent::MouseButtonRelease:
        if (field && field == selectOnRelease_) {
            selectOnRelease_.clear();
            // A drag that selected part of the text keeps that part.
            auto* le = editPart(field);
            if (!le || !le->hasSelectedText()) selectWhole(field);
        }
        break;
    case QEvent::FocusIn:
        // Before the box handles its focus (and perhaps selects its text): where the caret is.
        if (auto* le = editPart(field)) caret_[field] = le->cursorPosition();
        break;
    case QEvent::FocusOut:
        if (field == selectOnRelease_) selectOnRelease_.clear();
        break;
    case QEvent::KeyPress:
        selectOnRelease_.clear();
        break;
    default: break;
    }
    if (event->type() == QEvent::KeyPress && watched == field) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && handleKey(w, static_cast<QKeyEvent*>(event))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform::ui
