#include "shell/CADEMPE.h"

#include "shell/Rotinas.h"

#include "platform/db/Database.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace shell {

using platform::db::Database;
using platform::db::DbError;
using platform::db::Params;
using namespace platform::ui;

namespace {

const QString kNotDone = QStringLiteral("Operação não realizada.");

} // namespace

CADEMPE::CADEMPE() : Form("CADEMPE", QStringLiteral("Cadastro"))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7575), twips(5115));
    setSelectOnEntry(false);
    setEnterMode(EnterMode::QueuedTab);

    auto* bar = new QMenuBar(this);
    bar->setObjectName("menu");
    const std::vector<BarCommand> commands = {
        {"SSCommand1", "fgf", QStringLiteral("Grava"), style()->standardIcon(QStyle::SP_DialogSaveButton),
         QStringLiteral("Grava"), [this] { grava(); }},
        {"SSCommand8", "ggff", QStringLiteral("Volta"), style()->standardIcon(QStyle::SP_DialogCloseButton),
         QStringLiteral("Volta"), [this] { close(); }},
    };
    const QList<QPushButton*> buttons =
        commandBar(*this, this, bar, commands, {120, 420, 660, 540, 720, QSize(twips(360), twips(360))});
    SSCommand1 = buttons[0];
    SSCommand8 = buttons[1];
    bar->setGeometry(0, 0, twips(7575), bar->sizeHint().height());

    int labelNo = 1;
    auto field = [this, &labelNo](QWidget* box, const QString& caption, int left, int top, int width) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QString("Label%1").arg(labelNo++));
        place(l, left, top, width, 255);
        place(box, left, top + 255, width, 330);
    };
    A1 = new TextField("A1", this);
    A10 = new TextField("A10", this);
    A4 = new TextField("A4", this);
    A6 = new TextField("A6", this);
    A9 = new TextField("A9", this);
    A11 = new TextField("A11", this);
    A12 = new TextField("A12", this);
    A13 = new ComboField("A13", this);
    A14 = new MaskedField("A14", "##.###-###", this);
    A15 = new TextField("A15", this);
    A23 = new MaskedField("A23", "########/####-##", this, true);
    field(A1, QStringLiteral("NOME DA IMOBILIÁRIA"), 120, 1080, 4920);
    field(A10, QStringLiteral("CRECI:"), 5160, 1080, 2280);
    field(A4, QStringLiteral("TELEFONE:"), 120, 1740, 3600);
    field(A6, QStringLiteral("FAX:"), 3840, 1740, 3600);
    field(A9, QStringLiteral("ENDEREÇO:"), 120, 2400, 7320);
    field(A11, QStringLiteral("BAIRRO:"), 120, 3060, 3120);
    field(A12, QStringLiteral("CIDADE:"), 3360, 3060, 3120);
    field(A13, QStringLiteral("UF:"), 6600, 3060, 840);
    field(A14, QStringLiteral("CEP:"), 120, 3720, 1560);
    field(A15, QStringLiteral("SITE:"), 1800, 3720, 3240);
    field(A23, QStringLiteral("CNPJ:"), 5160, 3720, 2280);
    auto* note = new QLabel(
        QStringLiteral("As informações acima serão utilizadas para impressões dos documentos do software."), this);
    note->setObjectName(QString("Label%1").arg(labelNo++));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    place(note, 120, 4440, 7320, 540);

    const QList<QWidget*> order{A1, A10, A4, A6, A9, A11, A12, A13, A14, A15, A23, SSCommand1, SSCommand8};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // The agency's name is printed between quotes in documents: no apostrophes in it.
    onLeave(A1, [this] {
        if (A1->text().contains('\'')) A1->setText(QString(A1->text()).remove('\''));
    });
    // The site is kept in small letters: every key lands at the end, in small letters.
    onKey(A15, [this](QChar& ch) {
        if (ch.unicode() < 32 || ch.unicode() == 127) return;   // Enter, Backspace, shortcuts
        A15->setText((A15->text() + ch).toLower());
        A15->end(false);
        ch = QChar();
    });
    onLeave(A23, [this] { checkCnpj(); });
}

std::vector<CADEMPE::Binding> CADEMPE::bindings() const
{
    return {{A1, "NOME"},    {A10, "COMP"},  {A4, "FONE"},    {A6, "FAX"},
            {A9, "END"},     {A11, "BAIRRO"}, {A12, "CIDADE"}, {A13, "UF"},
            {A14, "CEP"},    {A15, "EMAIL"},  {A23, "CNPJ"}};
}

QString CADEMPE::valueOf(QWidget* box)
{
    if (auto* m = qobject_cast<MaskedField*>(box)) return m->value();
    if (auto* c = qobject_cast<ComboField*>(box)) return c->currentText();
    return static_cast<QLineEdit*>(box)->text();
}

void CADEMPE::fill(QWidget* box, const QString& value)
{
    if (auto* m = qobject_cast<MaskedField*>(box)) m->setValue(value);
    else if (auto* c = qobject_cast<ComboField*>(box)) c->setEditText(value);
    else static_cast<QLineEdit*>(box)->setText(value);
}

void CADEMPE::load()
{
    centerForm();
    try {
        auto db = Database::open("C15.Mdb");
        if (const auto row = db.first("SELECT rowid AS zav_rowid, * FROM C15 ORDER BY rowid LIMIT 1")) {
            rowid_ = row->text("zav_rowid").toLongLong();
            for (const auto& b : bindings()) fill(b.box, row->text(b.column));
        }
    } catch (const DbError&) {
        // Nothing shown, so nothing may be written back over the row.
        unreadable_ = true;
        dialogs().message(kNotDone);
        QTimer::singleShot(0, this, [this] { close(); });
    }
    shown_.clear();
    for (const auto& b : bindings()) shown_.push_back(valueOf(b.box));
    A1->setFocus();
}

void CADEMPE::checkCnpj()
{
    const QString typed = A23->value();
    int digits = 0;
    for (const QChar c : typed) digits += c.isDigit();
    if (digits == 0) return;
    if (digits < 14) {
        A23->setValue(QString());
        return;
    }
    if (ValidaCNPJ(typed) != "True") {
        A23->setValue(QString());
        A23->setFocus();
    }
}

bool CADEMPE::write()
{
    if (unreadable_) return true;
    const auto all = bindings();
    QStringList columns;
    Params values;
    std::vector<QString> now;
    for (size_t i = 0; i < all.size(); ++i) {
        now.push_back(valueOf(all[i].box));
        if (now.back() == shown_[i]) continue;
        columns << all[i].column;
        values.push_back(now.back());
    }
    if (columns.isEmpty()) return true;
    try {
        auto db = Database::open("C15.Mdb");
        auto tx = db.transaction();
        int changed = 0;
        if (rowid_) {
            QStringList sets;
            for (const QString& c : columns) sets << c + " = ?";
            Params p = values;
            p.push_back(QString::number(*rowid_));
            changed = db.exec("UPDATE C15 SET " + sets.join(", ") + " WHERE rowid = ?", p);
        }
        if (changed == 0) {
            // No row to hold the agency (never installed, or removed meanwhile): it gets one.
            QStringList names, marks;
            Params p;
            for (size_t i = 0; i < all.size(); ++i) {
                names << all[i].column;
                marks << "?";
                p.push_back(now[i]);
            }
            db.exec("INSERT INTO C15 (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", p);
            rowid_ = db.first("SELECT last_insert_rowid() AS id")->text("id").toLongLong();
        }
        tx.commit();
    } catch (const DbError&) {
        return false;
    }
    shown_ = now;
    return true;
}

void CADEMPE::grava()
{
    dialogs().message(write() ? QStringLiteral("Operação realizada.") : kNotDone);
}

bool CADEMPE::queryUnload()
{
    // Closing writes what the boxes hold, the focused box's own leave rules applied first.
    completeLeave();
    if (write()) return true;
    dialogs().message(kNotDone);
    // The window stays open for another try; a file that stays unwritable must not hold the
    // whole program behind this modal window, so the user may also leave without saving.
    return dialogs().ask(QStringLiteral("Deseja fechar sem gravar as alterações?"));
}

} // namespace shell
