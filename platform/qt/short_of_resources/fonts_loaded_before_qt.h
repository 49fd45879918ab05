// Fontconfig reads its configuration (some hundred files under /etc/fonts) the first time Qt
// asks it for a font, in the middle of making the first window. Short of memory, its parser
// writes a line for each file it could not read ("cannot get parse buffer", "out of memory"),
// hundreds of them, goes on with what it could read, and may crash on the way. So the program
// has the fontconfig Qt loaded read its configuration before Qt starts, with what it writes
// held back: a load short of memory ends the program with the start's line and exit code 1
// (a crash in it too, fault_short_of_memory.h), and what a load that worked wrote (a warning
// about the user's own configuration, say) is written as usual.
#pragma once

// Does nothing when Qt runs without fontconfig.
void LoadFontsBeforeQt();
