#include "app/station_program.h"

#include "app/end_on_request.h"
#include "app/plant_pictures.h"
#include "app/screen_loss.h"
#include "app/station_windows.h"
#include "app/termination_signals.h"
#include "core/fault_description.h"
#include "core/station.h"
#include "platform/forms/clock.h"
#include "platform/forms/screenless_backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_renderer.h"
#include "platform/serial/serial_port.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace usina {

namespace {

// The screen has gone, and Qt would end the program as soon as this returns: the station goes on
// without it, as on SIGTERM (a running plant stopped, the kept rows waited for, the outputs written to
// 0), its timers on the system's clock and its windows no longer drawn, and the process ends here. An
// end already over has nothing left to do.
[[noreturn]] void goOnWithoutTheScreen(Station& station, const forms::Clock& clock, bool startOver,
                                       const std::string& qtsWords) {
    forms::ScreenlessBackend screenless(clock);
    if (!station.ws().ended()) {
        std::fprintf(stderr, "usina: a tela foi perdida (%s); a estação segue sem ela até o fim\n",
                     qtsWords.c_str());
        station.ws().setObserver(nullptr);
        screenless.wakeOn(terminationRequestDescriptor(), [] { handOnTerminationRequests(); });
        station.ws().moveTo(screenless);
        station.noteEndFault(Station::screenLost);
        endOnRequest(station, startOver, "tela perdida");
        try {
            screenless.runNestedLoop([&station] { return station.ws().ended(); });
        } catch (const forms::ProgramEnded&) {
            // The end has come.
        } catch (...) {
            // The model's own dispatch takes every fault of its handlers; what still came here cannot
            // go back into Qt's loop below.
            const FaultDescription fault = describeFault(std::current_exception());
            std::fprintf(stderr, "usina: falha sem a tela, antes do fim: %s%s%s\n", fault.description.c_str(),
                         fault.detail.empty() ? "" : " - ", fault.detail.c_str());
        }
    }
    std::fflush(nullptr);
    std::_Exit(station.exitStatus());
}

} // namespace

int runStationProgram(const StationProgramPlace& place, const std::function<void(Station&)>& afterTheStart) {
    forms::SystemClock clock;
    qt::QtBackend backend;
    serial::SerialPort port(place.serialDevice);
    Station station(StationServices{clock, backend, port, place.programFolder});
    registerStationWindows(station);
    std::unique_ptr<qt::QtRenderer> renderer;
    if (place.drawWindows) {
        registerPlantPictures();
        renderer = std::make_unique<qt::QtRenderer>(station.ws());
    }

    bool started = false;
    // What the requests reach lives here: once the run is over, a lost screen is Qt's again.
    struct ScreenLossUnwired {
        ~ScreenLossUnwired() { onScreenLost({}); }
    } unwired;
    onTerminationSignal(
        [&station, &started](const std::string& signalName) { endOnRequest(station, started, signalName); });
    onScreenLost([&station, &clock, &started](const std::string& qtsWords) {
        goOnWithoutTheScreen(station, clock, started, qtsWords);
    });
    station.run();
    started = true;
    if (!station.ws().ended()) {
        if (afterTheStart) {
            afterTheStart(station);
        }
        QApplication::exec();
    }
    return station.exitStatus();
}

} // namespace usina
