#pragma once
// The start-up window: never shown; it tells the desktop that settings changed, shows the
// main window and goes away.

namespace shell {

class VERI {
public:
    // Runs the start-up sequence; false when the program is to end at once.
    static bool start();
};

} // namespace shell
