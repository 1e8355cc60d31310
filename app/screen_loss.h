#pragma once
// The X server going away (it ended, its connection broke) ends a Qt program on the spot: Qt says "The
// X11 connection broke ..." and calls exit(1) from its event loop on the user-interface thread. That
// message is the one moment the program gets before: whatever must happen without the screen happens
// there.

#include <functional>
#include <string>

namespace usina {

// From now on, the message of a lost screen runs `lost` with Qt's words instead of being printed; `lost`
// does not return to Qt, which would end the program. Other messages go where they went before. An
// empty `lost` lets the message through again.
void onScreenLost(std::function<void(const std::string& qtsWords)> lost);

} // namespace usina
