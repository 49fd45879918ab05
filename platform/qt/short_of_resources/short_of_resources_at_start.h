// A start the system leaves too little (a low ulimit -v or -u, a machine out of memory) fails
// deep inside Qt or the C++ library, in ways that show no window and say nothing useful:
// operator new throws std::bad_alloc through code that does not expect it, and the program
// aborts with "terminate called after throwing an instance of 'std::bad_alloc'"; a thread Qt
// cannot start (its X event reader, its D-Bus connection, the painting thread) is waited for
// forever, and Qt only writes the message "QThread::start: Thread creation error". Short of
// memory, Qt also goes on without what it could not map and says so in a warning
// (out_of_memory_messages.h), fontconfig floods the terminal (fonts_loaded_before_qt.h), code
// that does not check an allocation crashes (fault_short_of_memory.h), and a window may come
// without a surface to paint on (first_paint_surface_check.h). Until the program first waits
// for input with every window that shows painted, each of these ends it instead with one
// line and exit code 1, as every other start that cannot show the window does. Once it runs,
// they fail as they always do.
#pragma once

#include <QtGlobal>

class QString;

// The first thing main does; program is argv[0].
void CatchShortageWhileStarting(const char* program);

// Ends the catch the first time Qt's event loop waits for events with every window that shows
// painted, that is, once the window is shown and painted and the program's loop has nothing
// left to do. Needs the QApplication.
void EndShortageCatchOnFirstWait();

// Ends the program at once with the line that the system leaves too little memory, for the
// start's other checks.
[[noreturn]] void EndShortOfMemoryAtStart();

// Ends the program with the start's line when a message Qt writes says that it could not start
// a thread or ran out of memory; for the handler that holds Qt's messages back while the
// QApplication is made (qt_application_start.cpp), whose messages the catch would not see.
void EndIfShortOfResources(QtMsgType type, const QString& text);
