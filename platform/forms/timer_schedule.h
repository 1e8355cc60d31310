#pragma once
// The window model's timers on a clock's elapsed seconds: when each falls due, and which comes first
// (among those due together, the one whose count started first). A tick counts the next one from
// itself; ticks missed while a handler ran are not made up (one late tick, then the regular rhythm).

#include "clock.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace usina::forms {

class Timer;

class TimerSchedule {
public:
    explicit TimerSchedule(const Clock& clock) : clock_(clock) {}

    // The timer's enabled state or interval changed: its count starts again now, or it leaves.
    void changed(Timer& timer);
    void removed(const Timer& timer);
    bool has(const Timer& timer) const { return timers_.count(&timer) != 0; }

    struct Due {
        Timer* timer;
        double at;
    };
    // The first timer due at or before `notAfter`.
    std::optional<Due> nextDue(double notAfter) const;
    // When the first timer falls due; nullopt when none runs.
    std::optional<double> firstDue() const;
    // The timers due now, the first due first.
    std::vector<Timer*> dueNow() const;
    // Ticks the timer through its window system and counts its next tick from this one.
    void fire(Timer& timer);

private:
    struct Scheduled {
        double due;
        long order;
        bool before(const Scheduled& other) const;
    };

    const Clock& clock_;
    std::map<Timer*, Scheduled, std::less<>> timers_;
    long nextOrder_ = 0;
};

} // namespace usina::forms
