// Short of address space, a start fails in a different place each time (the band of limits
// where it does moves by half a megabyte between runs): in Qt, GLib, fontconfig or FreeType,
// and some of them crash or recurse without end rather than fail. So before Qt starts, the
// program checks that the address space left has room for a start with some to spare, about
// half again what a start of the program's window takes after main, and otherwise ends with
// the start's line. The catches of short_of_resources_at_start.h stay for a start that takes
// more than that (a much larger window, many more fonts).
#pragma once

// Whether the address space (ulimit -v) leaves room for a start.
bool AddressSpaceLeavesRoomToStart();
