#pragma once
// The field controls the windows use, and the one place that knows how each kind of control
// holds its value (fieldValue / setFieldValue): bindings, windows and tests all go through it.
//
// One-line boxes (TextField, AmountBox, editable ComboField) take no control characters: a
// tab or line break, typed or pasted, becomes a blank, so that one value never spills into
// the next columns of a list. A NoteField (multi-line) keeps line breaks, and Tab leaves it.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace platform::ui {

// A text box. With smallLetters every text it takes, typed or pasted, is turned into small letters.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(const QString& name, QWidget* parent = nullptr);
    void setSmallLetters(bool on);
};

// A multi-line box for notes: line breaks are kept; Tab moves to the next field.
class NoteField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteField(const QString& name, QWidget* parent = nullptr);
    // At most `chars` characters, typed or pasted (0: no limit).
    void setMaxLength(int chars);
    int maxLength() const { return maxLength_; }
protected:
    // A paste (Ctrl+V, Shift+Insert, the middle button, a drop) takes only text: an empty
    // clipboard, or one holding no text, pastes nothing. Qt's own plain-text paste ends the
    // program when handed a clipboard without any text.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
private:
    int maxLength_ = 0;
};

// A text to read in a note box, its paragraphs longer than `longest` characters broken at a
// blank into several: Qt lays out a paragraph at once, and one of megabytes takes minutes to
// show where the same text in lines shows at once.
QString inShortParagraphs(const QString& text, qsizetype longest = 4000);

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
    // The position of the first digit place not yet typed (the end when every place is typed).
    int firstEmptyPlace() const;
protected:
    // Entering the box, or a click beyond the typed part, puts the caret at the first empty
    // place, so that typing fills the box from where it stopped rather than from where the
    // caret or the mouse happened to be.
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
private:
    QString mask_;
    bool keepLiterals_ = false;
    QChar prompt_ = QChar('_');
};

// An amount box: holds the amount as typed (digits and at most one decimal comma) and,
// while it has no focus, shows it in the form "#,##0.00" with the Brazilian separators (a rate
// box with up to four decimals, "0,3334"). The text read and stored is always the one typed.
class AmountBox : public TextField {
    Q_OBJECT
public:
    explicit AmountBox(const QString& name, QWidget* parent = nullptr);
    // What the box shows: the typed text while it has the focus, else the formatted amount.
    // A text that is no amount, the empty text, a text with more decimals than the box takes
    // and a sign where it takes none show as they are: "12,345" is never shown as 12,35,
    // which it is not taken for.
    QString shownText() const;
    // A negative amount is shown between parentheses, "(100,00)", rather than "-100,00".
    void setNegativeInParentheses(bool on);
    // What the box takes: 2 decimals (money) or 4 (a rate or percentage), and a sign or not.
    void setTaking(int places, bool signAllowed);
protected:
    void paintEvent(QPaintEvent* e) override;
private:
    bool parentheses_ = false;
    int places_ = 2;
    bool signAllowed_ = true;
};

// A combo box; editable ones keep a list the user picks from or completes against.
class ComboField : public QComboBox {
    Q_OBJECT
public:
    explicit ComboField(const QString& name, QWidget* parent = nullptr, bool editable = true);
    QString value() const { return isEditable() ? currentText() : currentText(); }
    void setValue(const QString& v);
    QStringList items() const;
    // Replaces the list, only where it differs: a list refilled as it was is left alone (its
    // open drop-down, the entry pointed at). An editable box keeps what is typed in it. The list
    // is held as it is (ListModel), so a box of thousands of entries fills at once.
    void setItems(const QStringList& items);
    // The drop-down list opens wide enough for its longest entry, however narrow the box.
    void showPopup() override;
};

// The entries of a combo box's list, in order (shared, not copied, where the box holds a ListModel).
QStringList comboItems(const QComboBox& box);
// Replaces a combo box's list, only where it differs (ComboField::setItems): the box then holds
// its list as one ListModel, however it was filled before. An editable box keeps its text.
void setComboItems(QComboBox& box, const QStringList& items);

// --- the one widget-kind switch ---------------------------------------------------------------

// The value a field yields: a masked box its digits (or its text with literals when it keeps
// them), a combo box its text, a text or note box its text, a label its text.
QString fieldValue(const QWidget* field);
// The text a masked box shows: `digits` laid into the mask's places ("#"), the places not yet
// typed showing `prompt` ("1503" in "##/##/####" gives "15/03/____").
QString maskedText(const QString& mask, const QString& digits, QChar prompt = QChar('_'));
// Puts a text into a field as stored (a masked box lays the digits into its mask); the field
// then shows the start of its text.
void setFieldValue(QWidget* field, const QString& value);
// Whether a masked box can show a stored text: empty, or only digits and the mask's own fixed
// characters, with no more digits than the mask has places.
bool maskAccepts(const QString& mask, const QString& text);
// Loading a stored value: a text the field's mask rejects leaves the field as it was (false).
bool loadFieldValue(QWidget* field, const QString& value);
// Replaces control characters (tab, line breaks) by blanks: the text a one-line box may hold.
QString oneLine(const QString& text);

} // namespace platform::ui
