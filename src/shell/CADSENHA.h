#pragma once
// The password register "Cadastro de Senhas": the main password and the module passwords
// of CDSEN. Locked until the main password has been typed into A1 and A1 has been left.
// Stored passwords are never shown: a set one shows as a placeholder that is kept unless the
// box is edited.

#include "platform/ui/Form.h"

#include <QString>

#include <array>

class QLineEdit;
class QPushButton;

namespace shell {

class CADSENHA : public platform::ui::Form {
    Q_OBJECT
public:
    CADSENHA();
    void load() override;

    // What a box holding a stored password shows (never a real password).
    static const QString placeholder;

    QLineEdit* A1;     // main password
    QLineEdit* a11;    // access to the program
    QLineEdit* A2;     // registers
    QLineEdit* A4;     // finance
    QLineEdit* A6;     // proposals
    QLineEdit* A9;     // calls
    QLineEdit* Text1;  // hidden: "OK" once unlocked
    QPushButton* SSCommand6;  // save
    QPushButton* SSCommand5;  // close

private:
    void unlock();
    void grava();
    // The module boxes and their columns.
    std::array<std::pair<QLineEdit*, const char*>, 5> modules() const;
    bool mainTyped_ = false;   // A1 was typed into since it was last entered or matched
};

} // namespace shell
