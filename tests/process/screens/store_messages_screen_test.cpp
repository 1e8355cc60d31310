// What the message line says while the plant runs and a file refuses its rows (another program holds
// it, the disk is full, a trigger refuses every row), and once it takes them again: in each of the six
// languages, on the Qt renderer at 800×600, every such message fits the line and names the file.

#include "app/plant_pictures.h"
#include "platform/qt/grab_form.h"
#include "platform/qt/qt_renderer.h"
#include "tests/process/process_fixture.h"
#include "tests/station/case_names.h"
#include "tests/store/support/faulty_disk.h"
#include "tests/support_qt/cut_texts.h"
#include "tests/support_qt/offscreen_application.h"

#include <QApplication>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace usina::test {

namespace {

class StoreMessagesInEveryLanguage : public ProcessTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        registerPlantPictures();
        offscreenApplication();
        sql("calranvik.mdb", std::string("UPDATE constantes SET idioma = '") + GetParam() + "'");
        plantConfig.bedLevel.fill(220);
        // Every connection of the station writes through it.
        disk = std::make_unique<store::testing::FaultyDisk>();
        create();
        renderer = std::make_unique<qt::QtRenderer>(station->ws());
        station->run();
        fillMoistures(*station, {3, 3, 3, 3, 3});
        main().HScroll.setValue(100);
        startPlant();
        services().RecordPeriod = 2;
        run(2);
    }
    void TearDown() override {
        renderer.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The line shows the translation of `lead` with the file (and table) after it, and it fits.
    void expectOnTheLineUncut(const std::string& lead, const std::string& after, const char* shot) {
        const std::string expected = services().TranslateText(lead) + " " + after;
        ASSERT_TRUE(desktop.runUntil([&] { return main().LblOcorrenc.caption() == expected; }, 30))
            << expected << " / " << main().LblOcorrenc.caption();
        QApplication::processEvents();
        QWidget* window = renderer->windowOf(main());
        ASSERT_NE(window, nullptr);
        EXPECT_THAT(cutTexts(*window), ::testing::IsEmpty());
        std::filesystem::create_directories(USINA_ARTIFACTS_DIR);
        qt::grabForm(main()).save(QString::fromStdString(
            (std::filesystem::path(USINA_ARTIFACTS_DIR) / (std::string(shot) + "_" + GetParam() + ".png"))
                .string()));
        main().LblOcorrenc.setCaption("");
    }

    std::unique_ptr<store::testing::FaultyDisk> disk;
    std::unique_ptr<qt::QtRenderer> renderer;
};

} // namespace

TEST_P(StoreMessagesInEveryLanguage, FitTheMessageLineAndNameTheFile) {
    {
        SqliteFile other(folder.path() / "datranvik.mdb");
        other.execute("BEGIN IMMEDIATE");
        expectOnTheLineUncut("Arquivo em uso por outro programa, registros em espera:", "datranvik.mdb",
                             "line_file_held");
        other.execute("COMMIT");
    }
    expectOnTheLineUncut("Registros em espera gravados no arquivo:", "datranvik.mdb", "line_file_free");

    disk->failWrites(SQLITE_FULL);
    expectOnTheLineUncut("Disco cheio, registros em espera:", "datranvik.mdb", "line_disk_full");
    disk->failWrites(SQLITE_OK);
    expectOnTheLineUncut("Registros em espera gravados no arquivo:", "datranvik.mdb", "line_disk_free");

    sql("datranvik.mdb",
        "CREATE TRIGGER nada BEFORE INSERT ON Tabela BEGIN SELECT RAISE(ABORT, 'gravação proibida'); END");
    expectOnTheLineUncut("Registro recusado pelo banco de dados, não gravado:", "datranvik.mdb (Tabela)",
                         "line_row_refused");
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreMessagesInEveryLanguage,
                         ::testing::Values("portugues", "espanhol", "ingles", "italiano", "frances",
                                           "alemao"),
                         ParameterText());

} // namespace usina::test
