/*
 * Runs a user action and turns a refusal or a database failure into one message and a false
 * result. Nested guards share a depth count and a reported flag: the outermost clears the flag at
 * its start and end, and the first failure sets it. Other exceptions pass through, with the depth
 * still counted down.
 */
#include "platform/ui/Guard.h"

#include "platform/Texts.h"
#include "platform/db/Record.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform::ui {

namespace {

int g_depth = 0;           // guards running, outermost first
bool g_reported = false;   // the current action has shown its failure

void report(const QString& text, Icon icon = Icon::None)
{
    if (g_reported) return;
    // Set even when the text is empty: such a refusal shows no box, yet still silences later
    // failures of the same action.
    g_reported = true;
    Pointer::restore();
    if (!text.isEmpty()) dialogs().message(text, Buttons::Ok, icon);
}

} // namespace

QString failureMessage(const platform::db::DbError& e)
{
    return texts::notDone + '\n' + e.reason();
}

bool guard(const std::function<void()>& action)
{
    return guard(action, FailureNotice{});
}

bool guard(const std::function<void()>& action, const FailureNotice& notice)
{
    struct Depth {
        Depth() { if (g_depth++ == 0) g_reported = false; }
        ~Depth() { if (--g_depth == 0) g_reported = false; }
        // The steps of one action wait for a locked file once, not once each.
        platform::db::LockWaitScope oneWait;
    } depth;
    bool ok = false;
    {
        auto busy = Pointer::busy();
        try {
            action();
            ok = true;
        } catch (const platform::db::Refused& r) {
            report(r.text());
        } catch (const platform::db::DbError& e) {
            if (notice.text) report(notice.text(e), notice.icon);
            else report(failureMessage(e));
        }
    }
    if (g_depth == 1) Pointer::restore();
    return ok;
}

ArrowWhile::ArrowWhile()
{
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++lifted_;
    }
}

ArrowWhile::~ArrowWhile()
{
    // Override cursors form a stack, so as many go back as were lifted; otherwise the restores
    // still to come would not balance.
    for (int i = 0; i < lifted_; ++i) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

} // namespace platform::ui
