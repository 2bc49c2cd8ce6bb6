#pragma once
// The backup window "Backup": runs the day's backup (shell/Backup.h) and says how it went.

#include "platform/ui/Form.h"
#include "platform/Clock.h"

#include <QDate>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class AUTO : public platform::ui::Form {
    Q_OBJECT
public:
    AUTO();
    void load() override;

    // Today's date, asked at the moment of the click (replaced in tests).
    std::function<QDate()> today = [] { return platform::today(); };

    QLineEdit* Text1;       // date the window was opened
    QLineEdit* Text2;       // time the window was opened
    QLabel* Label4;         // the backup folder of the last run
    QLabel* QTDE;           // files handled in the last run
    QPushButton* Command1;  // "Realiza BACKUP "
    QPushButton* Command2;  // "Volta"

private:
    void realiza();
};

} // namespace shell
