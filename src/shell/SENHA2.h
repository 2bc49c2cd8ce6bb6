#pragma once
// The module-password prompt "Senha" and the access prompt asked at start.

#include "platform/Row.h"
#include "shell/PasswordRules.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// Reads the one password row of CDSEN (CODIGO "1") into `row` (nullopt when it is missing).
// A file that cannot be read says "Operação não realizada." (with the file and why on a second
// line) and gives false: the caller stops.
bool readPasswordRow(std::optional<platform::db::Row>& row);

// Shows the prompt a guarded tile asks for the module whose password column is `module`
// ("A2", "A4", "A6", "A9"); false when there is no prompt to show.
bool askModulePassword(const QString& module);

// The prompt a guarded tile shows (askModulePassword): NN holds the module code.
class SENHA2 : public platform::ui::Form {
    Q_OBJECT
public:
    SENHA2();
    void load() override;
    QLineEdit* Text1;        // the password typed
    QPushButton* Command1;   // OK
    QPushButton* Command2;   // CANCELA
    QLineEdit* NN;           // hidden: the module code ("A2", "A4", "A6", "A9")

private:
    void ok();
};

// The access password asked at start when "SENHA DE ACESSO AO SOFTWARE" is set.
class ACESSO : public platform::ui::Form {
    Q_OBJECT
public:
    ACESSO();
    void load() override;
    bool granted() const { return granted_; }
    // Called as the window goes: true when the right password was given.
    std::function<void(bool)> done;

    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    bool previewKey(int key, Qt::KeyboardModifiers mods) override;
    void unload() override;

private:
    void ok();
    bool granted_ = false;
};

} // namespace shell
