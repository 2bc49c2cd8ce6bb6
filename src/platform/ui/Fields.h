#pragma once
// The field controls the windows use.

#include <QComboBox>
#include <QLineEdit>

namespace platform::ui {

// A text box.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(const QString& name, QWidget* parent = nullptr);
};

// A masked box ("##/##/####", "##.###-###", "###.###.###-##"): shows the mask's fixed
// characters, but its value is only the digits typed into the mask's places. With
// keepLiterals the value keeps the fixed characters ("########/####-##" gives "11222333/0001-81").
class MaskedField : public QLineEdit {
    Q_OBJECT
public:
    MaskedField(const QString& name, const QString& mask, QWidget* parent = nullptr, bool keepLiterals = false);
    void setMask(const QString& mask);   // "#" marks a digit place; "" removes the mask
    QString mask() const { return mask_; }
    void setKeepLiterals(bool on) { keepLiterals_ = on; }
    // The character shown in the places not yet typed ("_" unless the window says otherwise).
    void setPromptChar(QChar c);
    // The digits typed so far (or the text with its literals, see above).
    QString value() const;
    // Lays digits (or a text with its literals) into the mask.
    void setValue(const QString& v);
private:
    QString mask_;
    bool keepLiterals_ = false;
    QChar prompt_ = QChar('_');
};

// An amount box: holds the amount as typed (digits and at most one decimal comma) and,
// while it has no focus, shows it in the form "#,##0.00" with the Brazilian separators.
// The text read and stored is always the one typed.
class AmountBox : public TextField {
    Q_OBJECT
public:
    explicit AmountBox(const QString& name, QWidget* parent = nullptr);
    // What the box shows: the typed text while it has the focus, else the formatted amount
    // (a text that is no amount, and the empty text, as they are).
    QString shownText() const;
protected:
    void paintEvent(QPaintEvent* e) override;
};

// A combo box; editable ones keep a list the user picks from or completes against.
class ComboField : public QComboBox {
    Q_OBJECT
public:
    explicit ComboField(const QString& name, QWidget* parent = nullptr, bool editable = true);
    QString value() const { return isEditable() ? currentText() : currentText(); }
    void setValue(const QString& v);
    QStringList items() const;
};

} // namespace platform::ui
