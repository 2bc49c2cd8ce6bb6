/*
 * Builds and drives the window common to both property searches, and opens a register on the
 * property found. Criterion, value and prefix boxes each turn into a ListQuery that showList()
 * hands to the grid's model; the opening list and the value filter are also counted, once their
 * listing has succeeded. The derived windows fill VVv from the grid, and openRegister() passes
 * that code to openRegisterOn(). The flag freshOpening_ links load(), showList() and the focus
 * handler of BUSCA, so that opening the window reads the list once.
 */
#include "properties/search/PropertySearch.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "properties/common/RecordFields.h"
#include "properties/common/WindowParts.h"
#include "properties/options/OptionLists.h"
#include "shell/Shared.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

namespace properties {

using namespace platform::ui;

// --- opening a register --------------------------------------------------------------------------

void openRegisterOn(const QString& registerName, const QString& code, const QStringList& disabled)
{
    // An unregistered name has no form to fetch, so it goes to the shell's own opening routine and
    // nothing else is tried.
    if (!forms().isRegistered(registerName)) {
        shell::openWindow(registerName);   // says the operation could not be done
        return;
    }
    // Open on its own, the register keeps what is typed in it and stays where it is: raised over
    // the modal search it could take no input while hiding the one window that can.
    if (Form* open = forms().loaded(registerName); open && open->isVisible()) return;
    Form* reg = forms().get(registerName);
    if (!reg) return;
    // The code and the disabled buttons are handed over before the modal show, so the register is
    // prepared when it appears. A form that is not a SearchedRegister is still shown, without
    // them.
    if (auto* searched = dynamic_cast<SearchedRegister*>(reg)) searched->openedFromSearch(code, disabled);
    forms().showModal(registerName);
}

// --- the window ----------------------------------------------------------------------------------

PropertySearch::PropertySearch(const SearchSetup& setup) : Form(setup.name, setup.caption), setup_(setup)
{
    // Both searches close by Esc and by their own close box, whatever else the window manager draws.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClosesOnEscape(true);
    setKeyPreview(true);
    setSelectOnEntry(false);
    // The design's controls reach 11895 twips across and 8535 down.
    designed_ = QSize(twips(12015), twips(8640));
    // Against the furthest controls this leaves a margin of 120 twips at the right (12015 - 11895)
    // and 105 at the bottom (8640 - 8535).
    resize(designed_);

    auto* line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    place(line, 0, 3480, 11940, 30);

    caption("Label1(1)", "SELECIONE O TIPO E TECLE ENTER:", 240, 3600);
    BUSCA = new ComboField("BUSCA", this);
    QStringList names;
    for (const auto& c : search::criteria()) names << c.name;
    BUSCA->addItems(names);
    BUSCA->setEditText(QString());
    place(BUSCA, 240, 3840, 2415, 315);
    valueLabel = caption("Label1(2)", "VALOR:", 3120, 3600);
    valueLabel->hide();
    VALOR = new ComboField("VALOR", this);
    place(VALOR, 3120, 3840, 1815, 315);
    // VALOR and its label stay hidden until chooseCriterion() has a criterion to caption them
    // with.
    VALOR->hide();
    for (ComboField* c : {BUSCA, VALOR}) c->setMaxVisibleItems(16);

    Command5 = commandButton("Command5", " F1- FICHA", [this] { openRegister(); });
    place(Command5, 10800, 3600, 1095, 315);
    caption("Label1(6)", "PARA CONSULTAR SELECIONE O IMÓVEL E TECLE F1.", 240, 4320);

    listed = new QueryModel(setup.file, "IMO", setup.columns, this);
    DBGrid1 = new ListView("DBGrid1", listed, this);
    DBGrid1->verticalHeader()->show();
    DBGrid1->verticalHeader()->setDefaultSectionSize(twips(255));
    DBGrid1->verticalHeader()->setFixedWidth(twips(210));   // the row selectors
    place(DBGrid1, 240, 4560, 11655, 3135);

    keepAtBottom(caption("Label1(13)", "BUSCA PELA RUA:", 240, 7800));
    Text1 = new TextField("Text1", this);
    place(Text1, 240, 8040, 3855, 315);
    keepAtBottom(caption("Label1(14)", "BUSCA PELA BAIRRO:", 4440, 7800));
    Text2 = new TextField("Text2", this);
    place(Text2, 4440, 8040, 1935, 315);
    count = new QLabel(this);
    count->setObjectName(setup.countName);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette pal = count->palette();
    // The low byte is red in these colour values, so 0x000080 is a dark red and the 0x0000FF used
    // for VVv a full red.
    pal.setColor(QPalette::WindowText, vbColor(0x000080));
    count->setPalette(pal);
    QFont small("Arial");
    small.setPointSizeF(6.75);
    count->setFont(small);
    place(count, 10680, 8100, 1215, 255);
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(count)})
        keepAtBottom(w);

    caption("Label2", "REF.:", 5040, 1335);
    VVv = new QLabel(this);
    VVv->setObjectName("VVv");
    VVv->setTextFormat(Qt::PlainText);
    VVv->setAlignment(Qt::AlignCenter);
    VVv->setFrameShape(QFrame::Box);
    VVv->setAutoFillBackground(true);
    setBackColor(VVv, vbColor(kWhite));
    QPalette red = VVv->palette();
    red.setColor(QPalette::WindowText, vbColor(0x0000FF));
    VVv->setPalette(red);
    place(VVv, 5040, 1560, 975, 315);

    rectangle(this, "Shape1", 7800, 120, 4095, 3255);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);   // the picture is stretched to the box
    place(Image1, 7815, 135, 4065, 3225);
    // A QLabel has no clicked signal, so eventFilter() watches the photo for mouse releases.
    Image1->installEventFilter(this);

    // Neither box completes what is typed, and Enter is their command.
    onEnter(BUSCA, [this] {
        // The window has just listed the opening list when the box first takes the focus: that
        // list is not read a second time.
        if (freshOpening_) centerForm();
        else loadSteps();
        // Cleared on the first entry, so each later return to BUSCA goes through loadSteps() and
        // brings back the opening list and its count.
        freshOpening_ = false;
        BUSCA->setEditText(QString());
        VALOR->setEditText(QString());
    });
    onKeyDown(BUSCA, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        chooseCriterion();
        return true;
    });
    onKeyDown(VALOR, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        filterByValue();
        return true;
    });
    for (QLineEdit* box : {Text1, Text2}) setEnterMode(box, EnterMode::None);
    // textChanged also fires when code sets the text, so filling either box from code lists again
    // just as typing does.
    connect(Text1, &QLineEdit::textChanged, this, [this] { prefixSearch(Text1, "Q8"); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { prefixSearch(Text2, "Q9"); });
}

QLabel* PropertySearch::caption(const QString& name, const QString& text, int left, int top)
{
    return textLabel(this, name, text, left, top, 6.75);
}

// The order matters: loadSteps() clears freshOpening_ through showList(), so the flag is set after
// it, and the focus is given last so that the handler of BUSCA finds it set.
void PropertySearch::load()
{
    loadSteps();
    freshOpening_ = true;
    BUSCA->setFocus();
}

QString PropertySearch::shownCode() const { return VVv->text(); }

void PropertySearch::showPicture(const QImage& img)
{
    if (!img.isNull()) Image1->setPixmap(QPixmap::fromImage(img));
}

// Only a left-button release on the photo is consumed; every other event goes on to Form.
bool PropertySearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        command([this] { enlarge(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

// The flag drops even if the query then fails, so the next entry into BUSCA reads the opening list
// again. The result tells callers whether a count should follow.
bool PropertySearch::showList(const search::ListQuery& q)
{
    freshOpening_ = false;
    return guard([&] { listed->setQuery(q.where, q.params, q.order); });
}

bool PropertySearch::showCount(const search::ListQuery& q)
{
    return guard([&] {
        // The count is worked out before setText() runs, so a failure leaves the old text in the
        // label.
        count->setText(search::countText(setup_.file, q));
    });
}

void PropertySearch::loadSteps()
{
    centerForm();
    if (showList(setup_.opening)) showCount(setup_.opening);
}

// A name that matches no criterion leaves the value box as it was, but the focus moves on either
// way.
void PropertySearch::chooseCriterion()
{
    if (const search::Criterion* c = search::criterionNamed(BUSCA->currentText())) {
        valueLabel->setText(c->caption);
        valueLabel->adjustSize();
        valueLabel->show();
        VALOR->show();
        // The previous criterion's entries go first, so the two lists never mix and a failed read
        // leaves an empty box that still takes typing.
        VALOR->clear();
        VALOR->setEditText(QString());
        guard([&] {
            VALOR->addItems(options::readOptions(c->listFile));
            // Adding entries to an empty combo box can make the first one current, so the text is
            // blanked again to leave no value preselected.
            VALOR->setEditText(QString());
        });
    }
    focusNext();
}

// Enter in VALOR lists and counts the rows for the criterion named in BUSCA at that moment; with
// no such criterion the list stays and only the focus moves.
void PropertySearch::filterByValue()
{
    if (const search::Criterion* c = search::criterionNamed(BUSCA->currentText())) {
        const search::ListQuery q = search::criterionList(*c, VALOR->currentText());
        if (showList(q)) showCount(q);
    }
    focusNext();
}

void PropertySearch::prefixSearch(QLineEdit* box, const QString& column)
{
    // Each change lists afresh; the count stays what the last load or value filter counted.
    showList(search::prefixList(column, box->text()));
}

// The register opens on the code in VVv, not on the grid's current row. Listing afresh does not
// touch VVv, so after a new filter F1 still opens the property last shown.
void PropertySearch::openRegister()
{
    if (shownCode().isEmpty()) {
        dialogs().message("Primeiro selecione o imóvel para depois buscar");
        return;
    }
    openRegisterOn(setup_.registerName, shownCode(), setup_.disabledInRegister);
}

bool PropertySearch::previewKey(int key, Qt::KeyboardModifiers mods)
{
    // F1 counts only without Ctrl, Alt or Shift; other combinations return false and are left
    // unhandled here.
    if (key == Qt::Key_F1 && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        command([this] { openRegister(); });
        return true;
    }
    return false;
}

void PropertySearch::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    // The grid takes what the window gains; what stands under it moves down with the bottom edge.
    if (!e->oldSize().isValid() || e->oldSize() == e->size()) return;
    // If the window grows by 40 pixels across and 30 down, the grid gains both and the controls in
    // bottom_ move down 30. The first resize has no valid old size and is skipped above, which
    // keeps the design's positions.
    const QSize delta = e->size() - e->oldSize();
    DBGrid1->resize(DBGrid1->size() + delta);
    for (QWidget* w : bottom_) w->move(w->pos() + QPoint(0, delta.height()));
}

} // namespace properties
