// The SQL functions and the collation registered on every connection (see Database.h).
#include "platform/db/Connection.h"
#include "platform/db/Keys.h"
#include "platform/Money.h"
#include "platform/BrDate.h"
#include "platform/Collate.h"

#include <sqlite3.h>

#include <array>
#include <string>

namespace platform::db {

namespace {

QString textOf(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// What the fold key makes of each code point below U+0400 (ASCII, the Latin letters and the
// combining accents): its plain capital, "" for an accent written apart, or the letter itself.
const std::array<std::string, 0x400>& foldTable()
{
    static const auto table = [] {
        std::array<std::string, 0x400> t;
        for (char32_t c = 0; c < t.size(); ++c) t[c] = foldKey(QString::fromUcs4(&c, 1)).toStdString();
        return t;
    }();
    return table;
}

// fold(text): the text letter case and accents aside, exactly as the fold key (Keys.h) holds
// it, so that `fold(A2) = fold(?)` and `zkf_A2 = ?` agree. Straight on UTF-8: other code points
// (and bytes that are no UTF-8) are kept as they are, as the key's replace() keeps them.
void sqlFold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const auto* t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const auto& table = foldTable();
    thread_local std::string out;   // reused: folding runs once per row of a search
    out.clear();
    for (int i = 0; i < n;) {
        const unsigned char c = t[i];
        if (c < 0x80) {
            out += table[c];
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            const char32_t cp = (char32_t(c & 0x1F) << 6) | (t[i + 1] & 0x3F);
            if (cp >= 0x80 && cp < table.size()) out += table[cp];
            else out.append(reinterpret_cast<const char*>(t + i), 2);
            i += 2;
        } else {
            out += char(c);
            ++i;
        }
    }
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// Upper case of the code points below U+0250 (ASCII and the Latin letters Portuguese text is
// written in), as foldCase() gives them; 0 where one letter becomes several (ß -> SS), which
// leaves the text to foldCase() itself.
const std::array<char32_t, 0x250>& latinUpper()
{
    static const auto table = [] {
        std::array<char32_t, 0x250> t{};
        for (char32_t c = 0; c < t.size(); ++c) {
            const QString up = QString::fromUcs4(&c, 1).toUpper();
            const auto ucs4 = up.toUcs4();
            t[c] = ucs4.size() == 1 ? char32_t(ucs4[0]) : 0;
        }
        return t;
    }();
    return table;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Folds UTF-8 text directly while every letter is in the table; false to leave it to foldCase().
bool foldLatin(const unsigned char* t, int n, std::string& out)
{
    const auto& upper = latinUpper();
    out.clear();
    for (int i = 0; i < n;) {
        char32_t c = t[i];
        if (c < 0x80) {
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            c = ((c & 0x1F) << 6) | (t[i + 1] & 0x3F);
            if (c < 0x80 || c >= upper.size()) return false;
            i += 2;
        } else {
            return false;
        }
        const char32_t u = upper[c];
        if (!u || u >= 0x10000) return false;
        appendUtf8(out, u);
    }
    return true;
}

// foldcase(text): letter case aside, accents counting (á and Á fold together, a and á stay
// apart): what names one entry of a list, where "Cása" and "Casa" are two entries. Latin
// text, by far the most common, is folded without leaving UTF-8.
void sqlFoldCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const auto* t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    thread_local std::string out;   // reused: folding runs once per row of a search
    if (foldLatin(t, n, out)) {
        sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray other = foldCase(QString::fromUtf8(reinterpret_cast<const char*>(t), n)).toUtf8();
    sqlite3_result_text(ctx, other.constData(), int(other.size()), SQLITE_TRANSIENT);
}

// brdate(text): a stored dd/mm/yyyy date as the sortable text yyyymmdd (read by storedDate(): a
// day past its month's end is the month's last day); NULL when it is no date.
void sqlBrDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const QDate d = platform::storedDate(textOf(argv[0]));
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    const QByteArray out = platform::db::dateKey(d).toLatin1();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// cents(text): a Brazilian amount as whole cents; NULL or unreadable text is 0, as an empty
// amount field counts as "0,00".
void sqlCents(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_int64(ctx, 0); return; }
    sqlite3_result_int64(ctx, platform::brMoney(textOf(argv[0])).value_or(platform::Cents()).count());
}

// COLLATE ptbr: Portuguese order, letter case aside, accented letters beside their plain
// ones ("Ágata" before "Beta", "alfa" before "Zeta"); texts equal in that order fall back to
// their code points so that the order is total.
int collatePtBr(void*, int na, const void* a, int nb, const void* b)
{
    return platform::comparePt(QStringView(static_cast<const QChar*>(a), na / 2),
                               QStringView(static_cast<const QChar*>(b), nb / 2));
}

} // namespace

namespace detail {

void registerFunctions(sqlite3* db)
{
    // For queries only: the stored schema never calls them (see KeyDef), so that any SQLite
    // client can check and write the files.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(db, "fold", 1, flags, nullptr, sqlFold, nullptr, nullptr);
    sqlite3_create_function(db, "foldcase", 1, flags, nullptr, sqlFoldCase, nullptr, nullptr);
    sqlite3_create_function(db, "brdate", 1, flags, nullptr, sqlBrDate, nullptr, nullptr);
    sqlite3_create_function(db, "cents", 1, flags, nullptr, sqlCents, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "ptbr", SQLITE_UTF16, nullptr, collatePtBr, nullptr);
}

} // namespace detail

QString foldCase(const QString& text) { return text.toUpper(); }

} // namespace platform::db
