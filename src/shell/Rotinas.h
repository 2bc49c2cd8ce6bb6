#pragma once
// The routines every window shares: grid colouring, date texts, tax-number check digits and
// the amount in words. None of them keeps state between calls.

#include <QColor>
#include <QString>
#include <QtGlobal>

class QMenu;

namespace platform::ui {
class FlexGrid;
class Form;
class ListRows;
} // namespace platform::ui

namespace shell {

// --- grids ---------------------------------------------------------------------------------

// The colour of the striped rows of every list and grid (&HBBGGRR).
inline constexpr quint32 kStripeColour = 0xFFFF00;

// Paints the data cells: the first data row (and every second one after it) in the grid's
// own background colour, the others in `colour` (&HBBGGRR). Fixed rows and columns are not
// touched; redrawing is suspended while painting. Leaves the last cell current when there is
// at least one data cell.
void Stripe(platform::ui::FlexGrid& grid, quint32 colour = kStripeColour);
// The same stripe on a list: the first row (and every second one after it) in the grid's own
// colour, the others in `colour`.
void Stripe(platform::ui::ListRows& list, quint32 colour = kStripeColour);

// Colours a list whose rows were put in each under the titles, the last one on top: every row
// by whether the date its first column shows is today and by the parity of the row count the
// list held, titles included, when the row was put in (so the bottom row counts 2):
// today and even &HC0E0FF, today and odd &HFFC0C0, other and even &HFFFFFF, other and odd &HC0FFFF.
// The colours follow the rows as the list is refilled.
void ColourRowByDate(platform::ui::ListRows& list);
// The colour ColourRowByDate gives a row whose first column shows `date`.
QColor RowColourByDate(const QString& date, bool even);

// True when the last decimal digit is 0, 2, 4, 6 or 8. A text whose last character is not a
// digit is not even.
bool IsEvenDigit(qint64 number);
bool IsEvenDigit(const QString& text);

// Shows one of the window's menus as a pop-up menu at the mouse pointer; its commands run the
// window's own menu procedures. Returns when the menu closes.
void PopupMenuHelper(platform::ui::Form& window, QMenu& menu);

// --- date texts ----------------------------------------------------------------------------

// Digits laid out "00/00/0000": 14122024 gives 14/12/2024, 5122024 gives 05/12/2024,
// 1412 gives 00/00/1412. The empty text, and any text that is not a plain whole number,
// come back as they are.
QString FormatDate8(const QString& text);

// A date typed as eight digits or as dd/mm/yyyy, written "mm/dd/yyyy"; any other length, or a
// text that is no date, gives the empty text. Kept for the windows that show it; SQL itself
// takes dates as bound values.
QString DateForSql(const QString& text);

// --- tax numbers ---------------------------------------------------------------------------

// Company number in the layout "########/####-##": "True" when its two check digits follow the
// modulo-11 rule, otherwise "False". The separators are not read. A character that is not a
// digit in a read position (or a text too short) is reported in one message box and answers
// "False".
QString ValidaCNPJ(const QString& number);
// Person number, eleven digits or "#########-##": "True" or "False" as above.
QString ValidaCPF(const QString& number);

// --- amount in words -----------------------------------------------------------------------

// One group of three digits in words; a group without hundreds begins with a blank
// ("021" gives " vinte e um"); "000" gives the empty text. Non-digits count as 0.
QString GroupInWords(const QString& group);

// An amount formatted "#########.00" (either "," or "." before the cents) in Portuguese words:
// "1234,56" gives "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.".
// An amount below one real gives the centavos alone ("0,50" gives "Cinquenta centavos."), and
// zero gives the empty text, as does a text outside the shape (fewer than three characters,
// more than eighteen integer digits).
QString Extenso(const QString& amount);
// A stored or typed amount ("1.234,50", "25,5") in words, as receipts write it: Extenso of the
// amount read as money. Only an amount above zero has words: zero, a negative amount, the empty
// text and a text that is no amount give the empty text.
QString amountInWords(const QString& amount);

} // namespace shell
