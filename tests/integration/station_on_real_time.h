#pragma once
// The station as the program runs it, in this process: the real clock, Qt's event loop and timers
// (offscreen, no window drawn) and its serial port on plantsim's pseudo-terminal, with the plant started
// at a rate its belts can give. The mix's additives reach their pumps within a second, so what the
// regulation does shows in the pumps' writes at once. plantsim logs every frame with its time; the test
// looks at what the station holds every 20 ms while it runs.

#include "core/station.h"
#include "platform/forms/clock.h"
#include "platform/qt/qt_backend.h"
#include "platform/serial/serial_port.h"
#include "tests/support/sqlite_file.h"
#include "tests/support/temporary_folder.h"
#include "tools/plantsim/launcher/plantsim_process.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace usina::test {

// One frame of plantsim's log: a write, or a read with its answer (none when it was lost).
struct LoggedFrame {
    double at; // seconds since plantsim's start
    bool read;
    int address;
    std::optional<int> value; // the write's value, or the read's answer
};

// What the station held at one moment.
struct Sample {
    double at; // seconds since plantsim's start
    bool controllerSilent;
    std::string line;
    int rows;
    // The raw readings in the slots of the rings in use: belt scales and temperatures.
    std::vector<int> weightReadings;
    std::vector<int> temperatureReadings;
};

class StationOnRealTime : public ::testing::Test {
protected:
    // The belt scales read about this raw; temperatures stay well below it (the plant's set points are
    // 70 to 90 °C), so a byte taken for the wrong register shows.
    static constexpr int bed = 200;
    static constexpr int rate = 80;

    StationOnRealTime();
    ~StationOnRealTime() override;

    // plantsim (a controller with five temperatures) with the given faults, then the station on it
    // with the plant started.
    void start(const std::vector<std::string>& faults);
    // Runs the station until plantsim's clock reaches `seconds`, sampling what it holds.
    void runUntil(double seconds);

    std::vector<LoggedFrame> frames() const;
    // The samples from `from` seconds of plantsim's clock on.
    std::vector<Sample> samplesFrom(double from) const;
    // The production rows as stored: Ocorrencias, p_silo1 to p_silo5, Temp1 to Temp5; oldest first.
    std::vector<Row> rows() const;

    // Every write of the belts and pumps from `from` to `until` within `steps` of what the same register
    // was written in the steady run from `steadyFrom` to `from`.
    void expectOutputsHeld(double steadyFrom, double from, double until, int steps) const;
    // From `from` on, every ring slot in use holds a reading of its own register, never 0.
    void expectEachRingHoldsItsOwnReadings(double from) const;

    TemporaryFolder folder;
    std::filesystem::path link = folder.path() / "ttyPLANT";
    std::filesystem::path log = folder.path() / "frames.log";

private:
    double plantSeconds() const;
    void sample();

    forms::SystemClock clock;
    std::unique_ptr<plantsim::PlantsimProcess> plantsim;
    std::chrono::steady_clock::time_point plantsimStart;
    std::unique_ptr<qt::QtBackend> backend;
    std::unique_ptr<serial::SerialPort> port;
    std::unique_ptr<Station> station;
    std::vector<Sample> samples;
};

} // namespace usina::test
