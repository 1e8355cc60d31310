/*
 * Drives the window model without a screen. processPendingEvents first serves any input waiting on
 * the watched descriptor, then fires the timers that are due in their schedule order.
 * runNestedLoop alternates that with a sleeping poll until done() holds or quit is asked. Message
 * boxes print to the standard error and return their way out.
 */
#include "screenless_backend.h"

#include "platform/value/run_time_error.h"
#include "timer.h"

#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace usina::forms {

void ScreenlessBackend::wakeOn(int descriptor, std::function<void()> ready) {
    descriptor_ = descriptor;
    ready_ = std::move(ready);
}

void ScreenlessBackend::timerChanged(Timer& timer) {
    schedule_.changed(timer);
}

void ScreenlessBackend::timerDestroyed(Timer& timer) {
    schedule_.removed(timer);
}

void ScreenlessBackend::processPendingEvents() {
    serveInput();
    // dueNow is a snapshot taken before any tick, so each timer is checked again before firing: an
    // earlier tick may have stopped it, destroyed it or quit.
    for (Timer* timer : schedule_.dueNow()) {
        if (schedule_.has(*timer) && !quit_) {
            schedule_.fire(*timer);
        }
    }
}

void ScreenlessBackend::runNestedLoop(const std::function<bool()>& done) {
    while (!quit_ && !done()) {
        processPendingEvents();
        // Checked again after the events, so the loop does not sleep once its condition already
        // holds.
        if (quit_ || done()) {
            return;
        }
        waitForTickOrInput();
    }
}

bool ScreenlessBackend::waitForTickOrInput() {
    // With no timer running, a request from outside is all that can come: wait for it a second at a
    // time, so that a loop whose condition changes otherwise still sees it.
    constexpr int longestWaitMs = 1000;
    int waitMs = longestWaitMs;
    if (const auto due = schedule_.firstDue()) {
        const double left = (*due - clock_.monotonicSeconds()) * 1000.0;
        // For example, a tick due in 234.5 ms waits 235, an overdue tick waits 0, and one due in 5
        // s waits 1000.
        waitMs = static_cast<int>(std::clamp(std::ceil(left), 0.0, static_cast<double>(longestWaitMs)));
    }
    pollfd watched{descriptor_, POLLIN, 0};
    // With no descriptor, poll is given no entries and just sleeps for waitMs; the result is true
    // only when input is ready.
    return ::poll(&watched, descriptor_ >= 0 ? 1 : 0, waitMs) > 0;
}

void ScreenlessBackend::serveInput() {
    if (descriptor_ < 0 || !ready_) {
        return;
    }
    pollfd watched{descriptor_, POLLIN, 0};
    // A zero timeout only looks and never blocks.
    if (::poll(&watched, 1, 0) > 0) {
        ready_();
    }
}

int ScreenlessBackend::messageBox(const MessageBoxRequest& request) {
    std::fprintf(stderr, "usina: %s%s%s\n", request.title.empty() ? "" : request.title.c_str(),
                 request.title.empty() ? "" : ": ", request.prompt.c_str());
    return msgbox::wayOut(request.style);
}

void ScreenlessBackend::printFormImage(Form&) {
    throw printerError();
}

} // namespace usina::forms
