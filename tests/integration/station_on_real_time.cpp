/*
 * Runs the station in this process on the real clock and Qt's event loop, with its serial port on
 * plantsim's pseudo-terminal, and gives the tests what they check against. The constructor copies
 * the delivered databases into a temporary folder and sets every additive time to 1. `start` must
 * run before anything else: it launches plantsim with its frame log, builds backend, port and
 * station over it and starts the plant. `runUntil` then records a Sample every 20 ms. The expect
 * helpers judge those samples, and the frames that `frames()` re-parses from the log at each call.
 */
#include "tests/integration/station_on_real_time.h"

#include "app/station_windows.h"
#include "core/databases.h"
#include "core/startup_and_settings.h"
#include "plant/controller/link.h"
#include "plant/form_ranvikv5.h"
#include "plant/polling_state.h"
#include "tests/process/support/plant_start.h"
#include "tests/support_qt/offscreen_application.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

namespace usina::test {

namespace {

// The output registers of a plant with a malteno pump and no fibre pump.
constexpr int outputRegisters[] = {1, 2, 3, 4, 5, 6, 7, 8};

// The first `count` slots, with `count` clamped to 1..10: a count of 0 still gives slot 0, and 15
// gives slots 0 to 9.
std::vector<int> slotsInUse(const ReadingRing& ring, int count) {
    std::vector<int> used;
    for (int slot = 0; slot < std::clamp(count, 1, 10); ++slot) {
        used.push_back(ring[slot]);
    }
    return used;
}

} // namespace

StationOnRealTime::StationOnRealTime() {
    for (const char* file : {"datranvik.mdb", "calranvik.mdb", "dat2.mdb", "idioma.mdb", "bdruntime.mdb"}) {
        folder.copyOfDelivered(file);
    }
    // Additive times of 1 bring the additives to their pumps within a second, so a regulation
    // change shows in the pumps' writes almost at once.
    SqliteFile(folder.path() / "datranvik.mdb")
        .execute("UPDATE alt_mist SET tempo_asf = 1, tempo_fill = 1, tempo_malt = 1, tempo_fibra = 1");
    offscreenApplication();
}

StationOnRealTime::~StationOnRealTime() {
    // The station goes first because it was built on references to the backend and the port;
    // plantsim, whose link the port opened, goes last.
    station.reset();
    port.reset();
    backend.reset();
    plantsim.reset();
}

void StationOnRealTime::start(const std::vector<std::string>& faults) {
    std::vector<std::string> arguments{"--model", "32", "--bed", std::to_string(bed), "--log", log.string()};
    arguments.insert(arguments.end(), faults.begin(), faults.end());
    plantsim = std::make_unique<plantsim::PlantsimProcess>(PLANTSIM_EXECUTABLE, link.string(), arguments);
    // Taken right after the launch, so sample times and the log's times share nearly the same
    // origin.
    plantsimStart = std::chrono::steady_clock::now();
    backend = std::make_unique<qt::QtBackend>();
    port = std::make_unique<serial::SerialPort>(link.string());
    station = std::make_unique<Station>(StationServices{clock, *backend, *port, folder.path()});
    registerStationWindows(*station);
    station->run();
    ASSERT_FALSE(station->ws().ended());
    // Moistures and the rate go in before the plant starts, so it starts at that rate.
    fillMoistures(*station, {3, 3, 3, 3, 3});
    station->form<FormRanvikv5>().HScroll.setValue(rate);
    startPlant(*station);
}

double StationOnRealTime::plantSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - plantsimStart).count();
}

void StationOnRealTime::runUntil(double seconds) {
    QEventLoop loop;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    // The station runs in the same loop between ticks, so each sample sees its state after its own
    // timers; the loop quits only after a sample at or past the limit.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        sample();
        if (plantSeconds() >= seconds) {
            loop.quit();
        }
    });
    watch.start(20);
    loop.exec();
}

void StationOnRealTime::sample() {
    const PollingState& polling = station->group<PollingState>();
    const StartupAndSettings& settings = station->group<StartupAndSettings>();
    Sample now{plantSeconds(),
               station->group<Link>().ControllerSilent(),
               station->form<FormRanvikv5>().LblOcorrenc.caption(),
               station->group<Databases>().ProductionRecordset.recordCount(),
               {},
               {}};
    // Slots 1 to 5 are read for the temperatures too, as on model 32 with five temperatures.
    for (int i = 1; i <= 5; ++i) {
        const auto weights = slotsInUse(polling.SiloReadingRing[i], settings.SiloAverageCount[i]);
        now.weightReadings.insert(now.weightReadings.end(), weights.begin(), weights.end());
        const auto temperatures = slotsInUse(polling.TempReadingRing[i], settings.TempAverageCount[i]);
        now.temperatureReadings.insert(now.temperatureReadings.end(), temperatures.begin(),
                                       temperatures.end());
    }
    samples.push_back(std::move(now));
}

std::vector<LoggedFrame> StationOnRealTime::frames() const {
    std::ifstream in(log);
    std::vector<LoggedFrame> all;
    std::string line;
    while (std::getline(in, line)) {
        double at = 0;
        int address = 0;
        int value = 0;
        // A read with an answer is tried before one without: "3.1 R 10 -> silent" fails `%d` after
        // the arrow and falls to the third form, giving no value. Lines matching no form are
        // skipped.
        if (std::sscanf(line.c_str(), "%lf W %d = %d", &at, &address, &value) == 3) {
            all.push_back({at, false, address, value});
        } else if (std::sscanf(line.c_str(), "%lf R %d -> %d", &at, &address, &value) == 3) {
            all.push_back({at, true, address, value});
        } else if (std::sscanf(line.c_str(), "%lf R %d ->", &at, &address) == 2) {
            all.push_back({at, true, address, std::nullopt});
        }
    }
    return all;
}

std::vector<Sample> StationOnRealTime::samplesFrom(double from) const {
    std::vector<Sample> later;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(later),
                 [&](const Sample& s) { return s.at >= from; });
    return later;
}

std::vector<Row> StationOnRealTime::rows() const {
    return SqliteFile(folder.path() / "datranvik.mdb")
        .query("SELECT Ocorrencias, p_silo1, p_silo2, p_silo3, p_silo4, p_silo5, Temp1, Temp2, Temp3, Temp4, "
               "Temp5 FROM Tabela ORDER BY rowid");
}

void StationOnRealTime::expectOutputsHeld(double steadyFrom, double from, double until, int steps) const {
    std::map<int, std::pair<int, int>> steady; // register: lowest and highest value written
    for (const LoggedFrame& f : frames()) {
        if (!f.read && f.at >= steadyFrom && f.at < from) {
            // Writes always carry a value, parsed from "= %d".
            auto [it, added] = steady.try_emplace(f.address, *f.value, *f.value);
            it->second = {std::min(it->second.first, *f.value), std::max(it->second.second, *f.value)};
        }
    }
    for (const int address : outputRegisters) {
        ASSERT_TRUE(steady.contains(address)) << "register " << address << " was not written";
    }
    int checked = 0;
    for (const LoggedFrame& f : frames()) {
        // Registers first written after `from` have no steady range and are skipped.
        if (f.read || f.at < from || f.at > until || !steady.contains(f.address)) {
            continue;
        }
        const auto [lowest, highest] = steady.at(f.address);
        // Example: register 3 wrote 40 to 43 while steady; with 4 steps, 36 to 47 pass.
        EXPECT_GE(*f.value, lowest - steps) << "W " << f.address << " at " << f.at << " s";
        EXPECT_LE(*f.value, highest + steps) << "W " << f.address << " at " << f.at << " s";
        ++checked;
    }
    // Ensures the fault period had writes at all, so an empty run cannot pass.
    EXPECT_GT(checked, 0);
}

void StationOnRealTime::expectEachRingHoldsItsOwnReadings(double from) const {
    const std::vector<Sample> later = samplesFrom(from);
    ASSERT_FALSE(later.empty());
    for (const Sample& s : later) {
        for (const int weight : s.weightReadings) {
            // The scales read about 200 raw and temperatures stay under 100, so a 0 or another
            // register's byte falls outside these bounds.
            ASSERT_NEAR(weight, bed, 10) << "a belt scale's reading at " << s.at << " s";
        }
        for (const int temperature : s.temperatureReadings) {
            ASSERT_GT(temperature, 0) << "a temperature's reading at " << s.at << " s";
            ASSERT_LT(temperature, 100) << "a temperature's reading at " << s.at << " s";
        }
    }
}

} // namespace usina::test
