// Declares this subsystem's tables and registers its windows with the window registry.
#include "people/FORNE.h"
#include "people/SALACAD.h"
#include "people/clientes.h"

#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace people {

void registerSubsystem()
{
    using platform::db::declareTable;
    using platform::ui::Forms;
    using platform::ui::Modality;

    QStringList cada{"codigo", "DATA"};
    for (int i = 1; i <= 27; ++i) cada << QString("A%1").arg(i);
    declareTable("Cada.Mdb", "CADA", cada);

    declareTable("FORNEX.MDB", "cli",
                 {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a14", "a15", "a16",
                  "a17", "a18", "a19", "a20", "a21", "a24", "a34"});
    declareTable("FORNE2.Mdb", "CLI", {"CD", "A1", "A2", "A3"});
    declareTable("TRAN.mdb", "cli", {"A2"});

    SALACAD::table().declare();

    Forms::registerForm("clientes", [] { return new clientes; }, Modality::Modeless);
    Forms::registerForm("FORNE", [] { return new FORNE; }, Modality::Modeless);
    Forms::registerForm("SALACAD", [] { return new SALACAD; }, Modality::Modeless);
}

} // namespace people
