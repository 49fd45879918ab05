#include "platform/qt/short_of_resources/room_to_start.h"

#include <cstddef>

#include <sys/mman.h>

namespace {

// A start of the program's window at 480 x 400 maps about 34 MB after main (fonts, plugins, the
// X connection, the window's surface, its threads' stacks).
constexpr std::size_t kRoomToStart = std::size_t{48} << 20;

} // namespace

bool AddressSpaceLeavesRoomToStart() {
    // A reservation that touches no memory, but counts against the address space as any
    // mapping does.
    void* room = ::mmap(nullptr, kRoomToStart, PROT_NONE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) return false;
    ::munmap(room, kRoomToStart);
    return true;
}
