/*
 * Implements the controller transactions on a borrowed ByteLink port, with elapsed time taken from
 * the injected monotonic clock. Each read request first empties the port's input, then sends its
 * frame. A read takes the first byte of whatever readAvailable returns, either by waiting in
 * readRegister or by polling without delay in takeAnswer. writeAndClose alone uses the steady
 * clock, for one deadline shared by its whole write sequence.
 */
#include "plant/link/controller_link.h"

#include "plant/link/controller_protocol.h"

#include <array>
#include <cmath>
#include <utility>

namespace usina {
namespace {

// Rounded up past the deadline, so that a wait that runs out has waited strictly more than the time-out.
std::chrono::microseconds waitUntilPastTimeout(double elapsedSeconds) {
    const double left = ControllerLink::readTimeoutSeconds - elapsedSeconds;
    // With nothing elapsed, floor(0.2 × 1e6) + 1 gives a wait of 200001 µs.
    return std::chrono::microseconds(static_cast<long long>(std::floor(left * 1e6)) + 1);
}

std::array<std::uint8_t, controller_protocol::writeFrameSize> writeFrame(std::uint8_t address,
                                                                         std::uint8_t value) {
    using namespace controller_protocol;
    return {writeCommand, secondByte, address, value};
}

} // namespace

ControllerLink::ControllerLink(serial::ByteLink& port, std::function<double()> monotonicSeconds)
    : port_(port), monotonicSeconds_(std::move(monotonicSeconds)) {}

void ControllerLink::open() {
    port_.open();
}

void ControllerLink::close() {
    port_.close();
}

bool ControllerLink::isOpen() const {
    return port_.isOpen();
}

void ControllerLink::sendReadRequest(std::uint8_t address) {
    // Emptying the input before the request means a stray byte from earlier cannot be taken for
    // this request's answer.
    port_.discardInput();
    using namespace controller_protocol;
    const std::array<std::uint8_t, readFrameSize> frame{readCommand, secondByte, address};
    port_.send(frame);
}

std::optional<std::uint8_t> ControllerLink::takeAnswer() {
    // A zero wait turns waitReadable into a check without blocking, so this never holds the
    // caller.
    if (!port_.isOpen() || !port_.waitReadable(std::chrono::microseconds::zero())) {
        return std::nullopt;
    }
    if (const auto received = port_.readAvailable(); !received.empty()) {
        return received.front();
    }
    return std::nullopt;
}

void ControllerLink::discardInputUntil(double deadline) {
    double now = monotonicSeconds_();
    while (now < deadline) {
        const auto left =
            std::chrono::microseconds(static_cast<long long>(std::ceil((deadline - now) * 1e6)));
        if (port_.waitReadable(left)) {
            port_.readAvailable();
        }
        const double before = now;
        now = monotonicSeconds_();
        // A closed port fails at once, and a clock that did not move would make this loop forever.
        if (!port_.isOpen() || now <= before) {
            break;
        }
    }
}

std::optional<std::uint8_t> ControllerLink::readRegister(std::uint8_t address) {
    sendReadRequest(address);
    const double start = monotonicSeconds_();
    double now = start;
    // The test is <=, so a read that reaches exactly the time-out still gets one last wait.
    while (now - start <= readTimeoutSeconds) {
        if (port_.waitReadable(waitUntilPastTimeout(now - start))) {
            if (const auto received = port_.readAvailable(); !received.empty()) {
                return received.front();
            }
        }
        const double before = now;
        now = monotonicSeconds_();
        // A closed port fails at once, and a clock that did not move would make this loop forever.
        if (!port_.isOpen() || now <= before) {
            break;
        }
    }
    return std::nullopt;
}

void ControllerLink::writeRegister(std::uint8_t address, std::uint8_t value) {
    port_.send(writeFrame(address, value));
}

std::size_t ControllerLink::writeAndClose(std::span<const RegisterWrite> writes) {
    // The deadline is fixed once for the whole sequence, so a slow early write leaves less time
    // for the later ones.
    const auto deadline = std::chrono::steady_clock::now() + closingBound;
    std::size_t sent = 0;
    for (const RegisterWrite& write : writes) {
        // Only writes that sendBeforeClosing reports as sent are counted; a refused one is still
        // followed by the next.
        sent += port_.sendBeforeClosing(writeFrame(write.address, write.value), deadline) ? 1 : 0;
    }
    // The port closes even when no write went out.
    port_.close();
    return sent;
}

std::optional<std::string> ControllerLink::takeFault() {
    return port_.takeFault();
}

} // namespace usina
