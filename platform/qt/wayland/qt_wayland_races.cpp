#include "platform/qt/wayland/qt_wayland_races.h"

#include <QGuiApplication>
#include <QVersionNumber>
#include <QtGlobal>

namespace {

// The first qtwayland releases whose QWaylandWindow takes its frame-sync lock wherever the
// pending frame callback is destroyed.
bool FrameCallbackRaceFixedIn(const QVersionNumber& running) {
    return running >= QVersionNumber(6, 4, 3);
}

} // namespace

bool RunsOnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool HidingRacesTheFrameCallback() {
    return RunsOnWayland() && !FrameCallbackRaceFixedIn(QVersionNumber::fromString(qVersion()));
}

bool EndingRacesTheWaylandEventThread() {
    // No qtwayland release stops its event thread with a prepared read cancelled yet.
    return RunsOnWayland();
}

std::chrono::milliseconds FrameCallbackGiveUpTime() {
    constexpr int kQtDefaultTimeoutMs = 100; // QWaylandWindow::mFrameCallbackTimeout
    bool set = false;
    int timeoutMs = qEnvironmentVariableIntValue("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", &set);
    if (!set || timeoutMs <= 0) timeoutMs = kQtDefaultTimeoutMs;
    return std::chrono::milliseconds(2 * timeoutMs);
}
