#pragma once
// The agency record "Cadastro": the one row of C15 that other windows print in their headers.
// Its boxes show the row; "Grava" writes what changed, and closing writes what changed and
// was taken by its box's check.

#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"

#include <QString>

#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class MaskedField;
class ComboField;
} // namespace platform::ui

namespace shell {

class CADEMPE : public platform::ui::Form {
    Q_OBJECT
public:
    CADEMPE();
    void load() override;

    QLineEdit* A1;                   // NOME
    QLineEdit* A10;                  // COMP
    QLineEdit* A4;                   // FONE
    QLineEdit* A6;                   // FAX
    QLineEdit* A9;                   // END
    QLineEdit* A11;                  // BAIRRO
    QLineEdit* A12;                  // CIDADE
    platform::ui::ComboField* A13;   // UF
    platform::ui::MaskedField* A14;  // CEP
    QLineEdit* A15;                  // EMAIL
    platform::ui::MaskedField* A23;  // CNPJ
    QPushButton* SSCommand1;         // save
    QPushButton* SSCommand8;         // close

protected:
    bool queryUnload() override;

private:
    void grava();
    // Writes the boxes that differ from the row as shown; false when the write failed or (not
    // closing) a box's check refuses what it holds. Closing writes only the boxes taken.
    bool write(bool closing);

    platform::ui::Binding record_;
    std::optional<qint64> rowid_;        // the row shown (none when the table is empty)
    platform::db::Row shown_;            // what the boxes held after loading or the last write
    bool unreadable_ = false;            // the row could not be read: nothing to write back
};

} // namespace shell
