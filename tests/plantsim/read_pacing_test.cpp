// When a register read waits and which answer it takes, against the in-process controller on a virtual
// clock: a lost or late answer, a few time-outs in a row, a silent line and its probe, and the reads
// that must wait their whole time-out.

#include "plant/link/read_pacing.h"
#include "tests/plantsim/link_on_simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace usina {
namespace {

using plantsim::AnswerFaults;

constexpr std::uint8_t modelCode = 32;
constexpr std::uint8_t bedOf10 = 120;
constexpr std::uint8_t bedOf11 = 100;
constexpr std::uint8_t bedOf12 = 80;
const AnswerFaults silent{.silent = true};

AnswerFaults lateAnswer(std::uint8_t address, int read, double seconds) {
    return {.lateAnswer = plantsim::LateAnswer{address, read, seconds}};
}

class ReadPacingOnSimulator : public test::ControllerLinkOnSimulator {
protected:
    // A read, and how long it held the caller.
    std::optional<std::uint8_t> read(std::uint8_t address, ReadWait wait = ReadWait::paced) {
        const double start = now;
        const auto answer = pacing.read(address, wait);
        lastWait = now - start;
        return answer;
    }
    // The controller heard once, so the line is no longer silent.
    void hearTheController() {
        ASSERT_EQ(read(0), std::nullopt) << "the probe of a line not yet heard";
        ASSERT_EQ(read(0), modelCode);
    }
    // The requests the controller received since `from`: "R 10".
    std::vector<std::string> requestsFrom(std::size_t from) const {
        std::vector<std::string> requests;
        for (std::size_t i = from; i < simulator.frames().size(); ++i) {
            requests.push_back("R " + std::to_string(simulator.frames()[i].address));
        }
        return requests;
    }
    void afterTheQuiet() { now += ReadPacing::quietAfterTimeOutSeconds + 0.01; }

    double lastWait = 0;
    ReadPacing pacing{link, [this] { return now; }};
};

TEST_F(ReadPacingOnSimulator, TheLineIsSilentUntilTheControllerIsFirstHeard) {
    EXPECT_TRUE(pacing.silent());
    EXPECT_EQ(read(10), std::nullopt);
    EXPECT_EQ(lastWait, 0);
    EXPECT_EQ(read(10), bedOf10);
    EXPECT_FALSE(pacing.silent());
    EXPECT_EQ(read(11), bedOf11);
    EXPECT_EQ(requestsFrom(0), (std::vector<std::string>{"R 10", "R 11"}));
}

// Without the quiet spell the request for 11 would go out at once and take 10's answer, 0,23 s after 10's
// request, for its own.
TEST_F(ReadPacingOnSimulator, AnAnswerPastTheTimeOutIsDiscardedAndTheQuietSpellSendsNothing) {
    hearTheController();
    simulator.setFaults(lateAnswer(10, 1, 0.23));
    const std::size_t before = simulator.frames().size();
    EXPECT_EQ(read(10), std::nullopt);
    EXPECT_GT(lastWait, ControllerLink::readTimeoutSeconds);
    EXPECT_LT(lastWait, ControllerLink::readTimeoutSeconds + 0.01);
    // The rest of the tick: no reading, no request, no wait.
    EXPECT_EQ(read(11), std::nullopt);
    EXPECT_EQ(read(15), std::nullopt);
    EXPECT_EQ(lastWait, 0);
    now += 0.1; // the next tick, still within the quiet spell
    EXPECT_EQ(read(12), std::nullopt);
    now += 0.1;
    EXPECT_EQ(read(11), bedOf11);
    EXPECT_EQ(read(12), bedOf12);
    EXPECT_EQ(requestsFrom(before), (std::vector<std::string>{"R 10", "R 11", "R 12"}));
    EXPECT_FALSE(pacing.silent());
}

TEST_F(ReadPacingOnSimulator, AControllerThatAnswersLateButWithinTheTimeOutIsReadAsEver) {
    hearTheController();
    simulator.setFaults(AnswerFaults{.answerDelaySeconds = 0.15});
    for (const auto& [address, value] : {std::pair{10, bedOf10}, {11, bedOf11}, {12, bedOf12}}) {
        EXPECT_EQ(read(static_cast<std::uint8_t>(address)), value);
        EXPECT_NEAR(lastWait, 0.15, 1e-6);
    }
}

struct TimeOutsInARow {
    const char* name;
    int timeOuts;
    bool silentAfter;
};

class TimeOutsInARowOnSimulator : public ReadPacingOnSimulator,
                                  public ::testing::WithParamInterface<TimeOutsInARow> {};

// Each time-out costs its own reading and its quiet; the read after them, which the controller answers,
// waits for that answer and takes it, unless the line has gone silent: then it only sends a probe.
TEST_P(TimeOutsInARowOnSimulator, AFewTimeOutsInARowCostOnlyTheirOwnReadings) {
    hearTheController();
    simulator.setFaults(silent);
    for (int i = 0; i < GetParam().timeOuts; ++i) {
        EXPECT_EQ(read(10), std::nullopt);
        EXPECT_GT(lastWait, ControllerLink::readTimeoutSeconds);
        afterTheQuiet();
    }
    simulator.setFaults({});
    EXPECT_EQ(pacing.silent(), GetParam().silentAfter);
    if (GetParam().silentAfter) {
        EXPECT_EQ(read(11), std::nullopt);
        EXPECT_EQ(lastWait, 0);
    } else {
        EXPECT_EQ(read(11), bedOf11);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, TimeOutsInARowOnSimulator,
                         ::testing::Values(TimeOutsInARow{"One", 1, false}, TimeOutsInARow{"Two", 2, false},
                                           TimeOutsInARow{"Three", 3, false},
                                           TimeOutsInARow{"Four", ReadPacing::silentAfterTimeOutsInRow,
                                                          true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReadPacingOnSimulator, ASilentLineHasOneProbeInFlightAndTheNextReadOfItsRegisterCollectsIt) {
    simulator.setFaults(silent);
    const std::size_t before = simulator.frames().size();
    // Two polling cycles of a silent controller: nothing waits, only the probe's register is asked.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (const std::uint8_t address : {10, 14, 11, 15, 12, 16}) {
            EXPECT_EQ(read(address), std::nullopt);
            EXPECT_EQ(lastWait, 0);
        }
        now += 0.5;
    }
    EXPECT_EQ(requestsFrom(before), (std::vector<std::string>{"R 10", "R 10"}));
    // It answers again: the probe sent while it was silent stays unanswered, the next one is answered and
    // collected by the next read of 10, which ends the silence.
    simulator.setFaults({});
    EXPECT_EQ(read(10), std::nullopt);
    EXPECT_EQ(read(14), std::nullopt);
    now += 0.5;
    EXPECT_EQ(read(10), bedOf10);
    EXPECT_FALSE(pacing.silent());
    EXPECT_EQ(read(14), 40);
    EXPECT_EQ(requestsFrom(before), (std::vector<std::string>{"R 10", "R 10", "R 10", "R 14"}));
}

// The polling paused (the export window open) while the controller came back: what answers the old probe
// is no reading of the register read now.
TEST_F(ReadPacingOnSimulator, AProbeLeftUncollectedTooLongIsDroppedWithWhatAnsweredIt) {
    simulator.setFaults(silent);
    EXPECT_EQ(read(10), std::nullopt);
    simulator.setFaults({});
    const std::uint8_t lateAnswerToTheProbe[] = {99};
    simulator.injectInput(lateAnswerToTheProbe);
    now += ReadPacing::probeLifetimeSeconds + 1;
    EXPECT_EQ(read(12), std::nullopt);
    EXPECT_EQ(read(10), std::nullopt);
    now += 0.5;
    EXPECT_EQ(read(12), bedOf12);
    EXPECT_FALSE(pacing.silent());
}

TEST_F(ReadPacingOnSimulator, AReadThatMustWaitLetsTheQuietRunOutAndTakesOnlyItsOwnAnswer) {
    hearTheController();
    simulator.setFaults(lateAnswer(10, 1, 0.23));
    EXPECT_EQ(read(10), std::nullopt);
    EXPECT_EQ(read(0, ReadWait::fullTimeOut), modelCode);
    EXPECT_GT(lastWait, ReadPacing::quietAfterTimeOutSeconds - 0.01);
    EXPECT_LT(lastWait, ReadPacing::quietAfterTimeOutSeconds + 0.01);
}

// The probe's answer comes 0,12 s after it, while the read of the model code waits: the controller serves
// in turn, so it comes first.
TEST_F(ReadPacingOnSimulator, AReadThatMustWaitLetsAProbesLateAnswerRunOutAndTakesOnlyItsOwnAnswer) {
    simulator.setFaults(lateAnswer(10, 1, 0.12));
    EXPECT_EQ(read(10), std::nullopt); // the probe of a line not yet heard
    now += 0.05;
    EXPECT_EQ(read(0, ReadWait::fullTimeOut), modelCode);
    EXPECT_NEAR(lastWait, ControllerLink::readTimeoutSeconds + ReadPacing::quietAfterTimeOutSeconds - 0.05,
                0.01);
    EXPECT_FALSE(pacing.silent());
}

TEST_F(ReadPacingOnSimulator, AReadOfAControllerThatNeverAnsweredWaitsItsWholeTimeOut) {
    simulator.setFaults(silent);
    EXPECT_EQ(read(0, ReadWait::fullTimeOut), std::nullopt);
    EXPECT_GT(lastWait, ControllerLink::readTimeoutSeconds);
    EXPECT_EQ(read(0, ReadWait::fullTimeOut), std::nullopt);
    EXPECT_GT(lastWait, ControllerLink::readTimeoutSeconds + ReadPacing::quietAfterTimeOutSeconds);
}

} // namespace
} // namespace usina
