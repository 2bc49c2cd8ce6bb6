/*
 * Converts cash amounts between their stored, shown and printed texts, and checks what is typed
 * into a search grid cell before it may be stored. The amount functions parse or format through
 * platform Money, so text goes to cents and back to text. checkedEdit asks isEditable first, then
 * applies the rule of the column. No state is kept beyond constant lists.
 */
#include "finance/cash/CashRules.h"

#include "platform/BrDate.h"
#include "platform/Money.h"

namespace finance::cash {

using platform::Cents;

QString gridAmount(const QString& stored)
{
    const auto cents = platform::brMoney(stored);
    if (!cents) return stored;
    const QString full = platform::formatMoney(*cents);   // "0,50", "-0,50", "1.500,00"
    const bool negative = full.startsWith('-');
    QString body = negative ? full.mid(1) : full;
    // The sign is set aside first so that this test also catches negatives: "-0,50" becomes
    // "-,50", while "10,00" is left whole.
    if (body.startsWith(QLatin1String("0,"))) body.remove(0, 1);
    return (negative ? "-" : "") + body;
}

QString storedAmount(const QString& typed)
{
    if (typed.trimmed().isEmpty()) return QStringLiteral("0,00");
    return platform::shownMoney(typed);
}

QString plainAmount(Cents cents)
{
    const bool negative = cents < Cents();
    // Negating in unsigned arithmetic also works for the lowest 64-bit count, whose signed
    // negation would overflow.
    const quint64 a = negative ? quint64(0) - quint64(cents.count()) : quint64(cents.count());
    QString out = QString::number(a / 100);
    // Padding keeps 5 cents as "05", giving "0,05" and not "0,5". The zeros are then cut from the
    // end: 1250 gives "12,5", and 8000 loses both digits and the comma, giving "80".
    QString frac = QString::number(a % 100).rightJustified(2, '0');
    while (frac.endsWith('0')) frac.chop(1);
    if (!frac.isEmpty()) out += ',' + frac;
    return (negative ? "-" : "") + out;
}

const QStringList& searchOrderItems()
{
    static const QStringList items{"OPERAÇÃO", "Nº DOC", "VALOR", "TIPO", "PLANO", "HISTÓRICO"};
    return items;
}

std::optional<SearchOrder> searchOrderOf(const QString& item)
{
    // Must run parallel to searchOrderItems. The index cannot be cast directly, since Code comes
    // first in the enum and has no item.
    static const SearchOrder orders[] = {SearchOrder::Operation, SearchOrder::Document, SearchOrder::Amount,
                                         SearchOrder::Type, SearchOrder::Plan, SearchOrder::History};
    const qsizetype i = searchOrderItems().indexOf(item);
    if (i < 0) return std::nullopt;
    return orders[i];
}

bool isEditable(const QString& column)
{
    static const QStringList editable{"A1", "A2", "A3", "A4", "A5", "A6", "PLANO"};
    return editable.contains(column, Qt::CaseInsensitive);
}

std::optional<QString> checkedEdit(const QString& column, const QString& typed, QString* error)
{
    const auto refuse = [&](const QString& why) -> std::optional<QString> {
        if (error) *error = why;
        return std::nullopt;
    };
    // isEditable ignores letter case, so the name is raised to match the comparisons below.
    const QString c = column.toUpper();
    if (!isEditable(c)) return refuse(QStringLiteral("O número do lançamento (Controle) não pode ser alterado."));
    if (c == "A1") {
        const QDate d = platform::brDate(typed);
        if (!d.isValid()) return refuse(QStringLiteral("Data inválida. Digite a data como dd/mm/aaaa."));
        return platform::formatBrDate(d);
    }
    if (c == "A2") {
        // Case and the missing accent are forgiven; anything else is refused.
        const QString t = typed.trimmed().toLower();
        if (t == "débito" || t == "debito") return kDebit;
        if (t == "crédito" || t == "credito") return kCredit;
        return refuse(QStringLiteral("Operação inválida. Digite Débito ou Crédito."));
    }
    if (c == "A5") {
        // A typed amount: two decimals at most and no sign (the operation says debit or credit).
        const auto cents = platform::brMoneyTyped(typed);
        if (!cents) return refuse(platform::invalidMoneyText(QStringLiteral("VALOR")));
        return platform::formatMoney(*cents);
    }
    // A3, A4, A6 and PLANO take any text as typed, blank included.
    return typed;
}

QDate balanceStart() { return QDate(1980, 1, 1); }

} // namespace finance::cash
