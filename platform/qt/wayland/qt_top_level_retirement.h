// Takes top-level widgets off the screen and deletes them once hiding them is safe.
//
// On Wayland a surface's commit asks the compositor for a frame callback, and Qt's client
// handles the compositor's answer on a thread of its own, which destroys the callback there.
// Before qtwayland 6.4.3, hiding the window destroys a pending callback on the thread that
// hides it, without a lock between the two: when the answer comes in just then, both destroy
// the callback and the Wayland client library aborts the program (wl_proxy_unref:
// "proxy->refcount > 0"; qt_wayland_races.h names the fix). A callback is pending only between
// a commit and the answer, and Qt hands a window its update request once the last commit was
// answered. So a top-level widget to retire paints nothing more from the moment it retires
// (Qt would commit a repaint already due between the answer and the request), and is hidden
// on its update request, or after a bound when the compositor never answers (a window it does
// not show gets no answer): the time by which Qt itself gives up waiting for the answer. Other
// platforms, and Qt versions with the fix, have no such race: the backend retires widgets so
// only where HidingRacesTheFrameCallback() says.
#pragma once

#include <QPointer>
#include <chrono>
#include <vector>

#include "platform/qt/wayland/qt_wayland_races.h"

class QWidget;

class TopLevelRetirement {
public:
    explicit TopLevelRetirement(std::chrono::milliseconds bound = FrameCallbackGiveUpTime());
    ~TopLevelRetirement();
    TopLevelRetirement(const TopLevelRetirement&) = delete;
    TopLevelRetirement& operator=(const TopLevelRetirement&) = delete;

    // Hides the top-level widget and deletes it from Qt's event loop, so that an event handler
    // of the widget's still on the stack returns first. Nothing it is asked to paint from here
    // on reaches the screen.
    void Retire(QWidget* topLevel);
    // Runs Qt's loop, without user input, until every retiring widget is hidden (at most the
    // bound); then deletes them.
    void FinishAll();
    // How many widgets wait to be hidden.
    std::size_t Waiting() const;

private:
    class Watch;

    void Hidden(Watch* watch);

    std::chrono::milliseconds m_bound;
    std::vector<QPointer<Watch>> m_watches;
};
