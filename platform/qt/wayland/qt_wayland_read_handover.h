// The last read of the compositor's connection handed to Qt's Wayland event thread, taken up
// before the application ends.
//
// Qt's Wayland client reads the connection on an event thread: each time the main thread's
// event loop wakes or is about to wait, it prepares the next read (wl_display_prepare_read)
// and wakes the thread, which then polls the connection and reads or cancels. Ending the
// QApplication stops that thread; a thread that sees the stop before it has woken for a read
// prepared just before leaves the read prepared for good. The client library lets nobody read
// the connection while a prepared read is outstanding, so Qt's frame-event thread, which reads
// the same connection, then waits for it forever, and the program hangs in ~QWaylandDisplay.
//
// No time is enough for the thread to be sure to wake, but there is a sign that it has: since
// no read happens while one is outstanding, any event that arrives proves that every read
// prepared before it was taken up. So the main thread asks the compositor for a round trip on
// an event queue of its own (nothing of Qt's is dispatched by it) and waits for the answer.
// The event thread then has no read prepared, and gets none, as long as Qt's event loop does
// not run again before the application ends.
#pragma once

// How the wait ended.
enum class WaylandReadHandover {
    NotOnWayland, // or the connection had failed already
    Answered,     // the compositor answered: every read was taken up
    NotAnswered,  // the bound passed, or the connection failed meanwhile
};

// Returns once every read the main thread prepared for Qt's Wayland event thread has been
// taken up, or once the compositor has not answered within a second, or at once when the
// connection has failed. Call it last before the QApplication is deleted, with no event
// processed in between. Does nothing when Qt does not run on Wayland.
WaylandReadHandover TakeUpWaylandReadsBeforeTheEnd();
