#pragma once
// The station program's run once its command line is read, one for the program and for the unattended
// station of the tests, so that the tests run the program's own wiring: the station on its program
// folder and serial device, its windows drawn, every request to end from outside (SIGTERM, SIGINT,
// SIGHUP, SIGQUIT, the screen gone) handed to the one owner of the end, and the exit status.

#include <filesystem>
#include <functional>
#include <string>

namespace usina {

class Station;

struct StationProgramPlace {
    std::filesystem::path programFolder;
    std::string serialDevice;
    // False for a station nobody looks at: its windows are not drawn.
    bool drawWindows = true;
};

// Runs the start, then `afterTheStart` unless the start ended the program, then the event loop until
// the end; returns the exit status. Needs the application object, and catchTerminationSignals() done
// first of all.
int runStationProgram(const StationProgramPlace& place,
                      const std::function<void(Station&)>& afterTheStart = {});

} // namespace usina
