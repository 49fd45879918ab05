// The program's own resources as windres compiled them from resources/pellodex.rc and the build
// embedded them: what the menu, the accelerators, the strings, the icon, the picture and the
// version block hold, read through the same decoders the window layer uses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"
#include "platform/window_layer/win_messages.h"
#include "resources/resource.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Some tests ask the decoding loaders for finished structures and compare fields, while the icon
// and bitmap tests read raw bytes through WordAt and DwordAt, which assemble little-endian values
// and leave bounds to the caller. The table kStrings is shared: the string test looks up each row
// by id, and the final inventory test derives the expected string blocks from the same rows, so a
// string added to the program needs a row there. Sizes and counts that later indexing depends on
// are mostly checked with ASSERT, which ends the test before a bad read.
WORD WordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<WORD>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The low word comes first, so the bytes 28 00 00 00 give 40. The high word is widened to DWORD
// before the shift, because a WORD promotes to signed int and a value of 0x8000 or more would
// shift into the sign bit. The caller must keep offset + 3 inside the span.
DWORD DwordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return WordAt(bytes, offset) | (static_cast<DWORD>(WordAt(bytes, offset + 2)) << 16);
}

// One expected string by id. Where the text holds a line break, MFC's convention is the status-bar
// prompt before it and the tooltip after it.
struct StringCase {
    UINT id;
    const char* text;
};

// Ids must stay unique, since the string test counts the distinct ones. Row order does not matter:
// both users collect the ids or their blocks into sets.
const StringCase kStrings[] = {
    {128, "Pellodex"},
    {57344, "Pellodex"},
    {57345, "Ready"},
    {57632, "Erase the selection\nErase"},
    {57633, "Erase everything\nErase All"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57635, "Cut the selection and put it on the Clipboard\nCut"},
    {57636, "Find the specified text\nFind"},
    {57637, "Insert Clipboard contents\nPaste"},
    {57640, "Repeat the last action\nRepeat"},
    {57641, "Replace specific text with different text\nReplace"},
    {57642, "Select the entire document\nSelect All"},
    {57643, "Undo the last action\nUndo"},
    {57644, "Redo the previously undone action\nRedo"},
    {57653, "Split the active window into panes\nSplit"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
    {57680, "Switch to the next window pane\nNext Pane"},
    {57681, "Switch back to the previous window pane\nPrevious Pane"},
    {59136, "EXT"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59140, "OVR"},
    {59141, "REC"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
};

TEST(CompiledResources, MenuIsOneFilePopupWithExit) {
    const auto menu = LoadMenuResource(IDR_MAINFRAME);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 1u);
    const MenuItemTemplate& file = menu->items[0];
    EXPECT_TRUE(file.isPopup);
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.items.size(), 1u);
    EXPECT_EQ(file.items[0].text, "E&xit");
    // The same id as the "Quit the application" row in kStrings, which is how the menu item gets
    // its prompt.
    EXPECT_EQ(file.items[0].commandId, 57665u);
    EXPECT_FALSE(file.items[0].isPopup);
    EXPECT_FALSE(file.items[0].isSeparator);
}

TEST(CompiledResources, AcceleratorsAreTheEditKeysInOrder) {
    // The flags are the resource's own bits: 0x01 virtual key, 0x02 no menu flash, 0x04 Shift,
    // 0x08 Ctrl, 0x10 Alt and 0x80 end of table. Ctrl+C is therefore 0x01 + 0x02 + 0x08 = 0x0B.
    // The end bit belongs to the final row, so an entry added at the end must take 0x80 over from
    // Ctrl+Z.
    const struct {
        BYTE flags;
        WORD key;
        WORD command;
    } expected[] = {
        {0x0B, 0x43, 57634}, // Ctrl+C
        {0x0B, 0x56, 57637}, // Ctrl+V
        {0x13, 0x08, 57643}, // Alt+Backspace
        {0x07, 0x2E, 57635}, // Shift+Delete
        {0x03, 0x75, 57680}, // F6
        {0x07, 0x75, 57681}, // Shift+F6
        {0x0B, 0x2D, 57634}, // Ctrl+Insert
        {0x07, 0x2D, 57637}, // Shift+Insert
        {0x0B, 0x58, 57635}, // Ctrl+X
        {0x8B, 0x5A, 57643}, // Ctrl+Z, the last entry
    };
    const auto table = LoadAcceleratorResource(IDR_MAINFRAME);
    ASSERT_TRUE(table);
    // Fatal on a mismatch, because the loop indexes the loaded table by the expected count.
    ASSERT_EQ(table->size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ((*table)[i].flags, expected[i].flags) << "entry " << i + 1;
        EXPECT_EQ((*table)[i].key, expected[i].key) << "entry " << i + 1;
        EXPECT_EQ((*table)[i].command, expected[i].command) << "entry " << i + 1;
    }
}

TEST(CompiledResources, StringTableHoldsExactlyTheProgramsStrings) {
    std::set<UINT> ids;
    std::set<WORD> blocks;
    for (const StringCase& c : kStrings) {
        EXPECT_EQ(LoadResourceString(c.id), std::string(c.text)) << c.id;
        ids.insert(c.id);
        // String resources are stored in numbered blocks of sixteen, counted from 1. For id 57665,
        // 57665 / 16 is 3604, so it lives in block 3605.
        blocks.insert(static_cast<WORD>(c.id / 16 + 1));
    }
    // A repeated id in kStrings would shrink the set and fail here.
    EXPECT_EQ(ids.size(), 34u);
    // Every other slot of the blocks in use is empty.
    for (const WORD block : blocks) {
        // Inverts the block formula: block 3605 covers ids 57664 to 57679, of which kStrings has
        // the first two, so the other fourteen must load as nothing.
        for (UINT id = (block - 1) * 16u; id < block * 16u; ++id) {
            if (!ids.contains(id)) {
                EXPECT_FALSE(LoadResourceString(id)) << id;
            }
        }
    }
}

TEST(CompiledResources, IconGroupHasA32AndA16PixelImageOf16Colours) {
    const auto group = FindModuleResource(RT_GROUP_ICON, IDR_MAINFRAME);
    ASSERT_TRUE(group);
    // A 6-byte header and two 14-byte entries make 34 bytes, which keeps the fixed offsets below
    // in range.
    ASSERT_EQ(group->size(), 6u + 2 * 14);
    EXPECT_EQ(WordAt(*group, 0), 0);
    EXPECT_EQ(WordAt(*group, 2), 1); // an icon, not a cursor
    ASSERT_EQ(WordAt(*group, 4), 2);
    const BYTE sizes[] = {32, 16};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::size_t entry = 6 + 14 * i;
        EXPECT_EQ((*group)[entry], sizes[i]) << i;
        EXPECT_EQ((*group)[entry + 1], sizes[i]) << i;
        EXPECT_EQ((*group)[entry + 2], 16) << i;      // colours
        EXPECT_EQ(WordAt(*group, entry + 4), 1) << i; // planes
        EXPECT_EQ(WordAt(*group, entry + 6), 4) << i; // bits per pixel
        // In the resource form, an entry ends with the id of its RT_ICON resource, where an icon
        // file has a 4-byte offset.
        const WORD imageId = WordAt(*group, entry + 12);
        EXPECT_EQ(imageId, i + 1);
        const auto image = FindModuleResource(RT_ICON, imageId);
        ASSERT_TRUE(image) << imageId;
        // The length stated in the directory entry must equal the size of the image resource it
        // points to.
        EXPECT_EQ(DwordAt(*group, entry + 8), image->size()) << i;
    }
}

TEST(CompiledResources, IconFileIsWellFormed) {
    const auto file = LoadIconFile(IDR_MAINFRAME);
    ASSERT_TRUE(file);
    // A view only: the loaded file must stay alive while the span and its subspans are used.
    const std::span<const std::uint8_t> bytes(*file);
    EXPECT_EQ(WordAt(bytes, 0), 0);
    EXPECT_EQ(WordAt(bytes, 2), 1);
    ASSERT_EQ(WordAt(bytes, 4), 2);
    // The images follow the directory one after another and end the file.
    std::size_t expectedOffset = 6 + 2 * 16;
    for (std::size_t i = 0; i < 2; ++i) {
        // File entries are 16 bytes, two more than in the resource group, because of the 4-byte
        // offset. They start at 6 and 22, and the first image at 38.
        const std::size_t entry = 6 + 16 * i;
        const BYTE size = bytes[entry];
        const DWORD length = DwordAt(bytes, entry + 8);
        const DWORD offset = DwordAt(bytes, entry + 12);
        ASSERT_EQ(offset, expectedOffset) << i;
        // Adding as size_t keeps a huge length from wrapping in 32 bits. Being fatal, the check
        // also protects the subspan call below.
        ASSERT_LE(std::size_t{offset} + length, bytes.size()) << i;
        expectedOffset += length;

        // Each image is a DIB of twice the height: the colours, then the transparency mask.
        const auto image = bytes.subspan(offset, length);
        EXPECT_EQ(DwordAt(image, 0), 40u) << i;
        EXPECT_EQ(DwordAt(image, 4), size) << i;
        EXPECT_EQ(DwordAt(image, 8), 2u * size) << i;
        EXPECT_EQ(WordAt(image, 12), 1) << i;
        EXPECT_EQ(WordAt(image, 14), 4) << i;
        // DIB rows are padded to 32 bits. A 32-pixel row takes 16 bytes of colour and 4 of mask; a
        // 16-pixel row takes 8 and 4.
        const std::size_t colourRow = (size * 4 + 31) / 32 * 4;
        const std::size_t maskRow = (size + 31) / 32 * 4;
        // Header, sixteen 4-byte palette entries, then both sets of rows: 40 + 64 + 32 * 20 = 744
        // bytes for the large image and 40 + 64 + 16 * 12 = 296 for the small one.
        EXPECT_EQ(length, 40 + 16 * 4 + size * (colourRow + maskRow)) << i;

        const auto resource = FindModuleResource(RT_ICON, static_cast<WORD>(i + 1));
        ASSERT_TRUE(resource);
        // With both end iterators given, std::equal also fails on a difference in length.
        EXPECT_TRUE(std::equal(image.begin(), image.end(), resource->begin(), resource->end()));
    }
    // Nothing may trail the last image: 38 + 744 + 296 = 1078 bytes.
    EXPECT_EQ(expectedOffset, bytes.size());
}

TEST(CompiledResources, PictureIsA136By310TrueColourBitmap) {
    const auto file = LoadBitmapFile(IDB_PICTURE);
    ASSERT_TRUE(file);
    const std::span<const std::uint8_t> bytes(*file);
    const std::size_t pixelBytes = 136 * 3 * 310; // rows of 408 bytes, already DWORD-aligned
    // 54 header bytes and 126480 pixel bytes, 126534 in all. The fixed offsets below rely on this
    // check being fatal.
    ASSERT_EQ(bytes.size(), 14 + 40 + pixelBytes);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(DwordAt(bytes, 2), bytes.size());
    EXPECT_EQ(DwordAt(bytes, 6), 0u);
    EXPECT_EQ(DwordAt(bytes, 10), 54u); // no colour table
    EXPECT_EQ(DwordAt(bytes, 14), 40u);
    EXPECT_EQ(static_cast<LONG>(DwordAt(bytes, 18)), 136);
    EXPECT_EQ(static_cast<LONG>(DwordAt(bytes, 22)), 310); // positive: bottom-up rows
    EXPECT_EQ(WordAt(bytes, 26), 1);
    EXPECT_EQ(WordAt(bytes, 28), 24);
    EXPECT_EQ(DwordAt(bytes, 30), 0u); // BI_RGB
    EXPECT_EQ(DwordAt(bytes, 34), pixelBytes);
    // Pixels per metre, about 96 dots per inch.
    EXPECT_EQ(DwordAt(bytes, 38), 3780u);
    EXPECT_EQ(DwordAt(bytes, 42), 3780u);
    EXPECT_EQ(DwordAt(bytes, 46), 0u);

    // A photograph, not a flat placeholder: it has many distinct colours.
    std::set<DWORD> colours;
    // Stepping by three through the whole pixel area works because the rows carry no padding; with
    // padding, later rows would be read out of step.
    for (std::size_t at = 54; at + 3 <= bytes.size(); at += 3) {
        colours.insert(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16));
    }
    EXPECT_GT(colours.size(), 5000u);
}

TEST(CompiledResources, VersionBlockDescribesPellodex1001) {
    const auto info = LoadVersionResource(VS_VERSION_INFO);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fileVersionMS, 0x00010000u);
    EXPECT_EQ(info->fileVersionLS, 0x00000001u);
    EXPECT_EQ(info->productVersionMS, 0x00010000u);
    EXPECT_EQ(info->productVersionLS, 0x00000001u);
    EXPECT_EQ(info->fileFlagsMask, 0x3Fu);
    EXPECT_EQ(info->fileFlags, 0u);
    EXPECT_EQ(info->fileOS, 0x4u);
    EXPECT_EQ(info->fileType, 0x1u);
    EXPECT_EQ(info->fileSubtype, 0u);
    // Language 0x0409 followed by code page 0x04B0, which is 1200 (Unicode). The translation pair
    // checked at the end must name the same two values.
    EXPECT_EQ(info->stringTableKey, "040904B0");
    // ElementsAre fixes both the number of strings and their order.
    EXPECT_THAT(info->strings,
                ElementsAre(Pair("CompanyName", ""),
                            Pair("FileDescription", "Pellodex MFC Application"),
                            Pair("FileVersion", "1, 0, 0, 1"), Pair("InternalName", "Pellodex"),
                            Pair("LegalCopyright", "Copyright (C) 2026 the Pellodex developers"),
                            Pair("LegalTrademarks", ""), Pair("OriginalFilename", "Pellodex.EXE"),
                            Pair("ProductName", "Pellodex Application"),
                            Pair("ProductVersion", "1, 0, 0, 1")));
    EXPECT_THAT(info->translations, ElementsAre(Pair(0x0409, 1200)));
}

TEST(CompiledResources, EveryResourceIsUsEnglishAndNoneIsMissingOrExtra) {
    const auto entries = ParseResourceFile(RegisteredModuleResources());
    ASSERT_TRUE(entries);
    std::set<std::pair<WORD, WORD>> expected = {
        {RT_MENU, IDR_MAINFRAME},
        {RT_ACCELERATOR, IDR_MAINFRAME},
        {RT_GROUP_ICON, IDR_MAINFRAME},
        {RT_ICON, 1},
        {RT_ICON, 2},
        {RT_BITMAP, IDB_PICTURE},
        {RT_VERSION, VS_VERSION_INFO},
    };
    for (const StringCase& c : kStrings) {
        // One RT_STRING resource holds a whole block, so ids that share a block collapse into one
        // expected entry.
        expected.insert({RT_STRING, static_cast<WORD>(c.id / 16 + 1)});
    }
    std::set<std::pair<WORD, WORD>> found;
    for (const ResourceEntry& entry : *entries) {
        EXPECT_EQ(entry.language, 0x0409) << "type " << entry.type << " number " << entry.id;
        // A set hides repeats, so a resource present twice would pass the final comparison; the
        // insert result catches it.
        EXPECT_TRUE(found.insert({entry.type, entry.id}).second)
            << "type " << entry.type << " number " << entry.id << " twice";
    }
    EXPECT_EQ(found, expected);
}

} // namespace
