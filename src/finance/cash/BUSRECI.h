#pragma once
// The receipt search "Busca Recibo": the receipts of a period; a double click hands the
// receipt's number back to the simple receipt window, which loads it.

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

namespace platform::ui {
class RowsModel;
class ListView;
}

namespace finance::cash {

class BUSRECI : public platform::ui::Form {
    Q_OBJECT
public:
    BUSRECI();
    void load() override;

    void busca();
    void pick(int row);

    platform::ui::MaskedField* A2 = nullptr;   // DATA INICIAL
    platform::ui::MaskedField* A3 = nullptr;   // DATA FINAL
    platform::ui::ListView* Grid1 = nullptr;

private:
    platform::ui::Binding fields_;
    platform::ui::RowsModel* listed_ = nullptr;
};

} // namespace finance::cash
