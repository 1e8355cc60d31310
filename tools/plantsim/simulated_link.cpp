/*
 * Runs the controller in process behind the byte link. Frames decoded from sent bytes are answered
 * by the responder, and each reply byte is queued with a due time on the model clock. Due bytes
 * move into the input whenever the link is sent to, waited on, read or discarded.
 */
#include "tools/plantsim/simulated_link.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace usina::plantsim {

SimulatedLink::SimulatedLink(PlantModel& model, std::function<double()> modelSeconds, AnswerFaults faults)
    : responder_(model, faults), modelSeconds_(std::move(modelSeconds)) {}

void SimulatedLink::close() {
    open_ = false;
    input_.clear();
    late_.clear();
}

void SimulatedLink::discardInput() {
    // Bytes that are already due are discarded too. Answers still in flight stay queued and arrive
    // later.
    takeDueBytes();
    input_.clear();
}

// An answer waits behind the late ones before it, as the controller serves its requests in turn.
void SimulatedLink::send(std::span<const std::uint8_t> bytes) {
    if (!open_) {
        return;
    }
    for (const Frame& frame : decoder_.feed(bytes)) {
        frames_.push_back(frame);
        const double now = modelSeconds_();
        const Reply reply = responder_.respond(frame, now);
        for (const std::uint8_t byte : reply.bytes) {
            // A byte is never due before the last one queued. For example, an answer late by 0.5 s
            // at time 0 is due at 0.5, so an undelayed answer at 0.1 is also due at 0.5.
            const double due = std::max(now + reply.delaySeconds, late_.empty() ? now : late_.back().due);
            late_.push_back({due, byte});
        }
    }
    takeDueBytes();
}

void SimulatedLink::takeDueBytes() {
    const double now = modelSeconds_();
    while (!late_.empty() && late_.front().due <= now) {
        input_.push_back(late_.front().byte);
        late_.pop_front();
    }
}

bool SimulatedLink::sendBeforeClosing(std::span<const std::uint8_t> bytes,
                                      std::chrono::steady_clock::time_point) {
    send(bytes);
    // The deadline is ignored. This returns false when the link is closed, because the bytes were
    // then dropped.
    return open_;
}

bool SimulatedLink::waitReadable(std::chrono::microseconds timeout) {
    if (!open_) {
        return false;
    }
    takeDueBytes();
    // Without onIdleWait nothing waits, and the result reflects only what is due now.
    if (input_.empty() && onIdleWait) {
        if (!late_.empty()) {
            // Rounded up, so that the byte is due once the wait is over.
            const auto untilDue = std::chrono::microseconds(
                static_cast<long long>(std::ceil((late_.front().due - modelSeconds_()) * 1e6)));
            timeout = std::min(timeout, untilDue);
        }
        onIdleWait(timeout);
        takeDueBytes();
    }
    return !input_.empty();
}

std::vector<std::uint8_t> SimulatedLink::readAvailable() {
    takeDueBytes();
    // Leaves the input empty for the next read.
    return std::exchange(input_, {});
}

void SimulatedLink::injectInput(std::span<const std::uint8_t> bytes) {
    // These bytes go straight into the input, ahead of any late bytes still queued, even while the
    // link is closed.
    input_.insert(input_.end(), bytes.begin(), bytes.end());
}

} // namespace usina::plantsim
