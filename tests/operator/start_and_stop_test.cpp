// The start and stop button: the login it asks for, the moistures it needs, the start, the stop, and
// the mix and pump settings it refuses to start with.

#include "access/form_senha.h"
#include "platform/forms/key_codes.h"
#include "tests/operator/operator_fixture.h"

namespace usina::test {

TEST_F(OperatorTest, TheFirstPressOpensTheStartLoginAndThePressAfterItStarts) {
    start();
    fillMoistures();
    ws().click(main().CmdLiga);
    EXPECT_TRUE(window<FormLogin5>().visible());
    EXPECT_EQ(main().CmdLiga.caption(), "Iniciar Processo");
    EXPECT_FALSE(main().TimerProcesso.enabled());

    logIn(window<FormLogin5>(), "kremo", "kremo");
    EXPECT_EQ(main().CmdLiga.caption(), "Iniciar Processo");
    clearLine();
    // The rate moved away returns to the mix's rate at the start.
    ws().scrollTo(main().HScroll, 90);
    clockState().ElapsedMinutes = 7;
    clockState().ElapsedAccumulator = 12.5;
    ws().click(main().CmdLiga);

    EXPECT_EQ(main().CmdLiga.caption(), "Desligar");
    EXPECT_EQ(main().CmdLiga.backColor(), forms::colors::lightGreen);
    EXPECT_TRUE(main().TimerProcesso.enabled());
    EXPECT_EQ(main().TimerProcesso.interval(), 100);
    EXPECT_TRUE(main().TmrTempo_decor.enabled());
    EXPECT_TRUE(main().TimerTempo.enabled());
    EXPECT_EQ(process().AggregateSetpoint, 10.0);
    EXPECT_EQ(clockState().ElapsedMinutes, 0);
    EXPECT_EQ(clockState().ElapsedAccumulator, 0);
    EXPECT_EQ(main().HScroll.value(), 150);
    EXPECT_EQ(main().LblProd.caption(), "150");
    EXPECT_EQ(process().ProductionTarget, 150);
    // The rate's change brings the first record a few steps nearer than the start put it.
    EXPECT_EQ(services().RecordTick, services().RecordPeriod - 5);
    EXPECT_EQ(line(), "");
}

TEST_F(OperatorTest, AStartWithTheRateStandingAtTheMixRateRecordsAtTheFirstTick) {
    start();
    fillMoistures();
    logInToStart();
    ws().click(main().CmdLiga);
    EXPECT_EQ(services().RecordTick, services().RecordPeriod + 1);
}

TEST_F(OperatorTest, AnEmptyMoistureBoxRefusesTheStartButNeverTheStop) {
    start();
    logInToStart();
    fillMoistures();
    main().txtumid[4].setText("");
    ws().click(main().CmdLiga);
    EXPECT_EQ(line(), "Não deixar as umidades em BRANCO");
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(main().CmdLiga.caption(), "Iniciar Processo");

    clearLine();
    main().txtumid[4].setText("2");
    ws().click(main().CmdLiga);
    EXPECT_EQ(main().CmdLiga.caption(), "Desligar");

    // Another message holds the line: a refusal would have been a bare beep.
    main().LblOcorrenc.setCaption("FALTA DE MATERIAL NO SILO 1!");
    ws().focusByPerson(main().txtumid[2]);
    ws().selectByPerson(main().txtumid[2], 0, 1);
    ws().pressKey(forms::keys::backspace, 0, forms::keys::backspace);
    ASSERT_EQ(main().txtumid[2].text(), "");
    ws().click(main().CmdLiga);
    EXPECT_EQ(main().CmdLiga.caption(), "Desligando");
    EXPECT_EQ(desktop.beeps(), 1);
}

namespace {

// The operator was logged out while the plant ran; "Desligar" stops it all the same, and the stop
// runs to its end.
class StopNeverRefused : public OperatorTest {
protected:
    void pressDesligarAndSeeThePlantStop() {
        ASSERT_EQ(main().CmdLiga.caption(), "Desligar");
        ASSERT_EQ(access().UserLevel, "0");
        ws().click(main().CmdLiga);
        EXPECT_EQ(main().CmdLiga.caption(), "Desligando");
        EXPECT_FALSE(window<FormLogin5>().visible());
        EXPECT_TRUE(desktop.runUntil([&] { return main().CmdLiga.caption() == "Iniciar Processo"; }, 120));
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(process().SiloSpeed[i], 0) << "silo " << i;
        }
    }
};

} // namespace

TEST_F(StopNeverRefused, AfterAMistypedPasswordInTheMixEditorsLogin) {
    sql("datranvik.mdb", "INSERT INTO senhas (login1, senha1, permissao) VALUES ('ana', 'Segredo', '1')");
    start();
    fillMoistures();
    logInToStart("ana", "Segredo");
    ws().click(main().CmdLiga);
    desktop.advance(3);
    ws().clickMenu(main().mnualt);
    ASSERT_TRUE(window<FormLogin3>().visible());
    logIn(window<FormLogin3>(), "ana", "segredo");
    EXPECT_EQ(line(), "Senha inválida.");
    pressDesligarAndSeeThePlantStop();
}

// The users screen, opened before the start with the gate open, closes while the plant runs: the
// switch it shows clear closes the gate and takes the level the gate gave.
TEST_F(StopNeverRefused, AfterTheUsersScreenClosedTheLoginGate) {
    start();
    gate().FullAccessFlag = 1;
    fillMoistures();
    ws().clickMenu(main().mnusenha);
    FormSenha& users = window<FormSenha>();
    ASSERT_TRUE(users.visible());
    ws().click(main().CmdLiga);
    desktop.advance(3);
    ws().closeByPerson(users);
    EXPECT_EQ(gate().FullAccessFlag, 0);
    pressDesligarAndSeeThePlantStop();
}

TEST_F(OperatorTest, TheStopRampsTheMixToNothingLocksTheControlsAndLogsOut) {
    start();
    startThePlant();
    ws().click(main().CmdLiga);
    EXPECT_EQ(main().CmdLiga.caption(), "Desligando");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(mix().SiloPercent[i], 0) << i;
        EXPECT_EQ(mix().SiloMoisture[i], 0) << i;
    }
    EXPECT_EQ(services().RecordTick, services().RecordPeriod + 1);
    EXPECT_FALSE(main().CmdLiga.enabled());
    EXPECT_FALSE(main().DBCombomist.enabled());
    for (const forms::MenuItem* menu : {&main().mnuarq, &main().mnuout, &main().mnuRel, &main().mnuconf}) {
        EXPECT_FALSE(menu->enabled()) << menu->name();
    }
    EXPECT_EQ(access().UserLevel, "0");
    EXPECT_EQ(main().CmdLiga.backColor(), forms::colors::lightGreen);
    EXPECT_TRUE(main().TimerProcesso.enabled());
}

// The start reads the plant maximum again: a mix faster than it starts at the maximum.
TEST_F(OperatorTest, TheStartHoldsTheRateAtThePlantMaximumWithAMessage) {
    start();
    fillMoistures();
    logInToStart();
    sql("calranvik.mdb", "UPDATE constantes SET prodmax = 120.4");
    ws().click(main().CmdLiga);
    EXPECT_EQ(main().CmdLiga.caption(), "Desligar");
    EXPECT_EQ(main().HScroll.value(), 120);
    EXPECT_EQ(main().LblProd.caption(), "120");
    EXPECT_EQ(line(), "A produção não deve ser maior que  120  t/h!");
}

TEST_F(OperatorTest, AnOpenLoginGateStartsWithoutALogin) {
    start();
    gate().FullAccessFlag = 1;
    fillMoistures();
    ws().click(main().CmdLiga);
    EXPECT_EQ(main().CmdLiga.caption(), "Desligar");
    EXPECT_EQ(access().UserLevel, "3");
    EXPECT_EQ(station->ws().peek<FormLogin5>(), nullptr);
}

struct UnusableMixValue {
    const char* label;
    const char* field;
    const char* value; // as SQL
};

class FirstMixThatDoesNotLoad : public OperatorTest, public ::testing::WithParamInterface<UnusableMixValue> {
protected:
    int productionRows() const {
        return static_cast<int>(database("datranvik.mdb").scalar("SELECT count(*) FROM Tabela").number);
    }
};

// The plant would run on the values before the mix, every belt at 0: the start waits for a mix that
// loads, and one chosen from the list starts.
TEST_P(FirstMixThatDoesNotLoad, RefusesTheStartNamingTheMixAndFieldUntilAMixThatLoadsIsChosen) {
    const UnusableMixValue& c = GetParam();
    sql("datranvik.mdb",
        std::string("UPDATE alt_mist SET ") + c.field + " = " + c.value + " WHERE mistura = 'CBUQ FAIXA C'");
    start();
    fillMoistures();
    logInToStart();
    const int rowsBefore = productionRows();
    ws().click(main().CmdLiga);
    EXPECT_EQ(line(), std::string("Valor inválido no traço: CBUQ FAIXA C (") + c.field + ")");
    EXPECT_EQ(desktop.beeps(), 1);
    EXPECT_EQ(main().CmdLiga.caption(), "Iniciar Processo");
    EXPECT_FALSE(main().TimerProcesso.enabled());
    EXPECT_EQ(productionRows(), rowsBefore);

    choose("SMA 0/11");
    clearLine();
    ws().click(main().CmdLiga);
    EXPECT_EQ(main().CmdLiga.caption(), "Desligar");
    EXPECT_EQ(mix().SiloPercent[1], 40);
    EXPECT_EQ(desktop.beeps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, FirstMixThatDoesNotLoad,
                         ::testing::Values(UnusableMixValue{"AsphaltThatIsNoNumber", "asfalto", "'abc'"},
                                           UnusableMixValue{"SiloShareNull", "quantdd1", "NULL"},
                                           UnusableMixValue{"RateThatIsNoNumber", "producao_o", "'abc'"},
                                           UnusableMixValue{"AsphaltDelayNull", "tempo_asf", "NULL"},
                                           UnusableMixValue{"FibreEmpty", "fibra", "''"}),
                         ByLabel());

// The mix in force is not the one the box names: the start is refused all the same. Corrected in its
// file, the mix loads at the next press and the plant starts on it.
TEST_F(OperatorTest, AChosenMixThatDoesNotLoadRefusesTheStartUntilItIsCorrected) {
    sql("datranvik.mdb", "UPDATE alt_mist SET filler = 'x' WHERE mistura = 'SMA 0/11'");
    start();
    fillMoistures();
    logInToStart();
    choose("SMA 0/11");
    clearLine();
    ws().click(main().CmdLiga);
    EXPECT_EQ(line(), "Valor inválido no traço: SMA 0/11 (filler)");
    EXPECT_EQ(main().CmdLiga.caption(), "Iniciar Processo");
    EXPECT_EQ(mix().SiloPercent[1], 32); // the mix before it, still in force

    sql("datranvik.mdb", "UPDATE alt_mist SET filler = 6 WHERE mistura = 'SMA 0/11'");
    clearLine();
    ws().click(main().CmdLiga);
    EXPECT_EQ(main().CmdLiga.caption(), "Desligar");
    EXPECT_EQ(mix().SiloPercent[1], 40);
    EXPECT_EQ(mix().FillerPercent, 6);
}

TEST_F(OperatorTest, AMixDeletedFromItsFileRefusesTheStart) {
    start();
    fillMoistures();
    logInToStart();
    sql("datranvik.mdb", "DELETE FROM alt_mist");
    // The box's focus reloads the mix it names.
    ws().focusByPerson(main().HScroll);
    ws().focusByPerson(main().DBCombomist);
    clearLine();
    ws().click(main().CmdLiga);
    EXPECT_EQ(line(), "Traço não encontrado: CBUQ FAIXA C");
    EXPECT_EQ(main().CmdLiga.caption(), "Iniciar Processo");
    EXPECT_EQ(desktop.beeps(), 1);
}

struct PumpCase {
    const char* label;
    double kfill;
    double kmalt;
    std::int16_t maltenoAddress;
    double maltenoPercent;
    const char* refusal; // "" when the plant starts
};

class PumpSettingsAtTheStart : public OperatorTest, public ::testing::WithParamInterface<PumpCase> {};

// As the constants and the mix were loaded: the regulation would divide by these.
TEST_P(PumpSettingsAtTheStart, ThatWouldDivideByZeroOrSaturateADoserKeepThePlantStopped) {
    const PumpCase& c = GetParam();
    start();
    fillMoistures();
    logInToStart();
    mix().Kfill = c.kfill;
    mix().Kmalt = c.kmalt;
    mix().MaltenoOutputAddress = c.maltenoAddress;
    mix().MaltenoPercent = c.maltenoPercent;
    ws().click(main().CmdLiga);
    const bool refused = std::string(c.refusal) != "";
    EXPECT_EQ(line(), c.refusal);
    EXPECT_EQ(main().CmdLiga.caption(), refused ? "Iniciar Processo" : "Desligar");
    EXPECT_EQ(main().TimerProcesso.enabled(), !refused);
    EXPECT_EQ(desktop.beeps(), refused ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PumpSettingsAtTheStart,
    ::testing::Values(PumpCase{"FillerConstantZero", 0, 10, 8, 2,
                               "Constante do filler deve ser maior que zero: corrija em Constantes."},
                      PumpCase{"FillerConstantNegative", -0.5, 10, 0, 2,
                               "Constante do filler deve ser maior que zero: corrija em Constantes."},
                      PumpCase{"MaltenoConstantZeroWithItsPump", 20, 0, 8, 2,
                               "Constante do malteno deve ser maior que zero: corrija em Constantes."},
                      PumpCase{"MaltenoConstantZeroWithoutThePump", 20, 0, 0, 2, ""},
                      PumpCase{"MaltenoShareOfAHundred", 20, 10, 0, 100,
                               "Malteno do traço deve ser menor que 100 %: corrija o traço."},
                      PumpCase{"MaltenoShareJustBelowAHundred", 20, 10, 8, 99.5, ""}),
    ByLabel());

} // namespace usina::test
