// The reports over a plant's history: one million Tabela rows over ten years ending today and 100 000
// load tickets. Each benchmark times what the operator waits for, the click on "&Gerar Relatório" to the
// last line of the list (headless, and for the temperature report also with the list on screen), and the
// parts of it: the query and the sums alone, and SQLite alone reading the same rows (the physical limit).

#include "app/station_windows.h"
#include "bench/history/history_generator.h"
#include "core/station.h"
#include "plant/controller/link.h"
#include "platform/forms/virtual_desktop.h"
#include "platform/qt/qt_renderer.h"
#include "platform/store/query_recordset.h"
#include "platform/store/table_recordset.h"
#include "platform/value/conversions.h"
#include "reports/date_range_query.h"
#include "reports/form_rel_materiais.h"
#include "reports/form_rel_placa.h"
#include "reports/form_rel_producao.h"
#include "reports/form_rel_temp.h"
#include "reports/grouped_report.h"
#include "tests/support/executable_folder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support_qt/offscreen_application.h"
#include "tools/plantsim/plant_model.h"
#include "tools/plantsim/simulated_link.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace usina;

// The history's last day and the virtual clock's date: the generated rows and tickets end on it,
// and parseDate reads the range texts against it, so oneMonth's "10/12/2026" is this very day.
constexpr Date lastDay{2026, 12, 10};
// Copied from the benchmark's own folder into the history folder before any rows are generated, so
// the station opens every file it expects there.
constexpr const char* deliveredFiles[] = {"datranvik.mdb", "calranvik.mdb", "dat2.mdb", "idioma.mdb",
                                          "bdruntime.mdb"};

// The history, written once per run (or kept in USINA_HISTORY_FOLDER between runs) on copies of the
// databases delivered beside this benchmark.
const std::filesystem::path& historyFolder() {
    // Static so that the temporary folder lives as long as the path handed out from it, to the end
    // of the run; it stays empty when USINA_HISTORY_FOLDER names a kept folder.
    static std::optional<test::TemporaryFolder> temporary;
    // A function-local static, so the lambda runs once, on the first call, and every benchmark
    // reuses its result; that first call falls before a timed loop.
    static const std::filesystem::path folder = [] {
        const char* kept = std::getenv("USINA_HISTORY_FOLDER");
        std::filesystem::path where;
        if (kept != nullptr) {
            where = kept;
            std::filesystem::create_directories(where);
        } else {
            temporary.emplace();
            where = temporary->path();
        }
        // Only this one file is checked: a kept folder that already holds datranvik.mdb is taken
        // as a finished history and neither copied over nor regenerated.
        if (!std::filesystem::exists(where / "datranvik.mdb")) {
            for (const char* file : deliveredFiles) {
                std::filesystem::copy_file(test::executableFolder() / file, where / file);
            }
            // One million Tabela rows over ten years ending on lastDay, then 100 000 load tickets
            // in dat2.mdb over the same span.
            bench::generateProductionHistory(where / "datranvik.mdb", 1'000'000, 10, lastDay);
            bench::generateLoadTickets(where / "dat2.mdb", 100'000, 10, lastDay);
        }
        return where;
    }();
    return folder;
}

// A started station on the history, on virtual time with the controller simulated in process.
struct BenchStation {
    // desktop takes the clock, so clock must stay declared before desktop: members are built in
    // declaration order.
    explicit BenchStation(bool onScreen) : desktop(clock) {
        plant = std::make_unique<plantsim::PlantModel>(plantsim::PlantModelConfig{});
        link = std::make_unique<plantsim::SimulatedLink>(*plant, [this] { return clock.monotonicSeconds(); });
        // The simulated controller never sleeps: its idle waits move virtual time forward, d in
        // microseconds turned into seconds (150 000 µs advances the clock 0.15 s).
        link->onIdleWait = [this](std::chrono::microseconds d) {
            clock.advance(static_cast<double>(d.count()) / 1e6);
        };
        // The station opens its databases in the history folder, so every report reads the
        // generated rows.
        station = std::make_unique<Station>(StationServices{clock, desktop, *link, historyFolder()});
        registerStationWindows(*station);
        if (onScreen) {
            // The offscreen application exists before the renderer that draws the station's
            // windows with Qt.
            test::offscreenApplication();
            renderer = std::make_unique<qt::QtRenderer>(station->ws());
        }
        station->run();
        station->group<Link>().HasFiveTemperatures = true;
    }
    // The renderer goes first, and the posted deferred deletions are run at once, so the Qt
    // objects it left for deletion are destroyed here rather than at some later event loop.
    ~BenchStation() {
        renderer.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Virtual time starts at 18:00 (18 × 3600 s) on lastDay.
    forms::VirtualClock clock{lastDay, 18 * 3600.0};
    forms::VirtualDesktop desktop;
    std::unique_ptr<plantsim::PlantModel> plant;
    std::unique_ptr<plantsim::SimulatedLink> link;
    // Declared after plant and link, so the station is destroyed before the link and model it was
    // given.
    std::unique_ptr<Station> station;
    std::unique_ptr<qt::QtRenderer> renderer;
};

// Dates as the operator types them into the form's boxes, day first.
struct Range {
    const char* first;
    const char* last;
};
// Covers the whole generated history: ten years ending on lastDay lie within 2016 to 2026.
constexpr Range wholeRange{"01/01/2016", "31/12/2026"};
// Thirty days ending on lastDay: 20 in November, 10 in December.
constexpr Range oneMonth{"11/11/2026", "10/12/2026"};

// list points to the window's ListBox that the report fills; its line count is the benchmark's
// "lines" counter.
template <class Window>
void clickToLastLine(benchmark::State& state, Range range, forms::ListBox Window::*list,
                     bool onScreen = false) {
    // A fresh station for each benchmark, built outside the timed loop, so start-up and the
    // history's generation are never timed.
    BenchStation bench(onScreen);
    Window& window = bench.station->template form<Window>();
    window.Show();
    window.datai.setText(range.first);
    window.dataf.setText(range.last);
    // On screen, each line reaches the renderer's list as the model adds it. Qt's own events are not
    // run between the clicks: the renderer forgets its activation requests after half a second, and
    // after a longer click their echoes between the two windows never settle.
    for (auto _ : state) {
        // One iteration is one click, timed until the click returns with the list filled.
        bench.station->ws().click(window.CmdOk);
    }
    // The count of the last click; every click fills the list from the same rows.
    state.counters["lines"] = (window.*list).listCount();
}

void ProductionReport_WholeRange(benchmark::State& state) {
    clickToLastLine(state, wholeRange, &FormRelProducao::ListRelProd);
}
void ProductionReport_OneMonth(benchmark::State& state) {
    clickToLastLine(state, oneMonth, &FormRelProducao::ListRelProd);
}
void MaterialsReport_WholeRange(benchmark::State& state) {
    clickToLastLine(state, wholeRange, &FormRelMateriais::ListRelMat);
}
void MaterialsReport_OneMonth(benchmark::State& state) {
    clickToLastLine(state, oneMonth, &FormRelMateriais::ListRelMat);
}
void PlateReport_WholeRange(benchmark::State& state) {
    clickToLastLine(state, wholeRange, &FormRelPlaca::ListRelPlacas);
}
void TemperatureReport_WholeRange(benchmark::State& state) {
    clickToLastLine(state, wholeRange, &FormRelTemp::ListRelPlacas);
}
void TemperatureReport_WholeRange_OnScreen(benchmark::State& state) {
    clickToLastLine(state, wholeRange, &FormRelTemp::ListRelPlacas, true);
}
void TemperatureReport_OneMonth_OnScreen(benchmark::State& state) {
    clickToLastLine(state, oneMonth, &FormRelTemp::ListRelPlacas, true);
}

DateRange dates(Range range) {
    // Both ends are parsed against lastDay, as the forms parse them.
    return DateRange{*parseDate(range.first, lastDay), *parseDate(range.last, lastDay)};
}

// The query and the sums alone, without storing or listing.
void SumsAlone(benchmark::State& state, const GroupedReportKind& kind, Range range) {
    const DateRange r = dates(range);
    for (auto _ : state) {
        // DoNotOptimize keeps the sums from being discarded as unused.
        benchmark::DoNotOptimize(sumRange(historyFolder(), kind, r, nullptr));
    }
}

// The query through our query recordset alone: every row read and converted, nothing done with it.
void QueryAlone(benchmark::State& state, const char* file, const DateRangeSelect& select, Range range) {
    const DateRange r = dates(range);
    long rows = 0;
    for (auto _ : state) {
        // A new recordset each iteration, so opening and preparing the query are timed with the
        // reading.
        store::QueryRecordset query;
        openDateRange(query, historyFolder() / file, select, r);
        // Reset each pass, so the counter reports the rows of a single pass, not a running total.
        rows = 0;
        for (; !query.eof(); query.moveNext()) {
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// SQLite alone: the same rows stepped through and their columns read with the C interface.
void SqliteAlone(benchmark::State& state, const char* file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opened read-only, once, outside the loop; the statement is prepared inside it, so preparing
    // is timed as QueryAlone's is.
    sqlite3_open_v2((historyFolder() / file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    long rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        rows = 0;
        double sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            // Every column of every row is read, as the recordset converts every column.
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // Text is fetched only as a pointer; other columns are read as doubles and summed,
                // and the sum goes to DoNotOptimize so none of the reads can be optimised away.
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT) {
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                } else {
                    sum += sqlite3_column_double(statement, c);
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    state.counters["rows"] = static_cast<double>(rows);
}

// A report of six mixes stored as the reports store it: one row at a time, each saved durably.
void StoreSixReportRows(benchmark::State& state) {
    // The table stays open across iterations, so rows pile up in dat2.mdb; each update saves one
    // row.
    store::TableRecordset reports;
    reports.open("RelProducao", historyFolder() / "dat2.mdb");
    for (auto _ : state) {
        for (int item = 1; item <= 6; ++item) {
            reports.addNew();
            reports("Num") = Value("00000001");
            reports("Nome_traco") = Value("CBUQ");
            reports("Prod") = Value("1,00");
            reports("item") = Value(item);
            reports.update();
        }
    }
}

// Tabela's columns the production and the materials captures read; QueryAlone and SqliteAlone
// share the materials list, so both read the same data.
const std::string productionColumns = "receita, parcial";
const std::string materialsColumns =
    "receita, tot_s1, tot_s2, tot_s3, tot_s4, par_asf, par_fil, par_fibra, tot_s5, par_malt";

} // namespace

// Benchmarks run in the order registered here; the first to call historyFolder pays for copying
// and generating the history, outside its timed loop.
BENCHMARK(ProductionReport_WholeRange)->Unit(benchmark::kMillisecond);
BENCHMARK(ProductionReport_OneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(MaterialsReport_WholeRange)->Unit(benchmark::kMillisecond);
BENCHMARK(MaterialsReport_OneMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(PlateReport_WholeRange)->Unit(benchmark::kMillisecond);
BENCHMARK(TemperatureReport_WholeRange)->Unit(benchmark::kMillisecond);
BENCHMARK(TemperatureReport_OneMonth_OnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(TemperatureReport_WholeRange_OnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SumsAlone, Production_WholeRange, FormRelProducao::kind(), wholeRange)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SumsAlone, Production_OneMonth, FormRelProducao::kind(), oneMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SumsAlone, Materials_OneMonth, FormRelMateriais::kind(), oneMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StoreSixReportRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SumsAlone, Materials_WholeRange, FormRelMateriais::kind(), wholeRange)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QueryAlone, Materials_WholeRange, "datranvik.mdb",
                  DateRangeSelect{"Tabela", "DATA", materialsColumns, ""}, wholeRange)
    ->Unit(benchmark::kMillisecond);
// The unary + on DATA keeps SQLite from using an index on that column, forcing a scan of the whole
// table; the next capture differs only by leaving it off.
BENCHMARK_CAPTURE(SqliteAlone, Production_WholeRange_TableScan, "datranvik.mdb",
                  "SELECT " + productionColumns +
                      " FROM Tabela WHERE +DATA >= '2016-01-01' AND +DATA <= '2026-12-31'")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteAlone, Production_WholeRange_ThroughTheDateIndex, "datranvik.mdb",
                  "SELECT " + productionColumns +
                      " FROM Tabela WHERE DATA >= '2016-01-01' AND DATA <= '2026-12-31'")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteAlone, Materials_WholeRange_TableScan, "datranvik.mdb",
                  "SELECT " + materialsColumns +
                      " FROM Tabela WHERE +DATA >= '2016-01-01' AND +DATA <= '2026-12-31'")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    SqliteAlone, Production_WholeRange_SummedAlongTheMixIndex, "datranvik.mdb",
    "SELECT receita, TOTAL(parcial) FROM Tabela WHERE +DATA >= '2016-01-01' AND +DATA <= '2026-12-31' "
    "GROUP BY receita")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    SqliteAlone, Materials_WholeRange_SummedAlongTheMixIndex, "datranvik.mdb",
    "SELECT receita, TOTAL(tot_s1), TOTAL(tot_s2), TOTAL(tot_s3), TOTAL(tot_s4), TOTAL(par_asf), "
    "TOTAL(par_fil), TOTAL(par_fibra), TOTAL(tot_s5), TOTAL(par_malt) FROM Tabela "
    "WHERE +DATA >= '2016-01-01' AND +DATA <= '2026-12-31' GROUP BY receita")
    ->Unit(benchmark::kMillisecond);
// Reads every column of RelCarga in dat2.mdb, with the date kept off its index in the same way.
BENCHMARK_CAPTURE(
    SqliteAlone, Tickets_WholeRange_TableScan, "dat2.mdb",
    "SELECT * FROM RelCarga WHERE +data_emissao >= '2016-01-01' AND +data_emissao <= '2026-12-31'")
    ->Unit(benchmark::kMillisecond);
// A single row comes back, so "rows" is 1; only the count inside SQLite is timed.
BENCHMARK_CAPTURE(SqliteAlone, Tabela_CountOnly, "datranvik.mdb", "SELECT COUNT(*) FROM Tabela")
    ->Unit(benchmark::kMillisecond);
// No + on DATA, so the 30 days can be found through the date index; ISO text dates compare in date
// order.
BENCHMARK_CAPTURE(SqliteAlone, Materials_OneMonth, "datranvik.mdb",
                  "SELECT " + materialsColumns +
                      " FROM Tabela WHERE DATA >= '2026-11-11' AND DATA <= '2026-12-10'")
    ->Unit(benchmark::kMillisecond);

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
