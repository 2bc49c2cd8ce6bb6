#pragma once
// "Busca - Cadastro": every stored property for sale in a list; a double click on one
// brings it into the sale register through its code field.

#include "platform/ui/Form.h"

class QMenuBar;
class QPushButton;

namespace platform::ui {
class ListView;
class RowsModel;
}

namespace properties {

class BusCada : public platform::ui::Form {
    Q_OBJECT
public:
    BusCada();
    void pick(int row);   // the double click on a row

    platform::ui::ListView* Grid1 = nullptr;
    QPushButton* SSCommand8 = nullptr;
    QMenuBar* menuBar = nullptr;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* popup_ = nullptr;
    platform::ui::RowsModel* listed_ = nullptr;
};

} // namespace properties
