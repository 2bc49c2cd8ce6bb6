#pragma once
// The backup window "Backup": copies every file lying directly in the program folder into
// the folder "Backup dd.mm.yyyy" of the day, beside the program's files.

#include "platform/ui/Form.h"

#include <QDate>
#include <QString>
#include <QStringList>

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
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    QLineEdit* Text1;       // date the window was opened
    QLineEdit* Text2;       // time the window was opened
    QLabel* Label4;         // the backup folder of the last run
    QLabel* QTDE;           // files handled in the last run
    QPushButton* Command1;  // "Realiza BACKUP "
    QPushButton* Command2;  // "Volta"

private:
    void realiza();
};

// Copies one file: a database file through SQLite's backup API (a consistent copy even while
// another copy of the program writes to it), any other file plainly. False when it failed;
// nothing is left at `to` then.
bool copyForBackup(const QString& from, const QString& to);

} // namespace shell
