/*
 * Builds a station from its services, starts it through the window system, and keeps its end
 * status. The window system passes each error no handler caught to SharedServices. Main window
 * access goes through the functions set by defineMainWindow, so it fails until that runs.
 */
#include "core/station.h"

#include "core/main_window_port.h"
#include "core/shared_services.h"
#include "core/startup_and_settings.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace usina {

Station::Station(StationServices services)
    : clock_(services.clock), port_(services.port), programFolder_(std::move(services.programFolder)),
      version_(services.version), ws_(services.backend) {
    ws_.setUnhandledErrorHandler([this](const std::exception_ptr& error, const forms::HandlerSite& site) {
        group<SharedServices>().ReportUnhandledError(error, site);
    });
}

Station::~Station() {
    ws_.setObserver(nullptr);
}

bool Station::claimSingleInstance() {
    return instanceLock_.acquire(programFolder_);
}

void Station::run() {
    ws_.raise("Module1", "Main", [this] { group<StartupAndSettings>().Main(); });
}

forms::Form& Station::formNamed(const std::string& className) {
    forms::Form* found = ws_.formNamed(className);
    if (found == nullptr) {
        throw std::logic_error("no window defined as " + className);
    }
    return *found;
}

void Station::noteEndFault(int status) {
    // Earlier means more serious. A status outside this list ranks after all of them. Since
    // screenLost equals startFailed, both rank the same.
    static constexpr int mostSeriousFirst[] = {zeroWritesMissed, writesLost, rowsRefused, screenLost};
    const auto rank = [](int s) {
        return std::find(std::begin(mostSeriousFirst), std::end(mostSeriousFirst), s);
    };
    // Example: the status holds rowsRefused (5) and writesLost (3) arrives. Rank 1 is before rank
    // 2, so the status becomes 3. A later 5 then leaves it at 3.
    if (exitStatus_ == 0 || rank(status) < rank(exitStatus_)) {
        exitStatus_ = status;
    }
}

MainWindowPort& Station::mainWindow() {
    if (!mainWindow_) {
        throw std::logic_error("the station has no main window defined");
    }
    // Loads the main window on first touch, through form<F>().
    return mainWindow_();
}

MainWindowPort* Station::loadedMainWindow() const {
    // peek only looks, so this never loads the window.
    return loadedMainWindow_ ? loadedMainWindow_() : nullptr;
}

} // namespace usina
