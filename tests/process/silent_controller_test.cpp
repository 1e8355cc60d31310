// A silent controller freezes nothing: its reads are no reading, the weights and temperatures keep their
// last readings, no polling tick waits once the line is found silent, and a controller that answers again
// is heard and read in full within a few polling cycles.

#include "tests/process/process_fixture.h"

#include <algorithm>
#include <vector>

namespace usina::test {

namespace {

const plantsim::AnswerFaults silent{.silent = true};

class SilentController : public ProcessTest {
protected:
    // The net weights of silos 1 to 5 and every slot of the five temperature rings.
    std::vector<int> readings() {
        std::vector<int> all;
        for (int i = 1; i <= 4; ++i) {
            all.push_back(polling().SiloWeight[i]);
        }
        all.push_back(polling().RecycledWeight);
        for (int c = 1; c <= 5; ++c) {
            for (int slot = 0; slot <= 9; ++slot) {
                all.push_back(polling().TempReadingRing[c][slot]);
            }
        }
        return all;
    }
};

} // namespace

// Four time-outs in a row, each holding its own tick for one time-out; then no tick waits at all and the
// only request of a polling cycle is the probe of one register.
TEST_F(SilentController, OnceFoundSilentNoPollingTickWaitsAndTheReadingsKeepTheirLastValues) {
    plantConfig.modelCode = 32;
    plantConfig.weightNoise = 0;
    start();
    run(1);
    const std::vector<int> before = readings();
    ASSERT_GT(polling().SiloWeight[1], 0);
    link->setFaults(silent);
    std::size_t silentFrom = 0;
    int waits = 0;
    for (int tick = 0; tick < 100; ++tick) {
        const double t0 = clock.monotonicSeconds();
        pollOnce();
        const double took = clock.monotonicSeconds() - t0;
        EXPECT_LT(took, 0.21);
        waits += took > 0 ? 1 : 0;
        if (controller().ControllerSilent() && silentFrom == 0) {
            silentFrom = traffic().size();
        }
        clock.advance(0.1);
    }
    EXPECT_EQ(waits, ReadPacing::silentAfterTimeOutsInRow);
    ASSERT_GT(silentFrom, 0u);
    const std::vector<std::string> sent = trafficFrom(silentFrom);
    const auto reads =
        std::count_if(sent.begin(), sent.end(), [](const std::string& f) { return f[0] == 'R'; });
    EXPECT_GE(reads, 15);
    EXPECT_LE(reads, 18); // one a cycle
    EXPECT_EQ(readings(), before);
    EXPECT_EQ(main().LblOcorrenc.caption(), "Falha de Comunicação");
}

// Heard at its probe; every register read afresh in the cycle after.
TEST_F(SilentController, AControllerThatAnswersAgainIsReadInFullWithinThreePollingCycles) {
    plantConfig.weightNoise = 0;
    start();
    run(2);
    link->setFaults(silent);
    run(5);
    ASSERT_TRUE(controller().ControllerSilent());
    for (std::uint8_t address = 10; address <= 14; ++address) {
        plant->forceReading(address, 150);
    }
    link->setFaults({});
    run(1.5);
    EXPECT_FALSE(controller().ControllerSilent());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(polling().SiloWeight[i], 150 - mix().Tara[i]) << "silo " << i;
    }
    EXPECT_EQ(polling().RecycledWeight, 150 - mix().Tara[5]);
}

} // namespace usina::test
