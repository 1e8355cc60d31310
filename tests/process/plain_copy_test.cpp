// Once the stop is complete, and while the plant stands, a plain copy of each .mdb file alone (without
// its -wal) holds every row the station stored: the backup of a stopped plant the README describes.

#include "tests/process/process_fixture.h"

#include <filesystem>

namespace usina::test {
namespace {

double rowsOf(const SqliteFile& file, const std::string& table) {
    return file.scalar("SELECT count(*) FROM \"" + table + "\"").number;
}

TEST_F(ProcessTest, APlainCopyOfAStoppedPlantsFilesAloneHoldsEveryRow) {
    startRunnablePlant();
    services().RecordPeriod = 4;
    run(50);
    stopPlant();
    ASSERT_TRUE(desktop.runUntil([&] { return main().CmdLiga.caption() == "Iniciar Processo"; }, 300));
    ASSERT_GT(tabela("fase").size(), 3u);
    run(2);

    TemporaryFolder copies;
    for (const char* name : deliveredFiles) {
        std::filesystem::copy_file(folder.path() / name, copies.path() / name);
        const SqliteFile live(folder.path() / name);
        const SqliteFile copy(copies.path() / name);
        for (const std::string& table : live.tableNames()) {
            EXPECT_EQ(rowsOf(copy, table), rowsOf(live, table)) << name << ", " << table;
        }
    }
    const SqliteFile copy(copies.path() / "datranvik.mdb");
    EXPECT_EQ(copy.scalar("SELECT total FROM totalizador").number, totalizador()[1].number);
}

} // namespace
} // namespace usina::test
