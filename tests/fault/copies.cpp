// Several copies of the program on one folder, each doing what a person at a desk does through
// the real windows, and the check of what they leave behind.
//
// Each action a copy takes prints, before its write, "begin ID VERB CENTS DETAIL" (CENTS: what
// it moves in the cash book if it is done, credits positive) and, once the window has said how
// it went, "done ID VERB CENTS DETAIL" or "end ID VERB | the messages shown". An action begun
// and never ended was cut off by a kill: it may or may not have been stored.

#include "copies.h"

#include "finance/accounts/BUSCON.h"
#include "finance/accounts/Contas.h"
#include "finance/accounts/bxx.h"
#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/CAIXA.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/CashRules.h"
#include "finance/settled/BX.h"
#include "leases/ABERTURA.h"
#include "leases/BXCONTAS.h"
#include "leases/Installments.h"
#include "leases/LeaseBook.h"
#include "leases/LeaseRules.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Forms.h"
#include "shell/AUTO.h"
#include "shell/DeletionPassword.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <functional>
#include <map>

namespace fault {

namespace {

using platform::db::Database;
using platform::db::Row;
using platform::db::Rows;
using platform::ui::Answer;
using platform::ui::ScriptedDialogs;
using platform::ui::forms;

const QString kPassword = QStringLiteral("FAULTPW");
const QStringList kProperties{"0001", "0002", "0003"};

QString option(const QStringList& args, const QString& name, const QString& fallback = QString())
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

void line(const QString& text)
{
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Each action answers its own questions: what one left unasked never answers the next's.
ScriptedDialogs* freshDialogs()
{
    auto d = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* p = d.get();
    platform::ui::setDialogs(std::move(d));
    return p;
}

// Writes into a window's field as typing would leave it.
void put(QWidget* w, const char* name, const QString& value)
{
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* m = qobject_cast<platform::ui::MaskedField*>(c)) m->setValue(value);
    else if (auto* cb = qobject_cast<QComboBox*>(c)) cb->isEditable() ? cb->setEditText(value) : cb->setCurrentText(value);
    else if (auto* l = qobject_cast<QLineEdit*>(c)) l->setText(value);
}

QString fieldValue(QWidget* w, const char* name)
{
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* m = qobject_cast<platform::ui::MaskedField*>(c)) return m->value();
    if (auto* cb = qobject_cast<QComboBox*>(c)) return cb->currentText();
    if (auto* l = qobject_cast<QLineEdit*>(c)) return l->text();
    return QString();
}

qint64 cents(const QString& amount) { return platform::brMoney(amount).value_or(platform::Cents()).count(); }
QString amountText(qint64 c) { return platform::formatMoney(platform::Cents(c)); }

bool said(const QStringList& texts, const QString& start, bool refusalFree = false)
{
    for (const QString& t : texts)
        if (t.startsWith(start) && !(refusalFree && t.contains(QStringLiteral("não")))) return true;
    return false;
}

// One action of this copy: its number, and what it prints.
class Action {
public:
    Action(QString verb, qint64 cash, QString detail) : verb_(std::move(verb)), cash_(cash), detail_(std::move(detail))
    {
        static int n = 0;
        id_ = QString("%1:%2").arg(QCoreApplication::applicationPid()).arg(++n);
    }
    void begin() const { line(QString("begin %1 %2 %3 %4").arg(id_, verb_).arg(cash_).arg(detail_)); }
    void end(bool done, const QStringList& texts) const
    {
        if (done) line(QString("done %1 %2 %3 %4").arg(id_, verb_).arg(cash_).arg(detail_));
        else line(QString("end %1 %2 | %3").arg(id_, verb_, QStringList(texts).join(" | ").replace('\n', ' ')));
    }
private:
    QString verb_;
    qint64 cash_;
    QString detail_;
    QString id_;
};

QRandomGenerator g_rng;
int g_pause = 0;

// A moment between what the window listed and the command, for the other copies to act in.
void pause()
{
    if (g_pause > 0) QThread::msleep(g_rng.bounded(g_pause + 1));
}

template <class W>
W& show(const char* name)
{
    auto* w = qobject_cast<W*>(forms().show(QString::fromLatin1(name)));
    settle();
    return *w;
}

void closeAll()
{
    for (const char* name : {"bxx", "BUSCON", "BX", "CAIXA", "BUSCAIXA", "Contas", "BXCONTAS", "ABERTURA", "AUTO"})
        if (QWidget* w = forms().loaded(QString::fromLatin1(name))) w->close();
    settle();
}

// --- leases ---------------------------------------------------------------------------------

// A random listed installment of the rent settlement window; -1 when it lists none.
int listedInstallment(leases::BXCONTAS& w)
{
    const int fixed = w.Grid1->fixedRows();
    if (w.Grid1->rows() <= fixed) return -1;
    return fixed + int(g_rng.bounded(w.Grid1->rows() - fixed));
}

void leaseSettle()
{
    ScriptedDialogs* d = freshDialogs();
    auto& w = show<leases::BXCONTAS>("BXCONTAS");
    const int r = listedInstallment(w);
    if (r < 0) return;
    const QString conta = w.Grid1->textMatrix(r, leases::col::Conta);
    const QString par = w.Grid1->textMatrix(r, leases::col::Par) + "@" + w.Grid1->textMatrix(r, leases::col::Code);
    Action a("lease-settle", cents(w.Grid1->textMatrix(r, leases::col::Net)), conta + " " + par);
    pause();
    w.marca(r);
    a.begin();
    w.baixaSelecionadas();
    a.end(said(d->texts(), QStringLiteral("Operação realizada."), true), d->texts());
}

void leaseDelete()
{
    ScriptedDialogs* d = freshDialogs();
    auto& w = show<leases::BXCONTAS>("BXCONTAS");
    const int r = listedInstallment(w);
    if (r < 0) return;
    const QString conta = w.Grid1->textMatrix(r, leases::col::Conta);
    Action a("lease-delete", 0, conta);
    pause();
    w.marca(r);
    d->answerInput(kPassword);
    a.begin();
    w.apagaRegistros();
    a.end(said(d->texts(), QStringLiteral("Operação realizada."), true), d->texts());
}

// The lease window on a random property's lease.
leases::ABERTURA& leaseShown(QString* code)
{
    auto& w = show<leases::ABERTURA>("ABERTURA");
    *code = kProperties[int(g_rng.bounded(kProperties.size()))];
    put(&w, "A1", *code);
    w.busca();
    settle();
    return w;
}

void leaseReopen()
{
    ScriptedDialogs* d = freshDialogs();
    QString code;
    auto& w = leaseShown(&code);
    put(&w, "A5", QStringLiteral("BOLETO"));
    // Yes to the opening, No to deleting paid installments: a reopening here never takes a
    // paid month away from its receivable.
    d->answer(Answer::Yes);
    d->answer(Answer::No);
    Action a("lease-reopen", 0, code);
    pause();
    a.begin();
    w.inclui();
    a.end(said(d->texts(), QStringLiteral("Operação registrada com sucesso.")), d->texts());
}

void leaseRenew()
{
    ScriptedDialogs* d = freshDialogs();
    QString code;
    auto& w = leaseShown(&code);
    const QDate end = QDate::fromString(fieldValue(&w, "A3"), "ddMMyyyy");
    if (!end.isValid()) return;
    put(&w, "A2", end.addDays(1).toString("ddMMyyyy"));
    put(&w, "A3", end.addYears(1).toString("ddMMyyyy"));
    put(&w, "A5", QStringLiteral("BOLETO"));
    Action a("lease-renew", 0, code);
    pause();
    a.begin();
    w.renova();
    a.end(said(d->texts(), QStringLiteral("Operação registrada com sucesso.")), d->texts());
}

// --- accounts -------------------------------------------------------------------------------

void accountEnter()
{
    ScriptedDialogs* d = freshDialogs();
    auto& w = show<finance::Contas>("Contas");
    const bool receivable = g_rng.bounded(2) == 0;
    const bool settled = g_rng.bounded(3) == 0;
    const qint64 value = 100 + g_rng.bounded(100000);
    static int n = 0;
    const QString tag = QString("FT %1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
    w.findChild<QComboBox*>("D1")->setCurrentText(receivable ? QStringLiteral("Receber") : QStringLiteral("Pagar"));
    put(&w, "D3", QDate::currentDate().addDays(int(g_rng.bounded(20)) - 10).toString("ddMMyyyy"));
    put(&w, "D4", tag);
    put(&w, "D5", amountText(value));
    put(&w, "D6", QStringLiteral("Falha"));
    put(&w, "D9", tag);
    w.findChild<QCheckBox*>("CN")->setChecked(settled);
    Action a("account-enter", settled ? (receivable ? value : -value) : 0, tag.mid(3));
    a.begin();
    w.grava();
    a.end(said(d->texts(), QStringLiteral("Inclusão realizada com sucesso.")), d->texts());
}

void accountSettle()
{
    // One of the open accounts these copies entered, as the search would list it.
    const Rows open = Database::open("Contas.Mdb")
                          .query("SELECT CODIGO, D1, D5 FROM CADA WHERE BX = 'A' AND D9 LIKE 'FT %' ORDER BY CODIGO");
    if (open.empty()) return;
    const Row account = open[size_t(g_rng.bounded(int(open.size())))];
    ScriptedDialogs* d = freshDialogs();
    auto& search = show<finance::BUSCON>("BUSCON");
    search.Text1->setText(account.text("CODIGO"));
    search.buscaControle();
    settle();
    auto* w = qobject_cast<finance::bxx*>(forms().loaded("bxx"));
    if (!w) return;
    const bool toCash = g_rng.bounded(4) != 0;
    d->answer(toCash ? Answer::Yes : Answer::No);
    const qint64 value = cents(fieldValue(w, "VP"));
    const bool receivable = fieldValue(w, "D1") == "Receber";
    Action a("account-settle", toCash ? (receivable ? value : -value) : 0, account.text("CODIGO"));
    pause();
    a.begin();
    w->confirma();
    a.end(said(d->texts(), QStringLiteral("Conta baixada com sucesso.")), d->texts());
}

// A rent receivable's due date or amount changed in the accounts (the tenant asked for a later
// day, or a discount): it stays its installment's.
void receivableEdit()
{
    const Rows open = Database::open("Contas.Mdb")
                          .query("SELECT CODIGO FROM CADA WHERE BX = 'A' AND COALESCE(D10, '') <> '' ORDER BY CODIGO");
    if (open.empty()) return;
    const QString code = open[size_t(g_rng.bounded(int(open.size())))].text("CODIGO");
    ScriptedDialogs* d = freshDialogs();
    auto& search = show<finance::BUSCON>("BUSCON");
    search.Text1->setText(code);
    search.buscaControle();
    settle();
    auto* w = qobject_cast<finance::bxx*>(forms().loaded("bxx"));
    if (!w) return;
    const bool due = g_rng.bounded(2) == 0;
    if (due) {
        const QDate was = QDate::fromString(fieldValue(w, "D3"), "ddMMyyyy");
        if (!was.isValid()) return;
        put(w, "D3", was.addDays(1 + int(g_rng.bounded(20))).toString("ddMMyyyy"));
    } else {
        put(w, "D5", amountText(cents(fieldValue(w, "D5")) - 1 - g_rng.bounded(5000)));
    }
    Action a("receivable-edit", 0, code + (due ? " D3" : " D5"));
    pause();
    a.begin();
    w->altera();
    a.end(said(d->texts(), QStringLiteral("Alteração realizada com sucesso.")), d->texts());
}

// --- rents through the accounts --------------------------------------------------------------
// A rent receivable settled, reversed or deleted in the accounts' windows: its installment goes
// with it, or the window refuses and names the rent windows.

// A random rent receivable (linked to an installment) open or settled, as the searches list it.
QString rentReceivable(const QString& state)
{
    const Rows found = Database::open("Contas.Mdb")
                           .query("SELECT CODIGO FROM CADA WHERE BX = ? AND coalesce(PARCELA, '') <> '' ORDER BY CODIGO",
                                  {state});
    return found.empty() ? QString() : found[size_t(g_rng.bounded(int(found.size())))].text("CODIGO");
}

// The settlement window (bxx) on an account found by its code in the open-accounts search.
finance::bxx* settlementOf(const QString& code)
{
    auto& search = show<finance::BUSCON>("BUSCON");
    search.Text1->setText(code);
    search.buscaControle();
    settle();
    return qobject_cast<finance::bxx*>(forms().loaded("bxx"));
}

void rentAccountSettle()
{
    const QString code = rentReceivable(QStringLiteral("A"));
    if (code.isEmpty()) return;
    ScriptedDialogs* d = freshDialogs();
    auto* w = settlementOf(code);
    if (!w) return;
    for (int i = 0; i < 4; ++i) d->answer(Answer::Yes);   // into the cash book, whatever is asked
    Action a("rent-account-settle", cents(fieldValue(w, "VP")), code);
    pause();
    a.begin();
    w->confirma();
    a.end(said(d->texts(), QStringLiteral("Conta baixada com sucesso.")), d->texts());
}

void rentAccountDelete()
{
    const QString code = rentReceivable(g_rng.bounded(2) ? QStringLiteral("A") : QStringLiteral("F"));
    if (code.isEmpty()) return;
    ScriptedDialogs* d = freshDialogs();
    auto* w = settlementOf(code);
    if (!w) return;
    for (int i = 0; i < 4; ++i) d->answer(Answer::Yes);
    Action a("rent-account-delete", 0, code);
    pause();
    a.begin();
    w->apaga();
    a.end(said(d->texts(), QStringLiteral("Exclusão realizada com sucesso.")), d->texts());
}

// The settled-account window's "Estornar", the counter-entry posted in the cash book.
void rentReverse()
{
    const QString code = rentReceivable(QStringLiteral("F"));
    if (code.isEmpty()) return;
    ScriptedDialogs* d = freshDialogs();
    auto& w = show<finance::settled::BX>("BX");
    w.setCode(code);
    w.carrega();
    settle();
    for (int i = 0; i < 4; ++i) d->answer(Answer::Yes);
    Action a("rent-reverse", -cents(fieldValue(&w, "VP")), code);
    pause();
    a.begin();
    w.estorna();
    // Said done only with its counter-entry: a reversal that found no entry to undo moved nothing.
    const bool undone = said(d->texts(), QStringLiteral("Conta estornada com sucesso.")) &&
                        !d->texts().join(' ').contains(QStringLiteral("Nenhum lançamento do caixa"));
    a.end(undone, d->texts());
}

// --- the backup -----------------------------------------------------------------------------

// The database files of the folder that hold their tables, as a backup begun now must copy them.
QStringList databaseFiles()
{
    QStringList out;
    const QDir dir(platform::db::programFolder());
    for (const QString& file : dir.entryList({"*.mdb", "*.Mdb", "*.MDB"}, QDir::Files)) {
        try {
            auto db = Database::openPath(dir.filePath(file));
            if (db.first("SELECT 1 FROM sqlite_master WHERE type = 'table'")) out << file;
        } catch (const platform::db::DbError&) {
            // being created or locked: a backup may leave it out
        }
    }
    return out;
}

// "Realiza BACKUP": every copy at times, two at once now and then.
void backupRun()
{
    ScriptedDialogs* d = freshDialogs();
    d->answer(Answer::No);   // the folder is not opened
    auto& w = show<shell::AUTO>("AUTO");
    Action a("backup", 0, databaseFiles().join(','));
    a.begin();
    w.Command1->click();
    settle();
    a.end(said(d->texts(), QStringLiteral("Operação realizada com sucesso.")), d->texts());
}

// --- the cash book --------------------------------------------------------------------------

void cashPost()
{
    ScriptedDialogs* d = freshDialogs();
    auto& w = show<finance::cash::CAIXA>("CAIXA");
    const bool credit = g_rng.bounded(2) == 0;
    const qint64 value = 100 + g_rng.bounded(50000);
    static int n = 0;
    const QString tag = QString("FT %1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
    w.A2->setCurrentText(credit ? finance::cash::kCredit : finance::cash::kDebit);
    put(&w, "A3", tag.mid(3));
    put(&w, "A5", amountText(value));
    put(&w, "A6", tag);
    const QString before = w.NN->text();
    Action a("cash-post", credit ? value : -value, tag.mid(3));
    a.begin();
    w.grava();
    a.end(w.NN->text() != before && !w.NN->text().isEmpty() && d->texts().isEmpty(), d->texts());
}

void cashDelete()
{
    ScriptedDialogs* d = freshDialogs();
    auto& w = show<finance::cash::CAIXA>("CAIXA");
    // Only the entries posted by hand here: the others belong to a settlement.
    const platform::ui::ListRows& listed = *w.Grid1->source();
    QList<int> ours;
    for (int r = 0; r < listed.rowCount(); ++r)
        if (listed.text(r, "A6").startsWith("FT ")) ours << r;
    if (ours.isEmpty()) return;
    const int r = ours[int(g_rng.bounded(ours.size()))];
    const qint64 value = cents(listed.shown(r, 4));
    const bool credit = listed.text(r, "A2") == finance::cash::kCredit;
    Action a("cash-delete", credit ? -value : value, listed.text(r, "codigo"));
    pause();
    w.pick(r);
    d->answerInput(kPassword);
    a.begin();
    w.apaga();
    a.end(said(d->texts(), QStringLiteral("Exclusão realizada com sucesso.")), d->texts());
}

const std::map<QString, std::function<void()>>& actions()
{
    static const std::map<QString, std::function<void()>> all{
        {"lease-settle", leaseSettle}, {"lease-delete", leaseDelete},     {"lease-reopen", leaseReopen},
        {"lease-renew", leaseRenew},   {"account-enter", accountEnter},   {"account-settle", accountSettle},
        {"cash-post", cashPost},       {"cash-delete", cashDelete},       {"receivable-edit", receivableEdit},
        {"backup", backupRun},         {"rent-account-settle", rentAccountSettle},
        {"rent-account-delete", rentAccountDelete},                      {"rent-reverse", rentReverse}};
    return all;
}

// How often each is taken: settling and posting most, the lease changes now and then.
const std::vector<std::pair<QString, int>>& weights()
{
    static const std::vector<std::pair<QString, int>> w{
        {"lease-settle", 6}, {"lease-delete", 2},   {"lease-reopen", 1}, {"lease-renew", 1},
        {"account-enter", 4}, {"account-settle", 4}, {"cash-post", 4},   {"cash-delete", 2},
        {"receivable-edit", 3}, {"backup", 1},      {"rent-account-settle", 3}, {"rent-reverse", 3},
        {"rent-account-delete", 1}};
    return w;
}

QString randomVerb()
{
    int total = 0;
    for (const auto& [v, n] : weights()) total += n;
    int pick = int(g_rng.bounded(total));
    for (const auto& [v, n] : weights()) {
        if (pick < n) return v;
        pick -= n;
    }
    return weights().front().first;
}

// --- the check ------------------------------------------------------------------------------

struct Figures {
    int lost = 0, doubled = 0, half = 0;
};

void problem(int& counter, const QString& what)
{
    ++counter;
    std::fprintf(stderr, "%s\n", what.toUtf8().constData());
}

} // namespace

int setupCopies(const QStringList&)
{
    freshDialogs();
    shell::setDeletionPassword(finance::cash::kDeletionPasswordSetting, kPassword);
    shell::setDeletionPassword(leases::kDeletionPasswordSetting, kPassword);
    {
        auto db = Database::open("IMO2.Mdb");
        int i = 0;
        for (const QString& code : kProperties) {
            ++i;
            const std::map<QString, QString> terms{
                {"CODIGO", code}, {"Q37", "LIVRE"}, {"L1", QString("Locatário %1").arg(i)}, {"L2", "123.456.789-09"},
                {"Q91", QString("Dono %1").arg(i)}, {"Q92", "987.654.321-00"}, {"Q3", "APARTAMENTO"},
                {"Q18", "RESIDENCIAL"}, {"Q24", "10"}, {"Q123", "15"}, {"Q14", "12"}, {"Q207", "15/03/2024"},
                {"Q208", "14/03/2025"}, {"Q29", platform::formatMoney(platform::Cents(i * 100000))}, {"Q31", "50,00"},
                {"Q33", platform::formatMoney(platform::Cents(i * 100000 - 5000))}, {"Q35", "80,00"}, {"Q30", "0,00"},
                {"Q116", "855,00"}, {"Q210", "95,00"}, {"Q200", "10"}, {"F1", "Fiador"}, {"Q9", "Centro"},
                {"Q8", QString("Rua %1").arg(i)}};
            QStringList names, marks;
            platform::db::Params values;
            for (const auto& [k, v] : terms) {
                names << k;
                marks << "?";
                values.push_back(v);
            }
            db.exec("INSERT INTO IMO (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
        }
    }
    for (const QString& code : kProperties) {
        ScriptedDialogs* d = freshDialogs();
        auto& w = show<leases::ABERTURA>("ABERTURA");
        put(&w, "A1", code);
        w.busca();
        put(&w, "A5", QStringLiteral("BOLETO"));
        w.inclui();
        if (!said(d->texts(), QStringLiteral("Operação registrada com sucesso."))) {
            std::fprintf(stderr, "setup: %s\n", d->texts().join(" | ").toUtf8().constData());
            return 1;
        }
        closeAll();
    }
    return 0;
}

int workCopies(const QStringList& args)
{
    g_rng.seed(quint32(option(args, "--seed", QString::number(QCoreApplication::applicationPid())).toUInt()));
    g_pause = option(args, "--pause", "30").toInt();
    const int ops = option(args, "--ops", "-1").toInt();
    const QString dieAt = option(args, "--die-at");
    const int dieAfter = option(args, "--die-after", "0").toInt();
    const QString only = option(args, "--only");
    const QString first = option(args, "--first");
    for (int i = 0; ops < 0 || i < ops; ++i) {
        if (!dieAt.isEmpty() && i == dieAfter) arm(dieAt);
        const QString verb = i == 0 && !first.isEmpty() ? first : only.isEmpty() ? randomVerb() : only;
        actions().at(verb)();
        closeAll();
    }
    return dieAt.isEmpty() ? 0 : 3;
}

int actOnce(const QStringList& args)
{
    // act FOLDER VERB ARGS: what the tests have another copy do.
    const QString verb = args.value(2);
    ScriptedDialogs* d = freshDialogs();
    if (verb == "lease-reopen") {
        // act FOLDER lease-reopen CODE: the lease window opens the property's lease again
        auto& w = show<leases::ABERTURA>("ABERTURA");
        put(&w, "A1", args.value(3));
        w.busca();
        put(&w, "A5", QStringLiteral("BOLETO"));
        w.inclui();
    } else if (verb == "lease-settle") {
        // act FOLDER lease-settle CODE PAR: the settlement window settles one installment
        auto& w = show<leases::BXCONTAS>("BXCONTAS");
        w.A1->setEditText(args.value(3));
        w.buscaReferencia();
        for (int r = w.Grid1->fixedRows(); r < w.Grid1->rows(); ++r)
            if (w.Grid1->textMatrix(r, leases::col::Par) == args.value(4)) w.marca(r);
        w.baixaSelecionadas();
    } else if (verb == "backup") {
        // act FOLDER backup: "Realiza BACKUP", the folder not opened afterwards
        d->answer(Answer::No);
        show<shell::AUTO>("AUTO").Command1->click();
        settle();
    } else if (verb == "account-settle" || verb == "account-alter" || verb == "account-delete") {
        auto& search = show<finance::BUSCON>("BUSCON");
        search.Text1->setText(args.value(3));
        search.buscaControle();
        settle();
        auto* w = qobject_cast<finance::bxx*>(forms().loaded("bxx"));
        if (!w) return 2;
        if (verb == "account-settle") {
            d->answer(Answer::No);
            w->confirma();
        } else if (verb == "account-alter") {
            // act FOLDER account-alter CODE VALUE [COLUMN]: D5 unless another column is named
            put(w, args.value(5, QStringLiteral("D5")).toLatin1().constData(), args.value(4));
            w->altera();
        } else {
            w->apaga();
        }
    } else if (verb == "cash-edit") {
        // act FOLDER cash-edit CODE COLUMN VALUE: the cash search's grid, cell edited
        auto& w = show<finance::cash::BUSCAIXA>("BUSCAIXA");
        auto* grid = w.findChild<QTableWidget*>("DBGrid1");
        static const QStringList columns{"A1", "A2", "A3", "A4", "A5", "A6", "codigo", "PLANO"};
        const int c = columns.indexOf(args.value(4));
        for (int r = 0; grid && c >= 0 && r < grid->rowCount(); ++r)
            if (grid->item(r, 6)->text() == args.value(3)) {
                grid->item(r, c)->setText(args.value(5));
                settle();   // the edit is checked once the cell's editor would have closed
            }
    } else if (verb == "cash-delete") {
        auto& w = show<finance::cash::CAIXA>("CAIXA");
        for (int r = 0; r < w.Grid1->source()->rowCount(); ++r)
            if (w.Grid1->source()->text(r, "codigo") == args.value(3)) w.pick(r);
        d->answerInput(kPassword);
        w.apaga();
    } else {
        std::fprintf(stderr, "unknown action %s\n", qPrintable(verb));
        return 2;
    }
    for (const QString& t : d->texts()) line(QString(t).replace('\n', ' '));
    closeAll();
    return 0;
}

int checkCopies(const QStringList& args)
{
    const QDir dir(args.value(1));
    Figures f;
    // Every file whole.
    for (const QString& file : dir.entryList({"*.mdb", "*.Mdb", "*.MDB"}, QDir::Files)) {
        try {
            auto db = Database::openPath(dir.filePath(file));
            const auto r = db.first("PRAGMA integrity_check");
            if (!r || r->at(0) != QString("ok")) problem(f.half, file + ": integrity_check failed");
        } catch (const platform::db::DbError& e) {
            problem(f.half, file + ": " + e.message());
        }
    }

    // What the copies said.
    qint64 reported = 0;
    std::map<QString, qint64> pending;  // id -> cash of an action cut off
    QStringList entered;
    QStringList backedUp;   // the database files that were there when a backup that succeeded began
    int backups = 0, busy = 0;
    QTextStream in(stdin);
    for (QString l; in.readLineInto(&l);) {
        const QStringList w = l.split(' ');
        if (w.size() < 3) continue;
        if (w[0] == "end" && w[2] == "backup" && l.contains(QStringLiteral("Já há um backup em andamento"))) ++busy;
        if (w.size() < 4) continue;
        if (w[0] == "begin") pending[w[1]] = w[3].toLongLong();
        if (w[0] == "done" || w[0] == "end") pending.erase(w[1]);
        if (w[0] == "done") {
            reported += w[3].toLongLong();
            if (w[2] == "account-enter" && w.size() > 4) entered << "FT " + w[4];
            if (w[2] == "backup") {
                ++backups;
                for (const QString& file : w.value(4).split(',', Qt::SkipEmptyParts))
                    if (!backedUp.contains(file)) backedUp << file;
            }
        }
    }

    // The day's backup: every database file that was there when a backup that said so began,
    // whole, with its tables, and no journal beside them. (The runs take turns, so the last one
    // began after every other.)
    for (const QString& folder : dir.entryList({"Backup *"}, QDir::Dirs)) {
        const QDir backup(dir.filePath(folder));
        for (const QString& file : backup.entryList(QDir::Files | QDir::Hidden)) {
            if (file.contains("-journal") || file.contains("-mj") || file.endsWith("-wal") || file.endsWith("-shm")) {
                problem(f.half, folder + ": journal " + file);
                continue;
            }
            if (!file.endsWith(".mdb", Qt::CaseInsensitive)) continue;
            try {
                auto db = Database::openPath(backup.filePath(file));
                const auto r = db.first("PRAGMA integrity_check");
                if (!r || r->at(0) != QString("ok")) problem(f.half, folder + "/" + file + ": integrity_check failed");
                else if (!db.first("SELECT 1 FROM sqlite_master WHERE type = 'table'"))
                    problem(f.half, folder + "/" + file + ": no table");
            } catch (const platform::db::DbError& e) {
                problem(f.half, folder + "/" + file + ": " + e.message());
            }
        }
        for (const QString& file : backedUp)
            if (!QFileInfo::exists(backup.filePath(file))) problem(f.lost, folder + ": " + file + " missing");
    }
    if (backups > 0 && dir.entryList({"Backup *"}, QDir::Dirs).isEmpty()) problem(f.lost, "no backup folder");

    try {
        auto db = Database::open("Contas.Mdb");
        const QString loca = leases::attach(db);
        const QString cash = finance::cash::attach(db);
        // Each installment: one receivable linked to it, whatever its due date or amount became;
        // settled, its receivable settled and its cash entry there.
        for (const Row& r : db.query(QString("SELECT f.conta, f.A1, f.PAR, f.DP, "
                                             "(SELECT count(*) FROM main.CADA c WHERE c.PARCELA = f.conta) AS linked, "
                                             "(SELECT count(*) FROM main.CADA c WHERE c.PARCELA = f.conta AND c.BX = 'F') AS settled, "
                                             "(SELECT count(*) FROM %1.Cada x WHERE x.A3 = f.PAR AND x.A6 = f.A6 "
                                             "AND cents(x.A5) = cents(f.VP)) AS cash "
                                             "FROM %2.ficha f")
                                         .arg(cash, loca))) {
            const QString which = "installment " + r.text("conta") + " " + r.text("PAR") + " of " + r.text("A1");
            const int linked = r.text("linked").toInt();
            if (linked == 0) problem(f.half, which + ": no receivable linked to it");
            if (linked > 1) problem(f.doubled, which + ": " + r.text("linked") + " receivables linked to it");
            if (r.text("DP").isEmpty()) {
                if (r.text("settled").toInt() > 0) problem(f.half, which + ": open with a settled receivable");
                continue;
            }
            if (r.text("settled").toInt() == 0) problem(f.half, which + ": settled without a settled receivable");
            if (r.text("cash").toInt() == 0) problem(f.half, which + ": settled without a cash entry");
        }
        // Each rent receivable: linked to its installment (a settled one may outlive it: its
        // month was paid and stays in the cash book).
        for (const Row& r : db.query(QString("SELECT c.CODIGO, c.D10, c.D4, c.BX, c.PARCELA, "
                                             "(SELECT count(*) FROM %1.ficha f WHERE f.conta = c.PARCELA) AS rows "
                                             "FROM main.CADA c WHERE COALESCE(c.D10, '') <> ''")
                                         .arg(loca))) {
            const QString which = "receivable " + r.text("CODIGO") + " " + r.text("D4") + " of " + r.text("D10");
            if (r.text("PARCELA").isEmpty()) problem(f.half, which + ": linked to no installment");
            else if (r.text("rows").toInt() == 0 && r.text("BX") != "F") problem(f.half, which + ": open without its installment");
        }
        // Each settled rent: one net credit in the cash book (its credits less the reversals of
        // them), counted per installment text and tenant, as the rent's entries name it.
        for (const Row& r : db.query(QString("WITH rents AS (SELECT D4, D9, count(*) AS n FROM main.CADA "
                                             "WHERE BX = 'F' AND coalesce(PARCELA, '') <> '' GROUP BY D4, D9) "
                                             "SELECT D4, D9, n, (SELECT coalesce(sum(CASE x.A2 WHEN 'Crédito' THEN 1 "
                                             "WHEN 'Débito' THEN -1 ELSE 0 END), 0) FROM %1.Cada x "
                                             "WHERE x.PLANO = 'LOCAÇÃO' AND x.A4 = 'Locação' AND x.A3 = rents.D4 "
                                             "AND (x.A6 = rents.D9 OR x.A6 = 'ESTORNO ' || rents.D9)) AS credits FROM rents")
                                         .arg(cash))) {
            if (r.text("credits").toInt() < r.text("n").toInt())
                problem(f.half, "rent " + r.text("D4") + " of " + r.text("D9") + ": " + r.text("n") + " settled, " +
                                    r.text("credits") + " net credits in the cash book");
        }
        // Each settlement's cash entry linked from its record, whichever window settled it (a
        // rent is always paid into the cash book).
        for (const Row& r : db.query(QString("SELECT c.CODIGO, c.CX, coalesce(c.PARCELA, '') <> '' AS rent, "
                                             "(SELECT count(*) FROM %1.Cada x WHERE x.codigo = c.CX) AS entries "
                                             "FROM main.CADA c WHERE c.BX = 'F'")
                                         .arg(cash))) {
            const QString link = r.text("CX");
            const QString which = "settled account " + r.text("CODIGO");
            if (link.isEmpty()) problem(f.half, which + ": no cash link kept");
            else if (link == "0") {
                if (r.text("rent") == "1") problem(f.half, which + ": a rent settled without its cash entry");
            } else if (r.text("entries").toInt() == 0) problem(f.half, which + ": its cash entry " + link + " is gone");
        }
        // Each account a copy said it entered, once.
        for (const QString& tag : entered) {
            const int n = db.first("SELECT count(*) AS n FROM main.CADA WHERE D9 = ?", {tag})->text("n").toInt();
            if (n == 0) problem(f.lost, "account " + tag + " missing");
            if (n > 1) problem(f.doubled, "account " + tag + " stored " + QString::number(n) + " times");
        }
        // The cash book: what the copies said they did, give or take what a kill cut off.
        const qint64 total = db.first(QString("SELECT COALESCE(sum(CASE A2 WHEN 'Crédito' THEN cents(A5) "
                                              "WHEN 'Débito' THEN -cents(A5) ELSE 0 END), 0) AS t FROM %1.Cada")
                                          .arg(cash))
                                 ->text("t")
                                 .toLongLong();
        std::vector<qint64> cut;
        for (const auto& [id, c] : pending)
            if (c != 0) cut.push_back(c);
        bool matches = false;
        qint64 low = reported, high = reported;
        for (qint64 c : cut) (c < 0 ? low : high) += c;
        for (unsigned mask = 0; mask < (1u << std::min<size_t>(cut.size(), 16)) && !matches; ++mask) {
            qint64 sum = reported;
            for (size_t i = 0; i < cut.size() && i < 16; ++i)
                if (mask & (1u << i)) sum += cut[i];
            matches = sum == total;
        }
        if (!matches) {
            const QString what = QString("cash book %1, copies reported %2 (%3 cut off)")
                                     .arg(amountText(total), amountText(reported))
                                     .arg(cut.size());
            if (total > high) problem(f.doubled, what);
            else if (total < low) problem(f.lost, what);
            else problem(f.half, what);
        }
    } catch (const platform::db::DbError& e) {
        problem(f.half, "check: " + e.message());
    }
    std::printf("lost %d doubled %d half-written %d backups %d busy %d\n", f.lost, f.doubled, f.half, backups, busy);
    return f.lost == 0 && f.doubled == 0 && f.half == 0 ? 0 : 1;
}

} // namespace fault
