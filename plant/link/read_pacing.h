#pragma once
// When a register read waits for its answer, and which answer it takes. The protocol has no framing: a
// byte that comes in is taken for the answer to whatever request went out last, and the one
// user-interface thread waits for it.
//
// - An answer that comes after its read gave up is never taken for a later read's: after a time-out no
//   request goes out for a quiet spell, and the first one after it discards what came in meanwhile. The
//   reads in that spell are no reading; so a polling tick that meets a time-out holds the window for that
//   one time-out only.
// - Every request that goes out is either waited for or its answer is collected later: no answer the
//   controller gave is thrown away. A few time-outs in a row cost only their own readings and quiet.
// - silentAfterTimeOutsInRow time-outs in a row make the line silent: then no read waits at all. One
//   probe request is in flight at a time, sent without waiting; the next read of the same register
//   collects it. A byte waiting then is that register's answer, since nothing else was sent meanwhile,
//   and ends the silence; none is one more time-out, and that read sends the next probe. Reads of other
//   registers meanwhile send nothing. A probe left uncollected too long (its register no longer read, the
//   polling paused) is dropped, and the next read sends its own.
// - The line counts as silent until the controller is first heard.
// - A read that must always wait its whole time-out (the controller's model code) first lets the quiet
//   spell and any probe's answer run out, discarding what comes, so that it takes only its own answer.

#include "plant/link/controller_link.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace usina {

// A paced read is no reading while the pacing holds it back; a read whose answer decides what the
// controller is always waits its whole time-out.
enum class ReadWait { paced, fullTimeOut };

class ReadPacing {
public:
    static constexpr int silentAfterTimeOutsInRow = 4;
    // Past the time-out, long enough for an answer of a slow controller to come in and be discarded.
    static constexpr double quietAfterTimeOutSeconds = 0.15;
    // A few polling cycles: a probe older than that is not the answer of the register read now.
    static constexpr double probeLifetimeSeconds = 2.0;

    // monotonicSeconds: the same elapsed-time source as the link's.
    ReadPacing(ControllerLink& link, std::function<double()> monotonicSeconds);

    // The register's answer, or nullopt for no reading (a time-out, or a read held back).
    std::optional<std::uint8_t> read(std::uint8_t address, ReadWait wait = ReadWait::paced);
    bool silent() const { return timeOutsInRow_ >= silentAfterTimeOutsInRow; }

private:
    struct Probe {
        std::uint8_t address;
        double sentAt;
    };

    std::optional<std::uint8_t> waitForAnswer(std::uint8_t address);
    std::optional<std::uint8_t> readWhileSilent(std::uint8_t address, double now);
    void sendProbe(std::uint8_t address, double now);
    // Until a late answer to the last time-out or to the probe could no longer come.
    void letLateAnswersRunOut();
    void answered();
    void timedOut();

    ControllerLink& link_;
    std::function<double()> monotonicSeconds_;
    // Silent until the controller is first heard: before that no reading of it exists to act on.
    int timeOutsInRow_ = silentAfterTimeOutsInRow;
    double quietUntil_ = -std::numeric_limits<double>::infinity();
    std::optional<Probe> probe_;
};

} // namespace usina
