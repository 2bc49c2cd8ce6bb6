#pragma once
// The frame every register window shares: the flat menu bar and the command bar that run the
// same commands, the tab control with its record and list pages, and the list.
//
//   RegisterChrome chrome = buildChrome(*this, {
//       .client = {8010, 6600},
//       .commands = {{"Command16", "sdf", "Grava ", icon, "Grava", [this] { grava(); }}, ...},
//       .buttons = {0, 0, 735, 615, 720, QSize(28, 28)},
//       .tabs = {"Cadastro", "Pesquisa"},
//       .tabsPlace = {120, 780, 7770, 5760},
//       .list = ListSpec{"Grid1", 1, {60, 420, 7560, 5200}, {{"Código", "X1", 900}, {"Nome", "X2", 4800}}},
//   });
//   record_.build(*this, chrome.pages[0], kFields, chrome.fieldStyle());
//
// Places on a tab page are given, as the windows give them, from the tab control's top edge:
// the tab strip (kTabStrip twips, the same for every register) comes off.

#include "platform/ui/Binding.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/ListView.h"

#include <QSize>
#include <QStringList>

#include <optional>
#include <vector>

class QMenuBar;
class QPushButton;
class QTabWidget;

namespace platform::ui {

class Form;

// The height of a register's tab strip, in twips: places on a tab page count it in.
inline constexpr int kTabStrip = 360;

// A list that only lists: its rows come from a store, whole rows at a time.
struct ListSpec {
    QString name;                  // "Grid1"
    int page = 0;                  // the tab page it stands on
    Place place;                   // twips, from the tab control's top edge
    std::vector<ListColumn> columns;
};

struct ChromeSpec {
    QSize client = {};                      // the window below the menu bar, in twips
    std::vector<BarCommand> commands = {};  // buttons and menu items, in order
    ButtonRow buttons = {};                 // where the buttons stand
    bool whiteButtons = false;              // white picture buttons
    QStringList tabs = {};                  // the tab captions, in order; none: no tab control
    Place tabsPlace = {};                   // the tab control "SSTab1", in twips
    QString tabFontFamily = {};             // bold 9.75-point captions in this family ("": the control's)
    std::optional<ListSpec> list = {};      // the list over a store's rows, when the register has one
    bool fixedSize = false;                 // a fixed border: the window cannot be resized
};

struct RegisterChrome {
    QMenuBar* menuBar = nullptr;
    QWidget* body = nullptr;             // the client area, parent of the buttons and the tabs
    QList<QPushButton*> buttons;         // in the commands' order
    QTabWidget* tabs = nullptr;
    std::vector<QWidget*> pages;         // in the tabs' order
    RowsModel* listRows = nullptr;       // what `list` shows
    ListView* list = nullptr;

    // Places a control on a tab page, its place given from the tab control's top edge.
    static void placeOnTab(QWidget* w, const Place& p);
    // The build style for fields on a tab page.
    static BuildStyle fieldStyle(BuildStyle style = {});
};

RegisterChrome buildChrome(Form& form, const ChromeSpec& design);

// Shows tab `index` and gives `field` the focus: a field's leave procedure handing over to the
// next tab when the Tab key (or Enter, moving on as Tab does) left it. A leave caused by a click,
// on another control or on another tab, by Shift+Tab, or by a change of page turns nothing: the
// click lands where it is made.
void turnToTab(QTabWidget* tabs, int index, QWidget* field);


} // namespace platform::ui
