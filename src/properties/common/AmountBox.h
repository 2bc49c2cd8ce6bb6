#pragma once
// An amount box of the property registers: it holds the amount as typed (digits and at most
// one decimal comma) and, while it has no focus, shows it in the form "#,##0.00" with the
// Brazilian separators. The text read and stored is always the one typed.

#include "platform/ui/Fields.h"

namespace properties {

class AmountBox : public platform::ui::TextField {
    Q_OBJECT
public:
    explicit AmountBox(const QString& name, QWidget* parent = nullptr);
    // What the box shows: the typed text while it has the focus, else the formatted amount
    // (a text that is no amount, and the empty text, as they are).
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace properties
