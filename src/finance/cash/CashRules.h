#pragma once
// The rules of the cash windows that need no widget: the operations, the grid's amount form,
// the cash search's orders, the checks of the search grid's edits, and the first day of the
// accumulated balance. The lists and sums themselves are read by CashListStore.

#include "platform/Money.h"

#include <QDate>
#include <QString>

#include <QStringList>

#include <optional>

namespace finance::cash {

inline const QString kDebit = QStringLiteral("Débito");
inline const QString kCredit = QStringLiteral("Crédito");

// --- texts -------------------------------------------------------------------------------

// What an amount field that holds no amount says when it is used.
inline const QString kInvalidAmount = QString::fromUtf8(platform::kInvalidMoneyMessage);

// "###,###.00" as the grids show amounts: 1.500,00; ,50; ,00 (no leading zero below one).
// Text that is no amount is shown as stored.
QString gridAmount(const QString& stored);
// An amount field's text as it is stored: the "#,##0.00" form the field shows once left
// (1500,5 gives 1.500,50); empty gives "0,00"; text that is no amount stays as typed.
QString storedAmount(const QString& typed);
// The balance of the cash reports as plain number text: no thousands separator, no trailing
// zeros after the comma (1234,5; 80; -0,05; 0).
QString plainAmount(platform::Cents cents);

// --- the cash search -----------------------------------------------------------------------

// The six orders of "ORDENAR:"; Code is the order of a search.
enum class SearchOrder { Code, Operation, Document, Amount, Type, Plan, History };
// The order of an item of "ORDENAR:" ("OPERAÇÃO", "Nº DOC", "VALOR", "TIPO", "PLANO",
// "HISTÓRICO"); nullopt for any other text.
std::optional<SearchOrder> searchOrderOf(const QString& item);
const QStringList& searchOrderItems();

// The columns of the search grid a user may change, and what a typed value must be. Returns
// the value to store (a date as dd/mm/yyyy, an amount as #,##0.00), or nullopt with `error`
// saying what is wrong.
std::optional<QString> checkedEdit(const QString& column, const QString& typed, QString* error);
bool isEditable(const QString& column);

// --- the cash reports ----------------------------------------------------------------------

// The first day the accumulated balance counts.
QDate balanceStart();

// --- deletion password ---------------------------------------------------------------------

// The setting that keeps the cash book's deletion password (salted hash).
inline const QString kDeletionPasswordSetting = QStringLiteral("Caixa/SenhaExclusao");

} // namespace finance::cash
