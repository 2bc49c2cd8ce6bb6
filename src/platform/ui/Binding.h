#pragma once
// A register's fields, stated once as rows, and the binding that moves a record between the
// fields and the database.
//
// A field row names the column (and the control, which carries the column's name), its caption,
// its kind, its place in twips and what sets it apart: a default, the Enter form, the message
// when it is required and left empty, the selection rule on entry, a length limit, a colour.
//
//   const FieldRow kFields[] = {
//       FieldRow{"X2", "NOME:", Kind::text(), {360, 840, 5415}}.required("O campo [Nome], não pode ficar em branco."),
//       FieldRow{"X10", "ADMISSÃO:", Kind::date(OnInvalid::Blank), {4200, 2280, 1215}},
//       FieldRow{"X11", "SALÁRIO:", Kind::amount(), {5640, 2280, 1455}}.byDefault("0,00"),
//       FieldRow{"X9", "", Kind::text(), {}}.keptHidden(),
//   };
//   Binding record;
//   record.build(*this, page, kFields);   // widgets, captions, each kind's behaviour, tab order
//
// What each kind does (installed by build(), on top of the form's field convention):
//   text    a one-line box (no control characters, typed or pasted)
//   combo   an editable combo box; its list is fixed items or one column of an option-list
//           table, read by fillLists(); .autoComplete() completes typed text from the list
//   masked  a box with a mask ("##.###-###"): its value is the digits typed into the places
//   amount  digits, points, one decimal comma and a sign (NumericKey); read as Money.h says;
//           shown "#,##0.00" while not focused; left empty it becomes "0,00"
//           (Kind::amount(false): stays empty); .anyKey(): every key is taken as typed;
//           .negativeInParentheses(): a negative amount shows "(100,00)";
//           .withSign(): a sign may be typed; .rate(): up to four decimals (a percentage,
//           interest per day). Saving refuses a text that is no such amount (firstInvalid).
//   date    "##/##/####"; its value is "dd/mm/yyyy" ("" when empty); left holding no real day
//           it is emptied, given today's date, kept, or refused by name, as the kind says
//   cpf     "###.###.###-##": left with some but not all eleven digits, or with wrong check
//           digits, it is refused by name (Form::refuseLeave): the text stays, the focus comes
//           back, and the save refuses it too; its value is the digits
//   cnpj    "########/####-##" with the same rule for fourteen digits; its value keeps "/", "-"
//   note    a multi-line box: line breaks kept, Enter a line break, Tab leaves it
//
// The binding is the one place that reads and writes fields by kind (see fieldValue in
// Fields.h): load() a row, values() for saving, clear() to the defaults, firstMissing().
// A window keeps its own key, enter and leave procedures through the Form hooks.

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QFont>
#include <QPoint>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QIcon;
class QLabel;
class QPushButton;

namespace platform::ui {

// What leaving a date box that holds no real day does.
enum class OnInvalid {
    Keep,    // nothing
    Blank,   // the box is emptied
    Today,   // the box gets today's date (an empty box too): a search's period only
    Refuse,  // a stored date: an empty box stays empty; a wrong date is refused by name, kept as
             // typed, and the box keeps the focus (the save refuses it too)
};

// Where a combo box's list comes from: fixed items, or one column of every row of a table
// (an option list), read in Portuguese order when the window fills its lists.
struct ListSource {
    QStringList items;
    QString file;
    QString table;
    QString column;
    bool fromTable() const { return !file.isEmpty(); }
};

struct Kind {
    enum Type { Text, Combo, Masked, Amount, Date, Cpf, Cnpj, Note } type = Text;
    QString mask;                 // Masked, Date, Cpf, Cnpj
    ListSource list;              // Combo
    OnInvalid onInvalid = OnInvalid::Keep;   // Date
    bool zeroWhenEmpty = true;    // Amount
    bool keyFilter = true;        // Amount: only digits and one comma are taken
    bool parentheses = false;     // Amount: a negative amount is shown between parentheses
    bool signAllowed = false;     // Amount: a "-" or "+" may be saved
    int places = 2;               // Amount: the decimals a typed value may have (4 for a rate)
    QChar prompt = QChar('_');    // masked kinds: shown in the places not yet typed
    bool keepLiterals = false;    // masked kinds: the value keeps the mask's fixed characters

    static Kind text() { return {}; }
    static Kind combo(const QStringList& items = {});
    static Kind combo(const QString& file, const QString& table, const QString& column);
    static Kind masked(const QString& mask);
    static Kind amount(bool zeroWhenEmpty = true);
    static Kind date(OnInvalid onInvalid);
    static Kind cpf();
    static Kind cnpj();
    static Kind note();
    // The places not yet typed show blanks instead of "_".
    Kind blankPrompt() const;
    // An amount box that takes every key as typed (what it holds is read when it is used).
    Kind anyKey() const;
    // An amount box that shows a negative amount between parentheses.
    Kind negativeInParentheses() const;
    // An amount box that may hold a negative amount (a closing entry posting a negative balance).
    Kind withSign() const;
    // A rate or percentage box: up to four decimals.
    Kind rate() const;
};

// A place in twips within the page the field is built on.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 315;
};

struct FieldRow {
    QString column;               // the column, and the control's name unless `name` says otherwise
    QString caption;              // the label above the field; none when empty
    Kind kind;
    Place place;
    QString defaultValue = {};    // what clear() puts in
    bool todayByDefault = false;  // clear() puts today's date in
    std::optional<EnterMode> enterMode = {};   // the window's form unless set
    QString requiredText = {};    // the message when the field is empty on saving
    std::optional<bool> selectOnEntry = {};    // the window's rule unless set
    std::optional<bool> focusColours = {};     // turns yellow when entered: the window's rule unless set
    int maxLength = 0;            // 0: the control's own limit (note boxes too)
    std::optional<quint32> textColour = {};    // &HBBGGRR; the build style's unless set
    bool completes = false;       // a combo box completes typed text from its list
    bool smallLetters = false;    // a text box turns what it takes into small letters
    bool hidden = false;          // kept with the record, never shown, never focused
    bool locked = false;          // shown, but takes no focus and no typing
    QString name = {};            // the control's name when it differs from the column ("a11")

    FieldRow required(const QString& message) const { auto r = *this; r.requiredText = message; return r; }
    FieldRow byDefault(const QString& value) const { auto r = *this; r.defaultValue = value; return r; }
    FieldRow today() const { auto r = *this; r.todayByDefault = true; return r; }
    FieldRow enter(EnterMode mode) const { auto r = *this; r.enterMode = mode; return r; }
    FieldRow selecting(bool on) const { auto r = *this; r.selectOnEntry = on; return r; }
    FieldRow colouring(bool on) const { auto r = *this; r.focusColours = on; return r; }
    FieldRow limit(int chars) const { auto r = *this; r.maxLength = chars; return r; }
    FieldRow colour(quint32 bbggrr) const { auto r = *this; r.textColour = bbggrr; return r; }
    FieldRow autoComplete() const { auto r = *this; r.completes = true; return r; }
    FieldRow lowerCase() const { auto r = *this; r.smallLetters = true; return r; }
    FieldRow keptHidden() const { auto r = *this; r.hidden = true; return r; }
    FieldRow readOnly() const { auto r = *this; r.locked = true; return r; }
    FieldRow named(const QString& control) const { auto r = *this; r.name = control; return r; }
    QString controlName() const { return name.isEmpty() ? column : name; }
};

// How build() lays captions and fields out.
struct BuildStyle {
    int captionGap = 225;         // twips from the caption's top to the field's top
    int captionHeight = 225;      // twips
    int minCaptionWidth = 0;      // twips; a caption is never narrower than its text
    QFont captionFont = defaultCaptionFont();
    int originY = 0;              // pixels taken off every top (a tab strip the places count in)
    std::optional<quint32> textColour = {};   // &HBBGGRR of the fields' text
    static QFont defaultCaptionFont();        // Arial 6.75 points
};

// The first required field left empty, or the first amount box that holds no amount.
struct Missing {
    QWidget* field = nullptr;
    QString message;
    // Shows the message and gives the field the focus back.
    void say() const;
};

struct DerivedRules;

class Binding {
public:
    // Builds the rows' fields and captions on `page` (a child of `form`), installs each kind's
    // behaviour, chains the tab order in row order (after the fields built before) and adds
    // the fields to this binding.
    void build(Form& form, QWidget* page, std::span<const FieldRow> rows, const BuildStyle& style = {});
    // The same, built when `page` is first shown or one of its fields is asked for
    // (Form::buildWhenShown); `then` runs right after, for what the window adds to the page.
    // Until then its fields are in the binding as they would be: values() gives their
    // defaults (empty before the first clear()), clear() leaves them so, and whatever shows a
    // value in one of them (load, setValue, a formula), or asks for its control (field,
    // caption, a required field left empty), builds the page first. tabOrder() gives the built
    // fields; a page built later takes its place in the tab order after the fields before it.
    void buildLater(Form& form, QWidget* page, std::span<const FieldRow> rows, const BuildStyle& style = {},
                    std::function<void()> then = {});

    // The control of a column (matched without regard to case); nullptr when none.
    QWidget* field(const QString& column) const;
    template <class T> T* field(const QString& column) const { return qobject_cast<T*>(field(column)); }
    // The control of a column if it is built (see buildLater), without building it.
    QWidget* builtField(const QString& column) const;
    // Runs `then` with the column's control once it is built: now if it is.
    void whenBuilt(const QString& column, std::function<void(QWidget*)> then);
    QLabel* caption(const QString& column) const;
    const FieldRow* row(const QString& column) const;
    QStringList columns() const;
    // The focusable fields in tab order.
    QList<QWidget*> tabOrder() const;

    // A column's value as stored (a date "dd/mm/yyyy", a masked box its digits). A column no
    // row declares throws std::logic_error: a misspelt name never reads as an empty field.
    QString value(const QString& column) const;
    // Shows a stored value in a column's field (as load() does for one column); a column no row
    // declares throws std::logic_error.
    void setValue(const QString& column, const QString& value);

    // Shows each bound column the row has; a stored text the field's mask rejects leaves the
    // field as it was, NULL shows empty. The fields show the start of their texts.
    void load(const platform::db::Row& row);
    // Every bound column with its value as stored, in row order.
    platform::db::Row values() const;
    // Each field back to its default (empty unless the row gives one).
    void clear();
    // The first field, in row order, that keeps the record from being saved: a required field
    // left empty, or an amount box whose text is no amount of its kind (see firstInvalid).
    std::optional<Missing> firstMissing() const;
    // The first shown, unlocked box, in row order, whose own check refuses its text: a wrong
    // date or tax number (see the kinds above), or an amount box whose text is not empty and is no
    // amount of its kind (brMoneyTyped: two decimals, four for a rate; a sign only where the
    // kind allows one). Its message names the field: "VALOR: Valor inválido. Digite o valor
    // como 1.234,56." A stored value that cannot be read stays shown as it is, so the user sees
    // it, and a save refuses it until it is typed again.
    std::optional<Missing> firstInvalid() const;
    // The same check for one column: why its box's text is refused, nullopt when it is taken.
    std::optional<Missing> invalid(const QString& column) const;
    // A small picture button just right of a date column's box: it shows the calendar (the one
    // way windows pick a date, Dialogs::pickDate) on today, standing at `atTwips` on the screen,
    // and puts the day picked into the box, which takes the focus. The binding must outlive it.
    QPushButton* calendarButton(Form& form, const QString& name, const QString& column, const QString& caption,
                                QPoint atTwips, const QIcon& icon);

    // --- derived values ------------------------------------------------------------------
    // A derived value (a net rent, a fee, a commission, the interest), declared once:
    // `output` shows what `formula` works out from the values of `inputs` (as value() reads
    // them, in that order). The formula lives in the subsystem's rules file: plain texts in, the
    // output's text out, nullopt when it cannot be worked out (the output is then emptied, and
    // so is every value that follows from it).
    //
    // - Whenever the text of an input changes, typed, pasted, picked, or set by the window or by
    //   another formula, whatever its value (zero, empty, equal to another, back to what it
    //   was), the formula is worked out again at once, and so is everything that follows from
    //   its output: the values follow however the field is then left (Tab, Enter, a click, a
    //   command pressed at once).
    // - An input whose text its box refuses at the save (an amount of the wrong form) gives no
    //   result either: a computation uses only what its boxes show.
    // - An output may be typed into, or set by a rule of the window: its text is then kept, and
    //   is an input of what follows from it, until one of its own inputs changes again.
    // - load(), clear() and a hold show values as they are: what they show is kept the same way.
    // - An amount output already showing the amount worked out keeps its text ("1.000,00").
    // - An amount output whose box takes no sign and that is worked out negative is refused at
    //   the save, by name (firstMissing, firstInvalid): "VLR.LÍQUIDO: O valor não pode ser negativo."
    using Formula = std::function<std::optional<QString>(const QStringList& inputs)>;
    void formula(const QString& output, const QStringList& inputs, Formula formula);
    // Works out once more every formula whose output is not kept, in the order declared, as a
    // window does before it saves.
    void recomputeDerived();
    // Works these outputs out again, whatever they were kept at (a window's own rule that
    // says so, such as a fee worked out afresh when a lease is loaded).
    void rework(const QStringList& outputs);
    // While the returned hold lives, changes recompute nothing (a window filling its fields from
    // a file, to show what is stored): what it shows is kept.
    class Hold {
    public:
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();
    private:
        friend class Binding;
        explicit Hold(std::shared_ptr<DerivedRules> rules);
        std::shared_ptr<DerivedRules> rules_;
    };
    [[nodiscard]] Hold holdDerived() const;

    // Reads the lists of the combo boxes whose rows name an option-list table (throws DbError);
    // each box keeps the text it shows.
    void fillLists();
    // The same for one column's combo box.
    void fillList(const QString& column);

private:
    struct Entry {
        FieldRow row;
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        Form* waitingOn = nullptr;     // the form that builds its page later (widget still null)
        QWidget* page = nullptr;
        std::optional<QStringList> listRead{};   // its list, read before it was built
    };
    const Entry* entry(const QString& column) const;
    // The entry of a column the rows declare; throws std::logic_error for any other.
    const Entry& bound(const QString& column) const;
    // The entry's control, its page built first if it waits.
    QWidget* widgetOf(const Entry& e) const;
    void make(Form& form, QWidget* page, Entry& e, const BuildStyle& style);
    void buildWaiting(Form& form, size_t first, size_t count, const BuildStyle& style);
    QString valueOf(const Entry& e, const QString& shown) const;
    void connectInput(const QString& column);
    bool cleared_ = false;
    // The derived values' machinery (see formula()).
    void changedText(const QString& column);
    void followFrom(const QString& column);
    void workOut(size_t rule);
    bool takesAsInput(const QString& column) const;
    bool workedOutNegative(const QString& column) const;
    QString valueKey(const QString& column) const;
    bool noteValue(const QString& column);   // true when the column's value changed since last seen
    void seeAll();
    void install(Form& form, const Entry& e);
    static void fill(Entry& e);
    static void showList(const Entry& e, const QStringList& items);
    std::vector<Entry> entries_;
    // Shared with the signal connections, so a rule never outlives what it reads.
    std::shared_ptr<DerivedRules> derived_;
};

// The same check for an amount box a window reads by hand: nullopt when `box` holds an amount
// (or nothing), else the field and its message naming `caption`.
std::optional<Missing> invalidAmount(QWidget* box, const QString& caption, bool signAllowed = false, int places = 2);
// Whether a typed text is an amount with at most `places` decimals and a sign only if allowed.
bool isTypedAmount(const QString& text, bool signAllowed = false, int places = 2);

// Sets the tab order to the controls' order.
void chainTabOrder(const QList<QWidget*>& order);

// Whether a date box's digits (ddmmyyyy) form a real day.
bool isDateDigits(const QString& digits);

} // namespace platform::ui
