// Qt keeps per-user runtime files in XDG_RUNTIME_DIR and complains on every start when it is
// not set, as in a bare container or a CI run. The tests that make a QApplication in-process
// give it a private directory of their own, so that their output stays quiet; the program
// itself leaves XDG_RUNTIME_DIR to the session and to Qt.
#pragma once

// Sets XDG_RUNTIME_DIR to a new private directory (removed again at exit) when it is unset,
// and makes the directory it names when that does not exist yet. Call before the QApplication
// is made.
void EnsureRuntimeDirectory();
