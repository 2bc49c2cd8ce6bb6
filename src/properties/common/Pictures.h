#pragma once
// The pictures of the registers' command buttons, drawn once.

#include <QIcon>

namespace properties::pictures {

QIcon inTray();      // save a new record: an in-tray with a green arrow into it
QIcon checkMark();   // clear: a red check mark
QIcon pageFolder();  // save changes: a page and a folder with red arrows coming down
QIcon eraser();      // delete: a folder with an eraser
QIcon cardIndex();   // pick list: a card-index drawer with a card taken out
QIcon printer();     // print menu
QIcon tools();       // option lists: pliers and a hammer
QIcon door();        // close: a door with an arrow going in
QIcon camera();      // photos
QIcon triangle();    // calendar buttons: a black downward triangle
QIcon house();       // the register's window icon: a yellow house with a red roof
QIcon lockedBox();   // the pick list's window icon: a locked box with a red arrow and BACKUP
QIcon document();    // a document's texts: a written page with a pen
QIcon printerSetup(); // the printer box: a printer with a check list beside it

} // namespace properties::pictures
