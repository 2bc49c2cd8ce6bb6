#pragma once
// How to write a register window (the employee register, people/SALACAD with its store
// people/EmployeeStore, is the worked example). Statements live in the store beside the window;
// the window holds neither SQL nor another window's widgets.
//
// 1. The store (XxxStore.h/.cpp beside the window) states the record once: a TableSpec (file,
//    table, key, key width, columns), declared in the subsystem's registerSubsystem()
//    (`table().declare()`), so codes drawn for it are never given out twice, not even after a
//    delete. It offers one function per statement the window needs, plain values in and out,
//    each opening its file for that one operation:
//        namespace people::employees {
//        QString nextCode();
//        std::optional<Row> byCode(const QString& code);
//        QString save(const QString& code, const Row& values, bool isNew) {
//            auto db = Database::open(table().file);
//            auto tx = db.transaction();   // every write of one action: all or nothing
//            const QString saved = saveRecord(db, table(), code, values,
//                                             isNew ? SaveMode::DrawNewWhenTaken : SaveMode::Replace);
//            // the register's own extra rows, in the same transaction
//            tx.commit();
//            return saved;
//        }
//        }
//    A write that acts on rows the window listed reads them again inside its transaction and
//    says which are no longer as shown (ShownRows). Rules that need no file live in *Rules
//    files (pure: no platform/db, no widgets).
// 2. The window states its fields once: an array of FieldRow (column, caption, Kind, place in
//    twips, and .required(...), .byDefault(...), .enter(...), .selecting(...), .limit(...) where
//    they differ).
// 3. In the constructor: buildChrome() for the menu bar, command bar, tabs and list; then
//    record_.build(*this, page, kFields, RegisterChrome::fieldStyle()) for each page of fields.
//    Add the window's own procedures through the Form hooks (onEnter, onLeave, onKey) and its own
//    buttons; chainTabOrder() when the order goes beyond the fields. A leave procedure that turns
//    to another tab does it with turnToTab() (RegisterChrome.h).
// 4. Each command is one guarded action that validates, hands plain values to the store and
//    says what was done:
//        void XXX::grava() {
//            guard([&] {
//                if (const auto missing = record_.firstMissing()) return missing->say();
//                code = employees::save(code, record_.values(), isNew);
//                dialogs().message(texts::doneWithSuccess);
//            });
//        }
//    Loading is record_.load(*employees::byCode(code)); clearing is record_.clear(); a list is
//    the chrome's ListView over the store's rows (ChromeSpec::list, then
//    chrome_.listRows->setRows(rows)). A failure shows "Operação não realizada." and which file
//    and why, once per action; the fields keep what was typed.
// 5. Another window is opened, or told something, through a function of it with the values it
//    needs (CDIMO::pickCode(code), LIGA::mostra(call)), never through its widgets.
// 6. Test it through the window (tests/support/WindowTest.h): type, Tab, click, then check the
//    rows and the messages; test a store's statement directly where it has logic of its own.

#include "platform/Texts.h"
#include "platform/Row.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RegisterChrome.h"
