#pragma once
// SIGTERM, SIGINT, SIGHUP and SIGQUIT (a service stop, a system shutdown, Ctrl+C or Ctrl+\ in the
// terminal, the terminal closed) ask the station to end. From the first instruction of the program on
// they only note the request, so that none ends the program under the station's feet; the event loop
// then hands it on. SIGKILL cannot be caught.

#include <functional>
#include <string>

namespace usina {

// Installs the handlers; the first thing main() does.
void catchTerminationSignals();

// `requested` runs on the user-interface thread, from the event loop, once for each request (a request
// made before this call included), with the signal's name ("SIGTERM", "SIGHUP"...). Needs the
// application object.
void onTerminationSignal(std::function<void(const std::string& signalName)> requested);

// For a loop that runs without Qt's (the screen gone): the descriptor that becomes readable when a
// request is noted (-1 when the handlers could not be installed), and the call that hands the noted
// requests to `requested`.
int terminationRequestDescriptor();
void handOnTerminationRequests();

} // namespace usina
