#pragma once
// "Busca - Proposta": every stored proposal, one row each; a double click hands its number to
// the proposal window, which loads it.

#include "platform/ui/Form.h"

class QPushButton;

namespace platform::ui {
class ListView;
class RowsModel;
}

namespace sales {

class BusPropo : public platform::ui::Form {
    Q_OBJECT
public:
    BusPropo();
    void load() override;
    void pick(int row);   // a double click on a row

    platform::ui::ListView* Grid1 = nullptr;
    QPushButton* SSCommand8 = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    platform::ui::RowsModel* listed_ = nullptr;
};

} // namespace sales
