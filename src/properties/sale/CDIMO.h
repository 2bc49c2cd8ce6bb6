#pragma once
// "Cadastro de imóveis para venda": the register of properties for sale (table IMO of IMO.Mdb),
// on four tabs, with its command bar and the same commands on a flat menu bar.

#include "platform/ui/Form.h"

#include <QMap>
#include <QStringList>

class QAction;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform::ui {
class ComboField;
class MaskedField;
class TextField;
} // namespace platform::ui

namespace properties {

class PhotoTab;

class CDIMO : public platform::ui::Form {
    Q_OBJECT
public:
    CDIMO();

    // Public procedures other windows use.
    void limpa();                    // "Limpa": clears the window for a new property
    void loadByCode(bool onEntry = false);   // what leaving Q1 does
    void loadByNickname();           // "< BUSCA"
    void pickCode(const QString& code);      // the pick list's choice
    QWidget* field(const QString& name) const;   // a data field by its column name
    PhotoTab* photos() const { return photos_; }

    // The commands.
    void inclui();
    void altera();
    void apaga();
    void busca();
    void impressao();
    void configura();
    void volta();

    // Controls other windows read or write.
    platform::ui::ComboField* Q1 = nullptr;   // the code, column CODIGO
    QLineEdit* XX = nullptr;                  // "A" when opened from the search of properties
    QTabWidget* SSTab1 = nullptr;
    QPushButton* SSCommand1 = nullptr;
    QPushButton* SSCommand2 = nullptr;
    QPushButton* SSCommand4 = nullptr;
    QPushButton* SSCommand5 = nullptr;
    QPushButton* SSCommand6 = nullptr;
    QPushButton* SSCommand7 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* SSCommand8 = nullptr;
    QMenuBar* menuBar = nullptr;

    // The columns the register reads into its fields and writes back.
    static QStringList loadedColumns();   // Q2..Q121, Q123, Q124
    static QStringList dataColumns();     // Q2..Q124

protected:
    void load() override;

private:
    void buildTab1(QWidget* page);
    void buildTab2(QWidget* page);
    void buildTab3(QWidget* page);
    void buildCommands();
    void buildAgencyBoxes();
    void wireFields();

    QWidget* addField(QWidget* w, const QString& name, QWidget* page, int left, int top, int width, int height,
                      const QString& caption);
    platform::ui::TextField* text(const QString& name, QWidget* page, int l, int t, int w, const QString& caption);
    platform::ui::ComboField* combo(const QString& name, QWidget* page, int l, int t, int w, const QString& caption,
                                    const QStringList& items = {});
    platform::ui::MaskedField* masked(const QString& name, const QString& mask, QWidget* page, int l, int t, int w,
                                      const QString& caption);
    platform::ui::TextField* amount(const QString& name, QWidget* page, int l, int t, int w, const QString& caption);
    QPlainTextEdit* note(const QString& name, QWidget* page, int l, int t, int w, int h);
    QPushButton* calendarButton(const QString& name, QWidget* page, QWidget* field, int left, int top,
                                const QString& caption);

    void fillLists();
    void announceSaved();
    void refreshCodeAndNicknameLists();
    void proposeNextCode();
    void bindAgency();
    void checkOptionDate(const QString& name);   // Q5/Q7: an invalid date becomes today
    void optionEnd();                            // Q6 left: Q7 = Q5 + days
    void checkCpf(const QString& name);
    QString saveValue(const QString& column) const;
    QString currentCode();

    QMap<QString, QWidget*> fields_;   // data fields and agency boxes, by column name
    QList<QWidget*> tabOrder_;
    PhotoTab* photos_ = nullptr;
    QPushButton* Command9 = nullptr;
};

} // namespace properties
