#include "platform/ui/Binding.h"

#include "platform/BrDate.h"
#include "platform/Collate.h"
#include "platform/Money.h"
#include "platform/TaxNumber.h"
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
#include <QTabWidget>

namespace platform::ui {

namespace {

// An amount typed with a point ("1.500", "12.5") is kept in the forms stored rows already have
// ("1.500,00", "12,50"; a rate "0,033"), which older copies of the program read the same way.
// Any other text is kept as typed.
QString storedForm(const QString& typed)
{
    if (!typed.contains('.')) return typed;
    const auto parts = platform::brDecimalParts(typed);
    if (!parts) return typed;
    if (parts->fraction.size() <= 2) {
        if (const auto cents = platform::brMoney(typed)) return platform::formatMoney(*cents);
        return typed;
    }
    return (parts->negative ? "-" : "") + (parts->whole.isEmpty() ? QStringLiteral("0") : parts->whole) + ',' +
           parts->fraction;
}

} // namespace

namespace {

QString todayDigits() { return platform::today().toString("ddMMyyyy"); }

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
        c->addItems(k.list.items);
        c->setEditText(QString());
        return c;
    }
    case Kind::Amount: {
        auto* a = new AmountBox(name, page);
        a->setNegativeInParentheses(k.parentheses);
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

// A tax number box left with a number: some but not all digits empty it; wrong check digits
// empty it and take the focus back.
void taxNumberRule(Form& form, MaskedField* m, bool cpf)
{
    form.onLeave(m, [m, cpf] {
        const QString value = m->value();
        QString digits;
        for (const QChar c : value)
            if (c.isDigit()) digits += c;
        if (digits.isEmpty()) return;
        if (digits.size() < (cpf ? 11 : 14)) {
            m->setValue(QString());
            return;
        }
        if (!(cpf ? validCpf(digits) : validCnpj(digits))) {
            m->setValue(QString());
            takeFocusBack(m);
        }
    });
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
    dialogs().message(message);
    // A field on a tab that is not shown: its tab comes forward first.
    if (field) focusShown(field);
}

// --- building ----------------------------------------------------------------------------------

void Binding::build(Form& form, QWidget* page, std::span<const FieldRow> rows, const BuildStyle& style)
{
    QWidget* previous = nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend() && !previous; ++it)
        if (!it->row.hidden && !it->row.locked) previous = it->widget;

    for (const FieldRow& r : rows) {
        Entry e{r, makeWidget(r, page), nullptr};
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
            label->setGeometry(twips(r.place.left), top - twips(style.captionGap), labelWidth,
                               twips(style.captionHeight));
            e.label = label;
        }
        if (r.locked) {
            w->setFocusPolicy(Qt::NoFocus);
            w->setEnabled(false);
        }
        entries_.push_back(e);
        install(form, entries_.back());
        if (!r.hidden && !r.locked) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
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
        form.onLeave(m, [m, rule] {
            const QString digits = m->value();
            if (isDateDigits(digits)) return;
            if (rule == OnInvalid::Today) m->setValue(todayDigits());
            else if (!digits.isEmpty()) m->setValue(QString());
        });
        break;
    }
    case Kind::Cpf: taxNumberRule(form, static_cast<MaskedField*>(w), true); break;
    case Kind::Cnpj: taxNumberRule(form, static_cast<MaskedField*>(w), false); break;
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

QWidget* Binding::field(const QString& column) const
{
    const Entry* e = entry(column);
    return e ? e->widget : nullptr;
}

QLabel* Binding::caption(const QString& column) const
{
    const Entry* e = entry(column);
    return e ? e->label : nullptr;
}

const FieldRow* Binding::row(const QString& column) const
{
    const Entry* e = entry(column);
    return e ? &e->row : nullptr;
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
        if (!e.row.hidden && !e.row.locked) out << e.widget;
    return out;
}

QString Binding::value(const QString& column) const
{
    const Entry* e = entry(column);
    if (!e) return QString();
    const QString v = fieldValue(e->widget);
    if (e->row.kind.type == Kind::Date) return formatDate8(v);
    if (e->row.kind.type == Kind::Amount) return storedForm(v);
    return v;
}

void Binding::setValue(const QString& column, const QString& value)
{
    const Entry* e = entry(column);
    if (!e) return;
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
        std::function<void()> recompute;
        bool running = false;
    };
    std::vector<Rule> rules;
    int held = 0;

    void run(size_t i)
    {
        Rule& r = rules[i];
        // A rule whose own output feeds it back again is not re-entered.
        if (held > 0 || r.running) return;
        r.running = true;
        const auto done = qScopeGuard([&] { rules[i].running = false; });
        r.recompute();
    }
};

Binding::Hold::Hold(std::shared_ptr<DerivedRules> rules) : rules_(std::move(rules))
{
    if (rules_) ++rules_->held;
}

Binding::Hold::~Hold()
{
    if (rules_) --rules_->held;
}

Binding::Hold Binding::holdDerived() const { return Hold(derived_); }

void Binding::derive(const QStringList& inputs, std::function<void()> recompute)
{
    if (!derived_) derived_ = std::make_shared<DerivedRules>();
    const size_t index = derived_->rules.size();
    derived_->rules.push_back({std::move(recompute)});
    const std::weak_ptr<DerivedRules> rules = derived_;
    const auto changed = [rules, index] {
        if (const auto r = rules.lock()) r->run(index);
    };
    for (const QString& column : inputs) {
        QWidget* w = field(column);
        Q_ASSERT(w);
        if (auto* line = qobject_cast<QLineEdit*>(w)) QObject::connect(line, &QLineEdit::textChanged, line, changed);
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QObject::connect(combo, &QComboBox::editTextChanged, combo, changed);
            QObject::connect(combo, &QComboBox::currentTextChanged, combo, changed);
        } else if (auto* note = qobject_cast<QPlainTextEdit*>(w))
            QObject::connect(note, &QPlainTextEdit::textChanged, note, changed);
    }
}

void Binding::recomputeDerived()
{
    if (!derived_) return;
    for (size_t i = 0; i < derived_->rules.size(); ++i) derived_->run(i);
}

void Binding::load(const platform::db::Row& row)
{
    const Hold hold = holdDerived();
    for (const Entry& e : entries_)
        if (row.has(e.row.column)) setValue(e.row.column, row.text(e.row.column));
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
    for (const Entry& e : entries_) {
        if (e.row.todayByDefault) setFieldValue(e.widget, todayDigits());
        else setFieldValue(e.widget, e.row.defaultValue);
    }
}

namespace {

// A shown amount box the user can type into holds an amount of its kind (or nothing).
std::optional<Missing> invalidEntry(const FieldRow& row, QWidget* widget)
{
    if (row.kind.type != Kind::Amount || row.hidden || row.locked) return std::nullopt;
    QString name = row.caption;
    if (name.trimmed().isEmpty()) name = row.controlName();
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
        if (!e.row.requiredText.isEmpty() && value(e.row.column).isEmpty()) return Missing{e.widget, e.row.requiredText};
        if (auto bad = invalidEntry(e.row, e.widget)) return bad;
    }
    return std::nullopt;
}

std::optional<Missing> Binding::firstInvalid() const
{
    for (const Entry& e : entries_)
        if (auto bad = invalidEntry(e.row, e.widget)) return bad;
    return std::nullopt;
}

void Binding::fill(const Entry& e)
{
    const ListSource& src = e.row.kind.list;
    if (e.row.kind.type != Kind::Combo || !src.fromTable()) return;
    const QStringList items = platform::db::readOptionList(src.file, src.table, src.column);
    auto* combo = static_cast<QComboBox*>(e.widget);
    const QString typed = combo->currentText();
    combo->clear();
    combo->addItems(src.items);
    combo->addItems(items);
    combo->setEditText(typed);
}

void Binding::fillLists()
{
    for (const Entry& e : entries_) fill(e);
}

void Binding::fillList(const QString& column)
{
    if (const Entry* e = entry(column)) fill(*e);
}

} // namespace platform::ui
