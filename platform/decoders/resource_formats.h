// Decoders of the resource formats the program uses: string tables, menus, accelerator tables,
// icon groups and bitmaps. Each reads the module's resources (module_resources.h) and answers
// std::nullopt when the resource is missing or malformed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/decoders/menu_template.h"

// A version block: the fixed part (VS_FIXEDFILEINFO) and the first string table of its
// StringFileInfo, with the translations listed in its VarFileInfo.
struct VersionInfo {
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t fileFlagsMask = 0;
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
    std::string stringTableKey; // language and code page in hex digits, such as "040904B0"
    std::vector<std::pair<std::string, std::string>> strings; // key and value, in block order
    std::vector<std::pair<std::uint16_t, std::uint16_t>> translations; // language and code page
};

struct AcceleratorEntry {
    std::uint8_t flags =
        0;                 // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT; 0x80 marks the last entry
    std::uint16_t key = 0; // a virtual key with FVIRTKEY, a character otherwise
    std::uint16_t command = 0;
};

// String id lives in table block id / 16 + 1 at index id % 16; the text comes back as UTF-8.
std::optional<std::string> LoadResourceString(unsigned int id);
std::optional<MenuTemplate> LoadMenuResource(unsigned int id);
std::optional<std::vector<AcceleratorEntry>> LoadAcceleratorResource(unsigned int id);
// The icon group with its images put together again as a complete .ico file.
std::optional<std::vector<std::uint8_t>> LoadIconFile(unsigned int groupId);
// The bitmap with its 14-byte file header put back in front: a complete .bmp file.
std::optional<std::vector<std::uint8_t>> LoadBitmapFile(unsigned int id);
// The version block, with its texts as UTF-8.
std::optional<VersionInfo> LoadVersionResource(unsigned int id);
