// A silent controller, and one pulled away mid-run and plugged in again, leave the unattended station
// running and responsive with "Falha de Comunicação" on its message line and the last readings kept; the
// controller that comes back is used again without a restart, and its loss is logged once.

#include "tests/reliability/support/unattended_station.h"
#include "tests/support/eventually.h"
#include "tests/support/sqlite_file.h"
#include "tools/plantsim/launcher/plantsim_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace usina::test {

namespace {

using namespace std::chrono_literals;

// A stall of this length would be a frozen window; the station's own bound is one read time-out.
constexpr double frozenMs = 1000;

class ControllerLoss : public ::testing::Test {
protected:
    ControllerLoss() { copyDeliveredDatabases(folder); }

    void startPlantsim(std::vector<std::string> arguments = {}) {
        plant = std::make_unique<plantsim::PlantsimProcess>(PLANTSIM_EXECUTABLE, link, arguments);
    }
    void startStation() {
        station = std::make_unique<UnattendedStation>(folder.path(), link,
                                                      std::vector<std::string>{"--status-every", "50"});
    }

    // The station's event loop has run `seconds` more of its heartbeats since now.
    bool runsOnFor(double seconds) const {
        const double beats = station->number("beats") + seconds / 0.025;
        return eventually([&] { return station->number("beats") >= beats; }, 30s);
    }
    // Silo 1's raw reading as the constants screen shows it, within `tolerance` of `raw`.
    bool readingNear(int raw, int tolerance = 5) const {
        const auto reading = station->status("reading1");
        return reading && !reading->empty() && std::abs(std::stoi(*reading) - raw) <= tolerance;
    }
    bool answersUsed(int bed) const {
        return eventually([&] { return readingNear(bed); }, 30s);
    }
    bool lineShows(const std::string& message) const {
        return eventually([&] { return station->status("line") == message; }, 30s);
    }

    TemporaryFolder folder;
    std::string link = (folder / "ttyPLANT").string();
    std::unique_ptr<plantsim::PlantsimProcess> plant;
    std::unique_ptr<UnattendedStation> station;
};

} // namespace

TEST_F(ControllerLoss, ASilentControllerLeavesTheStationRunningAndResponsive) {
    startPlantsim({"--silent"});
    startStation();
    ASSERT_TRUE(lineShows("Falha de Comunicação"));
    ASSERT_TRUE(runsOnFor(4));
    EXPECT_TRUE(station->running());
    EXPECT_EQ(station->status("state"), "Desligar");
    EXPECT_LT(station->number("longestStallMs"), frozenMs);
}

// The controller comes back with other beds on its belts: their readings show it is read again.
TEST_F(ControllerLoss, AControllerPulledAwayAndBackIsUsedAgainAndItsLossLoggedOnce) {
    startPlantsim({"--bed", "120"});
    startStation();
    ASSERT_TRUE(answersUsed(120));

    plant->kill();
    // Its device goes with it: the stale link would lead to whatever pseudo-terminal takes its number,
    // another program's on a busy machine.
    std::filesystem::remove(link);
    ASSERT_TRUE(lineShows("Falha de Comunicação"));
    // Longer than the port's wait between two tries at opening the device again.
    ASSERT_TRUE(runsOnFor(5));
    EXPECT_TRUE(station->running());
    EXPECT_TRUE(readingNear(120)) << "a lost controller is no reading of 0: " << *station->status("reading1");

    startPlantsim({"--bed", "200"});
    EXPECT_TRUE(answersUsed(200));
    ASSERT_TRUE(runsOnFor(1));
    EXPECT_TRUE(station->running());
    EXPECT_LT(station->number("longestStallMs"), frozenMs);
    const Cell logged = SqliteFile(folder / "bdruntime.mdb")
                            .scalar("SELECT COUNT(*) FROM Tblerro WHERE Elemento = 'MSComm1'");
    EXPECT_EQ(logged.number, 1);
}

} // namespace usina::test
