// The controller link's transactions against the in-process controller, on a virtual clock.

#include "tests/plantsim/link_on_simulator.h"

#include <gtest/gtest.h>

#include <chrono>

namespace usina {
namespace {

using plantsim::AnswerFaults;
using plantsim::Frame;
using test::ControllerLinkOnSimulator;

// The in-process controller answers as soon as the request frame is sent, so each read finds its
// byte without any idle wait and the virtual clock stays at its starting 1000.0. Registers 11 and
// 14 give the fixture's bed levels 100 and 40, and each read is recorded as a Read frame with
// value 0.
TEST_F(ControllerLinkOnSimulator, AReadSendsItsFrameAndReturnsTheRegisterWithoutWaiting) {
    EXPECT_EQ(link.readRegister(0), 32);
    EXPECT_EQ(link.readRegister(11), 100);
    EXPECT_EQ(link.readRegister(14), 40);
    EXPECT_EQ(idleWaits, 0);
    EXPECT_EQ(now, 1000.0);
    const std::vector<Frame> expected{
        {Frame::Kind::Read, 0, 0}, {Frame::Kind::Read, 11, 0}, {Frame::Kind::Read, 14, 0}};
    EXPECT_EQ(simulator.frames(), expected);
}

// A write sends one Write frame and waits for no answer. The model then holds what was written:
// belt speed 120 for register 3, and the plain written value 7 for register 32.
TEST_F(ControllerLinkOnSimulator, AWriteSendsItsFrameAndReadsNothing) {
    link.writeRegister(3, 120);
    link.writeRegister(32, 7);
    const std::vector<Frame> expected{{Frame::Kind::Write, 3, 120}, {Frame::Kind::Write, 32, 7}};
    EXPECT_EQ(simulator.frames(), expected);
    EXPECT_EQ(model.beltSpeed(3), 120);
    EXPECT_EQ(model.written(32), 7);
}

// With the controller silent, each read makes exactly one idle wait for its whole time-out. The
// fixture's wait handler moves the virtual clock by that wait, so now lands just past the time-out
// and within a millisecond of it.
TEST_F(ControllerLinkOnSimulator, ASilentControllerTimesOutJustOverTheTimeOutOnTheGivenClock) {
    simulator.setFaults(AnswerFaults{.silent = true});
    const auto realStart = std::chrono::steady_clock::now();
    for (int read = 1; read <= 3; ++read) {
        const double start = now;
        EXPECT_EQ(link.readRegister(10), std::nullopt);
        EXPECT_GT(now - start, ControllerLink::readTimeoutSeconds);
        EXPECT_LT(now - start, ControllerLink::readTimeoutSeconds + 0.001);
    }
    EXPECT_EQ(idleWaits, 3) << "one wait for the whole time-out, no polling";
    // Waited for real, the three time-outs would take longer than this, however busy the machine.
    EXPECT_LT(std::chrono::steady_clock::now() - realStart,
              std::chrono::duration<double>(3 * ControllerLink::readTimeoutSeconds));
}

// Here the handler moves the clock only 0.15 s, however long the wait asked for. The first wait
// asks for the full time-out, 200'001 µs. About 50'001 µs are then left to the deadline, so the
// second wait asks for that. The second handler call puts now 0.3 s past the start, beyond the
// deadline, so no third wait follows.
TEST_F(ControllerLinkOnSimulator, AWaitThatEndsEarlyWaitsOnlyForWhatIsLeft) {
    simulator.setFaults(AnswerFaults{.silent = true});
    std::vector<std::chrono::microseconds> waits;
    simulator.onIdleWait = [&](std::chrono::microseconds wait) {
        waits.push_back(wait);
        now += 0.15; // the wait ends before its time, as a signal would end it
    };
    EXPECT_EQ(link.readRegister(10), std::nullopt);
    ASSERT_EQ(waits.size(), 2U);
    EXPECT_EQ(waits[0], std::chrono::microseconds(200'001));
    EXPECT_NEAR(static_cast<double>(waits[1].count()), 50'001, 1);
}

// The doubled answer leaves a second 120 in the input after the read of 10. The read of 14 still
// returns 40, so that byte is dropped before it can be taken.
TEST_F(ControllerLinkOnSimulator, ASecondAnswerByteIsDiscardedBeforeTheNextRead) {
    simulator.setFaults(AnswerFaults{.doubleAnswer = true});
    EXPECT_EQ(link.readRegister(10), 120);
    simulator.setFaults({});
    EXPECT_EQ(link.readRegister(14), 40);
}

// The noise arrives after a completed transaction and sits in the input. The write and the read of
// 12 that follow still get 80, so no noise byte is taken as an answer.
TEST_F(ControllerLinkOnSimulator, BytesArrivingBetweenTransactionsAreDiscarded) {
    EXPECT_EQ(link.readRegister(10), 120);
    const std::uint8_t noise[] = {0xEE, 0x00, 'R'};
    simulator.injectInput(noise);
    link.writeRegister(1, 50);
    EXPECT_EQ(link.readRegister(12), 80);
}

TEST_F(ControllerLinkOnSimulator, AStrayByteBetweenRequestAndAnswerIsTakenAsTheAnswer) {
    // The protocol has no framing: the first byte after a request is its answer.
    simulator.setFaults(AnswerFaults{.strayBytes = 2});
    // The first stray byte is returned as the answer to 10. Once the faults are cleared, the next
    // read of 10 gets 120, so the second stray byte and the real answer left over from the first
    // read never reach it.
    EXPECT_EQ(link.readRegister(10), plantsim::strayByte);
    simulator.setFaults({});
    EXPECT_EQ(link.readRegister(10), 120);
}

// The controller serves its requests in turn: the answer to 11, due 0,05 s after its request, waits
// behind 10's, which comes 0,3 s after its own.
TEST_F(ControllerLinkOnSimulator, ALateAnswerComesAtItsTimeAndTheAnswersAfterItWaitBehindIt) {
    // Every answer comes 0.05 s after its request, except the first read of 10, whose answer takes
    // 0.3 s. That read times out at about 1000.2, and 11's request goes out without waiting. At
    // 1000.29 nothing has come; at 1000.3 10's late answer arrives.
    simulator.setFaults(
        AnswerFaults{.answerDelaySeconds = 0.05, .lateAnswer = plantsim::LateAnswer{10, 1, 0.3}});
    EXPECT_EQ(link.readRegister(10), std::nullopt);
    link.sendReadRequest(11);
    now = 1000.29;
    EXPECT_EQ(link.takeAnswer(), std::nullopt);
    now = 1000.3;
    EXPECT_EQ(link.takeAnswer(), 120);
    EXPECT_EQ(link.takeAnswer(), std::nullopt) << "11's answer came with it and went with it";
    EXPECT_EQ(link.readRegister(12), 80);
    // The read of 12 starts at 1000.3 and waits out its 0.05 s answer delay, so the clock ends at
    // 1000.35.
    EXPECT_NEAR(now, 1000.35, 1e-6);
}

TEST_F(ControllerLinkOnSimulator, WaitingOutALateAnswerDiscardsItAndEndsAtTheDeadline) {
    // The first read of 10 is answered 0.25 s late, after the read has timed out at about 1000.2.
    // Waiting until 1000.4 covers the late byte's arrival at 1000.25 and drops it, so no answer is
    // left to take.
    simulator.setFaults(AnswerFaults{.lateAnswer = plantsim::LateAnswer{10, 1, 0.25}});
    EXPECT_EQ(link.readRegister(10), std::nullopt);
    link.discardInputUntil(1000.4);
    EXPECT_NEAR(now, 1000.4, 1e-6);
    EXPECT_EQ(link.takeAnswer(), std::nullopt);
    link.discardInputUntil(1000.3); // a deadline passed already: no wait
    EXPECT_NEAR(now, 1000.4, 1e-6);
}

TEST_F(ControllerLinkOnSimulator, AClosedPortEndsReadsAtOnceAndDropsWrites) {
    // Unlike a missing device, a closed port reports no fault, sends no frame and waits for
    // nothing, so the clock stays at 1000.0. Opening the port again brings normal reads back.
    link.close();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.readRegister(10), std::nullopt);
    link.writeRegister(1, 200);
    EXPECT_EQ(idleWaits, 0);
    EXPECT_EQ(now, 1000.0);
    EXPECT_TRUE(simulator.frames().empty());
    EXPECT_EQ(link.takeFault(), std::nullopt);
    link.open();
    EXPECT_EQ(link.readRegister(10), 120);
}

TEST_F(ControllerLinkOnSimulator, AClockThatDoesNotMoveEndsTheReadInsteadOfHanging) {
    simulator.setFaults(AnswerFaults{.silent = true});
    // Without a wait handler the virtual clock never advances, so a read that looped until its
    // deadline would never end. The test passes only if the read gives up on its own.
    simulator.onIdleWait = nullptr;
    EXPECT_EQ(link.readRegister(10), std::nullopt);
}

TEST_F(ControllerLinkOnSimulator, ThePlantModelRunsOnTheSimulatorsTimeSource) {
    // A thousand silent reads move the virtual clock through their time-outs, and the model runs
    // on that same clock. After them, register 15 reads the configured first temperature set
    // point.
    model.write(1, 100);
    simulator.setFaults(AnswerFaults{.silent = true});
    for (int read = 0; read < 1000; ++read) { // 200 s of time-outs
        link.readRegister(15);
    }
    simulator.setFaults({});
    EXPECT_EQ(link.readRegister(15), config.temperatureSetPoint[0]);
}

} // namespace
} // namespace usina
