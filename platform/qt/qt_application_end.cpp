// The end of the QApplication. On Wayland, Qt's event thread must have taken up the last read
// of the compositor's connection handed to it before Qt stops the thread, or the program hangs
// on its way out (qt_wayland_read_handover.h).
#include <QApplication>

#include "platform/qt/qt_application_start.h"
#include "platform/qt/qt_wayland_races.h"
#include "platform/qt/qt_wayland_read_handover.h"

void EndQtApplication::operator()(QApplication* application) const {
    if (EndingRacesTheWaylandEventThread()) TakeUpWaylandReadsBeforeTheEnd();
    delete application;
}
