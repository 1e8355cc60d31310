// The end of the program on virtual time. Rows a busy file keeps hold any close until the file takes
// them; the end asked from outside (a signal, the screen gone) stops a running plant as its button
// stops it, and ends the program once the stop is complete, through the main window's unload, and the
// kept rows are written or its bound has passed. Whatever the way out, the end writes 0 to the
// controller's outputs last, and says so when they did not go out. The stop itself completes only
// once every belt stands and no pump command is left on its way.

#include "access/login_dialogs.h"
#include "app/end_on_request.h"
#include "plant/end_request.h"
#include "tests/process/process_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

namespace usina::test {

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ProgramEndTest : public ProcessTest {
protected:
    // A plant that has run long enough for every belt and the delay lines to carry material.
    void runThePlant() {
        startRunnablePlant();
        run(30);
        ASSERT_GT(plant->written(1), 0);
        ASSERT_GT(clockState().AsphaltDelayLine[delayPlace(mix().AsphaltDelay)], 0);
    }
    void request(const std::string& requester = "SIGTERM") { endOnRequest(*station, true, requester); }
    // The last `count` writes the controller received, reads left out.
    std::vector<std::string> lastWrites(std::size_t count) const {
        std::vector<std::string> writes;
        for (const std::string& frame : traffic()) {
            if (frame.rfind("W ", 0) == 0) {
                writes.push_back(frame);
            }
        }
        return std::vector<std::string>(
            writes.end() - static_cast<std::ptrdiff_t>(std::min(count, writes.size())), writes.end());
    }
    bool ended() { return station->ws().ended(); }
    bool stopped() { return main().CmdLiga.caption() == "Iniciar Processo"; }
    // The production rows written after the stop's click: every share 0.
    std::size_t stopRecords() const {
        return static_cast<std::size_t>(
            database("datranvik.mdb")
                .scalar("SELECT count(*) FROM Tabela WHERE silo1 = 0 AND silo2 = 0 AND silo3 = 0 AND "
                        "silo4 = 0 AND silo5 = 0")
                .number);
    }
    // Another program takes the file's write lock, as a backup or a database browser does.
    void holdProductionFile() {
        holder = std::make_unique<SqliteFile>(folder.path() / "datranvik.mdb");
        holder->execute("BEGIN IMMEDIATE");
    }
    void releaseProductionFile() {
        holder->execute("COMMIT");
        holder.reset();
    }

    std::unique_ptr<SqliteFile> holder;
};

} // namespace

// Nobody logged in and a moisture box emptied: the stop needs neither.
// A second signal during the stop does not cut it short.
TEST_F(ProgramEndTest, ASignalWhileThePlantRunsStopsItAndEndsTheProgramOnceTheStopIsComplete) {
    runThePlant();
    access().UserLevel = "0";
    main().txtumid[3].setText("");
    const double asked = clock.monotonicSeconds();
    ::testing::internal::CaptureStderr();
    request();
    EXPECT_EQ(main().CmdLiga.caption(), "Desligando");
    EXPECT_FALSE(station->form<FormLogin5>().visible());
    run(1);
    request();
    ASSERT_TRUE(desktop.runUntil([&] { return ended(); }, 300));
    const std::string said = ::testing::internal::GetCapturedStderr();

    // The asphalt line sends the command of 12 s ago: the stop waited for its zeros to come through.
    EXPECT_GT(clock.monotonicSeconds() - asked, mix().AsphaltDelay);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(process().SiloSpeed[i], 0) << "silo " << i;
    }
    EXPECT_THAT(lastWrites(8),
                ElementsAre("W 1=0", "W 2=0", "W 3=0", "W 4=0", "W 5=0", "W 6=0", "W 7=0", "W 8=0"));
    EXPECT_GE(stopRecords(), 1u);
    EXPECT_FALSE(db().MixRecordset.isOpen());
    EXPECT_EQ(station->exitStatus(), 0);
    EXPECT_THAT(said, HasSubstr("usina: SIGTERM: desligando a usina; o programa termina quando ela parar"));
    EXPECT_THAT(said, HasSubstr("usina: SIGTERM: o fim já foi pedido"));
    EXPECT_THAT(said, HasSubstr("usina: usina parada; fim do programa"));
}

TEST_F(ProgramEndTest, ASignalWithThePlantStoppedEndsAtOnceAndSaysSo) {
    start();
    ::testing::internal::CaptureStderr();
    request("SIGINT");
    EXPECT_TRUE(ended());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "usina: SIGINT: a usina está parada; fim do programa\n");
    EXPECT_EQ(station->exitStatus(), 0);
    EXPECT_THAT(lastWrites(8),
                ElementsAre("W 1=0", "W 2=0", "W 3=0", "W 4=0", "W 5=0", "W 6=0", "W 7=0", "W 8=0"));
}

TEST_F(ProgramEndTest, RowsABusyFileKeepsHoldTheEndUntilItTakesThem) {
    runThePlant();
    holdProductionFile();
    ::testing::internal::CaptureStderr();
    request();
    ASSERT_TRUE(desktop.runUntil([&] { return stopped(); }, 300));
    run(40);
    EXPECT_FALSE(ended());
    EXPECT_EQ(stopRecords(), 0u);

    releaseProductionFile();
    run(1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended());
    EXPECT_EQ(station->exitStatus(), 0);
    EXPECT_GE(stopRecords(), 1u);
    EXPECT_NEAR(totalizador()[1].number, process().TotalProduction, 0.01);
    EXPECT_THAT(said,
                HasSubstr("registros guardados para o arquivo datranvik.mdb: o programa espera até 60 s"));
}

TEST_F(ProgramEndTest, RowsStillRefusedAtTheBoundAreLostWithALineThatCountsThemAndStatusThree) {
    runThePlant();
    holdProductionFile();
    ::testing::internal::CaptureStderr();
    request();
    ASSERT_TRUE(desktop.runUntil([&] { return stopped(); }, 300));
    run(keptWritesWaitSeconds - 2);
    EXPECT_FALSE(ended());
    ASSERT_TRUE(desktop.runUntil([&] { return ended(); }, 5));
    const std::string said = ::testing::internal::GetCapturedStderr();
    releaseProductionFile();
    EXPECT_EQ(station->exitStatus(), Station::writesLost);
    EXPECT_THAT(said,
                ::testing::ContainsRegex("usina: [0-9]+ registros guardados para o arquivo datranvik.mdb "
                                         "não puderam ser gravados antes do fim do programa"));
    EXPECT_EQ(stopRecords(), 0u);
    EXPECT_THAT(lastWrites(8),
                ElementsAre("W 1=0", "W 2=0", "W 3=0", "W 4=0", "W 5=0", "W 6=0", "W 7=0", "W 8=0"));
}

// The close button, the menus' way out and the language window all close the window so.
TEST_F(ProgramEndTest, TheCloseWaitsForRowsABusyFileKeepsAndNamesTheFile) {
    runThePlant();
    holdProductionFile();
    stopPlant();
    ASSERT_TRUE(desktop.runUntil([&] { return stopped(); }, 300));
    main().LblOcorrenc.setCaption("");
    const int beeps = desktop.beeps();
    station->ws().closeByPerson(main());
    EXPECT_FALSE(ended());
    EXPECT_THAT(main().LblOcorrenc.caption(), HasSubstr("para o arquivo datranvik.mdb ainda por gravar"));
    EXPECT_EQ(desktop.beeps(), beeps + 1);
    EXPECT_TRUE(db().MixRecordset.isOpen());

    releaseProductionFile();
    station->ws().closeByPerson(main());
    EXPECT_TRUE(ended());
    EXPECT_EQ(station->exitStatus(), 0);
    EXPECT_GE(stopRecords(), 1u);
}

namespace {

enum class WayOut { signal, closeBox };

struct DeviceGone {
    const char* name;
    WayOut way;
    // A busy file also keeps rows past the end's bound: the plant left running is told first.
    bool rowsLostToo;
};

class TheDeviceGoneAtTheEnd : public ProgramEndTest, public ::testing::WithParamInterface<DeviceGone> {};

} // namespace

// The adapter pulled out or the line cut before the end: the controller keeps its last outputs.
TEST_P(TheDeviceGoneAtTheEnd, IsToldWithTheWritesOfZeroThatDidNotGoOutAndStatusFour) {
    const DeviceGone& c = GetParam();
    start();
    if (c.rowsLostToo) {
        holdProductionFile();
        records().AddProductionRecord();
        records().ApplyOccurrenceRule();
        records().SaveProductionRecord();
    }
    link->close();
    ::testing::internal::CaptureStderr();
    if (c.way == WayOut::signal) {
        request();
        desktop.runUntil([&] { return ended(); }, keptWritesWaitSeconds + 5);
    } else {
        station->ws().closeByPerson(main());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended());
    EXPECT_THAT(said,
                HasSubstr("usina: o controlador não recebeu 8 das 8 escritas de 0 do fim (registros 1 a "
                          "8): confira as saídas da usina\n"));
    EXPECT_EQ(station->exitStatus(), Station::zeroWritesMissed);
    if (c.rowsLostToo) {
        releaseProductionFile();
        EXPECT_THAT(said, ::testing::ContainsRegex("registros? guardados? para o arquivo datranvik.mdb não "
                                                   "(pôde|puderam) ser gravados? antes do fim do programa"));
    }
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TheDeviceGoneAtTheEnd,
                         ::testing::Values(DeviceGone{"Signal", WayOut::signal, false},
                                           DeviceGone{"CloseBox", WayOut::closeBox, false},
                                           DeviceGone{"SignalWithRowsLost", WayOut::signal, true}),
                         ByName());

namespace {

struct LineOfAPump {
    const char* name;
    DelayLine ClockState::*line;
};

// Where the command stands on the line, the place sent being 3 (a delay of 3,5 s); the place above it
// is the shift's copy, which never reaches the pump.
struct CommandPlace {
    const char* name;
    int place;
    bool holdsTheStop;
};

class TheStopCompletes : public ProgramEndTest,
                         public ::testing::WithParamInterface<std::tuple<LineOfAPump, CommandPlace>> {};

} // namespace

// Every belt stands; one line still carries a command.
TEST_P(TheStopCompletes, OnlyOnceNoLineCarriesACommandUpToThePlaceSent) {
    const auto& [pump, command] = GetParam();
    start();
    startPlant();
    stopPlant();
    mix().AsphaltDelay = mix().FillerDelay = mix().MaltenoDelay = mix().FibreDelay = 3.5;
    (clockState().*pump.line)[command.place] = 7;
    regulateOnce();
    EXPECT_EQ(stopped(), !command.holdsTheStop);
    (clockState().*pump.line)[command.place] = 0;
    regulateOnce();
    EXPECT_TRUE(stopped());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TheStopCompletes,
    ::testing::Combine(::testing::Values(LineOfAPump{"Asphalt", &ClockState::AsphaltDelayLine},
                                         LineOfAPump{"Filler", &ClockState::FillerDelayLine},
                                         LineOfAPump{"Malteno", &ClockState::MaltenoDelayLine},
                                         LineOfAPump{"Fibre", &ClockState::FibreDelayLine}),
                       ::testing::Values(CommandPlace{"AtThePlaceSent", 3, true},
                                         CommandPlace{"OnItsWayBelowIt", 1, true},
                                         CommandPlace{"AboveIt", 4, false})),
    [](const ::testing::TestParamInfo<std::tuple<LineOfAPump, CommandPlace>>& row) {
        return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
    });

} // namespace usina::test
