/*
 * Implements the entry fields of the windows and the functions that read and fill them without
 * knowing their kind. fieldValue() and setFieldValue() find the kind by casting and pass the text
 * on; for a masked field that means digits are taken out of the shown text or laid back into the
 * mask. AmountBox keeps the typed text as its value and formats it only while painting. Combo
 * boxes get their entries through setComboItems(), which keeps what the user has typed.
 */
#include "platform/ui/Fields.h"

#include "platform/Money.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListModel.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>

namespace platform::ui {

namespace {

// Keeps a one-line box free of control characters, whether typed, pasted or dropped.
class OneLineValidator : public QValidator {
public:
    explicit OneLineValidator(QObject* parent) : QValidator(parent) {}
    bool small = false;
    State validate(QString& input, int&) const override
    {
        // The validator rewrites the input in place and accepts it, so an unwanted character turns
        // into a blank instead of blocking the whole paste.
        input = oneLine(input);
        if (small) input = input.toLower();
        return Acceptable;
    }
};

// A box has one such validator, made on the first call and found again later. setSmallLetters()
// therefore changes the one the constructor installed.
OneLineValidator* oneLineValidator(QLineEdit* box)
{
    if (auto* v = box->findChild<OneLineValidator*>(QString(), Qt::FindDirectChildrenOnly)) return v;
    auto* v = new OneLineValidator(box);
    box->setValidator(v);
    return v;
}

} // namespace

// Each such character becomes one blank, so the length and the caret positions stay valid: "A",
// tab, "B" becomes "A B".
QString oneLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 32 || c.unicode() == 0x7F || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QChar(' ');
    return out;
}

TextField::TextField(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    oneLineValidator(this);
}

void TextField::setSmallLetters(bool on)
{
    oneLineValidator(this)->small = on;
    // Text already in the box is lowered at once; switching the rule off does not bring capitals
    // back.
    if (on) setText(text().toLower());
}

NoteField::NoteField(const QString& name, QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // characterCount() includes the paragraph mark that ends every document, hence the 1 taken
        // off. A limit of 0 or less means none.
        if (maxLength_ <= 0 || document()->characterCount() - 1 <= maxLength_) return;
        // Cut what passed the limit, keeping the caret where the typing was.
        QTextCursor c = textCursor();
        // setPlainText() sends the caret to the start, so its place is saved first. With a limit
        // of 10, a letter typed after the fourth of ten leaves the caret at 5 and drops the last
        // letter; a paste reaching 14 ends at 10.
        const int pos = std::min(c.position(), maxLength_);
        const QSignalBlocker block(this);
        setPlainText(toPlainText().left(maxLength_));
        c = textCursor();
        c.setPosition(pos);
        setTextCursor(c);
    });
}

bool NoteField::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !source->text().isEmpty();
}

void NoteField::insertFromMimeData(const QMimeData* source)
{
    if (!canInsertFromMimeData(source)) return;
    insertPlainText(source->text());
    ensureCursorVisible();
}

// Existing text that is too long is cut now, not at the next key.
void NoteField::setMaxLength(int chars)
{
    maxLength_ = chars;
    if (chars > 0 && toPlainText().size() > chars) setPlainText(toPlainText().left(chars));
}

// Breaks each paragraph longer than `longest` at its last blank within the limit, or right at the
// limit when there is none. With 10, "aaaa bbbb cccc" becomes "aaaa bbbb " and "cccc", while 25
// letters without a blank become 10, 10 and 5. Existing line breaks stay. `longest` must be above
// 0, as it is divided by.
QString inShortParagraphs(const QString& text, qsizetype longest)
{
    QString out;
    out.reserve(text.size() + text.size() / longest + 1);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QChar('\n'), start);
        if (end < 0) end = text.size();
        qsizetype from = start;
        while (end - from > longest) {
            const qsizetype blank = text.lastIndexOf(QChar(' '), from + longest - 1);
            // lastIndexOf() may return a blank from an earlier line, or -1. Only one past `from`
            // counts, so each turn moves forward and the loop ends.
            const qsizetype cut = blank > from ? blank + 1 : from + longest;   // the blank ends its line
            out += QStringView(text).mid(from, cut - from);
            out += QChar('\n');
            from = cut;
        }
        out += QStringView(text).mid(from, end - from);
        // A text ending in a line break still passes through here once with an empty last
        // paragraph, so its final break is kept and no other is added.
        if (end == text.size()) break;
        out += QChar('\n');
        start = end + 1;
    }
    return out;
}

MaskedField::MaskedField(const QString& name, const QString& mask, QWidget* parent, bool keepLiterals)
    : QLineEdit(parent), keepLiterals_(keepLiterals)
{
    setObjectName(name);
    setMask(mask);
}

void MaskedField::setMask(const QString& mask)
{
    // The value is read while the old mask still stands and laid into the new one at the end:
    // 12345 under "#####" shows as 12-345 under "##-###".
    const QString current = value();
    mask_ = mask;
    if (mask.isEmpty()) {
        setInputMask(QString());
    } else {
        QString qt;
        for (const QChar c : mask) {
            // Qt's "0" takes a digit but does not demand one, so a half-filled field is allowed;
            // Qt's own "#" would also let a sign in. Characters with a meaning in Qt masks are
            // escaped to stay literals: "A-##" becomes "\A-00".
            if (c == '#') qt += '0';
            else if (QString("09AaNnXx<>!\\;[]{}").contains(c)) qt += QString('\\') + c;
            else qt += c;
        }
        setInputMask(qt + ';' + prompt_);
    }
    setValue(current);
}

void MaskedField::setPromptChar(QChar c)
{
    if (c == prompt_) return;
    // Must come before prompt_ changes, since value() knows an empty place by that character.
    const QString current = value();
    prompt_ = c;
    setMask(mask_);
    setValue(current);
}

// Works from the displayed text, where empty places show the prompt. With prompt "_", "12/0_/____"
// gives "120", or "12/0/" when keepLiterals_ is set. Blanks are left out in both forms, and a
// field without digits is empty even if its literals show.
QString MaskedField::value() const
{
    const QString shown = displayText();
    if (mask_.isEmpty()) return text();
    QString digits, withLiterals;
    for (int i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (c.isDigit()) { digits += c; withLiterals += c; }
        else if (c != prompt_ && c != ' ') withLiterals += c;
    }
    if (keepLiterals_) return digits.isEmpty() ? QString() : withLiterals;
    return digits;
}

// Only the digits of `v` count, so a value with or without its literals gives the same result.
// "1234" in "##/##/##" shows as 12/34/__ with prompt "_"; digits beyond the last place are
// dropped.
void MaskedField::setValue(const QString& v)
{
    if (mask_.isEmpty()) { setText(v); return; }
    QString digits;
    for (const QChar c : v)
        if (c.isDigit()) digits += c;
    // Lay the digits into the mask's places, one by one.
    QString laid;
    int d = 0;
    for (const QChar c : mask_) {
        if (c == '#') laid += d < digits.size() ? digits[d++] : prompt_;
        else laid += c;
    }
    setText(laid);
    if (digits.isEmpty()) setText(QString());
}

// One mask character stands for one shown character, so the index is also a caret position: 4 for
// "12/0_/____". A full field gives its end.
int MaskedField::firstEmptyPlace() const
{
    if (mask_.isEmpty()) return int(text().size());
    const QString shown = displayText();
    for (int i = 0; i < mask_.size() && i < shown.size(); ++i)
        if (mask_[i] == '#' && !shown[i].isDigit()) return i;
    return int(mask_.size());
}

void MaskedField::mousePressEvent(QMouseEvent* e)
{
    // The base class places the caret first; a click beyond the typed part is then pulled back to
    // the first empty place. A click among the digits stays put for corrections, and a selection
    // is left alone because moving the caret would drop it.
    QLineEdit::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || mask_.isEmpty() || hasSelectedText()) return;
    const int first = firstEmptyPlace();
    if (cursorPosition() > first) setCursorPosition(first);
}

void MaskedField::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (mask_.isEmpty() || hasSelectedText()) return;
    const int first = firstEmptyPlace();
    if (cursorPosition() > first) setCursorPosition(first);
}

AmountBox::AmountBox(const QString& name, QWidget* parent) : TextField(name, parent)
{
    setAlignment(Qt::AlignRight);
}

// The text to paint, while text() stays as typed. The focused box shows the raw text for editing.
// So does one whose text cannot be read, has more decimals than places_ or carries a sign not
// allowed, which keeps a wrong entry visible instead of a tidied one.
QString AmountBox::shownText() const
{
    if (hasFocus()) return text();
    const auto parts = platform::brDecimalParts(text());
    if (!parts || parts->fraction.size() > places_ || (parts->hasSign && !signAllowed_)) return text();
    const auto value = platform::brFixed4(text());
    if (!value) return text();
    const auto shown = [this](platform::Fixed4 v) {
        return places_ > 2 ? platform::formatRate(v) : platform::formatMoney(platform::roundToCents(v));
    };
    // The value is negated before formatting, so the parentheses replace the minus sign instead of
    // joining it.
    if (parentheses_ && *value < platform::Fixed4()) return '(' + shown(-*value) + ')';
    return shown(*value);
}

void AmountBox::setNegativeInParentheses(bool on)
{
    parentheses_ = on;
    update();
}

void AmountBox::setTaking(int places, bool signAllowed)
{
    places_ = places;
    signAllowed_ = signAllowed;
    update();
}

void AmountBox::paintEvent(QPaintEvent* e)
{
    const QString shown = shownText();
    // The base class paints caret and selection as well. The drawing below can do without them,
    // because a focused box always takes this way out.
    if (shown == text()) {
        TextField::paintEvent(e);
        return;
    }
    // The frame as the box draws it, then the formatted amount in place of the typed one.
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    r.adjust(m.left() + 2, m.top(), -(m.right() + 2), -m.bottom());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // A long amount shows smaller rather than losing its leading digits past the left edge.
    p.setFont(fittedFont(font(), shown, r.width()));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, shown);
}

ComboField::ComboField(const QString& name, QWidget* parent, bool editable) : QComboBox(parent)
{
    setObjectName(name);
    setModel(new ListModel(this));
    setEditable(editable);
    if (editable) {
        // Enter must not add the typed text to the list, and Qt's own completer must not complete
        // on its own. The line edit exists only once the box is editable, so the validator comes
        // last.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        oneLineValidator(lineEdit());
    }
}

void ComboField::setValue(const QString& v)
{
    // Matches the whole text and its case; -1 when absent. A fixed list then shows no choice,
    // while an editable box still takes the value as text. There the index is set first, because
    // it overwrites the edit text.
    const int i = findText(v, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (isEditable()) {
        if (i >= 0) setCurrentIndex(i);
        setEditText(v);
    } else {
        setCurrentIndex(i);
    }
}

void ComboField::showPopup()
{
    // An entry cut short in the list ("CASA E...OMÍNIO") cannot be told from its neighbours.
    int widest = 0;
    const QFontMetrics fm(view()->font());
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
    const int room = 2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    // The list is at least as wide as the box: with a box of 200, a widest entry of 260 and 30 of
    // room, it opens at 290.
    view()->setMinimumWidth(std::max(width(), widest + room));
    QComboBox::showPopup();
}

QStringList ComboField::items() const { return comboItems(*this); }

void ComboField::setItems(const QStringList& list) { setComboItems(*this, list); }

// Puts in a new list and restores the typed text, which changing the model or the items would
// replace. A list equal to the present one returns early and disturbs nothing.
void setComboItems(QComboBox& box, const QStringList& items)
{
    auto* own = qobject_cast<ListModel*>(box.model());
    // A model whose parent is the box itself is taken as the box's own and may be replaced. One
    // belonging to something else stays and is refilled through the box.
    if (!own && box.model() && box.model()->parent() == &box) {
        // The box's own list of items gives way to the light one (a window's model stays).
        if (comboItems(box) == items) return;
        const QString typed = box.currentText();
        own = new ListModel(&box);
        box.setModel(own);
        own->setItems(items);
        if (box.isEditable()) box.setEditText(typed);
        return;
    }
    const QString typed = box.currentText();
    if (own) {
        if (!own->setItems(items)) return;
    } else {
        if (comboItems(box) == items) return;
        box.clear();
        box.addItems(items);
    }
    if (box.isEditable()) box.setEditText(typed);
}

QStringList comboItems(const QComboBox& box)
{
    // The short way holds only when the box shows the model's first column from its top level;
    // otherwise its entries are read one by one.
    if (auto* list = qobject_cast<const ListModel*>(box.model()); list && box.modelColumn() == 0 &&
                                                                   !box.rootModelIndex().isValid())
        return list->items();
    QStringList out;
    out.reserve(box.count());
    for (int i = 0; i < box.count(); ++i) out << box.itemText(i);
    return out;
}

QString fieldValue(const QWidget* field)
{
    // MaskedField is a QLineEdit too, so it must be asked first, or text() would bring the mask's
    // literals along. A null pointer fails each cast and gives an empty string.
    if (auto* m = qobject_cast<const MaskedField*>(field)) return m->value();
    if (auto* le = qobject_cast<const QLineEdit*>(field)) return le->text();
    if (auto* cb = qobject_cast<const QComboBox*>(field)) return cb->currentText();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(field)) return pe->toPlainText();
    if (auto* te = qobject_cast<const QTextEdit*>(field)) return te->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(field)) return l->text();
    return QString();
}

// Lays characters into the mask as setValue() does, but without a field and without filtering
// `digits`: "123" in "##/##" with prompt "_" gives "12/3_".
QString maskedText(const QString& mask, const QString& digits, QChar prompt)
{
    QString out;
    int d = 0;
    for (const QChar c : mask) {
        if (c == '#') out += d < digits.size() ? digits[d++] : prompt;
        else out += c;
    }
    return out;
}

// Derived kinds come before their bases here as well: MaskedField before QLineEdit, ComboField
// before QComboBox. Other kinds of widget are left unchanged.
void setFieldValue(QWidget* field, const QString& value)
{
    if (auto* m = qobject_cast<MaskedField*>(field)) {
        m->setValue(value);
        m->setCursorPosition(0);
    } else if (auto* le = qobject_cast<QLineEdit*>(field)) {
        le->setText(value);
        le->setCursorPosition(0);   // a text wider than its box shows its start
    } else if (auto* c = qobject_cast<ComboField*>(field)) {
        c->setValue(value);
        if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);
    } else if (auto* cb = qobject_cast<QComboBox*>(field)) {
        cb->setEditText(value);
        if (cb->lineEdit()) cb->lineEdit()->setCursorPosition(0);
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(field)) {
        pe->setPlainText(value);
    } else if (auto* te = qobject_cast<QTextEdit*>(field)) {
        te->setPlainText(value);
    } else if (auto* l = qobject_cast<QLabel*>(field)) {
        l->setText(value);
    }
}

// Tells whether `text` has only digits and literals of the mask, and no more digits than places.
// For "##/##/##", "12/34" passes, while "12-34" and "1234567" do not. Where the literals stand is
// not compared.
bool maskAccepts(const QString& mask, const QString& text)
{
    if (mask.isEmpty() || text.isEmpty()) return true;
    const qsizetype places = mask.count('#');
    qsizetype digits = 0;
    for (const QChar c : text) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '#' || !mask.contains(c)) return false;
    }
    return digits <= places;
}

bool loadFieldValue(QWidget* field, const QString& value)
{
    // setValue() would silently drop what does not fit, so such a value is refused before the
    // field is touched, and false tells the caller.
    if (auto* m = qobject_cast<MaskedField*>(field); m && !maskAccepts(m->mask(), value)) return false;
    setFieldValue(field, value);
    return true;
}

} // namespace platform::ui
