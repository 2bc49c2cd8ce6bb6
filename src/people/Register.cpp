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

    clientes::table().declare();
    // The list's searches: prefixes of the name and the two phones, served by an index.
    for (const char* column : {"A2", "A22", "A23"}) platform::db::declareFoldIndex("Cada.Mdb", "CADA", column);
    // The list of one role.
    platform::db::declareFoldIndex("Cada.Mdb", "CADA", "A1");

    // Suppliers and employees are found by name, letter case and accents aside.
    FORNE::table().declare();
    platform::db::declareFoldIndex(FORNE::table().file, FORNE::table().table, "a2");
    declareTable("FORNE2.Mdb", "CLI", {"CD", "A1", "A2", "A3"});
    declareTable("TRAN.mdb", "cli", {"A2"});

    SALACAD::table().declare();
    platform::db::declareFoldIndex(SALACAD::table().file, SALACAD::table().table, "X2");

    Forms::registerForm("clientes", [] { return new clientes; }, Modality::Modeless);
    Forms::registerForm("FORNE", [] { return new FORNE; }, Modality::Modeless);
    Forms::registerForm("SALACAD", [] { return new SALACAD; }, Modality::Modeless);
}

} // namespace people
