#pragma once
// One user action (a command, opening a window, leaving a key field) runs inside one guard:
//  - the pointer is the hourglass while it runs, and the normal arrow again when it ends;
//  - a database failure abandons the action and shows "Operação não realizada." with, on a
//    second line, which file and why (failureMessage); nothing the user typed is touched;
//  - a refusal (platform::db::Refused, thrown by saveRecord or by the window) shows its text;
//  - a locked file is waited for once per action (the busy timeout), not once per step;
//  - one message per action: guards nested in one action (a load that fills several lists,
//    each step guarded so the others still run) report the first failure only.
//
//   void SALACAD::grava() {
//       guard([&] {
//           if (auto missing = record_.firstMissing()) return missing->say();
//           auto db = Database::open(kSala.file);
//           auto tx = db.transaction();
//           code = saveRecord(db, kSala, code, record_.values(), SaveMode::DrawNewWhenTaken);
//           tx.commit();
//           dialogs().message(texts::doneWithSuccess);
//       });
//   }

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <functional>

namespace platform::ui {

// Runs `action` as described above; false when it failed or was refused.
bool guard(const std::function<void()>& action);

// How a window that words database failures its own way shows them: the text made from the
// failure, in a box with that icon. Refusals still show their own text.
struct FailureNotice {
    std::function<QString(const platform::db::DbError&)> text;
    Icon icon = Icon::None;
};
// The same guard, with the window's own failure notice.
bool guard(const std::function<void()>& action, const FailureNotice& notice);

// "Operação não realizada." and, on a second line, the file and why.
QString failureMessage(const platform::db::DbError& e);

// Shows a message with the normal pointer, in the middle of a guarded action (a notice or a
// question that the action waits for): the hourglass comes back when the box closes.
class ArrowWhile {
public:
    ArrowWhile();
    ~ArrowWhile();
    ArrowWhile(const ArrowWhile&) = delete;
    ArrowWhile& operator=(const ArrowWhile&) = delete;
private:
    int lifted_ = 0;
};

} // namespace platform::ui
