#pragma once
// The module-password prompt "Senha", the access prompt asked at start, and the way
// passwords are kept in CDSEN.
//
// A password is never kept in the clear: the column holds "" for "no password", or
// "salt$hash" (hex), PBKDF2-SHA256 of the upper-cased text with a random salt.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// The text to store for a typed password: "" stays "" (no password), anything else is
// upper-cased and hashed with a fresh salt.
QString storedPassword(const QString& typed);
// Whether a stored text is a salted hash (rather than "" or a password left in the clear).
bool isPasswordHash(const QString& stored);
// Whether a typed password matches a stored one (typed text upper-cased, never trimmed).
// A column without a value never matches; "" matches only the empty text.
bool passwordMatches(const platform::db::Value& stored, const QString& typed);
// Reads the one password row of CDSEN (CODIGO "1") into `row` (nullopt when it is missing).
// A file that cannot be read says "Operação não realizada." (with the file and why on a second
// line) and gives false: the caller stops.
bool readPasswordRow(std::optional<platform::db::Row>& row);

// The prompt a guarded tile shows: the caller writes the module code into NN, then shows it.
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
