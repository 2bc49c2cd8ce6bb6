#include "platform/db/Keys.h"

#include <algorithm>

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

// w is a whole part with thousands points: digits, then any number of "." and three digits.
// Five points at most: more would be more digits than an amount may have anyway.
QString wholeWithPoints(const QString& w)
{
    const QString n = QString("(length(%1) - length(replace(%1, '.', '')))").arg(w);
    const QString head = QString("substr(%1, 1, length(%1) - 4 * %2)").arg(w, n);
    const QString tail = QString("substr(%1, length(%1) - 4 * %2 + 1)").arg(w, n);
    QString groups = QString("CASE %1 WHEN 0 THEN %2 = ''").arg(n, tail);
    QString pattern;
    for (int i = 1; i <= 5; ++i) {
        pattern += ".[0-9][0-9][0-9]";
        groups += QString(" WHEN %1 THEN %2 GLOB '%3'").arg(i).arg(tail, pattern);
    }
    groups += " ELSE 0 END";
    // A thousands point groups digits after a non-zero one: the point of "0.500" is a decimal mark.
    return QString("(length(%1) > 0 AND %1 NOT GLOB '*[^0-9]*' AND (%3 = 0 OR %1 GLOB '*[1-9]*') AND %2)")
        .arg(head, groups, n);
}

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
    // Ten replacements per stage, each stage a subquery of one row: sixty nested replace()
    // calls overflow the SQL parser's stack.
    // The letters are written as they are, not as char(code): every file parses the expression
    // each time it is opened, and a literal is one node of the parse where char(225) is three.
    const auto& letters = foldedLetters();
    QString stage = QString("SELECT %1 AS t").arg(source);
    for (size_t i = 0; i < letters.size(); i += 10) {
        QString e = "t";
        for (size_t j = i; j < std::min(letters.size(), i + 10); ++j)
            e = "replace(" + e + ", '" + QString::fromUcs4(&letters[j].first, 1) + "', '" + letters[j].second + "')";
        stage = QString("SELECT %1 AS t FROM (%2)").arg(e, stage);
    }
    return QString("(SELECT upper(t) FROM (%1))").arg(stage);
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
    // The reading of brMoney(): a sign, then a whole part whose points are thousands points
    // (each followed by exactly three digits), then one decimal mark (the comma, or a point that
    // is no thousands point) and digits; beyond two decimals, rounded half away from zero.
    // Without a comma the decimal point can only be the last point, all digits after it.
    const QString body = QString("CASE WHEN substr(t, 1, 1) IN ('-', '+') THEN %1 ELSE t END").arg(trimmed("substr(t, 2)"));
    const QString r = "rtrim(b, '0123456789')";
    const QString split =
        QString("CASE WHEN b = '' OR b GLOB '*[^0-9,.]*' THEN NULL "
                "WHEN instr(b, ',') > 0 THEN substr(b, 1, instr(b, ',') - 1) "
                "WHEN %1 = '' OR %2 THEN b "
                "ELSE substr(b, 1, length(%1) - 1) END")
            .arg(r, wholeWithPoints("b"));
    const QString fraction =
        QString("CASE WHEN instr(b, ',') > 0 THEN substr(b, instr(b, ',') + 1) "
                "WHEN %1 = '' OR %2 THEN '' "
                "ELSE substr(b, length(%1) + 1) END")
            .arg(r, wholeWithPoints("b"));
    const QString ok = QString("w IS NOT NULL AND (w = '' OR %1) AND f NOT GLOB '*[^0-9]*' "
                               "AND length(replace(w, '.', '')) <= 16 AND (w <> '' OR f <> '')")
                           .arg(wholeWithPoints("w"));
    // Each stage ends in an OFFSET, which keeps SQLite from flattening it into the next: flattened,
    // every use of w, f and b is the whole text of the stage before, and a write that fires the
    // trigger compiles some 80,000 instructions instead of a few hundred.
    return QString("(SELECT CASE WHEN %1 THEN (CAST(replace(w, '.', '') AS INTEGER) * 100 "
                   "+ CAST(substr(f || '00', 1, 2) AS INTEGER) + (substr(f, 3, 1) >= '5')) * (CASE WHEN neg THEN -1 ELSE 1 END) END "
                   "FROM (SELECT neg, %2 AS w, %3 AS f FROM (SELECT substr(t, 1, 1) = '-' AS neg, %4 AS b "
                   "FROM (SELECT %5 AS t) LIMIT -1 OFFSET 0) LIMIT -1 OFFSET 0))")
        .arg(ok, split, fraction, body, trimmed(source));
}

QString dateKey(const QDate& date)
{
    if (!date.isValid()) return QString();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // Digit by digit, as formatBrDate: sorting a print by a date asks for a key per row.
    if (y < 1 || y > 9999) return date.toString("yyyyMMdd");
    const char16_t text[8] = {char16_t('0' + y / 1000), char16_t('0' + y / 100 % 10), char16_t('0' + y / 10 % 10),
                              char16_t('0' + y % 10),   char16_t('0' + m / 10),       char16_t('0' + m % 10),
                              char16_t('0' + d / 10),   char16_t('0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

std::vector<CalendarRange> calendarRanges(const QDate& first, const QDate& last)
{
    std::vector<CalendarRange> out;
    const auto add = [&](char span, const QString& key) {
        // Pieces of one span follow one another: they make one range.
        if (!out.empty() && out.back().span == span) out.back().high = key;
        else out.push_back({span, key, key});
    };
    for (QDate d = first; d.isValid() && last.isValid() && d <= last;) {
        const QDate monthEnd(d.year(), d.month(), d.daysInMonth());
        const QDate yearEnd(d.year(), 12, 31);
        if (d.day() == 1 && d.month() == 1 && yearEnd <= last) {
            add('y', dateKey(d).left(4));
            d = yearEnd.addDays(1);
        } else if (d.day() == 1 && monthEnd <= last) {
            add('m', dateKey(d).left(6));
            d = monthEnd.addDays(1);
        } else {
            const QDate end = std::min(monthEnd, last);
            add('d', dateKey(d));
            out.back().high = dateKey(end);
            d = end.addDays(1);
        }
    }
    return out;
}

} // namespace platform::db
