// The production records: every field and the delta rule, the start login's name, the mix in a mix
// change row, the occurrence rule, the closing of a load on the same day and on a new one, and rows
// that meet a busy file or that the database refuses for good.

#include "access/login_dialogs.h"
#include "tests/process/process_fixture.h"

#include <limits>
#include <string>

namespace usina::test {

namespace {

// The columns asked of Tabela, in the order the Column enum indexes them: 52 in all, with each
// per-silo group five columns wide.
const char* const allFields =
    "usuario, fase, DATA, hora, receita, producao, sil1, sil2, sil3, sil4, sil5, silo1, silo2, silo3, silo4, "
    "silo5, h_silo1, h_silo2, h_silo3, h_silo4, h_silo5, p_silo1, p_silo2, p_silo3, p_silo4, p_silo5, "
    "vel_s1, "
    "vel_s2, vel_s3, vel_s4, vel_s5, tot_s1, tot_s2, tot_s3, tot_s4, tot_s5, asfalto, filler, malteno, "
    "par_asf, par_fil, par_fibra, par_malt, parcial, diaria, total, Temp1, Temp2, Temp3, Temp4, Temp5, "
    "Ocorrencias";

// Indexes into a row queried with allFields. Each per-silo group takes five slots, so the next
// group starts at its first member plus 5: sil1 is 6, sil5 10, silo1 11, tot_s1 31 and asfalto 36.
// Temp1 is 46 and Ocorrencias 51, the last of the 52 columns. Any change to allFields must be made
// here in step.
enum Column {
    usuario,
    fase,
    DATA,
    hora,
    receita,
    producao,
    sil1,
    sil5 = sil1 + 4,
    silo1,
    h_silo1 = silo1 + 5,
    p_silo1 = h_silo1 + 5,
    vel_s1 = p_silo1 + 5,
    tot_s1 = vel_s1 + 5,
    asfalto = tot_s1 + 5,
    filler,
    malteno,
    par_asf,
    par_fil,
    par_fibra,
    par_malt,
    parcial,
    diaria,
    total,
    Temp1,
    Ocorrencias = Temp1 + 5
};

} // namespace

// Two rows are written back to back. The first carries every field, rounded to two decimals as the
// expectations show: 123.456 becomes 123.46, 1.234567 becomes 1.23 and 5000.125 becomes 5000.13.
// The second row, with nothing changed, holds zero in each delta column.
TEST_F(ProcessTest, TheFirstRowCarriesEveryFieldAndTheQuantitiesSinceTheStartASecondAtOnceNone) {
    start();
    main().LblOcorrenc.setCaption("");
    fillMoistures(*station, {1.234, 2, 3, 4, 5});
    ProcessAndTotals& p = process();
    p.ProductionTarget = 123.456;
    p.SiloFlow[1] = 10.005;
    p.RecycledFlow = 3.3;
    p.SiloSpeed[1] = 100;
    p.SiloTotal[1] = 1.234567;
    p.SiloTotal[5] = 0.5;
    p.AsphaltPartial = 0.5555;
    p.FillerPartial = 0.25;
    p.FibrePartial = 0.125;
    p.MaltenoPartial = 0.0625;
    p.PartialProduction = 12.345;
    p.DailyProduction = 100.004;
    p.TotalProduction = 5000.125;
    for (int c = 1; c <= 5; ++c) {
        main().GaugeTmp(c).setProperty(forms::gauge_dispid::value, Value(150 + c));
    }
    records().WriteProductionRecord();
    records().WriteProductionRecord();

    const auto rows = tabela(allFields);
    ASSERT_EQ(rows.size(), 2u);
    const Row& r = rows[0];
    // No login name has been set yet, so the user field is null rather than empty text.
    EXPECT_TRUE(r[usuario].isNull());
    EXPECT_EQ(r[fase].number, 1);
    EXPECT_EQ(r[DATA].text, "2026-12-10");
    EXPECT_EQ(r[hora].text, "08:00:00");
    EXPECT_EQ(r[receita].text, "CBUQ FAIXA C");
    EXPECT_EQ(r[producao].number, 123.46);
    EXPECT_EQ(r[sil1].text, "Brita 1");
    EXPECT_EQ(r[sil1 + 3].text, "Pó de pedra");
    EXPECT_EQ(r[sil5].text, "Fresado");
    EXPECT_EQ(r[silo1].number, 32);
    EXPECT_EQ(r[silo1 + 4].number, 15);
    EXPECT_EQ(r[h_silo1].number, 1.23);
    EXPECT_EQ(r[h_silo1 + 4].number, 5);
    EXPECT_EQ(r[p_silo1].number, 10.01);
    EXPECT_EQ(r[p_silo1 + 4].number, 3.3);
    EXPECT_EQ(r[vel_s1].number, 22);
    EXPECT_EQ(r[tot_s1].number, 1.23);
    EXPECT_EQ(r[tot_s1 + 4].number, 0.5);
    EXPECT_EQ(r[asfalto].number, 5.5);
    EXPECT_EQ(r[filler].number, 2.5);
    EXPECT_EQ(r[malteno].number, 2);
    EXPECT_EQ(r[par_asf].number, 0.56);
    EXPECT_EQ(r[par_fil].number, 0.25);
    EXPECT_EQ(r[par_fibra].number, 0.13);
    EXPECT_EQ(r[par_malt].number, 0.06);
    EXPECT_EQ(r[parcial].number, 12.35);
    EXPECT_EQ(r[diaria].number, 100);
    EXPECT_EQ(r[total].number, 5000.13);
    EXPECT_EQ(r[Temp1].number, 151);
    EXPECT_EQ(r[Temp1 + 4].number, 155);
    // The message line was emptied before the record, so the row's occurrence is OK.
    EXPECT_EQ(r[Ocorrencias].text, "OK");

    // The delta columns count from the values the first row logged, which have not moved, so all
    // of them are 0. diaria is a running figure, not a delta, so it keeps 100.
    const Row& second = rows[1];
    EXPECT_EQ(second[fase].number, 2);
    for (int column :
         std::initializer_list<int>{tot_s1, tot_s1 + 4, par_asf, par_fil, par_fibra, par_malt, parcial}) {
        EXPECT_EQ(second[column].number, 0) << column;
    }
    EXPECT_EQ(second[diaria].number, 100);

    // The next quantities count from the rounded values logged.
    p.SiloTotal[1] = 2.0;
    // The name typed in the start login, as its box last lost the focus.
    station->form<FormLogin5>().txtUserName.setText("kremo");
    access().LoginUserName = "kremo";
    records().WriteProductionRecord();
    const Row third = tabela(allFields).back();
    // The logged silo 1 total is the rounded 1.23, so the new delta is 2.0 - 1.23 = 0.77. The
    // logged value then becomes the unrounded 2.0 for the next row.
    EXPECT_DOUBLE_EQ(third[tot_s1].number, 2.0 - 1.23);
    EXPECT_EQ(logged().SiloTotalLogged[1], 2.0);
    EXPECT_EQ(third[usuario].text, "kremo");
}

// A NaN silo flow makes filling the row throw RunTimeError. Nothing of the row stays pending, the
// sequence stays at 1 and the logged silo 1 total stays 0. The next good row is therefore numbered
// 2, and its tot_s1 is the full 3.0 counted from that 0.
TEST_F(ProcessTest, ARowThatCannotBeFilledIsDroppedWholeAndTheNextCountsFromTheLastSavedOne) {
    start();
    records().WriteProductionRecord();
    process().SiloTotal[1] = 3.0;
    process().SiloFlow[1] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(records().AddProductionRecord(), RunTimeError);
    EXPECT_FALSE(db().ProductionRecordset.hasPendingRow());
    EXPECT_EQ(logged().RecordSequence, 1);
    EXPECT_EQ(logged().SiloTotalLogged[1], 0);

    process().SiloFlow[1] = 12;
    records().WriteProductionRecord();
    const auto rows = tabela("fase, tot_s1, p_silo1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0].number, 2);
    EXPECT_EQ(rows[1][1].number, 3);
    EXPECT_EQ(rows[1][2].number, 12);
}

// 32767 is the largest signed 16-bit value, and the row written after it is numbered 1 rather than
// overflowing.
TEST_F(ProcessTest, RowNumbersOfARunThatOutlastsTheFieldStartAgainAt1) {
    start();
    logged().RecordSequence = 32767;
    records().WriteProductionRecord();
    EXPECT_EQ(tabela("fase").back()[0].number, 1);
}

namespace {

// One mix change. lineBefore is put on the message line and pending is stored as the occurrence
// still to be recorded. receita and ocorrencias are what the change's row must hold.
struct MixChangeCase {
    const char* name;
    const char* lineBefore; // what the message line shows when the mix is changed
    const char* pending;    // the message still to be recorded
    const char* receita;
    const char* ocorrencias;
};

// With the line empty, the change row keeps the old mix and records the change. With another
// message pending, that message takes the row, which already names the new mix. With a recorded
// message on the line and nothing pending, the row names the new mix and says OK.
const MixChangeCase mixChangeCases[] = {
    {"TheRowClosesTheOldMix", "", "", "CBUQ FAIXA C", "Troca de traço"},
    {"AnotherPendingMessageTakesTheRow", "FALTA DE MATERIAL NO SILO 2!", "FALTA DE MATERIAL NO SILO 2!",
     "SMA 0/11", "FALTA DE MATERIAL NO SILO 2!"},
    {"AMessageAlreadyRecordedLeavesOK", "Registro Gravado", "", "SMA 0/11", "OK"},
};

class MixChange : public ProcessTest, public ::testing::WithParamInterface<MixChangeCase> {};

} // namespace

// The change is shown as an occurrence before the record, so whether its text reaches the row
// depends on the line and the pending message each case sets. ZeroPartials then writes the load's
// closing row, with the new mix and zero quantities.
TEST_P(MixChange, TheMixChangeRowAndTheLoadsClosingRow) {
    const MixChangeCase& c = GetParam();
    start();
    main().LblOcorrenc.setCaption(c.lineBefore);
    services().CurrentOccurrence = c.pending;
    process().SiloTotal[2] = 4.5;
    // What the mix box's click does: the box shows the new mix, the mix in use is still the old one.
    main().DBCombomist.setText("SMA 0/11");
    services().ShowOccurrence(services().TranslateText("Troca de traço"));
    records().WriteProductionRecord();
    records().ZeroPartials();

    const auto rows = tabela("receita, Ocorrencias, tot_s2");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].text, c.receita);
    EXPECT_EQ(rows[0][1].text, c.ocorrencias);
    // The change row carries silo 2's 4.5. The closing row after it counts from there and holds 0.
    EXPECT_EQ(rows[0][2].number, 4.5);
    // The closing's own message finds the line in use: its row says OK.
    EXPECT_EQ(rows[1][0].text, "SMA 0/11");
    EXPECT_EQ(rows[1][1].text, "OK");
    EXPECT_EQ(rows[1][2].number, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, MixChange, ::testing::ValuesIn(mixChangeCases), ByName());

namespace {

// A periodic record in a given interface language. It holds the line and pending message before
// the record, the occurrence the row must hold and the line left after it. controllerSilent starts
// the station with a controller that never answers.
struct PeriodicCase {
    const char* name;
    const char* language;
    const char* lineBefore;
    const char* pending;
    const char* ocorrencias;
    const char* lineAfter;
    bool controllerSilent = false;
};

// The saved message (Registro Gravado, or Record saved in English) reaches the line only where the
// line was empty before the record; a line showing a message keeps it. The row holds the pending
// message if there is one, else OK, or the communication fault while the controller is silent.
const PeriodicCase periodicCases[] = {
    {"AnEmptyLineGivesOK", "portugues", "", "", "OK", "Registro Gravado"},
    {"TheTranslatedPeriodicMessageGivesOK", "ingles", "", "", "OK", "Record saved"},
    {"APendingMessageIsRecorded", "portugues", "Alta temperatura <CAP>", "Alta temperatura <CAP>",
     "Alta temperatura <CAP>", "Alta temperatura <CAP>"},
    {"AMessageAlreadyRecordedGivesOK", "portugues", "Alta temperatura <CAP>", "", "OK",
     "Alta temperatura <CAP>"},
    {"APendingMessageTheLineNoLongerShowsIsRecorded", "portugues", "", "Falha de Comunicação",
     "Falha de Comunicação", "Registro Gravado"},
    // Its readings are of before the silence: the row says so when it has nothing else to tell.
    {"WhileTheControllerIsSilentNothingPendingGivesItsFault", "portugues", "Falha de Comunicação", "",
     "Falha de Comunicação", "Falha de Comunicação", true},
    {"WhileTheControllerIsSilentThePeriodicMessageGivesItsFaultTranslated", "ingles", "", "",
     "Communication failure", "Record saved", true},
    {"WhileTheControllerIsSilentAPendingMessageIsRecorded", "portugues", "Alta temperatura <CAP>",
     "Alta temperatura <CAP>", "Alta temperatura <CAP>", "Alta temperatura <CAP>", true},
};

class PeriodicRecord : public ProcessTest, public ::testing::WithParamInterface<PeriodicCase> {};

} // namespace

TEST_P(PeriodicRecord, TheRecordDueStoresThePendingMessageOrOKAndStartsTheCounterAgain) {
    const PeriodicCase& c = GetParam();
    // The interface language is set in calranvik.mdb's constantes table before start(), so the
    // station runs in it from the start.
    sql("calranvik.mdb", std::string("UPDATE constantes SET idioma = '") + c.language + "'");
    start(plantsim::AnswerFaults{.silent = c.controllerSilent});
    // The station must already see the controller as silent, or not, when the record is made;
    // otherwise the silent cases would check nothing.
    ASSERT_EQ(controller().ControllerSilent(), c.controllerSilent);
    main().LblOcorrenc.setCaption(c.lineBefore);
    services().CurrentOccurrence = c.pending;
    // One past RecordPeriod, so the single regulation pass finds the record due.
    services().RecordTick = static_cast<std::int16_t>(services().RecordPeriod + 1);
    regulateOnce();
    const auto rows = tabela("Ocorrencias");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].text, c.ocorrencias);
    EXPECT_EQ(main().LblOcorrenc.caption(), c.lineAfter);
    EXPECT_EQ(services().CurrentOccurrence, "");
    EXPECT_EQ(services().RecordTick, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, PeriodicRecord, ::testing::ValuesIn(periodicCases), ByName());

// On the running clock a message is cleared from the line before the record it asks for is due: that
// record stores the message all the same, and the periodic record after it, with nothing to tell, OK.
TEST_F(ProcessTest, TheRecordAMessageAsksForStoresItThoughTheLineWasClearedBeforeIt) {
    // The fixture's plant runs on the running clock, so the line is emptied and the record is made
    // by the station's own timing, not by direct calls.
    startRunnablePlant();
    // The start's own record, then its message gone.
    ASSERT_TRUE(desktop.runUntil(
        [&] { return !tabela("Ocorrencias").empty() && main().LblOcorrenc.caption().empty(); }, 10));
    // The start's own row is counted here, so the next two rows are the ones this test brings
    // about.
    const std::size_t before = tabela("Ocorrencias").size();
    services().ShowOccurrence("Falha de Comunicação");
    // The record's own message can reach the line only once the line is empty again.
    ASSERT_TRUE(
        desktop.runUntil([&] { return main().LblOcorrenc.caption() == "Registro Gravado"; }, 5, 0.05));
    auto rows = tabela("Ocorrencias");
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows.back()[0].text, "Falha de Comunicação");

    // Long enough for one more periodic record, as the count of before + 2 checks. With nothing
    // pending, it stores OK.
    run(services().RecordPeriod * 0.45 + 1);
    rows = tabela("Ocorrencias");
    ASSERT_EQ(rows.size(), before + 2);
    EXPECT_EQ(rows.back()[0].text, "OK");
}

namespace {

// A load halfway through. Partials, totals and their bases, the polling sample and the elapsed
// clock are all nonzero, so the closing can be seen to zero or carry each of them.
void loadInProgress(ProcessAndTotals& p, PollingState& polling, ClockState& clock) {
    p.DailyProduction = 55.555;
    p.TotalProduction = 1234.5678;
    for (int i = 1; i <= 5; ++i) {
        p.SiloPartial[i] = i;
        p.SiloTotal[i] = 2 * i;
        p.SiloTotalBase[i] = 10;
    }
    p.AsphaltPartial = p.AsphaltTotal = 1;
    p.FillerPartial = p.FillerTotal = 2;
    p.MaltenoPartial = p.MaltenoTotal = 3;
    p.FibrePartial = p.FibreTotal = 4;
    p.AsphaltTotalBase = 100;
    p.PartialProduction = 25;
    polling.LastSampleKg = 500;
    polling.TempSampleCount = 7;
    clock.ElapsedHours = 1;
    clock.ElapsedMinutes = 2;
    clock.ElapsedSeconds = 3;
    clock.ElapsedAccumulator = 3.4;
}

} // namespace

// The grand totals are saved rounded to two decimals (55.555 to 55.56, 1234.5678 to 1234.57) with
// the day's date. TotalBase keeps the unrounded total, while DailyBase takes the rounded 55.56.
// Each base takes in its load total: silo 3 gets 10 + 2 × 3 = 16, and asphalt 100 + 1 = 101.
TEST_F(ProcessTest, ClosingALoadSavesTheTotalsCarriesTheQuantitiesIntoTheGrandTotalsAndZeroesTheLoad) {
    start();
    main().LblOcorrenc.setCaption("");
    loadInProgress(process(), polling(), clockState());
    records().WriteProductionRecord(); // logs the quantities
    main().LblOcorrenc.setCaption("");
    records().ZeroPartials();

    const Row totals = totalizador();
    EXPECT_EQ(totals[0].number, 55.56);
    EXPECT_EQ(totals[1].number, 1234.57);
    EXPECT_EQ(totals[2].text, "2026-12-10");
    const ProcessAndTotals& p = process();
    EXPECT_EQ(p.TotalBase, 1234.5678);
    EXPECT_EQ(p.DailyBase, 55.56);
    EXPECT_EQ(p.SiloTotalBase[3], 16);
    EXPECT_EQ(p.AsphaltTotalBase, 101);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(p.SiloPartial[i], 0);
        EXPECT_EQ(p.SiloTotal[i], 0);
        EXPECT_EQ(logged().SiloTotalLogged[i], 0);
    }
    EXPECT_EQ(p.PartialProduction, 0);
    EXPECT_EQ(logged().PartialProductionLogged, 0);
    EXPECT_EQ(polling().TempSampleCount, 0);
    EXPECT_EQ(polling().LastSampleKg, 0);
    EXPECT_EQ(clockState().ElapsedHours + clockState().ElapsedMinutes + clockState().ElapsedSeconds, 0);
    EXPECT_EQ(clockState().ElapsedAccumulator, 0);
    // The displays use a comma as the decimal separator. The zeroed partial shows as 0, while the
    // daily and grand totals show two decimals.
    EXPECT_EQ(main().Txtprod_par.text(), "0");
    EXPECT_EQ(main().Txtprod_par_diaria.text(), "55,56");
    EXPECT_EQ(main().Txtprod_tot.text(), "1234,57");

    // The WriteProductionRecord call above logged every quantity, so each delta column of the
    // closing row is 0.
    const Row row = tabela(allFields).back();
    for (int column :
         std::initializer_list<int>{tot_s1, tot_s1 + 4, par_asf, par_fil, par_fibra, par_malt, parcial}) {
        EXPECT_EQ(row[column].number, 0) << column;
    }
    // The last figures the regulation computed.
    EXPECT_EQ(row[diaria].number, 55.56);
    EXPECT_EQ(row[total].number, 1234.57);
    EXPECT_EQ(row[Ocorrencias].text, "Zerando as parciais ...");
}

// The clock is moved to 60 s into the next day before the load is closed, so the closing sees a
// new date. The day's total and its base start again from 0, while the grand total 1234.57 is kept
// and stamped with the new date.
TEST_F(ProcessTest, ClosingALoadOnANewDayStartsTheDaysTotalAgain) {
    start();
    loadInProgress(process(), polling(), clockState());
    clock.set(Date{2026, 12, 11}, 60);
    records().ZeroPartials();
    const Row totals = totalizador();
    EXPECT_EQ(totals[0].number, 0);
    EXPECT_EQ(totals[1].number, 1234.57);
    EXPECT_EQ(totals[2].text, "2026-12-11");
    EXPECT_EQ(process().DailyBase, 0);
    EXPECT_EQ(main().Txtprod_par_diaria.text(), "0,00");
    // The old day's figure stays in the closing row, and is never saved as the new day's.
    EXPECT_EQ(tabela("diaria").back()[0].number, 55.56);
    // A later tick of the elapsed-time timer must not save the old day's figure back into the
    // totals.
    main().TmrTempo_decor_Timer();
    EXPECT_EQ(totalizador()[0].number, 0);
}

// Starting 30 s before midnight, 29 s of running stay on the old day. Clearing the line and the
// pending message lets the change-of-day message take its own row. The next 2 s cross midnight.
TEST_F(ProcessTest, TheChangeOfDayRecordsTheOldDayThenClosesTheLoad) {
    clock.set(Date{2026, 12, 10}, 86400 - 30);
    startRunnablePlant();
    run(29);
    const double oldDay = process().DailyProduction;
    ASSERT_GT(oldDay, 0);
    main().LblOcorrenc.setCaption("");
    services().CurrentOccurrence.clear();
    run(2);
    const auto rows = tabela("DATA, Ocorrencias, diaria, tot_s1, parcial");
    std::size_t day = 0;
    while (day < rows.size() && rows[day][1].text != "Mudança de data") {
        ++day;
    }
    ASSERT_LT(day + 1, rows.size());
    // The Mudança de data row is dated the new day but carries the old day's production and a
    // nonzero partial. The row right after it closes the load with OK and zero quantities.
    EXPECT_EQ(rows[day][0].text, "2026-12-11");
    EXPECT_NEAR(rows[day][2].number, oldDay, 0.5);
    EXPECT_GT(rows[day][4].number, 0);
    const Row& closing = rows[day + 1];
    EXPECT_EQ(closing[1].text, "OK");
    EXPECT_EQ(closing[3].number, 0);
    EXPECT_EQ(closing[4].number, 0);
    EXPECT_EQ(totalizador()[2].text, "2026-12-11");
    EXPECT_EQ(process().DailyBase, 0);
    EXPECT_LT(totalizador()[0].number, 1);
}

// Another connection's BEGIN IMMEDIATE holds the write lock on datranvik.mdb for 6 s of running.
// That connection still sees only the rows committed before, and the station keeps the rows it
// could not write waiting. After COMMIT, one more second writes them all.
TEST_F(ProcessTest, RowsThatMeetABusyFileAreKeptWholeAndWrittenInOrderOnceItLetsGo) {
    startRunnablePlant();
    services().RecordPeriod = 2;
    run(3);
    const std::size_t committedBefore = tabela("fase").size();
    ASSERT_GT(committedBefore, 0u);
    {
        SqliteFile other(folder.path() / "datranvik.mdb");
        other.execute("BEGIN IMMEDIATE");
        run(6);
        EXPECT_EQ(other.query("SELECT fase FROM Tabela").size(), committedBefore);
        EXPECT_GT(db().ProductionRecordset.waitingCount(), 0u);
        other.execute("COMMIT");
    }
    const int written = db().ProductionRecordset.recordCount();
    run(1);
    EXPECT_EQ(db().ProductionRecordset.waitingCount(), 0u);
    const auto rows = tabela("fase, Ocorrencias, total, Temp5, DATA, hora");
    ASSERT_GE(static_cast<int>(rows.size()), written);
    EXPECT_GT(rows.size(), committedBefore + 3);
    // Every row, waiting ones included, is numbered 1, 2, 3 and so on, in order and with no field
    // null, so no row was split, reordered or lost.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k][0].number, static_cast<double>(k + 1)) << "row " << k;
        for (const Cell& cell : rows[k]) {
            EXPECT_FALSE(cell.isNull()) << "row " << k;
        }
    }
    // The saved grand total matches the running total within 0.1 once the file is free again.
    EXPECT_NEAR(totalizador()[1].number, process().TotalProduction, 0.1);
}

// A rule of the file that refuses the rows (a trigger, a unique index the rows break): the record is not
// "Registro Gravado". The line and the standard error name the file and the table, the error log keeps
// the database's reason once, and the end's status says rows were never stored.
struct RefusingRule {
    const char* name;
    const char* sql;
    const char* reason;
};

class RefusedRowsTest : public ProcessTest, public ::testing::WithParamInterface<RefusingRule> {};

// The refusing rule is created in the file before the station starts. The refusal must reach the
// message line, naming the file and the table. After the stop and the unload, standard error
// carries the reason, the table, the file and the end-of-program count of refused rows.
TEST_P(RefusedRowsTest, ReachAPersonAndTheEndsStatus) {
    sql("datranvik.mdb", GetParam().sql);
    ::testing::internal::CaptureStderr();
    startRunnablePlant();
    services().RecordPeriod = 2;
    const std::string refused = "Registro recusado pelo banco de dados, não gravado: datranvik.mdb (Tabela)";
    ASSERT_TRUE(desktop.runUntil([&] { return main().LblOcorrenc.caption() == refused; }, 30));
    run(20);
    stopPlant();
    ASSERT_TRUE(desktop.runUntil([&] { return main().CmdLiga.caption() == "Iniciar Processo"; }, 300));
    const std::size_t stored = tabela("fase").size();
    main().Unload();
    const std::string said = ::testing::internal::GetCapturedStderr();

    // The trigger refuses every row. The unique index on DATA can let in the first row of the day
    // and refuses the rest. So at most one row is stored.
    EXPECT_LE(stored, 1u);
    EXPECT_THAT(said, ::testing::HasSubstr(std::string("usina: Um registro não pôde ser gravado: ") +
                                           GetParam().reason));
    EXPECT_THAT(said, ::testing::HasSubstr("tabela Tabela"));
    EXPECT_THAT(said, ::testing::HasSubstr("arquivo datranvik.mdb)"));
    EXPECT_THAT(said, ::testing::ContainsRegex("usina: fim do programa com [0-9]+ registros recusados pelo "
                                               "arquivo datranvik.mdb \\(tabela Tabela\\)\n"));
    // The error log in bdruntime.mdb holds the database's reason exactly once, however many rows
    // were refused, and never the text Não há chave.
    const auto logged = database("bdruntime.mdb").query("SELECT Erro FROM Tblerro");
    std::size_t withReason = 0;
    for (const Row& row : logged) {
        EXPECT_THAT(row[0].text, ::testing::Not(::testing::HasSubstr("Não há chave"))) << row[0].text;
        withReason += row[0].text.find(GetParam().reason) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(withReason, 1u);
    EXPECT_TRUE(station->ws().ended());
    EXPECT_EQ(station->exitStatus(), Station::rowsRefused);
}

// Two ways the file refuses rows, each with the reason text the station must report for it.
INSTANTIATE_TEST_SUITE_P(
    Rules, RefusedRowsTest,
    ::testing::Values(
        RefusingRule{
            "Trigger",
            "CREATE TRIGGER nada BEFORE INSERT ON Tabela BEGIN SELECT RAISE(ABORT, 'gravação proibida'); END",
            "Registro recusado por um gatilho (TRIGGER) do arquivo: gravação proibida"},
        RefusingRule{
            "UniqueIndex", "CREATE UNIQUE INDEX um_por_dia ON Tabela (DATA)",
            "Chave duplicada: um índice único do arquivo não aceita dois registros iguais (tabela Tabela, "
            "campo DATA"}),
    ByName());

} // namespace usina::test
