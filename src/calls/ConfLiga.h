#pragma once
// "Configura Ligações": the contact types (L2.Mdb), included and deleted, and the older
// "LIGAÇÃO PARA" list (L1.Mdb), deleted only; the call log window's lists follow at once.

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

namespace calls {

class ConfLiga : public platform::ui::Form {
    Q_OBJECT
public:
    ConfLiga();
    void load() override;

    void inclui();   // "&Inclui"
    void apaga();    // "&Apaga"

private:
    void lista();    // leaving A1: A2's list for the list A1 names
    // The list's name, then the entry, must be typed: else the message and the focus there.
    bool filled(const QString& noList, const QString& noEntry);

    platform::ui::Binding fields_;
    platform::ui::ComboField* A1 = nullptr;
    platform::ui::ComboField* A2 = nullptr;
};

} // namespace calls
