#pragma once
// The window model's world once the screen has gone: the timers tick on the system's clock, a wait
// sleeps until the next tick (or until a watched descriptor has input) without using the processor,
// a message box is answered by its way out since nobody can see it (its text goes to the standard
// error), and nothing can be printed, for there is no window to take an image of.

#include "backend.h"
#include "clock.h"
#include "timer_schedule.h"

#include <functional>

namespace usina::forms {

class ScreenlessBackend : public Backend {
public:
    explicit ScreenlessBackend(const Clock& clock) : clock_(clock), schedule_(clock) {}

    // A wait also ends when `descriptor` has input, and `ready` then runs: requests from outside
    // reach the model while it waits.
    void wakeOn(int descriptor, std::function<void()> ready);

    void timerChanged(Timer& timer) override;
    void timerDestroyed(Timer& timer) override;
    void processPendingEvents() override;
    void runNestedLoop(const std::function<bool()>& done) override;
    int messageBox(const MessageBoxRequest& request) override;
    void beep() override {}
    int screenWidthPixels() const override { return 0; }
    void setMousePointer(MousePointer) override {}
    // Throws RunTimeError 482 "Erro de impressora", as with no printer.
    void printFormImage(Form& form) override;
    void quit() override { quit_ = true; }

    bool quitRequested() const { return quit_; }

private:
    // Sleeps until the first timer is due or the watched descriptor has input; false when it has not.
    bool waitForTickOrInput();
    void serveInput();

    const Clock& clock_;
    TimerSchedule schedule_;
    int descriptor_ = -1;
    std::function<void()> ready_;
    bool quit_ = false;
};

} // namespace usina::forms
