// The running plant under a sick controller, as the plant brings it: plantsim on the pseudo-terminal
// loses answers, falls silent or answers late while the station runs on the real clock. What the plant
// gets, the belts' and pumps' writes, stays within a few steps of what the same run wrote before the
// fault; every ring holds only readings of its own register, never a 0 for a lost one; a silence is told
// on the line and in the rows written meanwhile.

#include "tests/integration/station_on_real_time.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace usina::test {

namespace {

// Long enough for the set point and the belts to reach the rate from the start.
constexpr double steadyFrom = 8;
// The faults come after a few seconds of steady run, and the run goes on well past them.
constexpr double faultFrom = 12;
constexpr double runsUntil = 20;
// How far a write may stray from the steady run's: the regulation's own wandering is a step or two.
constexpr int fewSteps = 4;

class SickController : public StationOnRealTime {
protected:
    // When the first read of `address` went unanswered.
    double firstLostRead(int address) const {
        for (const LoggedFrame& f : frames()) {
            if (f.read && f.address == address && !f.value) {
                return f.at;
            }
        }
        ADD_FAILURE() << "no read of " << address << " was lost";
        return 0;
    }
    // The longest run of reads in a row that went unanswered.
    int lostInARow() const {
        int longest = 0;
        int run = 0;
        for (const LoggedFrame& f : frames()) {
            if (f.read) {
                run = f.value ? 0 : run + 1;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }
};

} // namespace

// Silo 2's answer is lost about twelve seconds in (its reads come twice a second).
TEST_F(SickController, OneLostAnswerCostsOnlyItsOwnReading) {
    start({"--drop-answer", "11@24"});
    runUntil(runsUntil);
    const double lost = firstLostRead(11);
    ASSERT_GT(lost, steadyFrom + 2);
    expectOutputsHeld(steadyFrom, lost, runsUntil, fewSteps);
    expectEachRingHoldsItsOwnReadings(steadyFrom);
}

class LostInARow : public SickController, public ::testing::WithParamInterface<int> {};

// Each costs its own reading and quiet spell; the reads after them, which the controller answers, are
// waited for and used, and the line is never taken for silent.
TEST_P(LostInARow, CostOnlyTheirOwnReadings) {
    start({"--lose-answers", std::to_string(faultFrom) + "@" + std::to_string(GetParam())});
    runUntil(runsUntil);
    EXPECT_EQ(lostInARow(), GetParam());
    expectOutputsHeld(steadyFrom, faultFrom, runsUntil, fewSteps);
    expectEachRingHoldsItsOwnReadings(steadyFrom);
    for (const Sample& s : samplesFrom(steadyFrom)) {
        ASSERT_FALSE(s.controllerSilent) << "at " << s.at << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LostInARow, ::testing::Values(2, 3),
                         [](const auto& row) { return row.param == 2 ? "Two" : "Three"; });

// Silent for five seconds: the belts and pumps hold, "Falha de Comunicação" takes the line and the rows
// written meanwhile; once it answers again the regulation goes on from where it stood.
TEST_F(SickController, ASilentSpellWhileThePlantRunsHoldsItsOutputsAndIsToldOnTheLineAndInTheRows) {
    start({"--silent-spell", std::to_string(faultFrom) + "@5"});
    runUntil(runsUntil + 3);
    expectOutputsHeld(steadyFrom, faultFrom, runsUntil + 3, fewSteps);
    expectEachRingHoldsItsOwnReadings(steadyFrom);
    int rowsBefore = -1;
    int rowsDuring = 0;
    bool told = false;
    for (const Sample& s : samplesFrom(steadyFrom)) {
        EXPECT_THAT(s.line, ::testing::Not(::testing::StartsWith("FALTA"))) << "at " << s.at << " s";
        if (s.controllerSilent) {
            rowsBefore = rowsBefore < 0 ? s.rows : rowsBefore;
            rowsDuring = s.rows;
            told = told || s.line == "Falha de Comunicação";
        }
    }
    EXPECT_TRUE(told);
    ASSERT_GE(rowsBefore, 0) << "the spell was never found silent";
    // The rows counted at the first look that found the line silent came before it; those counted at the
    // last, while it was.
    ASSERT_GT(rowsDuring, rowsBefore) << "no row was written during the silence";
    const std::vector<Row> stored = rows();
    for (int i = rowsBefore; i < rowsDuring; ++i) {
        EXPECT_EQ(stored.at(static_cast<std::size_t>(i))[0].text, "Falha de Comunicação") << "row " << i;
    }
    EXPECT_FALSE(samplesFrom(runsUntil + 2).back().controllerSilent);
}

TEST_F(SickController, SilentFromTheStartThePlantGetsOnlyZeros) {
    start({"--silent"});
    runUntil(6);
    int writes = 0;
    for (const LoggedFrame& f : frames()) {
        if (!f.read) {
            EXPECT_EQ(f.value, 0) << "W " << f.address << " at " << f.at << " s";
            ++writes;
        }
    }
    EXPECT_GT(writes, 50);
    EXPECT_EQ(samplesFrom(5).back().line, "Falha de Comunicação");
    const std::vector<Row> stored = rows();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back()[0].text, "Falha de Comunicação");
}

// Every answer 150 ms after its request, within the time-out, and silo 3's twelfth 230 ms after it, past
// the time-out: that byte is taken for no other register's reading. Each read waits for its slow answer,
// so a polling cycle takes about 1,7 s and the plant takes longer to reach its rate.
TEST_F(SickController, ALateAnswerIsNeverTakenForALaterReadsOwn) {
    start({"--late-answers", "150", "--late-answer", "12@12@230"});
    runUntil(32);
    int late = 0;
    double lateAt = 0;
    for (const LoggedFrame& f : frames()) {
        if (f.read && f.address == 12 && ++late == 12) {
            lateAt = f.at;
        }
    }
    ASSERT_GT(lateAt, 15);
    expectEachRingHoldsItsOwnReadings(steadyFrom);
    expectOutputsHeld(15, lateAt, 32, fewSteps);
}

} // namespace usina::test
