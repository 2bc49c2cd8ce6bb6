#pragma once
// The start-up sequence, run once before the main window: it tidies what a copy of the program
// cut off midway left behind (journals, backup folders), asks the access password when one is
// set and shows the main window. Nothing of it is ever shown as a window of its own.

namespace shell {

class VERI {
public:
    // Runs the start-up sequence; false when the program is to end at once.
    static bool start();
};

} // namespace shell
