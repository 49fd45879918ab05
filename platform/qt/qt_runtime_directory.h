// Qt keeps per-user runtime files in XDG_RUNTIME_DIR and complains when it is not set, as in
// a bare container or a test run.
#pragma once

// Sets XDG_RUNTIME_DIR to a new private directory (removed again at exit) when it is unset,
// and makes the directory it names when that does not exist yet. Call before the QApplication
// is made.
void EnsureRuntimeDirectory();
