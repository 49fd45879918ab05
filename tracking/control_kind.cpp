#include "tracking/control_kind.h"

namespace {

// Indexed by ControlKind.
constexpr LPCSTR kClassNames[] = {"SCROLLBAR", "STATIC", "BUTTON", "EDIT", "LISTBOX", "COMBOBOX"};
constexpr unsigned kKindCount = sizeof(kClassNames) / sizeof(kClassNames[0]);

} // namespace

LPCSTR GetControlClassName(ControlKind kind) {
    // Compared as unsigned, a negative kind wraps to a large value and falls outside the table
    // together with every value above it.
    const unsigned index = static_cast<unsigned>(kind);
    return index < kKindCount ? kClassNames[index] : "";
}
