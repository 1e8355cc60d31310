#pragma once
// The controller link against the in-process controller on a virtual clock that only its waits move:
// model code 32, belt scales reading 120, 100, 80, 60 and 40 without noise (registers 10 to 14).

#include "plant/link/controller_link.h"
#include "tools/plantsim/simulated_link.h"

#include <gtest/gtest.h>

#include <chrono>

namespace usina::test {

class ControllerLinkOnSimulator : public ::testing::Test {
protected:
    static plantsim::PlantModelConfig quietPlant() {
        plantsim::PlantModelConfig config;
        config.modelCode = 32;
        config.bedLevel = {120, 100, 80, 60, 40};
        config.weightNoise = 0;
        return config;
    }

    ControllerLinkOnSimulator() {
        simulator.onIdleWait = [this](std::chrono::microseconds wait) {
            ++idleWaits;
            now += static_cast<double>(wait.count()) / 1e6;
        };
        link.open();
    }

    double now = 1000.0;
    int idleWaits = 0;
    plantsim::PlantModelConfig config = quietPlant();
    plantsim::PlantModel model{config};
    plantsim::SimulatedLink simulator{model, [this] { return now; }};
    ControllerLink link{simulator, [this] { return now; }};
};

} // namespace usina::test
