/*
 * Runs database actions behind a single failure message and moves text between rows and controls.
 * guarded() turns a DbError into a message and false; the OneFailureMessage scopes share a depth
 * and a flag with it, so that several guarded calls inside one scope report one failure.
 * loadFields() goes from column to control through findField() and setFieldText(). The remaining
 * helpers sort rows, lay out numbers and build the tabs.
 */
#include "people/Common.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"

#include <QCollator>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>

namespace people {

using namespace platform::db;
using namespace platform::ui;

namespace {
int g_actionDepth = 0;        // nesting of OneFailureMessage scopes
bool g_failureShown = false;  // the current action has reported its failure
}

OneFailureMessage::OneFailureMessage()
{
    // Only the outermost scope starts with a clean flag. If a nested scope cleared it, a failure
    // already shown would be shown again.
    if (g_actionDepth++ == 0) g_failureShown = false;
}

OneFailureMessage::~OneFailureMessage()
{
    if (--g_actionDepth == 0) g_failureShown = false;
}

bool guarded(const std::function<void()>& action)
{
    // Only DbError is turned into a false result; other exceptions pass through to the caller.
    // Outside a scope each failure is shown, inside one only the first.
    try {
        action();
        return true;
    } catch (const DbError& e) {
        Pointer::restore();
        if (g_actionDepth == 0 || !g_failureShown) dialogs().message(platform::ui::failureMessage(e));
        if (g_actionDepth > 0) g_failureShown = true;
        return false;
    }
}

QString fieldText(QWidget* field)
{
    // The masked box is tried first, so that its value() is taken and not the text on display. A
    // null or unknown control gives the empty text.
    if (auto* m = qobject_cast<MaskedField*>(field)) return m->value();
    if (auto* le = qobject_cast<QLineEdit*>(field)) return le->text();
    if (auto* cb = qobject_cast<QComboBox*>(field)) return cb->currentText();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(field)) return pe->toPlainText();
    if (auto* te = qobject_cast<QTextEdit*>(field)) return te->toPlainText();
    if (auto* l = qobject_cast<QLabel*>(field)) return l->text();
    return QString();
}

void setFieldText(QWidget* field, const QString& text)
{
    // The particular types come before the general ones: a ComboField must get setValue(), while a
    // plain combo box takes setEditText(), which acts only when it is editable.
    if (auto* m = qobject_cast<MaskedField*>(field)) m->setValue(text);
    else if (auto* le = qobject_cast<QLineEdit*>(field)) le->setText(text);
    else if (auto* cf = qobject_cast<ComboField*>(field)) cf->setValue(text);
    else if (auto* cb = qobject_cast<QComboBox*>(field)) cb->setEditText(text);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(field)) pe->setPlainText(text);
    else if (auto* te = qobject_cast<QTextEdit*>(field)) te->setPlainText(text);
    else if (auto* l = qobject_cast<QLabel*>(field)) l->setText(text);
}

QWidget* findField(QWidget* window, const QString& name)
{
    if (auto* w = window->findChild<QWidget*>(name)) return w;
    // The names differ in case between columns and controls, so an exact match is tried first and
    // the first match without case is taken next.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

void loadFields(QWidget* window, const Row& row, const QStringList& columns)
{
    for (const QString& c : columns)
        if (QWidget* f = findField(window, c)) setFieldText(f, row.text(c));
}

void sortRows(Rows& rows, const QString& column)
{
    QCollator coll{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    // Rows that compare equal keep the order they came in, thanks to the stable sort.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return coll.compare(a.text(column), b.text(column)) < 0;
    });
}

QString formatNumber(const QString& text, const QString& pattern)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    for (const QChar c : t)
        if (!c.isDigit()) return text;
    int places = 0;
    for (const QChar c : pattern)
        if (c == '0') ++places;
    // Leading zeros go only while the text is longer than the pattern: with "00/00", "7" gives
    // "00/07", "00315" gives "03/15" and "12345" gives "123/45".
    QString digits = t;
    while (digits.size() > places && digits.startsWith('0')) digits.remove(0, 1);
    digits = digits.rightJustified(places, '0');
    // Extra digits beyond the pattern's places go in front, as a numeric format does.
    const int extra = digits.size() - places;
    QString out = digits.left(extra);
    int d = extra;
    for (const QChar c : pattern) out += c == '0' ? digits[d++] : c;
    return out;
}

QFont captionFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    return f;
}

QTabWidget* recordTabs(QWidget* body, const QString& family, QWidget*& record, QWidget*& list)
{
    auto* tabs = new QTabWidget(body);
    tabs->setObjectName("SSTab1");
    QFont tabFont = family.isEmpty() ? tabs->font() : QFont(family);
    tabFont.setPointSizeF(9.75);
    tabFont.setBold(true);
    tabs->tabBar()->setFont(tabFont);
    record = new QWidget;
    list = new QWidget;
    setBackColor(record, vbColor(kGrey));
    setBackColor(list, vbColor(kGrey));
    tabs->addTab(record, QStringLiteral("Cadastro"));
    tabs->addTab(list, QStringLiteral("Pesquisa"));
    return tabs;
}

} // namespace people
