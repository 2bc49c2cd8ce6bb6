#pragma once
// The call log's rules that need no window: how a call's date is stored and shown, how a
// phone is laid out in the lists, the cells of the list rows and the mail message's address.

#include "platform/Row.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace calls {

// The call's date is kept as yyyy-mm-dd so that periods and orders work on the text itself.
// A date typed as dd/mm/yyyy or as its eight digits gives the stored form; an empty,
// incomplete or impossible date (31/02/2024) gives nothing.
std::optional<QString> storedDate(const QString& typed);
// The stored date as dd/mm/yyyy; a text that is no stored date is shown as it is.
QString shownDate(const QString& stored);

// A phone as the lists show it: grouped as written in Brazil (platform::shownPhone),
// "(11) 4004-1000", "(11) 98765-4321"; any other text, the empty one included, as it is.
QString phoneMask(const QString& phone);

// The address handed to the desktop for a new mail message: the recipient as typed, the subject
// "Imóvel" and the body "Prezado Senhor", each percent-encoded (UTF-8), so nothing typed can
// add recipients, headers or a body of its own.
QString mailtoAddress(const QString& recipient);

} // namespace calls
