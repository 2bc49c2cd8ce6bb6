#pragma once
// The proposal record (table PROPO of C31.MDB) and what the proposal windows read from the
// other registers: the property for sale, the employees, the agency and the proposal texts.

#include "finance/settled/Rela3.h"
#include "platform/db/Record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace sales {

// Table PROPO of C31.MDB, keyed by the four-digit number P1. Its 95 columns, in the order a
// proposal is written: DATA, P1 to P82, the agency copy (NOME, FONE, FAX, RUA, CIDADE, UF,
// CRECI) and the proposal texts a1 to a5.
const platform::db::TableSpec& proposalTable();
// The agency copy: proposal column -> column of the agency record C15.
const std::vector<std::pair<QString, QString>>& agencyCopy();
// The property fill: column of the sale register IMO -> proposal field, CODIGO -> P2 first.
const std::vector<std::pair<QString, QString>>& propertyFill();

// The proposal texts a new proposal takes: column -> value, empty texts when the texts' record
// of pro.MDB has no row.
platform::db::Row proposalTextValues();

// The number a new proposal is offered.
QString nextProposalNumber();
// The stored proposal of a number.
std::optional<platform::db::Row> proposalRecord(const QString& number);
bool proposalStored(const QString& number);
// Stores a new proposal; false, writing nothing, when the number is stored already.
bool insertProposal(const QString& number, const platform::db::Row& values, const QString& refusal);
// Writes a stored proposal anew (the stored one goes, the new one comes, in one transaction);
// false, writing nothing, when the number is not stored.
bool replaceProposal(const QString& number, const platform::db::Row& values, const QString& refusal);
// Deletes a proposal; the number of records deleted.
int deleteProposal(const QString& number);
// Marks the first property for sale of that code as sold (Q37 "VENDIDO").
void markPropertySold(const QString& code);

// Every stored proposal number, in the table's order.
QStringList proposalNumbers();
// The property codes and nicknames of the sale register, in the table's order.
QStringList propertyCodes();
QStringList propertyNicknames();

// The property whose code, or whose nickname, equals `value` (letter case aside); the first
// row of the table when several share it.
std::optional<platform::db::Row> propertyByCode(const QString& code);
std::optional<platform::db::Row> propertyByNickname(const QString& nickname);

// The pick list's rows: number (P1), property code (P2), nickname (P3) and operation (P4) of
// every proposal, in the table's order.
platform::db::Rows proposalList();

// The sales report's rows for the scratch table: one per proposal dated in [first, last],
// in the table's order, each as Rela3 column -> value (D2, D4, DI, DF, V1 to V4, D7, D8).
// `firstText` and `lastText` are the period as the report prints it (dd/mm/yyyy). A proposal
// without a readable date lies in no period.
std::vector<finance::settled::Rela3Row> salesReportRows(const platform::db::Rows& proposals,
                                                        const QString& firstText, const QString& lastText);
// Every stored proposal, in the table's order.
platform::db::Rows allProposals();

} // namespace sales
