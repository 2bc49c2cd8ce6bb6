#pragma once
// A template case of tests/templates (<case>.json, see its README) made ready to print: its
// rows written into the program folder's data files and a ReportControl set up to print it.

#include "platform/report/ReportControl.h"

#include <QJsonObject>

#include <map>

namespace templatecase {

// tests/templates
QString folder();
QJsonObject fixture(const QString& name);
// The template the case prints ("R5_vazio" prints R5.rpt).
QString templateOf(const QString& name);

// Writes the case's rows into the data files, then `changes` over them (column -> text): a plain
// column name sets that column in every row of the data file's table; "TABLE.COLUMN" sets it in
// every table of that name of the case's files (the agency's "C15.NOME"). A null text empties
// the column (NULL). Sets `rc` up to print the case into `pdfPath`.
void prepare(const QString& name, platform::report::ReportControl& rc, const QString& pdfPath,
             const std::map<QString, std::optional<QString>>& changes = {});

} // namespace templatecase
