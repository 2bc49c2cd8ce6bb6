#pragma once
// Accounts of both sides, settled and open, with dates written every way older data holds
// them (one-digit days, a day its month lacks, no date), for the settled-account rules and the
// statements of their store.
#include "finance/settled/SettledRules.h"
#include "platform/Row.h"

#include <QDate>
#include <QStringList>

namespace settledtest {

using platform::db::Row;
using platform::db::Rows;
using platform::db::Value;

inline const QStringList kSettledColumns{"CODIGO", "D1", "BX", "D2", "D3", "D4", "D5", "D7", "D8", "D9", "PG", "VP", "DVP", "NOME"};

inline Row settledAccount(const std::vector<Value>& values) { return Row(kSettledColumns, values); }

// The account table in code order.
inline Rows settledFixture()
{
    return {
        //              CODIGO    D1         BX   D2            D3            D4      D5          D7        D8         D9       PG            VP          DVP   NOME
        settledAccount({"000001", "Pagar", "F", "01/02/2025", "10/03/2025", "NF 9", "1.000,00", "Boleto", "Luz", "beto", "09/03/2025", "1.000,00", "77", std::nullopt}),
        settledAccount({"000002", "Pagar", "F", "20/02/2025", "5/3/2025", "NF 10", "200,5", "Cheque", "Água", "Ágata", "12/03/2025", "210,00", "78", "X"}),
        settledAccount({"000003", "Pagar", "A", "01/02/2025", "15/03/2025", "NF 11", "50", "Boleto", "Luz", "Carlos", std::nullopt, std::nullopt, std::nullopt, std::nullopt}),
        settledAccount({"000004", "Receber", "F", "01/03/2025", "31/03/2025", "1/12", "1.800,00", "Depósito", "Aluguel", "Ana", "01/04/2025", "1.800,00", "5", std::nullopt}),
        settledAccount({"000005", "pagar", "F", "01/03/2025", "12/03/2025", "x", "10,00", "", "Luz", "Zé", "12/03/2025", "10,00", "", std::nullopt}),
        settledAccount({"000006", "Pagar", "F", "01/03/2025", "1/3/2025", "NF 12", "abc", "Boleto", "Luz", "Dora", std::nullopt, "", "", std::nullopt}),
        settledAccount({"000007", "Pagar", "F", "01/03/2025", "99/99/2025", "NF 13", "5,00", "Boleto", "Luz", "Eva", "02/03/2025", "5,00", "", std::nullopt}),
        settledAccount({"000008", "Pagar", "F", std::nullopt, "31/03/2025", "NF 14", "300,00", "Cheque", "Luz", "Ágata", "31/03/2025", "300,00", "", std::nullopt}),
        settledAccount({"000009", "Pagar", "F", std::nullopt, "31/4/2025", "NF 15", "1,00", "Cheque", "Luz", "Ivo", "30/04/2025", "1,00", "", std::nullopt}),
    };
}

inline const finance::settled::Period kMarch{QDate(2025, 3, 1), QDate(2025, 3, 31)};

inline QStringList settledCodes(const Rows& rows)
{
    QStringList out;
    for (const Row& r : rows) out << r.text("CODIGO");
    return out;
}

} // namespace settledtest
