#pragma once
// The hourglass pointer. busy() is the guard for a long action; setBusy()/restore() serve
// an opener that sets the hourglass and a window that puts the arrow back once on screen.

namespace platform::ui {

class Pointer {
public:
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };
    static Guard busy() { return {}; }
    static void setBusy();
    static void restore();   // the normal arrow, whatever was set before
    static bool isBusy();
};

} // namespace platform::ui
