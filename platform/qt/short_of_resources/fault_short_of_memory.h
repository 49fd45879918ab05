// Code that does not check its allocations crashes when memory runs out instead of failing:
// fontconfig's configuration parser frees half-made rules it never made (FcRuleDestroy under
// FcInitLoadConfigAndFonts), Qt reads a font list fontconfig could not allocate, GLib aborts
// when its slice allocator gets nothing. While the program starts, a segmentation fault, bus
// error or abort with the address space all but used up is that shortage, and ends the program with
// the start's line and exit code 1 instead of a core dump. Any other fault, and any fault once the
// catch has ended, crashes as it always did.
#pragma once

// line is written as it stands, without allocating, on the standard error the program had now.
// It must stay valid until EndFaultsShortOfMemoryCatch.
void CatchFaultsShortOfMemory(const char* line);
void EndFaultsShortOfMemoryCatch();
