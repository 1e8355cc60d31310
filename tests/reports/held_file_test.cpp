// Reports made while another program holds the file they read: the rows the station keeps for it
// count where the file will hold them, so each report lists what it lists once the file let go.

#include "platform/forms/key_codes.h"
#include "reports/form_rel_carga.h"
#include "tests/process/support/plant_start.h"
#include "tests/reports/reports_fixture.h"
#include "tests/store/support/other_program.h"

#include <memory>

namespace usina::test {
namespace {

class HeldFileReportsTest : public ReportsTest {
protected:
    void hold(const char* file) {
        other = std::make_unique<store::testing::OtherProgram>(folder.path() / file,
                                                               store::testing::holdsTheWriteLock);
    }
    // The other program lets go, and the clock timer writes what was kept.
    void release() {
        other.reset();
        desktop.advance(1);
        ASSERT_EQ(db().Writes->waitingCount(), 0u);
    }
    // The lines of the report a new opening of the window builds for today.
    template <class F> std::vector<std::string> todaysLines(forms::ListBox F::*list) {
        F& window = open<F>();
        std::vector<std::string> listed = lines(window.*list);
        station->ws().closeByPerson(window);
        return listed;
    }

    std::unique_ptr<store::testing::OtherProgram> other;
};

TEST_F(HeldFileReportsTest, ProductionAndMaterialsCountTheRecordsKeptForTheProductionFile) {
    plantConfig.bedLevel.fill(220);
    start();
    fillMoistures(*station, {3, 3, 3, 3, 3});
    main().HScroll.setValue(100);
    startPlant(*station);
    services().RecordPeriod = 4;
    desktop.advance(20);
    hold("datranvik.mdb");
    desktop.advance(20);
    stopPlant(*station);
    ASSERT_TRUE(desktop.runUntil([&] { return main().CmdLiga.caption() == "Iniciar Processo"; }, 300));
    ASSERT_GT(db().ProductionRecordset.waitingCount(), 1u);

    const std::vector<std::string> production = todaysLines(&FormRelProducao::ListRelProd);
    const std::vector<std::string> materials = todaysLines(&FormRelMateriais::ListRelMat);
    ASSERT_EQ(production.size(), 1u);
    release();
    EXPECT_EQ(todaysLines(&FormRelProducao::ListRelProd), production);
    EXPECT_EQ(todaysLines(&FormRelMateriais::ListRelMat), materials);
}

TEST_F(HeldFileReportsTest, PlateAndTemperatureListTheTicketKeptForTheReportFile) {
    start();
    hold("dat2.mdb");
    main().Txtprod_par.setText("1,25");
    station->ws().pressKey(forms::keys::f1);
    FormRelCarga* ticket = station->ws().peek<FormRelCarga>();
    ASSERT_NE(ticket, nullptr);
    ticket->MaskEdBox1.setText("ABC-1234");
    station->ws().click(ticket->CmdOk);
    ASSERT_GT(db().RelCargaRecordset.waitingCount(), 0u);

    const std::vector<std::string> plates = todaysLines(&FormRelPlaca::ListRelPlacas);
    const std::vector<std::string> loads = todaysLines(&FormRelTemp::ListRelPlacas);
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_THAT(plates[0], ::testing::HasSubstr("ABC-1234"));
    ASSERT_EQ(loads.size(), 1u);
    release();
    EXPECT_EQ(todaysLines(&FormRelPlaca::ListRelPlacas), plates);
    EXPECT_EQ(todaysLines(&FormRelTemp::ListRelPlacas), loads);
}

} // namespace
} // namespace usina::test
