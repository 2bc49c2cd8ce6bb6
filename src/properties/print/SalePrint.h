#pragma once
// The rules of the sale register's print menu: its six choices, the printout each makes,
// the agency copy written into the property's row before any printout, and the one row of
// the option-of-sale document. No widgets here.

#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace properties::print {

enum class SaleChoice { Sheet, Option, General, Site, ByClassification, ByClassificationAndDistrict };

// The six choices, in the list's order.
const QStringList& saleChoices();
std::optional<SaleChoice> saleChoice(const QString& text);

struct Printout {
    QString dataFile;
    QString reportFile;
    platform::report::Selection selection;
    QString title{};   // the printout's own title when it is a selection of its template's list
};

// The printout of a choice for the register's code, type and classification; nullopt for
// the two classification lists when the classification is empty (the caller says so).
std::optional<Printout> salePrintout(SaleChoice choice, const QString& code, const QString& type,
                                     const QString& classification);

// Writes the agency copy (column -> text, the register's hidden agency fields) into the row
// of `code` in IMO; false when no row has that code (nothing is written then).
bool refreshAgencyCopy(platform::db::Database& imo, const QString& code,
                       const std::vector<std::pair<QString, QString>>& agency);
// The same on IMO.Mdb, in a transaction of its own.
bool refreshAgencyCopy(const QString& code, const std::vector<std::pair<QString, QString>>& agency);

// The option-of-sale document's one row, in the order it is written. `texts` are the
// document's standing texts (COP, in the order of saleOptionTexts()); `field` gives the
// sale register's current text of a field by name, and for the masked boxes Q5, Q7, Q92
// and Q102 the text they show (platform::ui::maskedText). A column left out stays NULL.
// nullopt when the place-and-date line is due (a first owner is named) and the agency's
// city cannot be had (no agency record).
using FieldText = std::function<QString(const QString& name)>;
std::optional<std::vector<std::pair<QString, platform::db::Value>>>
optionDocumentRow(const QStringList& texts, const FieldText& field, const std::optional<QString>& agencyCity,
                  const QDate& today);

// Every column of the scratch table CPIMP.
QStringList optionDocumentColumns();

} // namespace properties::print
