// The station on a real screen: the Qt renderer shows the window model, the serial port reaches the
// plant controller, the system clock keeps time.

#include "app/command_line.h"
#include "app/screen_application.h"
#include "app/station_program.h"
#include "app/termination_signals.h"
#include "core/station.h"

#include <cstdio>

int main(int argc, char** argv) {
    usina::catchTerminationSignals();
    std::string error;
    const auto line = usina::parseCommandLine(argc, argv, error);
    if (!line) {
        std::fprintf(stderr, "%s%suso: usina [--folder PASTA] [--serial DISPOSITIVO]\n", error.c_str(),
                     error.empty() ? "" : "\n");
        return error.empty() ? 0 : 2;
    }
    const auto application = usina::applicationOnScreenOrEnd(argc, argv);
    application->setApplicationName(usina::Station::appTitle);
    return usina::runStationProgram({line->programFolder, line->serialDevice});
}
