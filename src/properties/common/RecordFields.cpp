/*
 * Supplies the column names, agency values and code rule that the property records share.
 * agencyColumns() drives both the column list and the agency copy, so a pair added there reaches
 * both.
 */
#include "properties/common/RecordFields.h"
#include "shell/AgencyStore.h"

#include "platform/db/Database.h"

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
    const auto c15 = shell::agencyRecord();
    platform::db::Row copy;
    for (const auto& [col, src] : agencyColumns()) copy.set(col, c15 ? c15->text(src) : QString());
    return copy;
}

bool isDigitCode(const QString& code)
{
    if (code.isEmpty()) return false;
    // Compares with '0' to '9' because QChar::isDigit() would also accept the digits of other
    // scripts.
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Works on the text, so a long code cannot overflow a number. "0000" shrinks to "0" and is padded
// back, "12345" keeps its five digits, and "A7 " comes back untrimmed.
QString normaliseCode(const QString& typed)
{
    const QString t = typed.trimmed();
    if (!isDigitCode(t)) return typed;
    QString digits = t;
    while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
    return digits.rightJustified(4, '0');
}

QString q(int n) { return QString("Q%1").arg(n); }

const QStringList& yesNo()
{
    static const QStringList list{"SIM", QStringLiteral("NÃO")};
    return list;
}

} // namespace properties
