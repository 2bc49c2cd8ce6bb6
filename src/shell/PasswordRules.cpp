/*
 * Turns a typed password into a salted hash and later checks typed text against it. Both
 * directions upper-case the typed text and run it through the same derivation, so the case typed
 * never matters; the check takes its salt from the stored text. isPasswordHash() decides by shape
 * alone whether a stored text is hashed or in the clear.
 */
#include "shell/PasswordRules.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace shell {

using platform::db::Value;

namespace {

// The count is not kept in the stored text, so changing it makes existing hashes stop matching.
constexpr int kIterations = 20000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString& upper, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, upper.toUtf8(), salt, kIterations,
                                              kHashBytes);
}

bool isHex(const QString& s)
{
    // An empty string passes; the caller checks the lengths first.
    for (const QChar c : s)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return false;
    return true;
}

} // namespace

QString storedPassword(const QString& typed)
{
    if (typed.isEmpty()) return QString("");
    QByteArray salt(kSaltBytes, 0);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QString::fromLatin1(salt.toHex()) + '$' + QString::fromLatin1(derive(typed.toUpper(), salt).toHex());
}

bool isPasswordHash(const QString& stored)
{
    // With the sizes above: 32 hex digits, '$' at index 32, then 64 more, 97 characters in all.
    const qsizetype dollar = stored.indexOf('$');
    return dollar == kSaltBytes * 2 && stored.size() == dollar + 1 + kHashBytes * 2 && isHex(stored.left(dollar)) &&
           isHex(stored.mid(dollar + 1));
}

bool passwordMatches(const Value& stored, const QString& typed)
{
    if (!stored) return false;
    if (stored->isEmpty()) return typed.isEmpty();
    const QString upper = typed.toUpper();
    // A password kept in the clear (a row filled by hand): compared as the prompt always did.
    if (!isPasswordHash(*stored)) return *stored == upper;
    const qsizetype dollar = stored->indexOf('$');
    const QString salt = stored->left(dollar);
    const QString hash = stored->mid(dollar + 1);
    const QByteArray expected = QByteArray::fromHex(hash.toLatin1());
    const QByteArray actual = derive(upper, QByteArray::fromHex(salt.toLatin1()));
    // Compare every byte, so the time taken says nothing about where they differ.
    unsigned char diff = 0;
    for (int i = 0; i < kHashBytes; ++i) diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return diff == 0;
}

} // namespace shell
