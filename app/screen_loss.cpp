/*
 * Watches Qt's messages for the one about a lost X11 connection, through a message handler
 * installed once that passes every other message to the handler installed before it. That message
 * runs the callback given to onScreenLost at most once.
 */
#include "app/screen_loss.h"

#include <QCoreApplication>
#include <QThread>

namespace usina {

namespace {

// A message handler is a plain function: what it needs lives here, for the run.
QtMessageHandler handlerBefore = nullptr;
std::function<void(const std::string&)> lostScreen;
// Once set, later lost-screen messages are passed on to the previous handler instead of running
// the callback again.
bool screenLost = false;

bool onTheUserInterfaceThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

void watchForTheScreensLoss(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!screenLost && lostScreen && text.startsWith(QLatin1String("The X11 connection broke")) &&
        onTheUserInterfaceThread()) {
        screenLost = true;
        lostScreen(text.simplified().toStdString());
        return;
    }
    if (handlerBefore != nullptr) {
        handlerBefore(type, context, text);
    }
}

} // namespace

void onScreenLost(std::function<void(const std::string& qtsWords)> lost) {
    // The handler is installed only on the first call; later calls replace only the callback.
    static bool watching = false;
    lostScreen = std::move(lost);
    if (!watching) {
        handlerBefore = qInstallMessageHandler(watchForTheScreensLoss);
        watching = true;
    }
}

} // namespace usina
