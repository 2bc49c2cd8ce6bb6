#pragma once
// The pictures of the account windows' buttons and their window icon, drawn once.

#include <QIcon>

namespace finance::accounts::pictures {

QIcon cardPencil();      // save: a card with a pencil
QIcon greenArrows();     // clear: green arrows in a circle
QIcon wrenchBlock();     // relaunch: a wrench before a blue block
QIcon filingCabinet();   // search: a filing cabinet with an open drawer
QIcon printerFolder();   // reports: a printer with a folder
QIcon door();            // close: an arrow entering a door
QIcon smallFolder();     // the list editors
QIcon banknotes();       // the window icon: banknotes with coins
QIcon settledSearch();   // the settled accounts: a magnifier over a ticked sheet
QIcon confirm();         // settle: a green tick
QIcon alter();           // alter: a sheet with a pencil
QIcon erase();           // delete: a red cross over a sheet

} // namespace finance::accounts::pictures
