// The window layer's resource functions: strings, bitmaps, menus, accelerator tables and icons
// of the program's own module, and the translation of keys through an accelerator table.
#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/decoders/resource_formats.h"
#include "platform/window_layer/win_input.h"
#include "platform/window_layer/win_internal.h"
#include "platform/window_layer/win_resources.h"
#include "platform/window_layer/win_user.h"

namespace {

// Loaded tables stay for the whole run, so a handle is simply the address of its table; a
// handle is looked up before use, so a stale or made-up one finds nothing.
template <typename Handle, typename Table> class HandleTable {
public:
    // Each call adds a new table, so loading the same resource twice gives two different handles,
    // both valid.
    Handle Add(Table table) {
        m_tables.push_back(std::move(table));
        return reinterpret_cast<Handle>(&m_tables.back());
    }
    const Table* Find(Handle handle) const {
        // Only addresses are compared; the handle itself is never dereferenced. The search is
        // linear in the number of tables loaded.
        for (const Table& table : m_tables) {
            if (reinterpret_cast<Handle>(const_cast<Table*>(&table)) == handle) return &table;
        }
        return nullptr;
    }

private:
    std::deque<Table> m_tables; // a deque keeps the addresses of earlier tables
};

// The table is built on first use, so it does not depend on the order in which static objects are
// initialised.
HandleTable<HMENU, MenuTemplate>& Menus() {
    static HandleTable<HMENU, MenuTemplate> menus;
    return menus;
}
HandleTable<HACCEL, std::vector<AcceleratorEntry>>& AcceleratorTables() {
    static HandleTable<HACCEL, std::vector<AcceleratorEntry>> tables;
    return tables;
}
HandleTable<HICON, std::vector<std::uint8_t>>& Icons() {
    static HandleTable<HICON, std::vector<std::uint8_t>> icons;
    return icons;
}

// The program's one module: any non-null value serves, since resources come from one place.
HINSTANCE const kModule = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));

bool ResourceNumber(LPCSTR name, WORD* id) {
    // Only values below 0x10000 count as numbers, as MAKEINTRESOURCE makes them. A real string
    // pointer is refused and *id is left alone; a null name passes as number 0.
    if (!IS_INTRESOURCE(name)) return false;
    *id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    return true;
}

bool Matches(const AcceleratorEntry& entry, UINT key, bool shift, bool control, bool alt) {
    // Entries without FVIRTKEY never match. The modifiers must agree exactly: an entry with
    // FCONTROL alone does not match while Shift is held as well.
    if (!(entry.flags & FVIRTKEY) || entry.key != key) return false;
    return ((entry.flags & FSHIFT) != 0) == shift && ((entry.flags & FCONTROL) != 0) == control &&
           ((entry.flags & FALT) != 0) == alt;
}

} // namespace

HINSTANCE GetModuleHandleA(LPCSTR) {
    return kModule;
}

const MenuTemplate* MenuFromHandle(HMENU menu) {
    return Menus().Find(menu);
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    auto text = LoadResourceString(id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminating zero, which the answer does not count: a 10-byte text
    // in a buffer of 5 gives 4 bytes and the answer 4.
    const std::size_t length = std::min(text->size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HBITMAP LoadBitmapA(HINSTANCE, LPCSTR bitmapName) {
    WORD id = 0;
    // Bitmaps are found by number only; a textual name gives null, as in the other loaders here.
    if (!ResourceNumber(bitmapName, &id)) return nullptr;
    auto file = LoadBitmapFile(id);
    if (!file) return nullptr;
    return RegisterBitmap(CurrentWindowBackend().DecodeBitmap(*file));
}

HMENU LoadMenuA(HINSTANCE, LPCSTR menuName) {
    WORD id = 0;
    if (!ResourceNumber(menuName, &id)) return nullptr;
    auto menu = LoadMenuResource(id);
    if (!menu) return nullptr;
    return Menus().Add(std::move(*menu));
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR tableName) {
    WORD id = 0;
    if (!ResourceNumber(tableName, &id)) return nullptr;
    auto table = LoadAcceleratorResource(id);
    if (!table) return nullptr;
    return AcceleratorTables().Add(std::move(*table));
}

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
    if (msg == nullptr || table == nullptr || !IsWindow(window)) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    const std::vector<AcceleratorEntry>* entries = AcceleratorTables().Find(table);
    if (entries == nullptr) return 0;
    const UINT key = static_cast<UINT>(msg->wParam);
    // GetKeyState answers a negative value while the key is down.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const AcceleratorEntry& entry : *entries) {
        if (Matches(entry, key, shift, control, alt)) {
            // The 1 in the high word marks the command as coming from an accelerator;
            // ReportMenuCommand puts 0 there. The command is sent, not posted, so the window has
            // handled it by the time this returns. The first matching entry wins.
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
    return Icons().Add(std::move(*icon));
}

BOOL SetWindowIcon(HWND window, HICON icon) {
    // A null or unknown icon finds no table, so the backend is called only with bytes that
    // LoadIconA stored.
    const std::vector<std::uint8_t>* bytes = Icons().Find(icon);
    if (bytes == nullptr || !IsWindow(window)) return FALSE;
    CurrentWindowBackend().SetFrameIcon(window, *bytes);
    return TRUE;
}
