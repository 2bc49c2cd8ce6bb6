#pragma once
// How to write a register window (the employee register, people/SALACAD, is the worked example).
//
// 1. State the record once: a TableSpec (file, table, key, key width, columns) and declare it in
//    the subsystem's registerSubsystem() (`table().declare()`). Codes drawn for it are then never
//    given out twice, not even after a delete.
// 2. State the fields once: an array of FieldRow (column, caption, Kind, place in twips, and
//    .required(...), .byDefault(...), .enter(...), .selecting(...), .limit(...) where they differ).
// 3. In the constructor: buildChrome() for the menu bar, command bar, tabs and list grid; then
//    record_.build(*this, page, kFields, RegisterChrome::fieldStyle()) for each page of fields.
//    Add the window's own procedures through the Form hooks (onEnter, onLeave, onKey) and its own
//    buttons; chainTabOrder() when the order goes beyond the fields. A leave procedure that turns
//    to another tab does it with turnToTab() (RegisterChrome.h).
// 4. Each command is one guarded action:
//        void XXX::grava() {
//            guard([&] {
//                if (const auto missing = record_.firstMissing()) return missing->say();
//                auto db = Database::open(table().file);
//                auto tx = db.transaction();
//                code = saveRecord(db, table(), code, record_.values(), SaveMode::RefuseTaken,
//                                  texts::alreadyStored);
//                // the window's own extra rows, in the same transaction
//                tx.commit();
//                dialogs().message(texts::doneWithSuccess);
//            });
//        }
//    Loading is loadRecord() + record_.load(row); clearing is record_.clear(); a list is
//    grid->fillRows(rows, columns). A failure shows "Operação não realizada." and which file and
//    why, once per action; the fields keep what was typed.
// 5. Test it through the window (tests/support/WindowTest.h): type, Tab, click, then check the
//    rows and the messages.

#include "platform/Texts.h"
#include "platform/db/Record.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RegisterChrome.h"
