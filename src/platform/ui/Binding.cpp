#include "platform/ui/Binding.h"

#include "platform/BrDate.h"
#include "platform/Collate.h"
#include "platform/Money.h"
#include "platform/TaxNumber.h"
#include "platform/Texts.h"
#include "platform/db/Record.h"
#include "platform/db/Schema.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStackedWidget>

#include <stdexcept>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <set>

namespace platform::ui {

namespace {

// An amount typed with a point ("1.500", "12.5") is kept in the forms stored rows already have
// ("1.500,00", "12,50"; a rate "0,033"), which older copies of the program read the same way.
// Any other text, and one with more decimals than the box takes ("0.500"), is kept as typed.
QString storedForm(const QString& typed, int places)
{
    if (!typed.contains('.')) return typed;
    const auto parts = platform::brDecimalParts(typed);
    if (!parts || parts->fraction.size() > places) return typed;
    if (parts->fraction.size() <= 2) {
        if (const auto cents = platform::brMoney(typed)) return platform::formatMoney(*cents);
        return typed;
    }
    return (parts->negative ? "-" : "") + (parts->whole.isEmpty() ? QStringLiteral("0") : parts->whole) + ',' +
           parts->fraction;
}

} // namespace

namespace {


int digitCount(const QString& t)
{
    int n = 0;
    for (const QChar c : t) n += c.isDigit() ? 1 : 0;
    return n;
}

// A masked box as wide as its mask needs, whatever width the row gives it: the mask's text in
// the box's font, the box's own margins (2 pixels a side), its text margins and its frame.
int maskWidth(QWidget* w, const QString& mask)
{
    auto* box = qobject_cast<QLineEdit*>(w);
    if (!box) return 0;
    QString sample = mask;
    sample.replace('#', '0');
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins m = box->textMargins();
    return box->fontMetrics().horizontalAdvance(sample) + 4 + m.left() + m.right() + 2 * frame + 2;
}

QWidget* makeWidget(const FieldRow& r, QWidget* page)
{
    const QString name = r.controlName();
    const Kind& k = r.kind;
    switch (k.type) {
    case Kind::Text: {
        auto* t = new TextField(name, page);
        if (r.smallLetters) t->setSmallLetters(true);
        return t;
    }
    case Kind::Combo: {
        auto* c = new ComboField(name, page);
        c->setItems(k.list.items);
        c->setEditText(QString());
        return c;
    }
    case Kind::Amount: {
        auto* a = new AmountBox(name, page);
        a->setNegativeInParentheses(k.parentheses);
        a->setTaking(k.places, k.signAllowed);
        return a;
    }
    case Kind::Note: return new NoteField(name, page);
    case Kind::Masked:
    case Kind::Date:
    case Kind::Cpf:
    case Kind::Cnpj: {
        auto* m = new MaskedField(name, k.mask, page, k.keepLiterals);
        m->setPromptChar(k.prompt);
        return m;
    }
    }
    return nullptr;
}

// The caption a message names a field by (its control's name when it has none).
QString fieldCaption(const FieldRow& row)
{
    return row.caption.trimmed().isEmpty() ? row.controlName() : row.caption;
}

// What a field's own check says of the text it holds: nothing when it takes it. A date box that
// refuses a wrong date, and a tax-number box, take the empty text and only a real day or a
// complete number with its check digits right.
std::optional<QString> checkRefusal(const FieldRow& row, QWidget* w)
{
    const Kind& k = row.kind;
    const bool tax = k.type == Kind::Cpf || k.type == Kind::Cnpj;
    if (!(tax || (k.type == Kind::Date && k.onInvalid == OnInvalid::Refuse)) || row.hidden || row.locked) return std::nullopt;
    auto* m = qobject_cast<MaskedField*>(w);
    if (!m) return std::nullopt;
    QString digits;
    for (const QChar c : m->value())
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return std::nullopt;
    if (!tax) {
        if (isDateDigits(digits)) return std::nullopt;
        return texts::naming(fieldCaption(row), texts::invalidDate);
    }
    const bool cpf = k.type == Kind::Cpf;
    if (digits.size() < (cpf ? 11 : 14)) return texts::naming(fieldCaption(row), texts::incompleteTaxNumber);
    if (!(cpf ? validCpf(digits) : validCnpj(digits))) return texts::naming(fieldCaption(row), texts::wrongCheckDigits);
    return std::nullopt;
}

} // namespace

void chainTabOrder(const QList<QWidget*>& order)
{
    for (int i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

bool isDateDigits(const QString& digits)
{
    return digits.size() == 8 && digitCount(digits) == 8 && brDate(digits).isValid();
}

// --- kinds -----------------------------------------------------------------------------------

namespace {

Kind ofType(Kind::Type type, const QString& mask = QString())
{
    Kind k;
    k.type = type;
    k.mask = mask;
    return k;
}

} // namespace

Kind Kind::combo(const QStringList& items)
{
    Kind k = ofType(Combo);
    k.list.items = items;
    return k;
}

Kind Kind::combo(const QString& file, const QString& table, const QString& column)
{
    Kind k = ofType(Combo);
    k.list = {{}, file, table, column};
    return k;
}

Kind Kind::masked(const QString& mask) { return ofType(Masked, mask); }

Kind Kind::amount(bool zeroWhenEmpty)
{
    Kind k = ofType(Amount);
    k.zeroWhenEmpty = zeroWhenEmpty;
    return k;
}

Kind Kind::date(OnInvalid onInvalid)
{
    Kind k = ofType(Date, QStringLiteral("##/##/####"));
    k.onInvalid = onInvalid;
    return k;
}

Kind Kind::cpf() { return ofType(Cpf, QStringLiteral("###.###.###-##")); }

Kind Kind::cnpj()
{
    Kind k = ofType(Cnpj, QStringLiteral("########/####-##"));
    k.keepLiterals = true;
    return k;
}

Kind Kind::note() { return ofType(Note); }

Kind Kind::blankPrompt() const
{
    Kind k = *this;
    k.prompt = QChar(' ');
    return k;
}

Kind Kind::anyKey() const
{
    Kind k = *this;
    k.keyFilter = false;
    return k;
}

Kind Kind::negativeInParentheses() const
{
    Kind k = *this;
    k.parentheses = true;
    return k;
}

Kind Kind::withSign() const
{
    Kind k = *this;
    k.signAllowed = true;
    return k;
}

Kind Kind::rate() const
{
    Kind k = *this;
    k.places = 4;
    return k;
}

QFont BuildStyle::defaultCaptionFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    return f;
}

// --- missing fields --------------------------------------------------------------------------

void Missing::say() const
{
    // A leave check of the same command said it already: once is enough.
    const auto* form = field ? qobject_cast<const Form*>(field->window()) : nullptr;
    if (!form || !form->refusalSaid(field, message)) dialogs().message(message);
    // A field on a tab that is not shown: its tab comes forward first.
    if (field) focusShown(field);
}

// --- building ----------------------------------------------------------------------------------

void Binding::make(Form& form, QWidget* page, Entry& e, const BuildStyle& style)
{
    const FieldRow& r = e.row;
    e.widget = makeWidget(r, page);
    e.waitingOn = nullptr;
    QWidget* w = e.widget;
    if (r.maxLength > 0) {
        if (auto* le = qobject_cast<QLineEdit*>(w)) le->setMaxLength(r.maxLength);
        else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) cb->lineEdit()->setMaxLength(r.maxLength);
        else if (auto* note = qobject_cast<NoteField*>(w)) note->setMaxLength(r.maxLength);
    }
    if (const auto colour = r.textColour ? r.textColour : style.textColour) {
        QPalette p = w->palette();
        p.setColor(QPalette::Text, vbColor(*colour));
        w->setPalette(p);
    }
    const int top = twips(r.place.top) - style.originY;
    int width = twips(r.place.width);
    if (!r.kind.mask.isEmpty()) width = std::max(width, maskWidth(w, r.kind.mask));
    w->setGeometry(twips(r.place.left), top, width, twips(r.place.height));

    if (r.hidden) {
        w->hide();
        w->setFocusPolicy(Qt::NoFocus);
    } else if (!r.caption.isEmpty()) {
        auto* label = new QLabel(r.caption, page);
        label->setObjectName("lbl" + r.controlName());
        label->setTextFormat(Qt::PlainText);
        label->setFont(style.captionFont);
        // Labels show whole: never narrower than their text.
        const int need = label->fontMetrics().horizontalAdvance(r.caption) + 4;
        const int labelWidth = std::max({width, twips(style.minCaptionWidth), need});
        label->setGeometry(twips(r.place.left), top - twips(style.captionGap), labelWidth, twips(style.captionHeight));
        e.label = label;
    }
    if (r.locked) {
        w->setFocusPolicy(Qt::NoFocus);
        w->setEnabled(false);
    }
    install(form, e);
}

void Binding::build(Form& form, QWidget* page, std::span<const FieldRow> rows, const BuildStyle& style)
{
    QWidget* previous = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend() && !previous; ++it)
        if (it->widget && !it->row.hidden && !it->row.locked) previous = it->widget;

    for (const FieldRow& r : rows) {
        entries_.push_back(Entry{.row = r});
        make(form, page, entries_.back(), style);
        if (!r.hidden && !r.locked) {
            if (previous) QWidget::setTabOrder(previous, entries_.back().widget);
            previous = entries_.back().widget;
        }
    }
}

void Binding::buildLater(Form& form, QWidget* page, std::span<const FieldRow> rows, const BuildStyle& style,
                         std::function<void()> then)
{
    const size_t first = entries_.size();
    for (const FieldRow& r : rows) entries_.push_back(Entry{.row = r, .waitingOn = &form, .page = page});
    form.buildWhenShown(page, [this, &form, first, count = rows.size(), style, then = std::move(then)] {
        buildWaiting(form, first, count, style);
        if (then) then();
    });
}

void Binding::install(Form& form, const Entry& e)
{
    const FieldRow& r = e.row;
    QWidget* w = e.widget;
    form.track(w);
    if (r.enterMode) form.setEnterMode(w, *r.enterMode);
    if (r.selectOnEntry) form.setSelectOnEntry(w, *r.selectOnEntry);
    if (r.focusColours) form.setFocusColours(w, *r.focusColours);
    switch (r.kind.type) {
    case Kind::Combo:
        if (r.completes) form.autoComplete(static_cast<QComboBox*>(w));
        break;
    case Kind::Amount:
        if (r.kind.keyFilter) {
            form.amountField(static_cast<QLineEdit*>(w), r.kind.zeroWhenEmpty);
        } else if (r.kind.zeroWhenEmpty) {
            auto* a = static_cast<QLineEdit*>(w);
            form.onLeave(a, [a] {
                if (a->text().trimmed().isEmpty()) a->setText("0,00");
            });
        }
        break;
    case Kind::Date: {
        auto* m = static_cast<MaskedField*>(w);
        const OnInvalid rule = r.kind.onInvalid;
        if (rule == OnInvalid::Keep) break;
        if (rule == OnInvalid::Refuse) {
            form.onLeave(m, [&form, m, row = r] {
                if (const auto refused = checkRefusal(row, m)) form.refuseLeave(m, *refused);
            });
            break;
        }
        form.onLeave(m, [m, rule] {
            const QString digits = m->value();
            if (isDateDigits(digits)) return;
            if (rule == OnInvalid::Today) m->setValue(platform::todayDigits());
            else if (!digits.isEmpty()) m->setValue(QString());
        });
        break;
    }
    case Kind::Cpf:
    case Kind::Cnpj:
        // A number that is not whole or not right is refused, by name, and stays as typed.
        form.onLeave(w, [&form, w, row = r] {
            if (const auto refused = checkRefusal(row, w)) form.refuseLeave(w, *refused);
        });
        break;
    case Kind::Text:
    case Kind::Masked:
    case Kind::Note: break;
    }
}

QPushButton* Binding::calendarButton(Form& form, const QString& name, const QString& column, const QString& caption,
                                    QPoint atTwips, const QIcon& icon)
{
    QWidget* box = field(column);
    auto* b = form.commandButton(name, QString(), [this, box, column, caption, atTwips] {
        const auto day =
            dialogs().pickDate(platform::today(), caption, QPoint(twips(atTwips.x()), twips(atTwips.y())));
        if (!day) return;
        setValue(column, formatBrDate(*day));
        box->setFocus();
    });
    b->setParent(box->parentWidget());
    b->setIcon(icon);
    b->setIconSize(QSize(10, 10));
    const QRect g = box->geometry();
    b->setGeometry(g.right() + 1, g.top(), twips(240), g.height());
    return b;
}

// --- access ------------------------------------------------------------------------------------

const Binding::Entry* Binding::entry(const QString& column) const
{
    for (const Entry& e : entries_)
        if (e.row.column.compare(column, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

QWidget* Binding::widgetOf(const Entry& e) const
{
    if (!e.widget && e.waitingOn) e.waitingOn->buildPage(e.page);
    return e.widget;
}

QWidget* Binding::field(const QString& column) const
{
    const Entry* e = entry(column);
    return e ? widgetOf(*e) : nullptr;
}

QWidget* Binding::builtField(const QString& column) const
{
    const Entry* e = entry(column);
    return e ? e->widget : nullptr;
}

void Binding::whenBuilt(const QString& column, std::function<void(QWidget*)> then)
{
    const Entry* e = entry(column);
    if (!e) return;
    if (e->widget) return then(e->widget);
    // After the binding's own step for the page, which builds the field.
    e->waitingOn->buildWhenShown(e->page, [this, column, then = std::move(then)] { then(builtField(column)); });
}

QLabel* Binding::caption(const QString& column) const
{
    const Entry* e = entry(column);
    return e && widgetOf(*e) ? e->label : nullptr;
}

const FieldRow* Binding::row(const QString& column) const
{
    const Entry* e = entry(column);
    return e ? &e->row : nullptr;
}

Binding::Shown Binding::shown() const
{
    Shown out;
    for (const Entry& e : entries_) {
        QWidget* w = field(e.row.column);
        if (!w) continue;
        out.texts.set(e.row.column, fieldValue(w));
        if (auto* m = qobject_cast<MaskedField*>(w)) {
            QString digits;
            for (const QChar c : m->value())
                if (c.isDigit()) digits += c;
            out.masked.set(e.row.column, maskedText(m->mask(), digits));
        }
    }
    return out;
}

QStringList Binding::columns() const
{
    QStringList out;
    for (const Entry& e : entries_) out << e.row.column;
    return out;
}

QList<QWidget*> Binding::tabOrder() const
{
    QList<QWidget*> out;
    for (const Entry& e : entries_)
        if (e.widget && !e.row.hidden && !e.row.locked) out << e.widget;
    return out;
}

// What a field shows, as stored; a field not built yet shows its default.
QString Binding::valueOf(const Entry& e, const QString& shown) const
{
    if (e.row.kind.type == Kind::Date) return formatDate8(shown);
    if (e.row.kind.type == Kind::Amount) return storedForm(shown, e.row.kind.places);
    return shown;
}

namespace {

QString shownText(QWidget* w, const FieldRow& row, bool cleared)
{
    if (w) return fieldValue(w);
    return !cleared ? QString() : row.todayByDefault ? platform::todayDigits() : row.defaultValue;
}

} // namespace

const Binding::Entry& Binding::bound(const QString& column) const
{
    const Entry* e = entry(column);
    // A column no row declares is a slip in the window's code (a misspelt name): an empty
    // value would pass for an empty field and be saved or computed with as one.
    if (!e) throw std::logic_error("Binding: no field row for column \"" + column.toStdString() + '"');
    return *e;
}

QString Binding::value(const QString& column) const
{
    const Entry& e = bound(column);
    return valueOf(e, shownText(e.widget, e.row, cleared_));
}

void Binding::setValue(const QString& column, const QString& value)
{
    const Entry* e = &bound(column);
    if (!widgetOf(*e)) return;
    if (e->row.kind.type == Kind::Date) {
        const QDate d = brDate(value);
        if (d.isValid()) {
            setFieldValue(e->widget, d.toString("ddMMyyyy"));
            return;
        }
    }
    loadFieldValue(e->widget, value);
}

struct DerivedRules {
    struct Rule {
        QString output;
        QStringList inputs;
        Binding::Formula formula;
        bool running = false;
    };
    std::vector<Rule> rules;
    std::set<QString> watched;   // columns whose changes are followed
    std::set<QString> kept;      // outputs showing a text of their own (typed, set, loaded)
    std::set<QString> unknown;   // outputs that could not be worked out
    std::map<QString, QString> seen;   // the value each followed column was last seen with
    QStringList writing;         // outputs being written by their formulas, innermost last
    int held = 0;

    bool isOutput(const QString& column) const
    {
        return std::any_of(rules.begin(), rules.end(), [&](const Rule& r) { return r.output == column; });
    }
    void keepAll()
    {
        for (const Rule& r : rules) kept.insert(r.output);
        unknown.clear();
    }
};

void Binding::buildWaiting(Form& form, size_t first, size_t count, const BuildStyle& style)
{
    // The page's fields follow in the tab order the last field built before them.
    QWidget* previous = nullptr;
    for (size_t i = first; i-- > 0 && !previous;)
        if (entries_[i].widget && !entries_[i].row.hidden && !entries_[i].row.locked) previous = entries_[i].widget;
    for (size_t i = first; i < first + count; ++i) {
        Entry& e = entries_[i];
        make(form, e.page, e, style);
        if (e.listRead) showList(e, *std::exchange(e.listRead, std::nullopt));
        // What the binding said the field held until now.
        if (cleared_) setFieldValue(e.widget, e.row.todayByDefault ? platform::todayDigits() : e.row.defaultValue);
        if (derived_ && derived_->watched.count(e.row.column)) connectInput(e.row.column);
        if (!e.row.hidden && !e.row.locked) {
            if (previous) QWidget::setTabOrder(previous, e.widget);
            previous = e.widget;
        }
    }
}

void Binding::seeAll()
{
    for (const QString& column : derived_->watched) derived_->seen[column] = valueKey(column);
}

QString Binding::valueKey(const QString& column) const
{
    if (derived_->unknown.count(column)) return QStringLiteral("?");
    const Entry* e = entry(column);
    const QString text = value(column);
    // An amount by its value: "", "0" and "0,00" are one value, as are "1.500,00" and "1500".
    if (e && e->row.kind.type == Kind::Amount)
        if (const auto v = platform::fixed4Operand(text)) return QString::number(v->count());
    return '=' + text;
}

bool Binding::noteValue(const QString& column)
{
    QString& last = derived_->seen[column];
    const QString now = valueKey(column);
    if (last == now) return false;
    last = now;
    return true;
}

Binding::Hold::Hold(std::shared_ptr<DerivedRules> rules) : rules_(std::move(rules))
{
    if (rules_) ++rules_->held;
}

Binding::Hold::~Hold()
{
    if (rules_) --rules_->held;
}

Binding::Hold Binding::holdDerived() const { return Hold(derived_); }

namespace {

// Whether two texts are readable as the same amount ("1.000,00" and "1000").
bool sameAmount(const QString& a, const QString& b)
{
    const auto x = platform::brFixed4(a);
    return x && x == platform::brFixed4(b);
}

} // namespace

void Binding::formula(const QString& output, const QStringList& inputs, Formula formula)
{
    if (!derived_) derived_ = std::make_shared<DerivedRules>();
    const auto canonical = [this](const QString& column) {
        const Entry* e = entry(column);
        Q_ASSERT(e);
        return e ? e->row.column : column;
    };
    DerivedRules::Rule rule{canonical(output), {}, std::move(formula)};
    for (const QString& c : inputs) rule.inputs << canonical(c);
    // Until an input changes, the output shows what it shows.
    derived_->kept.insert(rule.output);
    QStringList follow = rule.inputs;
    follow << rule.output;
    derived_->rules.push_back(std::move(rule));

    for (const QString& column : follow) {
        if (!derived_->watched.insert(column).second) continue;
        derived_->seen[column] = valueKey(column);
        // A field not built yet is followed from when it is (buildWaiting).
        if (entry(column) && entry(column)->widget) connectInput(column);
    }
}

void Binding::connectInput(const QString& column)
{
    const std::weak_ptr<DerivedRules> weak = derived_;
    {
        const auto changed = [this, weak, column] {
            if (const auto rules = weak.lock()) changedText(column);
        };
        QWidget* w = entry(column)->widget;
        if (auto* line = qobject_cast<QLineEdit*>(w)) QObject::connect(line, &QLineEdit::textChanged, line, changed);
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QObject::connect(combo, &QComboBox::editTextChanged, combo, changed);
            QObject::connect(combo, &QComboBox::currentTextChanged, combo, changed);
        } else if (auto* note = qobject_cast<QPlainTextEdit*>(w))
            QObject::connect(note, &QPlainTextEdit::textChanged, note, changed);
    }
}

void Binding::changedText(const QString& column)
{
    DerivedRules& d = *derived_;
    // A formula writing its own output tells what follows itself (workOut).
    if (d.writing.contains(column)) return;
    if (d.isOutput(column)) {
        d.kept.insert(column);
        d.unknown.erase(column);
    }
    // A text that says the same value ("" left as "0,00") changes nothing that follows.
    if (noteValue(column) && d.held == 0) followFrom(column);
}

void Binding::followFrom(const QString& column)
{
    DerivedRules& d = *derived_;
    for (size_t i = 0; i < d.rules.size(); ++i) {
        if (!d.rules[i].inputs.contains(column)) continue;
        d.kept.erase(d.rules[i].output);
        workOut(i);
    }
}

bool Binding::takesAsInput(const QString& column) const
{
    const DerivedRules& d = *derived_;
    if (d.unknown.count(column)) return false;
    const Entry* e = entry(column);
    // An output worked out by its formula is taken as it is (a negative net rent still gives
    // its fee); a text typed, set or loaded only when its box would take it at the save.
    if (!e || e->row.kind.type != Kind::Amount || (d.isOutput(column) && !d.kept.count(column))) return true;
    const QString text = shownText(e->widget, e->row, cleared_);
    return text.trimmed().isEmpty() || isTypedAmount(text, e->row.kind.signAllowed, e->row.kind.places);
}

void Binding::workOut(size_t index)
{
    DerivedRules& d = *derived_;
    if (d.rules[index].running) return;   // an output that feeds itself back is not re-entered
    d.rules[index].running = true;
    const auto done = qScopeGuard([&d, index] { d.rules[index].running = false; });
    const DerivedRules::Rule& rule = d.rules[index];

    std::optional<QString> result;
    QStringList values;
    bool readable = true;
    for (const QString& c : rule.inputs) {
        readable = readable && takesAsInput(c);
        values << value(c);
    }
    if (readable) result = rule.formula(values);
    const QString output = rule.output;
    if (result) d.unknown.erase(output);
    else d.unknown.insert(output);
    QString text = result.value_or(QString());
    const Entry* e = entry(output);
    // Worked out below zero where the box takes no sign, it is shown as the amount it is
    // ("-1.600,00", never "-1600"); the save refuses it by name all the same.
    if (e && e->row.kind.type == Kind::Amount && !e->row.kind.signAllowed && e->row.kind.places <= 2)
        if (const auto cents = platform::brMoney(text); cents && *cents < platform::Cents()) text = platform::formatMoney(*cents);
    const bool keepsText = result && e && e->row.kind.type == Kind::Amount && sameAmount(value(output), text);
    if (!keepsText) {
        d.writing << output;
        const auto written = qScopeGuard([&d] { d.writing.removeLast(); });
        setValue(output, text);
    }
    // What follows from it is worked out again only when its value changed.
    if (noteValue(output)) followFrom(output);
}

void Binding::recomputeDerived()
{
    if (!derived_) return;
    for (size_t i = 0; i < derived_->rules.size(); ++i)
        if (!derived_->kept.count(derived_->rules[i].output)) workOut(i);
}

void Binding::rework(const QStringList& outputs)
{
    if (!derived_) return;
    for (size_t i = 0; i < derived_->rules.size(); ++i) {
        const QString& out = derived_->rules[i].output;
        if (!std::any_of(outputs.begin(), outputs.end(),
                         [&](const QString& o) { return o.compare(out, Qt::CaseInsensitive) == 0; }))
            continue;
        derived_->kept.erase(out);
        workOut(i);
    }
}

bool Binding::workedOutNegative(const QString& column) const
{
    if (!derived_ || !derived_->isOutput(column) || derived_->kept.count(column)) return false;
    const auto v = platform::brFixed4(value(column));
    return v && *v < platform::Fixed4();
}

void Binding::load(const platform::db::Row& row)
{
    const Hold hold = holdDerived();
    for (const Entry& e : entries_)
        if (row.has(e.row.column)) setValue(e.row.column, row.text(e.row.column));
    if (derived_) {
        derived_->keepAll();
        seeAll();
    }
}

platform::db::Row Binding::values() const
{
    QStringList names;
    std::vector<platform::db::Value> values;
    for (const Entry& e : entries_) {
        names << e.row.column;
        values.push_back(value(e.row.column));
    }
    return platform::db::Row(names, std::move(values));
}

void Binding::clear()
{
    const Hold hold = holdDerived();
    cleared_ = true;
    for (const Entry& e : entries_) {
        if (!e.widget) continue;   // shows its default already
        if (e.row.todayByDefault) setFieldValue(e.widget, platform::todayDigits());
        else setFieldValue(e.widget, e.row.defaultValue);
    }
    if (derived_) {
        derived_->keepAll();
        seeAll();
    }
}

namespace {

// A shown amount box the user can type into holds an amount of its kind (or nothing); one
// worked out by a formula is not negative where its kind takes no sign.
std::optional<Missing> invalidEntry(const FieldRow& row, QWidget* widget, bool workedOutNegative)
{
    if (const auto refused = checkRefusal(row, widget)) return Missing{widget, *refused};
    if (row.kind.type != Kind::Amount || row.hidden || row.locked) return std::nullopt;
    QString name = row.caption;
    if (name.trimmed().isEmpty()) name = row.controlName();
    if (workedOutNegative && !row.kind.signAllowed) return Missing{widget, platform::negativeResultText(name)};
    return invalidAmount(widget, name, row.kind.signAllowed, row.kind.places);
}

} // namespace

bool isTypedAmount(const QString& text, bool signAllowed, int places)
{
    const auto parts = platform::brDecimalParts(text);
    if (!parts || parts->fraction.size() > places || (parts->hasSign && !signAllowed)) return false;
    if (places <= 2) return platform::brMoneyTyped(text, signAllowed).has_value();
    return parts->whole.size() <= 16;
}

std::optional<Missing> invalidAmount(QWidget* box, const QString& caption, bool signAllowed, int places)
{
    const QString text = fieldValue(box);
    if (text.trimmed().isEmpty() || isTypedAmount(text, signAllowed, places)) return std::nullopt;
    return Missing{box, platform::invalidMoneyText(caption)};
}

std::optional<Missing> Binding::firstMissing() const
{
    for (const Entry& e : entries_) {
        if (!e.row.requiredText.isEmpty() && value(e.row.column).isEmpty()) return Missing{widgetOf(e), e.row.requiredText};
        // A field not built shows its default, an amount or nothing.
        if (!e.widget) continue;
        if (auto bad = invalidEntry(e.row, e.widget, workedOutNegative(e.row.column))) return bad;
    }
    return std::nullopt;
}

std::optional<Missing> Binding::invalid(const QString& column) const
{
    const Entry* e = entry(column);
    if (!e || !e->widget) return std::nullopt;
    return invalidEntry(e->row, e->widget, workedOutNegative(e->row.column));
}

std::optional<Missing> Binding::firstInvalid() const
{
    for (const Entry& e : entries_)
        if (!e.widget) continue;
        else if (auto bad = invalidEntry(e.row, e.widget, workedOutNegative(e.row.column))) return bad;
    return std::nullopt;
}

void Binding::fill(Entry& e)
{
    const ListSource& src = e.row.kind.list;
    if (e.row.kind.type != Kind::Combo || !src.fromTable()) return;
    const QStringList items = platform::db::readOptionList(src.file, src.table, src.column);
    // A box not built yet takes the list as it is built.
    if (!e.widget) {
        e.listRead = items;
        return;
    }
    showList(e, items);
}

void Binding::showList(const Entry& e, const QStringList& items)
{
    const ListSource& src = e.row.kind.list;
    auto* combo = static_cast<QComboBox*>(e.widget);
    setComboItems(*combo, src.items.isEmpty() ? items : src.items + items);
}

void Binding::fillLists()
{
    for (Entry& e : entries_) fill(e);
}

void Binding::fillList(const QString& column)
{
    for (Entry& e : entries_)
        if (e.row.column.compare(column, Qt::CaseInsensitive) == 0) return fill(e);
}

} // namespace platform::ui
