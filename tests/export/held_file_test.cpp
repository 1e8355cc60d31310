// An export made while another program holds the production file: the rows the station keeps for the
// file are exported where the file will hold them, so the export equals the one made once it let go.

#include "tests/export/export_fixture.h"
#include "tests/process/support/plant_start.h"
#include "tests/store/support/other_program.h"

namespace usina::test {
namespace {

std::size_t storedRecords(const SqliteFile& file) {
    return static_cast<std::size_t>(file.scalar("SELECT count(*) FROM Tabela").number);
}

TEST_F(ExportTest, WhileAnotherProgramHoldsTheFileTheExportTakesTheRowsKeptForIt) {
    start();
    fillMoistures(*station, {3, 3, 3, 3, 3});
    startPlant(*station);
    services().RecordPeriod = 4;
    desktop.advance(5);
    auto other = std::make_unique<store::testing::OtherProgram>(folder.path() / "datranvik.mdb",
                                                                store::testing::holdsTheWriteLock);
    desktop.advance(10);
    stopPlant(*station);
    ASSERT_TRUE(desktop.runUntil([&] { return main().CmdLiga.caption() == "Iniciar Processo"; }, 300));
    const std::size_t stored = storedRecords(database("datranvik.mdb"));
    const std::size_t kept = db().ProductionRecordset.waitingCount();
    ASSERT_GT(stored, 0u);
    ASSERT_GT(kept, 1u);

    // The line is free of the held file's own message, long since shown.
    main().LblOcorrenc.setCaption("");
    station->formNamed("FormDatas").Show();
    exportRange("10/12/2026", "10/12/2026");
    EXPECT_EQ(main().LblOcorrenc.caption(), "A gravação foi realizada!");
    EXPECT_EQ(exportFields().size(), 1 + stored + kept);
    const std::string whileHeld = exportBytes();
    EXPECT_EQ(storedRecords(database("datranvik.mdb")), stored);

    other.reset();
    desktop.advance(1);
    ASSERT_EQ(db().Writes->waitingCount(), 0u);
    ASSERT_EQ(storedRecords(database("datranvik.mdb")), stored + kept);
    station->formNamed("FormDatas").Show();
    exportRange("10/12/2026", "10/12/2026");
    EXPECT_EQ(exportBytes(), whileHeld);
}

} // namespace
} // namespace usina::test
