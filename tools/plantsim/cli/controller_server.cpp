/*
 * Plays a controller on the master end of a link. Bytes read from the station get arrival times as
 * if they crossed a serial line one after another. Each byte goes to the frame decoder when its
 * time comes, and each decoded frame is answered through the responder. Reply bytes are queued
 * with the same per-byte pacing plus any reply delay. run repeats three steps: take the due input,
 * send the due output, then sleep in ppoll until the earliest queued time, new input or the stop
 * descriptor. Each frame and each run of discarded bytes goes to the log with its seconds since
 * start_.
 */
#include "tools/plantsim/cli/controller_server.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace usina::plantsim {
namespace {

// Turns an absolute deadline into the relative timeout ppoll takes, clamped to zero once it has
// passed; for example, 1.25 s left gives {1, 250000000}.
timespec untilDeadline(ControllerServer::Clock::time_point deadline) {
    const auto left =
        std::max(deadline - ControllerServer::Clock::now(), ControllerServer::Clock::duration::zero());
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    return {static_cast<time_t>(seconds.count()),
            static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
}

} // namespace

// When pacing is off, every byte costs zero time, so input is due at once and output leaves as
// soon as its reply delay allows.
ControllerServer::ControllerServer(int masterFd, ControllerResponder& responder, FrameLog& log, bool pace)
    : master_(masterFd), responder_(responder), log_(log),
      perByte_(pace ? byteWireTime : std::chrono::nanoseconds(0)) {}

void ControllerServer::run(int stopFd) {
    using namespace std::chrono_literals;
    for (;;) {
        const auto now = Clock::now();
        // Due input is taken before due output, so an unpaced reply without delay, queued just
        // now, is sent in this same pass.
        takeDueInput(now);
        sendDueOutput(now);
        const auto deadline = nextDeadline();
        timespec wait{};
        if (deadline) {
            wait = untilDeadline(*deadline);
        }
        pollfd watched[2] = {{master_, POLLIN, 0}, {stopFd, POLLIN, 0}};
        // No deadline means both queues are empty, and ppoll then waits without a timeout.
        const int ready = ::ppoll(watched, 2, deadline ? &wait : nullptr, nullptr);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            throw std::runtime_error("ppoll: " + std::error_code(errno, std::generic_category()).message());
        }
        // Any event on the stop descriptor ends the loop before the link is read.
        if (watched[1].revents != 0) {
            return;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            receive(Clock::now());
        } else if ((watched[0].revents & (POLLHUP | POLLERR)) != 0) {
            // No slave side open: wait for one without spinning.
            pollfd stop{stopFd, POLLIN, 0};
            if (::poll(&stop, 1, 100) > 0) {
                return;
            }
        }
    }
}

// Drains the link in 256-byte reads until read returns 0 or fails. Each byte is stamped one
// perByte_ after the previous byte or after now, whichever is later.
void ControllerServer::receive(Clock::time_point now) {
    std::uint8_t chunk[256];
    for (;;) {
        const ssize_t count = ::read(master_, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;
        }
        for (ssize_t i = 0; i < count; ++i) {
            // For example, with perByte_ at 1 ms and an idle line, two bytes read at t are due at
            // t+1 ms and t+2 ms.
            incomingBusyUntil_ = std::max(incomingBusyUntil_, now) + perByte_;
            incoming_.push_back({incomingBusyUntil_, chunk[i]});
        }
    }
}

// Bytes reach the decoder one at a time at their due time, so a frame is answered at the moment
// its last byte arrives.
void ControllerServer::takeDueInput(Clock::time_point now) {
    while (!incoming_.empty() && incoming_.front().due <= now) {
        const TimedByte arrived = incoming_.front();
        incoming_.pop_front();
        const double seconds = secondsAt(arrived.due);
        const std::size_t discardedBefore = decoder_.discardedBytes();
        const auto frames = decoder_.feed(std::span(&arrived.byte, 1));
        if (decoder_.discardedBytes() != discardedBefore) {
            log_.discarded(seconds, decoder_.discardedBytes() - discardedBefore);
        }
        for (const Frame& frame : frames) {
            const Reply reply = responder_.respond(frame, seconds);
            log_.frame(seconds, frame, reply);
            // A late answer starts on its way after its delay, and the answers after it wait behind it.
            const auto startsAt = arrived.due + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(reply.delaySeconds));
            for (const std::uint8_t byte : reply.bytes) {
                // The first reply byte waits for both the end of earlier output and startsAt, and
                // each later byte follows one perByte_ behind.
                outgoingBusyUntil_ = std::max(outgoingBusyUntil_, startsAt) + perByte_;
                outgoing_.push_back({outgoingBusyUntil_, byte});
            }
        }
    }
}

void ControllerServer::sendDueOutput(Clock::time_point now) {
    std::vector<std::uint8_t> due;
    while (!outgoing_.empty() && outgoing_.front().due <= now) {
        due.push_back(outgoing_.front().byte);
        outgoing_.pop_front();
    }
    if (!due.empty()) {
        // A station that does not read loses what overflows its input, as on a real line.
        [[maybe_unused]] const ssize_t written = ::write(master_, due.data(), due.size());
    }
}

double ControllerServer::secondsAt(Clock::time_point time) const {
    return std::chrono::duration<double>(time - start_).count();
}

// Compares only the queue fronts: each queue is in due order, because every byte is stamped no
// earlier than the one before it.
std::optional<ControllerServer::Clock::time_point> ControllerServer::nextDeadline() const {
    std::optional<Clock::time_point> next;
    for (const auto* queue : {&incoming_, &outgoing_}) {
        if (!queue->empty() && (!next || queue->front().due < *next)) {
            next = queue->front().due;
        }
    }
    return next;
}

} // namespace usina::plantsim
