#pragma once
// Brazilian tax numbers: the two modulo-11 check digits of a person's (CPF, 11 digits) and a
// company's (CNPJ, 14 digits) number. Plain digits in, a verdict out; no message is shown.

#include <QString>

namespace platform {

// True when `digits` is exactly 11 digits whose last two are the check digits of the first nine.
bool validCpf(const QString& digits);
// True when `digits` is exactly 14 digits whose last two are the check digits of the first twelve.
bool validCnpj(const QString& digits);
// The two check digits of 9 (CPF) or 12 (CNPJ) leading digits, e.g. "35"; "" for any other input.
QString checkDigits(const QString& leading);
// A CPF or CNPJ in its usual written form, "862.883.667-57" or "12.345.678/0001-95", whether
// it was stored as plain digits or punctuated in any way; any other text comes back as it is.
QString shownTaxNumber(const QString& stored);

} // namespace platform
