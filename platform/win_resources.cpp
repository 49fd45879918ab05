// The window layer's resource functions: strings, bitmaps, menus, accelerator tables and icons
// of the program's own module, and the translation of keys through an accelerator table.
#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/resource_formats.h"
#include "platform/win_internal.h"
#include "platform/win_user.h"
#include "platform/window_backend.h"

namespace {

// Loaded tables stay for the whole run; a handle is the address of its table.
std::deque<MenuTemplate>& Menus() {
    // A deque leaves its elements in place when push_back adds one, so the addresses handed out as
    // handles stay valid; a vector could move its elements and break them.
    static std::deque<MenuTemplate> menus;
    return menus;
}
std::deque<std::vector<AcceleratorEntry>>& AcceleratorTables() {
    static std::deque<std::vector<AcceleratorEntry>> tables;
    return tables;
}
std::deque<std::vector<std::uint8_t>>& Icons() {
    static std::deque<std::vector<std::uint8_t>> icons;
    return icons;
}

// The program's one module: any non-null value serves, since resources come from one place.
HINSTANCE const kModule = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));

// Accepts only names that carry a number in their low 16 bits, as MAKEINTRESOURCEA makes them. A
// pointer to text answers false and leaves *id as it was; a null name counts as number 0.
bool ResourceNumber(LPCSTR name, WORD* id) {
    if (!IS_INTRESOURCE(name)) return false;
    *id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    return true;
}

// The held modifiers must equal the entry's exactly: FVIRTKEY with FCONTROL on the S key matches
// Ctrl+S but not Ctrl+Shift+S. Entries without FVIRTKEY, which hold a character, do not match
// here.
bool Matches(const AcceleratorEntry& entry, UINT key, bool shift, bool control, bool alt) {
    if (!(entry.flags & FVIRTKEY) || entry.key != key) return false;
    return ((entry.flags & FSHIFT) != 0) == shift && ((entry.flags & FCONTROL) != 0) == control &&
           ((entry.flags & FALT) != 0) == alt;
}

} // namespace

HINSTANCE GetModuleHandleA(LPCSTR) {
    return kModule;
}

// Compares addresses and does not dereference the handle, so an unknown value yields null.
const MenuTemplate* MenuFromHandle(HMENU menu) {
    for (const MenuTemplate& candidate : Menus()) {
        if (reinterpret_cast<HMENU>(const_cast<MenuTemplate*>(&candidate)) == menu) {
            return &candidate;
        }
    }
    return nullptr;
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    auto text = LoadResourceString(id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    // Keeps one byte for the terminator, which the answer does not count: with a bufferSize of 5,
    // "Options" becomes "Opti" and the answer is 4.
    const std::size_t length = std::min(text->size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR bitmapName) {
    WORD id = 0;
    if (!ResourceNumber(bitmapName, &id)) return nullptr;
    auto file = LoadBitmapFile(id);
    if (!file) return nullptr;
    // Without the registration DeleteObject would answer FALSE and the backend's bitmap would not
    // be freed. A null from the backend passes through unregistered.
    return RegisterBitmap(CurrentWindowBackend().CreateBitmap(*file));
}

HMENU LoadMenuA(HINSTANCE, LPCSTR menuName) {
    WORD id = 0;
    if (!ResourceNumber(menuName, &id)) return nullptr;
    auto menu = LoadMenuResource(id);
    if (!menu) return nullptr;
    // Each successful call stores a new table, so loading the same id twice gives two different
    // handles.
    Menus().push_back(std::move(*menu));
    return reinterpret_cast<HMENU>(&Menus().back());
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR tableName) {
    WORD id = 0;
    if (!ResourceNumber(tableName, &id)) return nullptr;
    auto table = LoadAcceleratorResource(id);
    if (!table) return nullptr;
    AcceleratorTables().push_back(std::move(*table));
    return reinterpret_cast<HACCEL>(&AcceleratorTables().back());
}

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
    if (msg == nullptr || table == nullptr || !IsWindow(window)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    const std::vector<AcceleratorEntry>* entries = nullptr;
    for (const auto& candidate : AcceleratorTables()) {
        if (reinterpret_cast<HACCEL>(const_cast<std::vector<AcceleratorEntry>*>(&candidate)) ==
            table) {
            entries = &candidate;
        }
    }
    if (entries == nullptr) return 0;
    const UINT key = static_cast<UINT>(msg->wParam);
    // GetKeyState sets the sign bit of its short for a held key, hence the test for a negative
    // value.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const AcceleratorEntry& entry : *entries) {
        if (Matches(entry, key, shift, control, alt)) {
            // Sent rather than posted, so the window has handled the command before this returns.
            // The 1 in the high word marks a command that came from an accelerator. The first
            // matching entry wins, so table order decides between duplicates.
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.command, 1), 0);
            return 1;
        }
    }
    return 0;
}

HICON LoadIconA(HINSTANCE, LPCSTR iconName) {
    WORD id = 0;
    if (!ResourceNumber(iconName, &id)) return nullptr;
    auto icon = LoadIconFile(id);
    if (!icon) return nullptr;
    Icons().push_back(std::move(*icon));
    return reinterpret_cast<HICON>(&Icons().back());
}

BOOL SetWindowIcon(HWND window, HICON icon) {
    if (icon == nullptr || !IsWindow(window)) return FALSE;
    // The handle is looked up by address first, so only the bytes of a loaded icon reach the
    // backend.
    for (const auto& bytes : Icons()) {
        if (reinterpret_cast<HICON>(const_cast<std::vector<std::uint8_t>*>(&bytes)) == icon) {
            CurrentWindowBackend().SetIcon(window, bytes);
            return TRUE;
        }
    }
    return FALSE;
}
