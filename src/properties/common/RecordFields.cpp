#include "properties/common/RecordFields.h"

#include "platform/ui/Fields.h"

#include <QCollator>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace properties {

QStringList sharedPropertyColumns()
{
    QStringList cols{"CODIGO"};
    for (int i = 2; i <= 127; ++i) cols << QString("Q%1").arg(i);
    for (const auto& [col, src] : agencyColumns()) cols << col;
    return cols;
}

const QList<QPair<QString, QString>>& agencyColumns()
{
    static const QList<QPair<QString, QString>> cols{
        {"A1", "NOME"},   {"A4", "FONE"},  {"A6", "FAX"},   {"A9", "END"},     {"A10", "COMP"}, {"A11", "BAIRRO"},
        {"A12", "CIDADE"}, {"A13", "UF"},  {"A15", "EMAIL"}, {"A14", "CEP"},   {"A23", "CNPJ"}};
    return cols;
}

platform::db::Row readAgencyCopy()
{
    auto db = platform::db::Database::open("C15.Mdb");
    const auto c15 = db.first("SELECT * FROM C15 ORDER BY rowid LIMIT 1");
    platform::db::Row copy;
    for (const auto& [col, src] : agencyColumns()) copy.set(col, c15 ? c15->text(src) : QString());
    return copy;
}

QString fieldValue(const QWidget* field)
{
    if (auto* m = qobject_cast<const platform::ui::MaskedField*>(field)) return m->value();
    if (auto* le = qobject_cast<const QLineEdit*>(field)) return le->text();
    if (auto* cb = qobject_cast<const QComboBox*>(field)) return cb->currentText();
    if (auto* pe = qobject_cast<const QPlainTextEdit*>(field)) return pe->toPlainText();
    if (auto* te = qobject_cast<const QTextEdit*>(field)) return te->toPlainText();
    return QString();
}

void setFieldValue(QWidget* field, const QString& value)
{
    if (auto* m = qobject_cast<platform::ui::MaskedField*>(field)) m->setValue(value);
    else if (auto* le = qobject_cast<QLineEdit*>(field)) le->setText(value);
    else if (auto* c = qobject_cast<platform::ui::ComboField*>(field)) c->setValue(value);
    else if (auto* cb = qobject_cast<QComboBox*>(field)) cb->setEditText(value);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(field)) pe->setPlainText(value);
    else if (auto* te = qobject_cast<QTextEdit*>(field)) te->setPlainText(value);
}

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
    if (auto* m = qobject_cast<platform::ui::MaskedField*>(field); m && !maskAccepts(m->mask(), value)) return false;
    setFieldValue(field, value);
    return true;
}

bool isDigitCode(const QString& code)
{
    if (code.isEmpty()) return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

QString normaliseCode(const QString& typed)
{
    const QString t = typed.trimmed();
    if (!isDigitCode(t)) return typed;
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    return digits.rightJustified(4, '0');
}

QStringList sortedPt(QStringList items)
{
    QCollator coll{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    coll.setNumericMode(false);
    std::stable_sort(items.begin(), items.end(), [&](const QString& a, const QString& b) { return coll.compare(a, b) < 0; });
    return items;
}

QStringList readList(const QString& file, const QString& table, const QString& column)
{
    auto db = platform::db::Database::open(file);
    QStringList out;
    for (const auto& r : db.query(QString("SELECT \"%1\" FROM \"%2\"").arg(column, table)))
        out << r.at(0).value_or(QString());
    return sortedPt(out);
}

void fillList(QComboBox* box, const QString& file, const QString& table, const QString& column)
{
    const QStringList items = readList(file, table, column);
    const QString text = box->currentText();
    box->addItems(items);
    if (box->isEditable()) box->setEditText(text);
}

} // namespace properties
