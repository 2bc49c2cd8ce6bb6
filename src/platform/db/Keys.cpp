#include "platform/db/Keys.h"

#include <QHash>
#include <QStringList>

namespace platform::db {

namespace {

// What QString::trimmed() takes off: ASCII blanks and controls, NEL and every Unicode separator.
const QString& blanks()
{
    static const QString s = [] {
        QStringList codes{"9", "10", "11", "12", "13", "32", "133", "160", "5760", "8232", "8233", "8239", "8287", "12288"};
        for (int c = 0x2000; c <= 0x200A; ++c) codes << QString::number(c);
        return "char(" + codes.join(", ") + ")";
    }();
    return s;
}

QString trimmed(const QString& source) { return QString("trim(%1, %2)").arg(source, blanks()); }

} // namespace

const std::vector<std::pair<char32_t, QString>>& foldedLetters()
{
    static const auto letters = [] {
        std::vector<std::pair<char32_t, QString>> out;
        const struct { const char* letters; const char* plain; } groups[] = {
            {"àáâãäåÀÁÂÃÄÅ", "A"}, {"èéêëÈÉÊË", "E"}, {"ìíîïÌÍÎÏ", "I"}, {"òóôõöÒÓÔÕÖ", "O"},
            {"ùúûüÙÚÛÜ", "U"}, {"çÇ", "C"}, {"ñÑ", "N"}, {"ýÿÝ", "Y"},
        };
        for (const auto& g : groups)
            for (const char32_t c : QString::fromUtf8(g.letters).toUcs4()) out.emplace_back(c, QString(g.plain));
        // Accents written apart from their letter (grave, acute, circumflex, tilde, diaeresis,
        // ring, cedilla) go.
        for (const char32_t c : {0x300, 0x301, 0x302, 0x303, 0x308, 0x30A, 0x327}) out.emplace_back(c, QString());
        return out;
    }();
    return letters;
}

QString foldKeyExpression(const QString& source)
{
    QString e = source;
    for (const auto& [from, to] : foldedLetters())
        e = "replace(" + e + ", char(" + QString::number(uint(from)) + "), '" + to + "')";
    return "upper(" + e + ")";
}

QString foldKey(const QString& text)
{
    static const auto map = [] {
        QHash<char32_t, QString> m;
        for (const auto& [from, to] : foldedLetters()) m.insert(from, to);
        return m;
    }();
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (const auto it = map.find(c); it != map.end()) { out += *it; continue; }
        // upper() of SQLite changes ASCII letters only.
        if (c >= 'a' && c <= 'z') out += QChar(char16_t(c - 'a' + 'A'));
        else out += QString::fromUcs4(&c, 1);
    }
    return out;
}

QString dateKeyExpression(const QString& source)
{
    // In stages (each a subquery of one row), so that the text is taken apart once.
    const QString slashed = "(t GLOB '[0-9]/[0-9]/[0-9][0-9][0-9][0-9]' OR t GLOB '[0-9][0-9]/[0-9]/[0-9][0-9][0-9][0-9]'"
                            " OR t GLOB '[0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]' OR t GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]')";
    const QString shape = QString("CASE WHEN length(t) = 8 AND t NOT GLOB '*[^0-9]*' THEN 8 WHEN %1 THEN 1 END").arg(slashed);
    const QString parts =
        "CAST(CASE k WHEN 8 THEN substr(t, 1, 2) WHEN 1 THEN substr(t, 1, instr(t, '/') - 1) END AS INTEGER) AS d, "
        "CAST(CASE k WHEN 8 THEN substr(t, 3, 2) WHEN 1 THEN substr(t, instr(t, '/') + 1, length(t) - 5 - instr(t, '/')) END AS INTEGER) AS m, "
        "CAST(CASE k WHEN 8 THEN substr(t, 5, 4) WHEN 1 THEN substr(t, -4) END AS INTEGER) AS y";
    // A day its month lacks is the month's last day.
    const QString lastDay = "CASE WHEN m IN (4, 6, 9, 11) THEN 30 WHEN m = 2 THEN "
                            "CASE WHEN (y % 4 = 0 AND y % 100 <> 0) OR y % 400 = 0 THEN 29 ELSE 28 END ELSE 31 END";
    // (The printf format is joined on, not passed through arg(), whose markers it resembles.)
    return "(SELECT CASE WHEN y >= 1 AND m BETWEEN 1 AND 12 AND d BETWEEN 1 AND 31 "
           "THEN printf('%04d%02d%02d', y, m, min(d, " + lastDay + ")) END "
           + QString("FROM (SELECT %1 FROM (SELECT t, %2 AS k FROM (SELECT %3 AS t))))").arg(parts, shape, trimmed(source));
}

QString centsKeyExpression(const QString& source)
{
    // The reading of brMoney(): a sign, blanks allowed after it; points skipped; the first
    // comma is the decimal mark, digits only on both sides; beyond two decimals, rounded half up.
    const QString body = QString("replace(CASE WHEN substr(t, 1, 1) IN ('-', '+') THEN %1 ELSE t END, '.', '')")
                             .arg(trimmed("substr(t, 2)"));
    const QString ok = "w NOT GLOB '*[^0-9]*' AND f NOT GLOB '*[^0-9]*' AND length(w) <= 16 AND (w <> '' OR f <> '')";
    return QString("(SELECT CASE WHEN %1 THEN (CAST(w AS INTEGER) * 100 "
                   "+ CAST(substr(f || '00', 1, 2) AS INTEGER) + (substr(f, 3, 1) >= '5')) * (CASE WHEN neg THEN -1 ELSE 1 END) END "
                   "FROM (SELECT neg, CASE WHEN instr(b, ',') > 0 THEN substr(b, 1, instr(b, ',') - 1) ELSE b END AS w, "
                   "CASE WHEN instr(b, ',') > 0 THEN substr(b, instr(b, ',') + 1) ELSE '' END AS f "
                   "FROM (SELECT substr(t, 1, 1) = '-' AS neg, %2 AS b FROM (SELECT %3 AS t))))")
        .arg(ok, body, trimmed(source));
}

QString dateKey(const QDate& date) { return date.isValid() ? date.toString("yyyyMMdd") : QString(); }

} // namespace platform::db
