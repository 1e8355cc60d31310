/*
 * Implements the headless backend. Timer changes go to a TimerSchedule on the virtual clock, and
 * `advance` walks that clock from one due tick to the next, firing each one. `runUntil` and
 * `runNestedLoop` drive `advance` in small steps. Message boxes and printing are recorded, and
 * their answers come from scripted queues and flags. Once quit is requested no more ticks fire,
 * but `advance` still moves the clock to its target.
 */
#include "virtual_desktop.h"

#include "form.h"
#include "platform/value/run_time_error.h"
#include "timer.h"
#include "window_system.h"

#include <stdexcept>

namespace usina::forms {

VirtualDesktop::VirtualDesktop(VirtualClock& clock) : clock_(clock), schedule_(clock) {}

void VirtualDesktop::timerChanged(Timer& timer) {
    schedule_.changed(timer);
}

void VirtualDesktop::timerDestroyed(Timer& timer) {
    schedule_.removed(timer);
}

void VirtualDesktop::advance(double seconds) {
    // The target is fixed once. For example, at time 0 with a 1-second timer, advance(2.5) fires
    // at 1 and at 2, then sets the clock to 2.5.
    const double target = clock_.monotonicSeconds() + seconds;
    while (!quit_) {
        const auto next = schedule_.nextDue(target);
        if (!next) {
            break;
        }
        // An overdue tick fires at the current time; the clock never moves backwards.
        if (next->at > clock_.monotonicSeconds()) {
            clock_.advance(next->at - clock_.monotonicSeconds());
        }
        schedule_.fire(*next->timer);
    }
    if (target > clock_.monotonicSeconds()) {
        clock_.advance(target - clock_.monotonicSeconds());
    }
}

bool VirtualDesktop::runUntil(const std::function<bool()>& pred, double maxSeconds, double step) {
    double spent = 0;
    while (!pred()) {
        if (spent >= maxSeconds || quit_) {
            // Time is spent in whole steps: with maxSeconds 1 and step 0.3, four steps (1.2 s)
            // pass before giving up.
            return pred();
        }
        advance(step);
        spent += step;
    }
    return true;
}

void VirtualDesktop::processPendingEvents() {
    for (Timer* timer : schedule_.dueNow()) {
        // An earlier tick in this list may have stopped or removed a later timer.
        if (schedule_.has(*timer) && !quit_) {
            schedule_.fire(*timer);
        }
    }
}

void VirtualDesktop::runNestedLoop(const std::function<bool()>& done) {
    // A wait that nobody answers would hang a test; an hour of virtual time is plenty.
    constexpr double limit = 3600.0;
    double spent = 0;
    ++nestedDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{nestedDepth_};
    while (!done() && !quit_) {
        if (!responders_.empty()) {
            auto responder = std::move(responders_.front());
            responders_.pop_front();
            if (responder) {
                responder();
            }
            continue;
        }
        if (spent >= limit) {
            throw std::runtime_error("a modal wait was never answered");
        }
        advance(0.1);
        spent += 0.1;
    }
}

int VirtualDesktop::messageBox(const MessageBoxRequest& request) {
    messageBoxes_.push_back(request);
    if (answers_.empty()) {
        return msgbox::ok;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void VirtualDesktop::printFormImage(Form& form) {
    if (!printerAvailable_) {
        throw printerError();
    }
    // The window is recorded before printThrough runs, so it stays recorded even when printThrough
    // throws.
    printed_.push_back(form.name());
    if (printThrough_) {
        printThrough_(form);
    }
}

} // namespace usina::forms
