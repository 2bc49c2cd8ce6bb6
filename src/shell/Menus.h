#pragma once
// The module menus: numbered options under "Clique na opção desejada:", a confirm button
// that opens the chosen window and a close button ("Volta"). A menu never closes itself.

#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QRadioButton>
#include <vector>

class QPushButton;

namespace shell {

// An option: its button, its caption and the window it opens, shown as that window is
// registered (modal or modeless); its caption is the window's own.
struct MenuOption {
    const char* name;      // the option button's name
    const char* caption;   // shown exactly as written
    const char* window;    // the window it opens
};

class MenuForm : public platform::ui::Form {
    Q_OBJECT
public:
    MenuForm(const QString& name, const QString& caption, int widthTw, int heightTw,
             std::vector<MenuOption> options, int firstTopTw, int stepTw, bool restoresPointer);
    void load() override;
    // Opens the window of the selected option.
    void confirm();
    const std::vector<MenuOption>& options() const { return options_; }
    QRadioButton* option(int i) const { return buttons_.at(size_t(i)); }
protected:
    std::vector<MenuOption> options_;
    std::vector<QRadioButton*> buttons_;
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
    bool restoresPointer_;
};

class OPERA1 : public MenuForm { Q_OBJECT public: OPERA1(); };
class OPERA2 : public MenuForm { Q_OBJECT public: OPERA2(); };
class OPERA5 : public MenuForm { Q_OBJECT public: OPERA5(); };
class OPERA : public MenuForm { Q_OBJECT public: OPERA(); };

} // namespace shell
