// Decoders of the resource formats the program uses: string tables, menus, accelerator tables,
// icon groups and bitmaps. Each reads the module's resources (module_resources.h) and answers
// std::nullopt when the resource is missing or malformed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/menu_template.h"
#include "platform/win_types.h"

// A version block: the fixed part (VS_FIXEDFILEINFO) and the first string table of its
// StringFileInfo, with the translations listed in its VarFileInfo.
struct VersionInfo {
    DWORD structVersion = 0;
    DWORD fileVersionMS = 0;
    DWORD fileVersionLS = 0;
    DWORD productVersionMS = 0;
    DWORD productVersionLS = 0;
    DWORD fileFlagsMask = 0;
    DWORD fileFlags = 0;
    DWORD fileOS = 0;
    DWORD fileType = 0;
    DWORD fileSubtype = 0;
    DWORD fileDateMS = 0;
    DWORD fileDateLS = 0;
    std::string stringTableKey; // language and code page in hex digits, such as "040904B0"
    std::vector<std::pair<std::string, std::string>> strings; // key and value, in block order
    std::vector<std::pair<WORD, WORD>> translations;          // language and code page
};

struct AcceleratorEntry {
    BYTE flags = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT; 0x80 marks the last entry
    WORD key = 0;   // a virtual key with FVIRTKEY, a character otherwise
    WORD command = 0;
};

// String id lives in table block id / 16 + 1 at index id % 16; the text comes back as UTF-8.
std::optional<std::string> LoadResourceString(UINT id);
std::optional<MenuTemplate> LoadMenuResource(UINT id);
std::optional<std::vector<AcceleratorEntry>> LoadAcceleratorResource(UINT id);
// The icon group with its images put together again as a complete .ico file.
std::optional<std::vector<std::uint8_t>> LoadIconFile(UINT groupId);
// The bitmap with its 14-byte file header put back in front: a complete .bmp file.
std::optional<std::vector<std::uint8_t>> LoadBitmapFile(UINT id);
// The version block, with its texts as UTF-8.
std::optional<VersionInfo> LoadVersionResource(UINT id);
