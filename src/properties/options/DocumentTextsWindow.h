#pragma once
// The two "Configuração" windows that edit the standing texts of a printed document, one row
// each: OPCA the sale option's (COP), PRO the purchase proposal's (pro). What is typed is
// written back when the window closes; a window closed without a change writes nothing.

#include "platform/ui/Binding.h"
#include "platform/ui/Form.h"
#include "properties/options/DocumentTexts.h"

#include <span>

class QPushButton;

namespace properties {

class DocumentTextsWindow : public platform::ui::Form {
    Q_OBJECT
public:
    // The texts as the boxes hold them, in the table's column order.
    QStringList texts() const;
    QPushButton* SSCommand8 = nullptr;   // "&Volta"

protected:
    // `rows`: the boxes in tab order (each names its column); `centred`: the columns shown centred.
    DocumentTextsWindow(const QString& name, const QString& title, int widthTw,
                        const options::TextTable& table, std::span<const platform::ui::FieldRow> rows,
                        const QStringList& centred, int noteTop);
    void load() override;
    bool queryUnload() override;

private:
    const options::TextTable& table_;
    platform::ui::Binding boxes_;
    QStringList loaded_;
};

// "Configura Opção de Venda".
class OPCA : public DocumentTextsWindow {
    Q_OBJECT
public:
    OPCA();
};

// "Configura Proposta".
class PRO : public DocumentTextsWindow {
    Q_OBJECT
public:
    PRO();
};

} // namespace properties
