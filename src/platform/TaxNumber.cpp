/*
 * Computes the modulo-11 check digits of CPF and CNPJ numbers and punctuates stored numbers for
 * display. Both validators recompute the last two digits through checkDigits, which tells the
 * kinds apart by length alone. Formatting is separate and verifies no check digits.
 */
#include "platform/TaxNumber.h"

#include <vector>

namespace platform {

namespace {

bool allDigits(const QString& t)
{
    // Compares with ASCII 0 to 9 because QChar::isDigit also accepts other scripts' digits.
    for (const QChar c : t)
        if (c < '0' || c > '9') return false;
    return !t.isEmpty();
}

int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights)
{
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i) sum += digits[i] * weights[i];
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, not single digits. For 862883667 the sum is 325, r
    // is 6, the digit 5.
    return r < 2 ? 0 : 11 - r;
}

} // namespace

QString checkDigits(const QString& leading)
{
    if (!allDigits(leading) || (leading.size() != 9 && leading.size() != 12)) return {};
    std::vector<int> d;
    for (const QChar c : leading) d.push_back(c.digitValue());
    const bool cpf = leading.size() == 9;
    const std::vector<int> first = cpf ? std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2}
                                       : std::vector<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const std::vector<int> second = cpf ? std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}
                                        : std::vector<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const int d1 = checkDigit(d, first);
    // The second sum includes the first check digit, hence its extra weight: 8628836675 gives 389,
    // r is 4, the digit 7.
    d.push_back(d1);
    const int d2 = checkDigit(d, second);
    return QString::number(d1) + QString::number(d2);
}

bool validCpf(const QString& digits)
{
    return digits.size() == 11 && allDigits(digits) && checkDigits(digits.left(9)) == digits.right(2);
}

bool validCnpj(const QString& digits)
{
    return digits.size() == 14 && allDigits(digits) && checkDigits(digits.left(12)) == digits.right(2);
}

QString shownTaxNumber(const QString& stored)
{
    QString digits;
    for (const QChar c : stored) {
        if (c >= '0' && c <= '9') digits += c;
        else if (!(c == '.' || c == '-' || c == '/' || c == ' ')) return stored;
    }
    if (digits.size() == 11)
        return digits.left(3) + '.' + digits.mid(3, 3) + '.' + digits.mid(6, 3) + '-' + digits.mid(9);
    if (digits.size() == 14)
        return digits.left(2) + '.' + digits.mid(2, 3) + '.' + digits.mid(5, 3) + '/' + digits.mid(8, 4) + '-'
               + digits.mid(12);
    // Any other count of digits keeps its original punctuation.
    return stored;
}

} // namespace platform
