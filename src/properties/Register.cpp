// Declares this subsystem's tables and registers its windows with the window registry.
#include "platform/db/Record.h"
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"
#include "properties/common/RecordFields.h"
#include "properties/options/CONFIG1.h"
#include "properties/options/DocumentTexts.h"
#include "properties/options/DocumentTextsWindow.h"
#include "properties/print/Impe.h"
#include "properties/print/SalePrint.h"
#include "properties/search/BUSCALOCA.h"
#include "properties/search/BUSCAX.h"
#include "properties/photos/FrmImg.h"
#include "properties/rental/CDIMOLOCA.h"
#include "properties/rental/IMPRE2.h"
#include "properties/sale/BusCada.h"
#include "properties/sale/CDIMO.h"

namespace properties {

void registerSubsystem()
{
    using platform::db::declareFoldIndex;
    using platform::db::declareIndex;
    using platform::db::declareSortIndex;
    using platform::db::declareTable;
    using platform::ui::Forms;
    using platform::ui::Modality;

    // The property record: the columns both registers share, declared once for both files;
    // the rental register adds its own columns to IMO2.Mdb.
    CDIMO::table().declare();
    CDIMOLOCA::table().declare();
    // The photo lists of the two registers.
    declareTable("a37.Mdb", "a1", {"codigo", "A1", "A2", "A3"});
    declareTable("a371.Mdb", "a1", {"codigo", "A1", "A2", "A3"});
    // The option lists.
    for (int i = 1; i <= 9; ++i) declareTable(QString("IM%1.Mdb").arg(i), "IM", {"A1"});
    // The standing texts of the sale option and of the proposal, and the sale option's
    // one-row print table.
    declareTable(options::saleOptionTexts().file, options::saleOptionTexts().table, options::saleOptionTexts().columns);
    declareTable(options::proposalTexts().file, options::proposalTexts().table, options::proposalTexts().columns);
    declareTable("CPIMP.MDB", "CPIMP", print::optionDocumentColumns());
    // The searches compare these columns letter case aside, over registers that grow large.
    for (const char* file : {"IMO.Mdb", "IMO2.Mdb"}) {
        for (const char* column : {"Q2", "Q3", "Q18", "Q37"}) declareFoldIndex(file, "IMO", column);
        for (const char* column : {"Q8", "Q9"}) declareSortIndex(file, "IMO", column);
        // A property is found by its code or its nickname, letter case and accents aside.
        for (const char* column : {"CODIGO", "Q4"}) declareFoldIndex(file, "IMO", column);
    }
    // The rent settlement finds the property of a tenant, and lists every code and every
    // tenant from these indexes alone, without reading the properties' rows.
    declareFoldIndex("IMO2.Mdb", "IMO", "L1");
    platform::db::declareIndexOn("IMO2.Mdb", "IMO", {"length(CODIGO)", "CODIGO"});
    platform::db::declareIndexOn("IMO2.Mdb", "IMO", {"zkf_L1", "length(CODIGO)", "CODIGO", "L1"});
    declareIndex("a37.Mdb", "a1", {"codigo"});
    declareIndex("a371.Mdb", "a1", {"codigo"});

    Forms::registerForm("CDIMO", [] { return new CDIMO; }, Modality::Modeless);
    Forms::registerForm("BusCada", [] { return new BusCada; }, Modality::Modal);
    Forms::registerForm("FrmImg", [] { return new FrmImg; }, Modality::Modal);
    Forms::registerForm("CONFIG1", [] { return new CONFIG1; }, Modality::Modal);
    Forms::registerForm("OPCA", [] { return new OPCA; }, Modality::Modal);
    Forms::registerForm("PRO", [] { return new PRO; }, Modality::Modal);
    Forms::registerForm("Impe", [] { return new Impe; }, Modality::Modal);
    Forms::registerForm("BUSCAX", [] { return new BUSCAX; }, Modality::Modal);
    Forms::registerForm("BUSCALOCA", [] { return new BUSCALOCA; }, Modality::Modal);
    Forms::registerForm("CDIMOLOCA", [] { return new CDIMOLOCA; }, Modality::Modeless);
    Forms::registerForm("IMPRE2", [] { return new IMPRE2; }, Modality::Modal);
}

} // namespace properties
