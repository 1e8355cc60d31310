/*
 * Keeps each running timer's next due time on the monotonic clock, together with a sequence
 * number. changed arms a running timer or drops a stopped one. dueNow and nextDue pick timers by
 * due time, and the sequence number breaks ties within sameMoment. fire advances a timer by one
 * period before it ticks.
 */
#include "timer_schedule.h"

#include "timer.h"
#include "window_system.h"

#include <algorithm>

namespace usina::forms {

namespace {

// Due times compare with a margin below the clock's resolution, so that timers set together tick in
// the order they were set.
constexpr double sameMoment = 1e-9;

} // namespace

bool TimerSchedule::Scheduled::before(const Scheduled& other) const {
    // a comes first when it is clearly earlier, or when both times fall within the margin and a
    // was set earlier.
    return due < other.due - sameMoment || (due < other.due + sameMoment && order < other.order);
}

void TimerSchedule::changed(Timer& timer) {
    if (!timer.running()) {
        removed(timer);
        return;
    }
    // Arming counts from now, not from the last due time. For example, a 100 ms interval set at
    // 12.0 s falls due at 12.1 s.
    timers_[&timer] = Scheduled{clock_.monotonicSeconds() + timer.interval() / 1000.0, nextOrder_++};
}

void TimerSchedule::removed(const Timer& timer) {
    if (auto it = timers_.find(&timer); it != timers_.end()) {
        timers_.erase(it);
    }
}

std::optional<TimerSchedule::Due> TimerSchedule::nextDue(double notAfter) const {
    const std::pair<Timer* const, Scheduled>* best = nullptr;
    // Among the timers due by notAfter, the earliest in schedule order is chosen.
    for (const auto& entry : timers_) {
        if (entry.second.due <= notAfter + sameMoment &&
            (best == nullptr || entry.second.before(best->second))) {
            best = &entry;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return Due{best->first, best->second.due};
}

std::optional<double> TimerSchedule::firstDue() const {
    std::optional<double> first;
    for (const auto& [timer, at] : timers_) {
        // Ordering is ignored here: only the earliest time matters. With no running timer the
        // result is empty.
        if (!first || at.due < *first) {
            first = at.due;
        }
    }
    return first;
}

std::vector<Timer*> TimerSchedule::dueNow() const {
    std::vector<std::pair<Scheduled, Timer*>> due;
    const double now = clock_.monotonicSeconds();
    for (const auto& [timer, at] : timers_) {
        if (at.due <= now + sameMoment) {
            due.emplace_back(at, timer);
        }
    }
    std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first.before(b.first); });
    std::vector<Timer*> timers;
    for (const auto& [at, timer] : due) {
        timers.push_back(timer);
    }
    return timers;
}

void TimerSchedule::fire(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) {
        return;
    }
    // The next time is advanced from the previous due time rather than from now, so ticks keep
    // their period. The new order number puts the timer after others waiting at the same moment.
    it->second.due += timer.interval() / 1000.0;
    it->second.order = nextOrder_++;
    timer.windowSystem().timerTick(timer);
    // The tick may have stopped, re-armed or destroyed this timer, so the timer is looked up
    // again.
    auto after = timers_.find(&timer);
    // A timer that fell behind ticks only once, not once per missed period. For example, due at
    // 12.2 s with the clock at 12.35 s, it becomes due at 12.35 s.
    if (after != timers_.end() && after->second.due < clock_.monotonicSeconds()) {
        after->second.due = clock_.monotonicSeconds();
    }
}

} // namespace usina::forms
