/*
 * Colours grid and list rows, checks and converts typed dates and tax numbers, and writes money
 * amounts in words. The colouring functions either paint the cells at once or leave a callback
 * that works row by row. The tax checks choose digits by position and pass them to verdict(),
 * which answers with the text True or False. For amounts, amountInWords() parses and formats the
 * value, Extenso() splits it into groups of three digits, and GroupInWords() spells each non-zero
 * group and the centavos.
 */
#include "shell/Rotinas.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/TaxNumber.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/Clock.h"

#include <QCursor>
#include <QDate>
#include <QMenu>

#include <array>

namespace shell {

using platform::ui::FlexGrid;
using platform::ui::vbColor;

// --- grids ---------------------------------------------------------------------------------

void Stripe(FlexGrid& grid, quint32 colour)
{
    // Makes the first data row plain whatever the number of fixed rows: with one title row the
    // phase is 1, so row 1 keeps the grid's own colour and row 2 is striped.
    const int phase = grid.fixedRows() % 2;
    const QColor striped = vbColor(colour);
    const QColor own = grid.backColor();
    if (grid.isLazy()) {
        // A list that fills as it scrolls takes its stripe as each row is made.
        grid.addRowDress([=](FlexGrid& g, int r) {
            for (int c = g.fixedCols(); c < g.cols(); ++c) g.setCellColor(r, c, r % 2 != phase ? striped : own);
        });
        // The painting loop below ends with the last cell current, so the lazy path moves there
        // too, if there is a data cell at all.
        if (grid.rows() > grid.fixedRows() && grid.cols() > grid.fixedCols()) {
            grid.setRow(grid.rows() - 1);
            grid.setCol(grid.cols() - 1);
        }
        return;
    }
    grid.setRedraw(false);
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        for (int c = grid.fixedCols(); c < grid.cols(); ++c) {
            grid.setRow(r);
            grid.setCol(c);
            grid.setCellBackColor(r % 2 != phase ? striped : own);
        }
    }
    grid.setRedraw(true);
}

void Stripe(platform::ui::ListRows& list, quint32 colour)
{
    const QColor striped = vbColor(colour);
    list.setRowColour([striped](int r) { return r % 2 ? striped : QColor(); });
}

void ColourRowByDate(platform::ui::ListRows& list)
{
    // The k-th row from the bottom was painted when the grid held k + 1 rows, its titles included.
    list.setRowColour([&list](int r) {
        // Counted from the bottom: the last row gives 2 and is even, and with three rows the
        // numbers are 4, 3, 2. The count is read at each call, so appending a row flips the parity
        // of those above it.
        return RowColourByDate(list.shown(r, 0), IsEvenDigit(qint64(list.rowCount() - r + 1)));
    });
}

QColor RowColourByDate(const QString& date, bool even)
{
    // A first column that holds no date is simply not today's.
    const bool today = platform::brDate(date.trimmed()) == platform::today();
    if (today) return vbColor(even ? 0xC0E0FF : 0xFFC0C0);
    return vbColor(even ? 0xFFFFFF : 0xC0FFFF);
}

bool IsEvenDigit(qint64 number)
{
    return (number % 10) % 2 == 0;
}

// Looks at the last character only: "34 " is even once trimmed, while an empty text or "12a" is
// not.
bool IsEvenDigit(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !t.back().isDigit()) return false;
    return t.back().digitValue() % 2 == 0;
}

void PopupMenuHelper(platform::ui::Form& window, QMenu& menu)
{
    Q_UNUSED(window); // the menu's commands already belong to the window
    menu.exec(QCursor::pos());
}

// --- date texts ----------------------------------------------------------------------------

QString FormatDate8(const QString& text) { return platform::formatDate8(text); }

QString DateForSql(const QString& text)
{
    QString t;
    // Length decides the reading, without trimming: "5/12/2024" has 9 characters and comes back
    // empty.
    if (text.size() == 8) t = FormatDate8(text);
    else if (text.size() == 10) t = text;
    else return {};
    const QDate d = platform::brDate(t);
    if (!d.isValid()) return {};
    return d.toString("MM/dd/yyyy");
}

// --- tax numbers ---------------------------------------------------------------------------

namespace {

// The digit at 1-based `pos`, or -1 when there is none.
int digitAt(const QString& s, int pos)
{
    if (pos < 1 || pos > s.size()) return -1;
    const QChar c = s.at(pos - 1);
    // Compared with '0' to '9' because QChar::isDigit() also accepts digits of other scripts.
    return (c >= '0' && c <= '9') ? c.digitValue() : -1;
}

// Reads the digits at `positions`; on a character that is not a digit, says so once.
bool readDigits(const QString& s, const std::vector<int>& positions, std::vector<int>& out)
{
    for (int p : positions) {
        const int d = digitAt(s, p);
        if (d < 0) {
            platform::ui::dialogs().message(
                QString::fromUtf8("Número inválido: só podem ser informados algarismos."),
                platform::ui::Buttons::Ok, platform::ui::Icon::None);
            return false;
        }
        out.push_back(d);
    }
    return true;
}

} // namespace

// The digits at the read positions, then the shared check: the separators are never read.
QString verdict(const QString& s, const std::vector<int>& positions)
{
    std::vector<int> d;
    if (!readDigits(s, positions, d)) return QStringLiteral("False");
    QString digits;
    for (int x : d) digits += QChar('0' + x);
    // ValidaCNPJ() supplies 14 places and ValidaCPF() 11, so the count tells which check applies.
    const bool ok = digits.size() == 14 ? platform::validCnpj(digits) : platform::validCpf(digits);
    return ok ? QStringLiteral("True") : QStringLiteral("False");
}

QString ValidaCNPJ(const QString& s)
{
    const int n = int(s.size());
    // Expects 8 digits, a separator, 4 digits, a separator and 2 digits. In "12345678/0001-95" n
    // is 16, so the places are 1 to 8, 10 to 13, 15 and 16, skipping the slash and the hyphen.
    std::vector<int> positions{1, 2, 3, 4, 5, 6, 7, 8, n - 6, n - 5, n - 4, n - 3, n - 1, n};
    if (n < 8) positions = {1, 2, 3, 4, 5, 6, 7, 8};   // too short: the first missing place reports it
    return verdict(s, positions);
}

QString ValidaCPF(const QString& s)
{
    const int n = int(s.size());
    // The last two digits are found from the end, so "123456789-09" (places 11 and 12) and
    // "12345678909" (places 10 and 11) read alike.
    std::vector<int> positions{1, 2, 3, 4, 5, 6, 7, 8, 9, n - 1, n};
    if (n < 9) positions = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return verdict(s, positions);
}

// --- amount in words -----------------------------------------------------------------------

namespace {

const std::array<const char*, 10> kUnits{"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
const std::array<const char*, 10> kTens{"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                        "oitenta", "noventa"};
const std::array<const char*, 10> kTeens{"dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis",
                                         "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> kHundreds{"", "cem", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                            "seiscentos", "setecentos", "oitocentos", "novecentos"};
// By group from the right: singular and plural.
const std::array<std::pair<const char*, const char*>, 6> kScale{{{"", ""},
                                                                 {"mil", "mil"},
                                                                 {"milhão", "milhões"},
                                                                 {"bilhão", "bilhões"},
                                                                 {"trilhão", "trilhões"},
                                                                 {"quadrilhão", "quadrilhões"}}};

int digitValue(const QString& g, int i)
{
    if (i >= g.size()) return 0;
    const QChar c = g.at(i);
    return (c >= '0' && c <= '9') ? c.digitValue() : 0;
}

QString capitalised(const QString& t)
{
    if (t.isEmpty()) return t;
    return t.left(1).toUpper() + t.mid(1);
}

} // namespace

// Spells up to three digits; a missing or non-digit place counts as zero. A group without hundreds
// starts with a space, as "021" gives " vinte e um", so Extenso() trims the result.
QString GroupInWords(const QString& g)
{
    const int c = digitValue(g, 0), d = digitValue(g, 1), u = digitValue(g, 2);
    QString h = QString::fromUtf8(kHundreds[c]);
    // "cem" is for exactly 100; 115 becomes "cento e quinze".
    if (c == 1 && (d != 0 || u != 0)) h = QStringLiteral("cento");
    QString t, un;
    if (d == 1) {
        t = QString::fromUtf8(kTeens[u]);
    } else {
        t = QString::fromUtf8(kTens[d]);
        un = QString::fromUtf8(kUnits[u]);
    }
    QString out;
    if (!h.isEmpty()) {
        out = h;
        if (!t.isEmpty() || !un.isEmpty()) out += QStringLiteral(" e");
    }
    if (!t.isEmpty()) {
        out += ' ' + t;
        if (!un.isEmpty()) out += QStringLiteral(" e");
    }
    if (!un.isEmpty()) out += ' ' + un;
    return out;
}

// Reads the last two characters as centavos and drops the third from the end as the separator,
// whatever it is. "1234,56" splits into 001 and 234 and gives "Hum mil,duzentos e trinta e quatro
// reais e cinquenta e seis centavos."
QString Extenso(const QString& s)
{
    if (s.size() < 3) return {};
    QString integer = s.left(s.size() - 3).trimmed();
    const QString cents = s.right(2);
    // kScale names six groups of three digits; a longer number would index past its end.
    if (integer.size() > 18) return {};

    QString words;
    if (!integer.isEmpty()) {
        // Rounds the length up to a multiple of 3: 4 digits become 6, and the zeros go in front.
        const int width = int((integer.size() + 2) / 3) * 3;
        integer = integer.rightJustified(width, '0');
        const int groups = width / 3;
        QStringList parts;
        for (int i = 0; i < groups; ++i) {
            const QString g = integer.mid(i * 3, 3);
            if (g == QLatin1String("000")) continue;
            const int scale = groups - 1 - i;
            QString text = GroupInWords(g);
            const auto& [singular, plural] = kScale[scale];
            // Only a group worth 1 spells out as a text starting with "um", so it alone takes the
            // singular.
            const QString scaleWord = QString::fromUtf8(text.trimmed().startsWith(QLatin1String("um")) ? singular : plural);
            if (!scaleWord.isEmpty()) text += ' ' + scaleWord;
            parts << text.trimmed();
        }
        words = parts.join(',');
        if (words.startsWith('u')) words = QStringLiteral("Hu") + words.mid(1);
        else words = capitalised(words);
    }

    QString centWords;
    if (cents != QLatin1String("00")) {
        // The added zero fills the hundreds place: "05" becomes "005", then "cinco centavos."
        const QString w = GroupInWords('0' + QString(cents).remove(' '));
        centWords = w.trimmed() + (w.trimmed() == QLatin1String("um") ? QStringLiteral(" centavo.")
                                                                     : QStringLiteral(" centavos."));
    }

    // Below one real the centavos stand alone, capitalised; zero has no words at all.
    if (words.isEmpty()) return capitalised(centWords);

    // Exactly one real gives "Hum" alone; "Hum mil" already takes the plural.
    words += words == QLatin1String("Hum") ? QStringLiteral(" real") : QStringLiteral(" reais");
    if (centWords.isEmpty()) return words + '.';
    return words + QStringLiteral(" e ") + centWords;
}

QString amountInWords(const QString& amount)
{
    const auto cents = platform::brMoney(amount);
    // Unreadable, zero and negative amounts have no words.
    if (!cents || *cents <= platform::Cents()) return QString();
    return Extenso(platform::formatMoneyPlain(*cents));
}

} // namespace shell
