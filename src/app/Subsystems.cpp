/*
 * Runs the registration function of each subsystem declared below, in a fixed order, and does so
 * once per process however many times it is asked.
 */
#include "app/Subsystems.h"

namespace shell { void registerSubsystem(); }
namespace people { void registerSubsystem(); }
namespace properties { void registerSubsystem(); }
namespace finance { void registerSubsystem(); }
namespace leases { void registerSubsystem(); }
namespace sales { void registerSubsystem(); }
namespace calls { void registerSubsystem(); }

namespace app {

void registerAll()
{
    static bool done = false;
    if (done) return;
    // Set before the calls, so a registration that led back here would return at once instead of
    // recursing.
    done = true;
    shell::registerSubsystem();
    people::registerSubsystem();
    properties::registerSubsystem();
    finance::registerSubsystem();
    leases::registerSubsystem();
    sales::registerSubsystem();
    calls::registerSubsystem();
}

} // namespace app
