#pragma once
// "Impressão Locação": the rental register's print menu, four listings of IMO2.Mdb.

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace properties {

class IMPRE2 : public platform::ui::Form {
    Q_OBJECT
public:
    IMPRE2();
    void load() override;

    // "Imprime": previews the chosen listing.
    void imprime();
    // The choice selected, 1 to 4.
    int choice() const;

    QLabel* Label1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
};

} // namespace properties
