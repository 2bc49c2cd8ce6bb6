#pragma once
// The nine option lists of the property registers (table IM, one text column A1, one file
// each) and the rules of their editor: which name selects which list, and how an entry is
// stored or removed. No widgets here.

#include <QString>
#include <QStringList>

#include <vector>

namespace properties::options {

struct OptionList {
    int number;          // 1..9
    QString file;        // IM1.Mdb .. IM9.Mdb
    QString name;        // the text that selects the list in the editor (compared exactly)
    bool offered;        // offered in the editor's choice list
    QString saleBox;     // the sale register's combo box the editor keeps in step
    bool employeeBox;    // that box lists the employees (its entries come from the employee register)
};

const std::vector<OptionList>& optionLists();
// The list whose name is exactly `name` (letter case and accents included), or nullptr.
const OptionList* optionListNamed(const QString& name);
// The names the editor offers, in its order (six of the nine).
QStringList offeredListNames();

// Every entry of a list, in Portuguese order. Throws DbError.
QStringList readOptions(const QString& file);
// Stores `entry` exactly as typed unless an entry equal to it (letter case aside) is there;
// true when it was stored. The test and the insert are one transaction, so two copies of
// the program including the same text at once store it once. Throws DbError.
bool includeOption(const QString& file, const QString& entry);
// Removes one entry equal to `entry` (letter case aside); true when one was removed.
// Throws DbError.
bool deleteOption(const QString& file, const QString& entry);

} // namespace properties::options
