#pragma once
// What the lease tests share: a program folder with stored installments, rental properties,
// employees and the agency record, and the lease window driven as a person would.

#include "WindowTest.h"

#include "leases/ABERTURA.h"
#include "leases/Installments.h"
#include "platform/ui/FlexGrid.h"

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
    // A rental property with its lease terms: tenant, owner, due day 10, transfer day 15,
    // twelve months from 15/03/2020, rent 1.000,00 less 50,00, 10% administration.
    void addLeaseProperty(const QString& code, std::map<QString, QString> values = {})
    {
        const std::map<QString, QString> terms{
            {"Q37", "LIVRE"}, {"L1", "Maria Souza"}, {"L2", "123.456.789-09"}, {"Q91", "José Dono"},
            {"Q92", "987.654.321-00"}, {"Q3", "APARTAMENTO"}, {"Q18", "RESIDENCIAL"}, {"Q24", "10"},
            {"Q123", "15"}, {"Q14", "12"}, {"Q207", "15/03/2020"}, {"Q208", "14/03/2021"}, {"Q29", "1.000,00"},
            {"Q31", "50,00"}, {"Q33", "950,00"}, {"Q35", "80,00"}, {"Q30", "0,00"}, {"Q116", "855,00"},
            {"Q210", "95,00"}, {"Q200", "10"}, {"F1", "Fiador Um"}, {"Q9", "Centro"}, {"Q8", "Rua A, 1"}};
        for (const auto& [k, v] : terms) values.try_emplace(k, v);
        addProperty(code, values);
    }

    leases::ABERTURA& leaseWindow()
    {
        auto& w = forms().show<leases::ABERTURA>();
        settle();
        return w;
    }
    // "< Busca" on a typed code.
    void load(leases::ABERTURA& w, const QString& code)
    {
        clear(&w, "A1");
        type(&w, "A1", code);
        click(&w, "Command4");
    }
    // Loads the property and opens its lease billed "BOLETO", answering every question Yes.
    void openLease(leases::ABERTURA& w, const QString& code)
    {
        load(w, code);
        clear(&w, "A5");
        type(&w, "A5", "BOLETO");
        click(&w, "SSCommand1");
    }
    // In the rent settlement window: marks every listed installment (answering Yes to marking
    // them all) and settles them with "> Baixar Selecionadas"; the dialogs shown are those of the
    // settlement.
    void settleAllListed(QWidget* settlement)
    {
        dialogs().answer(platform::ui::Answer::Yes);
        click(settlement, "Command4");
        dialogs().clear();
        click(settlement, "Command5");
    }
    platform::db::Rows installments(const QString& code)
    {
        return select(leases::kFile, "SELECT * FROM ficha WHERE A1 = ? ORDER BY conta", {code});
    }
    platform::db::Rows receivables(const QString& code)
    {
        return select("Contas.Mdb", "SELECT * FROM CADA WHERE D10 = ? ORDER BY CODIGO", {code});
    }
    QString situation(const QString& code)
    {
        const auto r = select("IMO2.Mdb", "SELECT Q37 FROM IMO WHERE CODIGO = ?", {code});
        return r.empty() ? QString("<none>") : r[0].text("Q37");
    }
    // The texts of a grid's column, below its header.
    // One column of the rows a list shows.
    static QStringList listedColumn(QWidget* w, int c, const QString& name = "Grid2")
    {
        QStringList out;
        for (const QStringList& row : listed(w, name)) out << row.value(c);
        return out;
    }
    static QStringList gridColumn(const platform::ui::FlexGrid& g, int c)
    {
        QStringList out;
        for (int r = g.fixedRows(); r < g.rows(); ++r) out << g.textMatrix(r, c);
        return out;
    }
    static QStringList column(const platform::db::Rows& rows, const char* name)
    {
        QStringList out;
        for (const auto& r : rows) out << r.text(name);
        return out;
    }

private:
    int conta_ = 100;
};
