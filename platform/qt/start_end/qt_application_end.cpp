// The end of the QApplication. On Wayland, Qt's event thread must have taken up the last read
// of the compositor's connection handed to it before Qt stops the thread, or the program hangs
// on its way out (qt_wayland_read_handover.h).
#include <QApplication>
#include <QLoggingCategory>

#include "platform/qt/start_end/qt_application_start.h"
#include "platform/qt/wayland/qt_wayland_races.h"
#include "platform/qt/wayland/qt_wayland_read_handover.h"

namespace {

Q_LOGGING_CATEGORY(lcWaylandEnd, "pellodex.wayland")

} // namespace

void EndQtApplication::operator()(QApplication* application) const {
    // A compositor that does not answer within the bound is rare, and said: the program may
    // then hang on its way out, and an end that waited out its bound is seen at once.
    if (EndingRacesTheWaylandEventThread() &&
        TakeUpWaylandReadsBeforeTheEnd() == WaylandReadHandover::NotAnswered) {
        qCWarning(lcWaylandEnd, "the compositor did not answer the last round trip within a "
                                "second; the program ends without it");
    }
    delete application;
}
