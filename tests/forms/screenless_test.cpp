// The window model once the screen has gone: the running timers move to the screenless backend and
// tick there on the system's clock, a request on the watched descriptor wakes its wait, and what
// needed a person or a window (a message box, printing) has its way out.

#include "platform/forms/screenless_backend.h"
#include "platform/value/run_time_error.h"
#include "tests/forms/forms_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace usina::forms::testing {

namespace {

using ::testing::HasSubstr;

class ScreenlessTest : public FormsTest {
protected:
    // The window system outlives this backend: its forms go back to the desktop to end.
    void TearDown() override { ws.moveTo(desktop); }

    SystemClock systemClock;
    ScreenlessBackend screenless{systemClock};
};

} // namespace

TEST_F(ScreenlessTest, TheRunningTimersGoOnTickingThereAndNoLongerOnTheOldBackend) {
    a().Timer1.setInterval(100);
    a().Timer1.setEnabled(true);
    log.clear();
    ws.moveTo(screenless);
    desktop.advance(1);
    EXPECT_TRUE(log.entries.empty());

    int ticks = 0;
    a().onTick = [&] {
        if (++ticks == 3) {
            ws.endProgram();
        }
    };
    const auto before = std::chrono::steady_clock::now();
    screenless.runNestedLoop([&] { return ws.ended(); });
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(250));
    EXPECT_TRUE(screenless.quitRequested());
}

TEST_F(ScreenlessTest, InputOnTheWatchedDescriptorWakesTheWaitAndIsHandedOn) {
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(::pipe2(pipeEnds, O_NONBLOCK), 0);
    int handedOn = 0;
    screenless.wakeOn(pipeEnds[0], [&] {
        char byte = 0;
        while (::read(pipeEnds[0], &byte, 1) > 0) {
            ++handedOn;
        }
    });
    ws.moveTo(screenless);
    const char byte = 15;
    ASSERT_EQ(::write(pipeEnds[1], &byte, 1), 1);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    screenless.runNestedLoop([&] { return handedOn > 0 || std::chrono::steady_clock::now() > bound; });
    EXPECT_EQ(handedOn, 1);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

TEST_F(ScreenlessTest, AMessageBoxTakesItsWayOutAndSaysItsTextAndPrintingFails) {
    ws.moveTo(screenless);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ws.msgBox("Gravar?", msgbox::yesNo, "Ranvikv5011"), msgbox::no);
    EXPECT_EQ(ws.msgBox("Continuar?", msgbox::okCancel, ""), msgbox::cancel);
    EXPECT_EQ(ws.msgBox("Pronto.", msgbox::okOnly, ""), msgbox::ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "usina: Ranvikv5011: Gravar?\nusina: Continuar?\nusina: Pronto.\n");
    a().Show();
    try {
        ws.printForm(a());
        ADD_FAILURE() << "printed without a screen";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number(), error_number::printerError);
    }
}

} // namespace usina::forms::testing
