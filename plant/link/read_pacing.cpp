/*
 * Decides, for each read, whether to wait on the link, to hold the read back, or to send and later
 * collect a probe. The time-out count, the end of the quiet spell and the one pending probe are
 * kept between calls, and each call updates them.
 */
#include "plant/link/read_pacing.h"

#include <algorithm>
#include <utility>

namespace usina {

ReadPacing::ReadPacing(ControllerLink& link, std::function<double()> monotonicSeconds)
    : link_(link), monotonicSeconds_(std::move(monotonicSeconds)) {}

std::optional<std::uint8_t> ReadPacing::read(std::uint8_t address, ReadWait wait) {
    // A full-time-out read drops any probe, since letLateAnswersRunOut has already discarded its
    // answer.
    if (wait == ReadWait::fullTimeOut) {
        letLateAnswersRunOut();
        probe_.reset();
        return waitForAnswer(address);
    }
    const double now = monotonicSeconds_();
    if (silent()) {
        return readWhileSilent(address, now);
    }
    // During the quiet spell after a time-out, nothing is sent and the read yields no reading.
    if (now < quietUntil_) {
        return std::nullopt;
    }
    return waitForAnswer(address);
}

std::optional<std::uint8_t> ReadPacing::waitForAnswer(std::uint8_t address) {
    const std::optional<std::uint8_t> answer = link_.readRegister(address);
    if (answer) {
        answered();
    } else {
        timedOut();
    }
    return answer;
}

std::optional<std::uint8_t> ReadPacing::readWhileSilent(std::uint8_t address, double now) {
    // Expiry is checked first, so a stale probe is replaced by a fresh one only once the quiet
    // spell is over.
    if (probe_ && now - probe_->sentAt > probeLifetimeSeconds) {
        probe_.reset();
    }
    if (!probe_) {
        if (now >= quietUntil_) {
            sendProbe(address, now);
        }
        return std::nullopt;
    }
    // A probe is collected only by a read of its own register; another register's byte would be
    // taken wrongly.
    if (probe_->address != address) {
        return std::nullopt;
    }
    if (const std::optional<std::uint8_t> answer = link_.takeAnswer()) {
        answered();
        return answer;
    }
    // An empty port counts as no answer yet; the probe is re-sent and its age restarts.
    sendProbe(address, now);
    return std::nullopt;
}

void ReadPacing::sendProbe(std::uint8_t address, double now) {
    link_.sendReadRequest(address);
    probe_ = Probe{address, now};
}

void ReadPacing::letLateAnswersRunOut() {
    double until = quietUntil_;
    if (probe_) {
        // A probe sent at 10.0 s keeps the line discarding until at least 10.35 s.
        until =
            std::max(until, probe_->sentAt + ControllerLink::readTimeoutSeconds + quietAfterTimeOutSeconds);
    }
    link_.discardInputUntil(until);
}

void ReadPacing::answered() {
    timeOutsInRow_ = 0;
    probe_.reset();
}

void ReadPacing::timedOut() {
    // The count stops at the silent threshold; from 0, the fourth time-out in a row makes the line
    // silent.
    timeOutsInRow_ = std::min(timeOutsInRow_ + 1, silentAfterTimeOutsInRow);
    quietUntil_ = monotonicSeconds_() + quietAfterTimeOutSeconds;
}

} // namespace usina
