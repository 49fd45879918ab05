// The end of the QApplication. On Wayland, Qt 6.4 reads the compositor's connection on an event
// thread of its own: each time the main thread's event loop wakes or is about to wait, it
// prepares the next read for that thread and wakes it. Ending Qt stops the thread; a thread
// that sees the stop before it has woken for a read prepared just before leaves that read
// prepared for good, and Qt's frame-event thread, reading the same connection, then waits for
// it forever: the program hangs on its way out. Before Qt ends, the main thread lets the event
// thread run for a moment, so that it takes up the read it was handed.
#include <QApplication>
#include <QThread>

#include "platform/qt/qt_application_start.h"

void EndQtApplication::operator()(QApplication* application) const {
    constexpr unsigned long kEventThreadMomentMs = 20;
    if (RunsOnWayland()) QThread::msleep(kEventThreadMomentMs);
    delete application;
}
