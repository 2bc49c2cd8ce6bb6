#include "finance/cash/BUSCAIXA.h"


#include "finance/cash/CashWindows.h"
#include "platform/BrDate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Register.h"
#include "platform/ui/Uncounted.h"
#include "platform/Clock.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

namespace finance::cash {

using namespace platform::db;
using namespace platform::ui;

namespace {

const QString kFirstDay = QStringLiteral("01/01/2000");

const FieldRow kBuscaixaFields[] = {
    FieldRow{"A2", "DATA INICIAL:", Kind::date(OnInvalid::Today).blankPrompt(), {240, 465, 1215}}.byDefault(kFirstDay),
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Today).blankPrompt(), {1680, 465, 1215}}.today(),
    FieldRow{"PLANO", "PLANO DE CONTAS:", Kind::combo("CC6.Mdb", "A1", "A1"), {3120, 465, 3375}}
        .autoComplete().named("Combo1"),
    FieldRow{"ORDEM", "ORDENAR:", Kind::combo(searchOrderItems()), {6720, 465, 1815}}.named("Combo2"),
};

// The grid's columns: heading and stored column.
const std::pair<const char*, const char*> kColumns[] = {
    {"Data", "A1"}, {"Operação", "A2"}, {"Nr.Doc.", "A3"}, {"Tipo", "A4"},
    {"Valor", "A5"}, {"Histórico", "A6"}, {"Controle", "codigo"}, {"Plano", "PLANO"}};
constexpr int kCodeColumn = 6;

// Cell editors end with Enter, as a grid's cells do, rather than moving on through the window.
class Editors : public QStyledItemDelegate {
public:
    Editors(Form& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        form_.setEnterMode(editor, EnterMode::None);
        return editor;
    }
private:
    Form& form_;
};

// Calls `paint` before the watched widget paints.
class BeforePaint : public QObject {
public:
    BeforePaint(QWidget* watched, std::function<void()> paint) : QObject(watched), paint_(std::move(paint))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) paint_();
        return false;
    }
private:
    std::function<void()> paint_;
};

// Rows made as soon as a list is shown: more than a screen holds.
constexpr int kFirstRows = 64;

} // namespace

BUSCAIXA::BUSCAIXA() : Form("BUSCAIXA", QStringLiteral("Busca - Caixa"))
{
    setClosesOnEscape(true);
    setEnterMode(EnterMode::EnterAsTab);
    fixedWindow(*this, 11760, 7440);

    fields_.build(*this, this, kBuscaixaFields);
    A2 = fields_.field<MaskedField>("A2");
    A3 = fields_.field<MaskedField>("A3");
    Combo1 = fields_.field<ComboField>("PLANO");
    Combo2 = fields_.field<ComboField>("ORDEM");
    Combo2->setEditable(false);
    Combo2->setCurrentIndex(-1);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setColumnCount(int(std::size(kColumns)));
    QStringList titles;
    for (const auto& c : kColumns) titles << QString::fromUtf8(c.first);
    DBGrid1->setHorizontalHeaderLabels(titles);
    const int widths[] = {1200, 1150, 1000, 1100, 1400, 2730, 1000, 2000};
    for (int i = 0; i < int(std::size(widths)); ++i) DBGrid1->setColumnWidth(i, twips(widths[i]));
    DBGrid1->verticalHeader()->setDefaultSectionSize(twips(285));
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setItemDelegate(new Editors(*this, DBGrid1));
    place(DBGrid1, 240, 960, 11280, 5160);
    fitColumnsWithAmounts(*DBGrid1, {4});   // every column in view, the amount whole
    new BeforePaint(DBGrid1->viewport(), [this] { makeShown(); });
    // Checked once the cell's editor has closed: a refusal's message box must not open while
    // the editor is still being taken down.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_) return;
        const int row = item->row(), column = item->column();
        QTimer::singleShot(0, this, [this, row, column] {
            if (QTableWidgetItem* it = DBGrid1->item(row, column)) edited(it);
        });
    });

    // Wide enough for sums in the billions at full size, and for the note under each on one line.
    const auto total = [this](const char* caption, const char* name, int left) {
        boldLabel(QString::fromUtf8(caption), this, left, 6300, 1200);
        QLabel* f = sumBox(name, this, false);
        place(f, left, 6570, 2400, 315);
        return f;
    };
    A7 = total("DEBITO:", "A7", 240);
    A8 = total("CRÉDITO:", "A8", 2820);
    A9 = total("TOTAL:", "A9", 5400);

    QPushButton* back = commandButton("SSCommand1", QStringLiteral("&Volta"), [this] { close(); });
    back->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    place(back, 10080, 6300, 1440, 615);

    chainTabOrder(fields_.tabOrder() + QList<QWidget*>{DBGrid1, back});

    onEnter(A2, [this] {
        A2->setValue(QString(kFirstDay).remove('/'));
        A2->selectAll();
        A3->setValue(platform::todayDigits());
    });
    onLeave(A3, [this] { consulta(false); });
    onLeave(Combo1, [this] {
        if (!Combo1->currentText().isEmpty()) consulta(true);
    });
    connect(Combo2, &QComboBox::activated, this, [this](int i) { command([this, i] { ordena(Combo2->itemText(i)); }); });
}

void BUSCAIXA::load()
{
    centerForm();
    fields_.clear();
    Combo2->setCurrentIndex(-1);
    zeroSums();
    guard([this] {
        show(everyEntryByCode());
        summed_ = period();
        showSums(summed_);
    });
    guard([this] {
        const QStringList items = listItems(QStringLiteral("CC6.Mdb"));
        Combo1->clear();
        Combo1->addItems(items);
        Combo1->setEditText(QString());
    });
}

SearchQuery BUSCAIXA::period() const
{
    return SearchQuery{platform::brDate(fields_.value("A2")), platform::brDate(fields_.value("A3"))};
}

void BUSCAIXA::consulta(bool byPlan)
{
    if (!dialogs().ask(byPlan ? QStringLiteral("Confirma consulta por plano?") : QStringLiteral("Confirma consulta?")))
        return;
    zeroSums();
    for (MaskedField* f : {A2, A3})
        if (!isDateDigits(f->value())) f->setValue(platform::todayDigits());
    guard([&] {
        SearchQuery q = period();
        if (byPlan) q.plan = Combo1->currentText();
        show({searchListing(q)});
        summed_ = q;
        showSums(q);
    });
}

void BUSCAIXA::ordena(const QString& item)
{
    const auto order = searchOrderOf(item);
    if (!order) return;
    guard([&] {
        // The dates as they stand; one that is no date cannot make a search.
        SearchQuery q = period();
        if (!q.first.isValid() || !q.last.isValid())
            throw DbError(DbError::Failed, QStringLiteral("A data da consulta não é válida."), kFile);
        q.order = *order;
        show({searchSql(q)});
    });
}

void BUSCAIXA::show(const std::vector<ListingSql>& parts)
{
    if (!listed_) {
        std::vector<ListColumn> fields;
        for (const QString& c : columns()) fields.push_back({c, c});
        listed_ = new QueryModel(kFile, kTable, std::move(fields), this);
    }
    std::vector<QueryModel::Part> queries;
    for (const ListingSql& p : parts) queries.push_back({p.where, p.params, p.order, p.count});
    listed_->setQueries(queries);
    filling_ = true;
    DBGrid1->setRowCount(0);
    made_.assign(size_t(listed_->rowCount()), false);
    DBGrid1->setRowCount(listed_->rowCount());
    filling_ = false;
    for (int r = 0; r < std::min(kFirstRows, DBGrid1->rowCount()); ++r) make(r);
}

void BUSCAIXA::make(int r)
{
    if (r < 0 || size_t(r) >= made_.size() || made_[size_t(r)]) return;
    made_[size_t(r)] = true;
    showRow(r, Entry::fromRow(listed_->row(r)));
}

void BUSCAIXA::makeShown()
{
    if (made_.empty()) return;
    const int top = std::max(0, DBGrid1->rowAt(0));
    int bottom = DBGrid1->rowAt(DBGrid1->viewport()->height() - 1);
    if (bottom < 0) bottom = DBGrid1->rowCount() - 1;
    for (int r = top; r <= bottom; ++r) make(r);
}

void BUSCAIXA::showRow(int r, const Entry& e)
{
    const bool filling = filling_;
    filling_ = true;
    const QString cells[] = {e.date, e.operation, e.document, e.type, e.amount, e.history, e.code, e.plan};
    for (int c = 0; c < int(std::size(cells)); ++c) {
        QTableWidgetItem* item = DBGrid1->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            if (c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == kCodeColumn) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, item);
        }
        item->setText(c == 4 ? gridAmount(cells[c]) : cells[c]);
        item->setData(Qt::UserRole, cells[c]);   // the stored value, to put back a refused edit
    }
    filling_ = filling;
}

void BUSCAIXA::showSums(const SearchQuery& q)
{
    // Both read before either shows: a failed read leaves no sum beside another's note.
    const Sums s = searchSums(q);
    // Amounts older data left unreadable are listed as they are; the sums say they are not in
    // them. The notes follow the sums (the search's period), not the rows the grid lists.
    const Unreadable u = unreadableIn(searchSql(q));
    A7->setText(platform::formatMoney(s.debits));
    A8->setText(platform::formatMoney(s.credits));
    A9->setText(platform::formatMoney(s.balance()));
    showUncounted(A7, u.debits);
    showUncounted(A8, u.credits);
    showUncounted(A9, u.both());
}

void BUSCAIXA::zeroSums()
{
    for (QLabel* f : {A7, A8, A9}) {
        f->setText(QStringLiteral("0,00"));
        showUncounted(f, 0);
    }
}

void BUSCAIXA::edited(QTableWidgetItem* item)
{
    if (filling_) return;
    const QString column = QString::fromUtf8(kColumns[item->column()].second);
    const QString stored = item->data(Qt::UserRole).toString();
    const QString code = DBGrid1->item(item->row(), kCodeColumn)->text();
    const auto putBack = [&](const QString& value) {
        filling_ = true;
        item->setText(column == "A5" ? gridAmount(value) : value);
        item->setData(Qt::UserRole, value);
        filling_ = false;
    };
    // One-line cells take no control characters.
    const QString typed = oneLine(item->text());
    if (typed == stored || (column == "A5" && typed == gridAmount(stored))) return putBack(stored);
    QString error;
    const auto value = checkedEdit(column, typed, &error);
    if (!value) {
        putBack(stored);
        dialogs().message(error);
        return;
    }
    // The entry as the grid shows it, this cell as it was before the edit: the edit is stored
    // only while the entry is stored so.
    Row shown;
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        const QTableWidgetItem* cell = DBGrid1->item(item->row(), c);
        shown.set(QString::fromUtf8(kColumns[c].second), cell == item ? stored : cell->data(Qt::UserRole).toString());
    }
    std::optional<Entry> now;
    bool gone = false;
    const bool saved = guard([&] {
        try {
            updateColumn(code, column, *value, shown);
        } catch (const platform::db::NotAsShown& e) {
            gone = e.gone();
            if (!gone) now = entry(code);
            throw;
        }
    });
    putBack(saved ? *value : stored);
    // Changed by another copy: the row shows the entry as it is stored now; deleted: it leaves
    // the list (hidden, so that the rows below keep their place in the listing).
    if (now) showRow(item->row(), *now);
    if (gone) DBGrid1->setRowHidden(item->row(), true);
    // The sums follow the book as it is now, whether the edit was stored here or the entry was
    // found changed: an amount, an operation, a date or a chart entry moves what they add.
    if (saved || now || gone) {
        zeroSums();
        guard([this] { showSums(summed_); });
    }
}

} // namespace finance::cash
