#pragma once
// The main window: the agency's name, six module tiles (F1-F6), help, support and video lessons.

#include "platform/ui/Form.h"

#include <QLabel>

namespace shell {

class ClickLabel;

class INICIO : public platform::ui::Form {
    Q_OBJECT
public:
    INICIO();
    void load() override;
    // Shows the agency's name from its record (at the start and whenever the record is saved).
    void showAgencyName();

    // The six tile actions (a click on the title, on the picture and the key are one action).
    void cadastros();
    void buscas();
    void proposta();
    void financeiro();
    void contatos();
    void operacional();

    // The first line of a site.txt text.
    static QString firstLine(const QByteArray& content);

    QLabel* nome = nullptr;   // the agency's name
    // The agency's name as the window shows it (the cash book's day print takes it from here).
    QString agencyName() const;

protected:
    bool previewKey(int key, Qt::KeyboardModifiers mods) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // A guarded tile: reads the module's password field and opens the prompt or the window.
    void guarded(const QString& field, const QString& window, bool hourglass);
    void layoutStrips();
    ClickLabel* addTile(const QString& titleName, const QString& title, int titleLeft, int titleTop,
                        const QString& pictureName, int picLeft, int picTop, const QString& kind,
                        const QString& description, const QString& keyHint, bool rightColumn,
                        void (INICIO::*action)());

    QLabel* Image66 = nullptr;
    QLabel* Image2 = nullptr;
};

} // namespace shell
