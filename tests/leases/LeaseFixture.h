#pragma once
// What the lease tests share: a program folder with stored installments, rental properties,
// employees and the agency record.

#include "WindowTest.h"

#include "leases/Installments.h"

#include <map>

class LeaseFixture : public WindowTest {
protected:
    // An installment row: open and unpaid unless the values say otherwise; numbered in order.
    void addInstallment(std::map<QString, QString> values)
    {
        values.try_emplace("conta", QString::number(++conta_).rightJustified(6, '0'));
        values.try_emplace("TP", "LOCA");
        values.try_emplace("DP", "");
        values.try_emplace("VP", "");
        insertRow(leases::kFile, leases::kTable, values);
    }
    void addProperty(const QString& code, std::map<QString, QString> values)
    {
        values["CODIGO"] = code;
        insertRow("IMO2.Mdb", "IMO", values);
    }

private:
    int conta_ = 100;
};
