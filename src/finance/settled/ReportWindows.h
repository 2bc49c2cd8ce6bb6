#pragma once
// What the settled-accounts windows share: the large grey title and the captions' place; and
// what the two account report windows share: the three picture buttons, the report's title
// label, the period's defaults and the print itself.

#include "finance/settled/AccountReports.h"

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;

namespace finance::settled {

// The large grey caption at the top left of the small settled-accounts windows (the settled
// account's "Baixa", the report windows' "Impressão"): Arial 27.75, &H808080.
QLabel* bigTitle(QWidget* parent, const QString& text);

// Captions 240 twips above their boxes, as the account windows place them.
platform::ui::BuildStyle captionStyle();

// Reads the accounts, writes the variant's rows into Rela3 and prints them: in the preview or,
// for a variant that asks "Deseja visualizar a impressão?", in the preview (Yes), on the printer
// (No) or not at all (Cancel: the rows stay in Rela3). A failure says "Operação não realizada.
// Verifique a impressora." and, on a second line, why.
void printAccounts(const ReportRequest& request);

// An account report window: "Impressão" with "&Imprime", "&Seleciona" and "&Volta" at the top
// right, the report's title under them, the period boxes and the order options.
class AccountReportWindow : public platform::ui::Form {
    Q_OBJECT
public:
    // The report menu writes the report's title; the window knows its report by it alone.
    void setTitle(const QString& title);
    virtual void imprime() = 0;

    QLabel* TT = nullptr;
    platform::ui::MaskedField* A2 = nullptr;   // start of the period
    platform::ui::MaskedField* A3 = nullptr;   // end of the period

protected:
    AccountReportWindow(const QString& name, int widthTwips, int heightTwips, const char* selectButton);
    virtual void titleChanged() {}
    // An order option of the one group (the first one made is chosen).
    QRadioButton* option(const char* name, const QString& caption, int left, int top);
    // A start that holds no date becomes 30/12/1900, an end 30/12/2099; the boxes keep them.
    Period printPeriod();
    // Takes the period boxes A2 and A3 of the window's fields; leaving the end box without a
    // date then puts 30/12/2099 into it.
    void periodBoxes(const platform::ui::Binding& fields);
    // The instruction line at the foot of the window.
    void hint(const QString& text, int top);

    QToolButton* imprimeButton = nullptr;
    QToolButton* selecionaButton = nullptr;
    QToolButton* voltaButton = nullptr;
    QButtonGroup* options_ = nullptr;
};

} // namespace finance::settled
