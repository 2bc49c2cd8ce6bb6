#pragma once
// The topic editor and the question editor are one window over two tables: a title list,
// the title and its content. Saving adds what is missing and brings a stored content up to
// date; a double-click on a title loads it and its content into the fields, to be edited and
// saved again, and takes nothing off the database; "Apaga" deletes, after a question. A topic
// and a question of one title share their content: saving one never changes the other's text
// without a question naming it.

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

#include <functional>

class QAction;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace help {

class TitleEditor : public platform::ui::Form {
    Q_OBJECT
public:
    void load() override;
    // Command13: saves the title and its content.
    void grava();
    // Double-click on the list: loads the title of that row and its content into the fields.
    void edita(int row);
    // Menu "Apaga": deletes the title in the title field, and its content unless the other
    // editor's title of the same text still shows it, once the user confirms.
    void apaga();
    // Fills the list with the table's titles.
    void refill();

protected:
    // `table` holds this editor's titles; `otherTable` the other editor's, which may share a content.
    TitleEditor(const QString& name, const QString& caption, const QString& table, const QString& otherTable,
                std::function<void()> faqMenu);
    void resizeEvent(QResizeEvent* e) override;

private:
    QString table_;
    QString otherTable_;

    QMenuBar* menuBar_;
    QAction* sdfsd;
    QAction* mnuApaga;
    QLabel* Label1;
    platform::ui::ComboField* A1;
    platform::ui::RowsModel* titles_;
    platform::ui::ListView* Grid1;
    QPlainTextEdit* A2;
    QPushButton* Command13;
};

} // namespace help
