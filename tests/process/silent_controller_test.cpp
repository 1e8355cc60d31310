// A silent controller freezes nothing and drives nothing: its reads are no reading, the weights and
// temperatures keep their last readings, no polling tick waits once the line is found silent, the
// running plant holds its belts and pumps with "Falha de Comunicação" on the line and in its records, and
// a controller that answers again is heard and read in full within a few polling cycles.

#include "tests/process/process_fixture.h"

#include <algorithm>
#include <array>
#include <vector>

namespace usina::test {

namespace {

const plantsim::AnswerFaults silent{.silent = true};

// What the plant is sent: the belts' speeds and the heads of the pumps' delay lines.
struct Outputs {
    std::array<int, 5> speeds{};
    std::array<int, 3> pumps{}; // asphalt, filler, malteno
};

class SilentController : public ProcessTest {
protected:
    Outputs outputs() {
        Outputs now;
        for (int i = 1; i <= 5; ++i) {
            now.speeds[static_cast<std::size_t>(i - 1)] = process().SiloSpeed[i];
        }
        now.pumps = {clockState().AsphaltDelayLine[0], clockState().FillerDelayLine[0],
                     clockState().MaltenoDelayLine[0]};
        return now;
    }
    // Every output within `steps` of where it was.
    void expectNear(const Outputs& now, const Outputs& before, int steps, double at) {
        for (std::size_t i = 0; i < now.speeds.size(); ++i) {
            EXPECT_NEAR(now.speeds[i], before.speeds[i], steps) << "belt " << i + 1 << " at " << at << " s";
        }
        for (std::size_t i = 0; i < now.pumps.size(); ++i) {
            EXPECT_NEAR(now.pumps[i], before.pumps[i], steps) << "pump " << i << " at " << at << " s";
        }
    }
    bool lineHolds(const std::string& start) { return main().LblOcorrenc.caption().rfind(start, 0) == 0; }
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

// The weights are those of before: the regulation holds the belts, pumps and set point rather than steer
// by them, even when the operator asks for another rate; the totals go on; the line and the records tell
// the fault. When the controller answers again the regulation goes on from where it stood.
TEST_F(SilentController, TheRunningPlantHoldsItsBeltsAndPumpsWhileTheLineAndTheRecordsSayWhy) {
    plantConfig.weightNoise = 0;
    startRunnablePlant();
    run(30);
    const Outputs before = outputs();
    const double setpoint = process().AggregateSetpoint;
    const double produced = process().PartialProduction;
    const std::size_t rows = tabela("Ocorrencias").size();
    link->setFaults(silent);
    ASSERT_TRUE(desktop.runUntil([&] { return controller().ControllerSilent(); }, 5));
    main().HScroll.setValue(140);
    bool toldOnTheLine = false;
    for (int tick = 1; tick <= 100; ++tick) {
        run(0.1);
        expectNear(outputs(), before, 2, tick * 0.1);
        EXPECT_FALSE(lineHolds("FALTA") || lineHolds("Vazão")) << main().LblOcorrenc.caption();
        toldOnTheLine = toldOnTheLine || main().LblOcorrenc.caption() == "Falha de Comunicação";
    }
    ASSERT_TRUE(controller().ControllerSilent());
    EXPECT_EQ(process().AggregateSetpoint, setpoint);
    EXPECT_GT(process().PartialProduction, produced);
    EXPECT_TRUE(toldOnTheLine);
    const auto written = tabela("Ocorrencias");
    ASSERT_GT(written.size(), rows);
    for (std::size_t i = rows; i < written.size(); ++i) {
        EXPECT_EQ(written[i][0].text, "Falha de Comunicação") << "row " << i;
    }

    main().HScroll.setValue(100);
    link->setFaults({});
    for (int tick = 1; tick <= 50; ++tick) {
        run(0.1);
        expectNear(outputs(), before, 2, 10 + tick * 0.1);
    }
    EXPECT_FALSE(controller().ControllerSilent());
}

// Silo 2 runs empty and its belt goes to full speed: its shortage message, drawn from readings of
// before, does not take the line from the silence.
TEST_F(SilentController, AShortageDoesNotTakeTheLineFromTheSilence) {
    plantConfig.emptyAt[1] = 5;
    startRunnablePlant();
    ASSERT_TRUE(desktop.runUntil([&] { return lineHolds("FALTA DE MATERIAL NO SILO 2!"); }, 30));
    link->setFaults(silent);
    ASSERT_TRUE(desktop.runUntil([&] { return controller().ControllerSilent(); }, 5));
    run(2.5); // the last message before the silence has gone
    bool toldOnTheLine = false;
    for (int tick = 0; tick < 60; ++tick) {
        run(0.1);
        EXPECT_FALSE(lineHolds("FALTA")) << main().LblOcorrenc.caption();
        toldOnTheLine = toldOnTheLine || main().LblOcorrenc.caption() == "Falha de Comunicação";
    }
    EXPECT_TRUE(toldOnTheLine);
}

TEST_F(SilentController, SilentFromTheStartThePlantStartsWithEveryOutputAtZero) {
    start(silent);
    fillMoistures(*station, {3, 3, 3, 3, 3});
    main().HScroll.setValue(100);
    startPlant();
    for (int tick = 0; tick < 50; ++tick) {
        run(0.1);
        expectNear(outputs(), Outputs{}, 0, tick * 0.1);
    }
    for (std::uint8_t address = 1; address <= 8; ++address) {
        EXPECT_EQ(plant->written(address), 0) << "register " << int{address};
    }
    EXPECT_EQ(main().LblOcorrenc.caption(), "Falha de Comunicação");
}

// Stopping needs no reading: the belts ramp down and the stop completes on a silent line.
TEST_F(SilentController, AStopOnASilentLineRampsEveryOutputDownAndCompletes) {
    startRunnablePlant();
    run(20);
    link->setFaults(silent);
    ASSERT_TRUE(desktop.runUntil([&] { return controller().ControllerSilent(); }, 5));
    stopPlant();
    ASSERT_TRUE(desktop.runUntil([&] { return main().CmdLiga.caption() == "Iniciar Processo"; }, 60));
    expectNear(outputs(), Outputs{}, 0, 0);
}

} // namespace usina::test
