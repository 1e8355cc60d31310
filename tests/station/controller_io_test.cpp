// The station's reads and writes of controller registers, with the message line and the error log.

#include "tests/station/station_fixture.h"

namespace usina::test {

// The plant simulator serves its configured model code at register 0, so reading register 0
// returns 31; the write is checked on the plant's side through written(6), not by reading it back.
TEST_F(StationTest, ReadReturnsTheRegisterAndWriteSetsIt) {
    plantConfig.modelCode = 31;
    start();
    EXPECT_EQ(controller().ReadControllerByte(0), 31);
    controller().WriteControllerByte(6, 200);
    EXPECT_EQ(plant->written(6), 200);
}

// The read held back by the time-out's quiet spell is no reading either, and says so.
TEST_F(StationTest, TimedOutReadIsNoReadingAndShowsTheMessageOnceUntilTheLineIsCleared) {
    start();
    // A silent link never answers, so every read below has to end by time-out; the clock readings
    // show each time-out lasts between 0.2 and 0.21 seconds.
    link->setFaults(plantsim::AnswerFaults{.silent = true});
    main().LblOcorrenc.setCaption("");
    const double t0 = clock.monotonicSeconds();
    EXPECT_EQ(controller().ReadControllerByte(10), std::nullopt);
    EXPECT_GT(clock.monotonicSeconds() - t0, 0.2);
    EXPECT_LT(clock.monotonicSeconds() - t0, 0.21);
    EXPECT_EQ(main().LblOcorrenc.caption(), "Falha de Comunicação");
    services().CurrentOccurrence = "";
    EXPECT_EQ(controller().ReadControllerByte(11), std::nullopt);
    EXPECT_EQ(services().CurrentOccurrence, ""); // the line was still occupied
    main().LblOcorrenc.setCaption("");
    EXPECT_EQ(controller().ReadControllerByte(12), std::nullopt);
    EXPECT_EQ(main().LblOcorrenc.caption(), "Falha de Comunicação");
}

// Starting at 86399.9 seconds, the 0.2-second wait crosses midnight; the monotonic clock still
// measures about 0.2 seconds while the date moves on and seconds-since-midnight starts again near
// zero.
TEST_F(StationTest, ReadBegunJustBeforeMidnightEndsAfterTwoTenthsOfASecond) {
    start();
    link->setFaults(plantsim::AnswerFaults{.silent = true});
    clock.set(Date{2026, 12, 10}, 86399.9);
    const double t0 = clock.monotonicSeconds();
    EXPECT_EQ(controller().ReadControllerByte(10), std::nullopt);
    EXPECT_NEAR(clock.monotonicSeconds() - t0, 0.2, 0.01);
    EXPECT_EQ(clock.today(), (Date{2026, 12, 11}));
    EXPECT_LT(clock.secondsSinceMidnight(), 0.2);
}

TEST_F(StationTest, TwoByteAnswerGivesTheFirstByte) {
    plantConfig.modelCode = 32;
    // The test name calls this positional fault set a two-byte answer; the second read still
    // giving 32 shows the extra byte of the first answer is not taken as the next reading.
    start(plantsim::AnswerFaults{false, true, 0});
    EXPECT_EQ(controller().ReadControllerByte(0), 32);
    EXPECT_EQ(controller().ReadControllerByte(0), 32);
}

TEST_F(StationTest, ValueOutsideAByteIsRefusedNotSentAsAnotherValue) {
    start();
    // 256 is one past the top of a byte, so the write must throw invalidProcedureCall with the
    // value quoted in the message, and plant register 1 must still hold 0.
    try {
        controller().WriteControllerByte(1, 256);
        ADD_FAILURE() << "256 was sent";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number(), error_number::invalidProcedureCall);
        EXPECT_STREQ(e.what(), "Valor fora do intervalo de 0 a 255 para o controlador: 256");
    }
    EXPECT_EQ(plant->written(1), 0);
}

} // namespace usina::test
