/*
 * Strips a phone's punctuation and leading zeros, then groups it by the number of digits left.
 */
#include "platform/Phone.h"

namespace platform {

QString shownPhone(const QString& phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c >= '0' && c <= '9') digits += c;
        else if (!(c == '(' || c == ')' || c == '-' || c == '.' || c == ' ')) return phone;
    }
    while (digits.startsWith('0')) digits.remove(0, 1);
    // "011 4004-1000" arrives here as ten digits; the default returns the text as given, leading
    // zeros included.
    switch (digits.size()) {
    case 8: return digits.left(4) + '-' + digits.mid(4);
    case 9: return digits.left(5) + '-' + digits.mid(5);
    case 10: return "(" + digits.left(2) + ") " + digits.mid(2, 4) + '-' + digits.mid(6);
    case 11: return "(" + digits.left(2) + ") " + digits.mid(2, 5) + '-' + digits.mid(7);
    default: return phone;
    }
}

} // namespace platform
