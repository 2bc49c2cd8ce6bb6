// Declares this subsystem's tables and registers its windows with the window registry.
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"
#include "properties/common/RecordFields.h"
#include "properties/photos/FrmImg.h"
#include "properties/rental/CDIMOLOCA.h"
#include "properties/rental/IMPRE2.h"
#include "properties/sale/BusCada.h"
#include "properties/sale/CDIMO.h"

namespace properties {

void registerSubsystem()
{
    using platform::db::declareTable;
    using platform::ui::Forms;
    using platform::ui::Modality;

    // The property record: the columns both registers share, declared once for both files;
    // the rental register adds its own columns to IMO2.Mdb.
    const QStringList imo = sharedPropertyColumns();
    declareTable("IMO.Mdb", "IMO", imo);
    CDIMOLOCA::table().declare();
    // The photo lists of the two registers.
    declareTable("a37.Mdb", "a1", {"codigo", "A1", "A2", "A3"});
    declareTable("a371.Mdb", "a1", {"codigo", "A1", "A2", "A3"});
    // The option lists.
    for (int i = 1; i <= 9; ++i) declareTable(QString("IM%1.Mdb").arg(i), "IM", {"A1"});

    Forms::registerForm("CDIMO", [] { return new CDIMO; }, Modality::Modeless);
    Forms::registerForm("BusCada", [] { return new BusCada; }, Modality::Modal);
    Forms::registerForm("FrmImg", [] { return new FrmImg; }, Modality::Modal);
    Forms::registerForm("CDIMOLOCA", [] { return new CDIMOLOCA; }, Modality::Modeless);
    Forms::registerForm("IMPRE2", [] { return new IMPRE2; }, Modality::Modal);
}

} // namespace properties
