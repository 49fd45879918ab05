// The resource file parser and the decoders of each resource format, on small files built here
// byte by byte, whole and damaged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/decoders/module_resources.h"
#include "platform/decoders/resource_formats.h"
#include "platform/window_layer/win_messages.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;

// Low byte first, the byte order of the resource formats: 0x1030 is stored as 30 10. The other
// writers build on this one or follow the same order.
void PutWord(Bytes& out, WORD value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low word goes first, so together with PutWord the four bytes come out in ascending order of
// significance.
void PutDword(Bytes& out, DWORD value) {
    PutWord(out, static_cast<WORD>(value & 0xFFFF));
    PutWord(out, static_cast<WORD>(value >> 16));
}

// Aligns to the start of this buffer, not of the final file. A part padded on its own stays
// aligned only if it is later placed at a multiple of four.
void PadToDword(Bytes& out) {
    while (out.size() % 4 != 0)
        out.push_back(0);
}

// Writes bare UTF-16 units with neither length nor terminator. A character outside the basic plane
// takes two units, which counts must include.
void PutText(Bytes& out, std::u16string_view text) {
    for (const char16_t unit : text)
        PutWord(out, unit);
}

void PutZeroTerminated(Bytes& out, std::u16string_view text) {
    PutText(out, text);
    PutWord(out, 0);
}

Bytes Words(std::initializer_list<WORD> words) {
    Bytes out;
    for (const WORD word : words)
        PutWord(out, word);
    return out;
}

// Overwrites four existing bytes and does not grow the buffer, so offset + 3 must lie inside it.
void PatchDword(Bytes& bytes, std::size_t offset, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes a resource file in the compiled format: the empty opening entry, then one entry per
// call, each DWORD-aligned, with the memory flags windres gives to most resources.
class ResourceFileWriter {
public:
    // The format opens with an entry of type 0, name 0 and no data, 32 bytes long. Since every
    // writer starts with it, the first entry added by a test begins at offset 32.
    ResourceFileWriter() { AddEntry(u"", 0, u"", 0, 0, {}); }

    ResourceFileWriter& Add(WORD type, WORD id, const Bytes& data,
                            WORD language = kResourceLanguage) {
        return AddEntry(u"", type, u"", id, language, data);
    }
    // An entry named by strings instead of ordinals.
    ResourceFileWriter& AddNamed(std::u16string_view type, std::u16string_view name,
                                 const Bytes& data) {
        return AddEntry(type, 0, name, 0, kResourceLanguage, data);
    }

    const Bytes& bytes() const { return bytes_; }
    // Where each entry ends, padding included: the lengths at which the file is whole.
    const std::vector<std::size_t>& entryEnds() const { return entryEnds_; }

private:
    // An ordinal is marked by a leading 0xFFFF; anything else is text up to a zero unit. An empty
    // name selects the ordinal form, so an entry cannot be given an empty string as its name.
    static void PutName(Bytes& out, std::u16string_view name, WORD ordinal) {
        if (name.empty()) {
            PutWord(out, 0xFFFF);
            PutWord(out, ordinal);
        } else {
            PutZeroTerminated(out, name);
        }
    }

    ResourceFileWriter& AddEntry(std::u16string_view typeName, WORD type, std::u16string_view name,
                                 WORD id, WORD language, const Bytes& data) {
        // Built apart from the file so that its length is known before the two size fields, which
        // come first, are written. Those fields take 8 bytes, so the padding inside the header is
        // aligned in the file too.
        Bytes header;
        PutName(header, typeName, type);
        PutName(header, name, id);
        // The fixed fields must start on a DWORD. The names \"PNG\" and \"AB\" take 8 + 6 = 14
        // bytes and get two bytes of padding, while two ordinals take 8 and need none.
        PadToDword(header);
        PutDword(header, 0);     // DataVersion
        PutWord(header, 0x1030); // MemoryFlags
        PutWord(header, language);
        PutDword(header, 0); // Version
        PutDword(header, 0); // Characteristics
        // The size without padding, which lets a reader return exactly the bytes that were added.
        PutDword(bytes_, static_cast<DWORD>(data.size()));
        // The stored header size counts the two size fields as well: 24 + 8 = 32 for an entry with
        // ordinals.
        PutDword(bytes_, static_cast<DWORD>(header.size() + 8));
        bytes_.insert(bytes_.end(), header.begin(), header.end());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        PadToDword(bytes_);
        // Taken after the padding, so it is also the offset at which the next entry begins.
        entryEnds_.push_back(bytes_.size());
        return *this;
    }

    Bytes bytes_;
    std::vector<std::size_t> entryEnds_;
};

// Registers a fixture for one test and puts the program's own resources back afterwards.
class ResourceFixture : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the registration stops
    // pointing at fixture_ before those bytes are freed.
    ~ResourceFixture() override { RegisterModuleResources(saved_); }

    // Registration keeps a view of the bytes and no copy, so the writer's bytes are first copied
    // into a member that lasts as long as the test. Assigning the member can replace its buffer,
    // hence the new registration straight after it.
    void Use(const ResourceFileWriter& writer) {
        fixture_ = writer.bytes();
        RegisterModuleResources(fixture_);
    }
    void UseOne(WORD type, WORD id, const Bytes& data) {
        Use(ResourceFileWriter().Add(type, id, data));
    }

private:
    // Read while the fixture is constructed, before a test body can register anything, so it is
    // the registration the test started with.
    std::span<const std::uint8_t> saved_ = RegisteredModuleResources();
    Bytes fixture_;
};

// ---- The resource file ---------------------------------------------------------------------

TEST(ParseResourceFile, ReadsNumberedEntriesWithTheirDataAndSkipsNamedOnes) {
    const Bytes odd = {1, 2, 3};
    const Bytes five = {9, 8, 7, 6, 5};
    ResourceFileWriter writer;
    // Data of 3 and 5 bytes forces padding after both, and the named entry sits between them. The
    // parser has to step over padding and name correctly to find the bitmap at all.
    writer.Add(RT_STRING, 1, odd).AddNamed(u"PNG", u"AB", {0xAA}).Add(RT_BITMAP, 7, five, 0x0407);

    const auto entries = ParseResourceFile(writer.bytes());
    ASSERT_TRUE(entries);
    // Neither the named entry nor the empty opening one is reported.
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].type, RT_STRING);
    EXPECT_EQ((*entries)[0].id, 1);
    EXPECT_EQ((*entries)[0].language, kResourceLanguage);
    EXPECT_THAT((*entries)[0].data, ElementsAreArray(odd));
    EXPECT_EQ((*entries)[1].type, RT_BITMAP);
    EXPECT_EQ((*entries)[1].id, 7);
    EXPECT_EQ((*entries)[1].language, 0x0407);
    EXPECT_THAT((*entries)[1].data, ElementsAreArray(five));
}

TEST(ParseResourceFile, AcceptsAFileWhoseLastEntryLacksItsPadding) {
    ResourceFileWriter writer;
    writer.Add(RT_MENU, 2, {1, 2, 3});
    Bytes bytes = writer.bytes();
    // The three data bytes were followed by one byte of padding, which is removed here; the data
    // itself stays complete.
    bytes.pop_back();
    const auto entries = ParseResourceFile(bytes);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_THAT((*entries)[0].data, ElementsAre(1, 2, 3));
}

// Tries each shorter length. The entries end at 32, 68, 112 and 144 bytes, so only cuts at 32, 68
// and 112 leave a readable file. Length 0 is no boundary, so an empty file must be refused as
// well.
TEST(ParseResourceFile, RejectsAFileCutAnywhereButBetweenEntries) {
    // Data of whole DWORDs, so that every entry ends exactly where the next begins.
    ResourceFileWriter writer;
    // Padded data would spoil the rule tested here: a last entry without its padding is accepted,
    // so some lengths off the boundaries would parse too.
    writer.Add(RT_MENU, 1, {1, 2, 3, 4}).AddNamed(u"ABC", u"DE", {5, 6, 7, 8}).Add(RT_ICON, 2, {});
    const Bytes& whole = writer.bytes();
    const auto& ends = writer.entryEnds();
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const auto parsed = ParseResourceFile(std::span(whole).first(length));
        const bool atBoundary = std::find(ends.begin(), ends.end(), length) != ends.end();
        EXPECT_EQ(parsed.has_value(), atBoundary) << "cut after " << length << " bytes";
    }
}

TEST(ParseResourceFile, RejectsMalformedHeaders) {
    // 68 bytes: the opening entry, a 32-byte header and 4 bytes of data. In an entry the data size
    // is at offset 0, the header size at 4, the type at 8 and the name at 12.
    const ResourceFileWriter writer = ResourceFileWriter().Add(RT_MENU, 1, {1, 2, 3, 4});
    const std::size_t entry = 32; // the second entry, just after the empty opening one
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    // The sizes sit close to the limits: 28 is one DWORD below the smallest header, and 5 is one
    // byte more than the data left. 0xFFFFFFF0 added to the data's offset 64 in 32 bits gives 48,
    // which would look as if it lay inside the file.
    const Case cases[] = {
        {"header size below the smallest header", [&](Bytes& b) { PatchDword(b, entry + 4, 28); }},
        {"header size beyond the end", [&](Bytes& b) { PatchDword(b, entry + 4, 0x1000); }},
        {"data size beyond the end", [&](Bytes& b) { PatchDword(b, entry, 5); }},
        {"data size that wraps around", [&](Bytes& b) { PatchDword(b, entry, 0xFFFFFFF0); }},
        {"no empty opening entry", [&](Bytes& b) { b.erase(b.begin(), b.begin() + 32); }},
        {"opening entry with data", [&](Bytes& b) { PatchDword(b, 0, 4); }},
        {"stray bytes after the last entry",
         [&](Bytes& b) {
             b.insert(b.end(), {0, 0, 0, 0});
         }},
        {"name without its terminator inside the header",
         [&](Bytes& b) {
             // Turn the name ordinal into text that runs up to the header's end.
             b[entry + 12] = 'A';
             b[entry + 13] = 0;
             // Fills the rest of the header, so no zero unit is left before its end. A reader has
             // to stop at the header size and not search on into the data.
             for (std::size_t i = entry + 14; i < entry + 32; ++i)
                 b[i] = 'A';
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the damage of one does not add to the next.
        Bytes bytes = writer.bytes();
        c.damage(bytes);
        EXPECT_FALSE(ParseResourceFile(bytes)) << c.what;
    }
}

// ---- Registration and look-up --------------------------------------------------------------

using ModuleResources = ResourceFixture;

// The suite name is an alias of the shared fixture, as in the sections below; it groups the tests
// by format in the report. Look-ups without a language ask for kResourceLanguage.
TEST_F(ModuleResources, FindsAResourceByTypeNumberAndLanguage) {
    Use(ResourceFileWriter()
            .Add(RT_MENU, 5, {1, 2})
            .Add(RT_MENU, 6, {3, 4}, 0x0407)
            .Add(RT_MENU, 5, {9, 9}) // a duplicate: the first one counts
            .Add(RT_ICON, 7, {5}));

    const auto menu = FindModuleResource(RT_MENU, 5);
    ASSERT_TRUE(menu);
    EXPECT_THAT(*menu, ElementsAre(1, 2));
    EXPECT_FALSE(FindModuleResource(RT_MENU, 6)) << "German menu found as English";
    const auto german = FindModuleResource(RT_MENU, 6, 0x0407);
    ASSERT_TRUE(german);
    EXPECT_THAT(*german, ElementsAre(3, 4));
    EXPECT_FALSE(FindModuleResource(RT_ICON, 5)) << "number matched across types";
    EXPECT_FALSE(FindModuleResource(RT_MENU, 7)) << "type matched across numbers";
}

TEST_F(ModuleResources, RegisteringAgainReplacesWhatWasRegistered) {
    // This test registers bytes directly, so it keeps the earlier registration itself to compare
    // it at the end.
    const std::span<const std::uint8_t> program = RegisteredModuleResources();
    const Bytes first = ResourceFileWriter().Add(RT_MENU, 1, {1}).bytes();
    const Bytes second = ResourceFileWriter().Add(RT_MENU, 2, {2}).bytes();
    const Bytes garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9};

    RegisterModuleResources(first);
    EXPECT_TRUE(FindModuleResource(RT_MENU, 1));
    RegisterModuleResources(second);
    EXPECT_FALSE(FindModuleResource(RT_MENU, 1));
    EXPECT_TRUE(FindModuleResource(RT_MENU, 2));
    // The same address, not merely equal content: the registered bytes are referred to and not
    // copied, so the caller must keep them alive.
    EXPECT_EQ(RegisteredModuleResources().data(), second.data());
    // Bytes that cannot be parsed still replace the earlier registration. Afterwards nothing is
    // found, and menu 2 from the file before must not linger.
    RegisterModuleResources(garbage);
    EXPECT_FALSE(FindModuleResource(RT_MENU, 2)) << "unreadable bytes kept the old index";

    // Also ends the use of the local buffers, which are destroyed at the end of this body, before
    // the fixture's destructor runs.
    RegisterModuleResources(program);
    EXPECT_EQ(RegisteredModuleResources().data(), program.data());
    EXPECT_EQ(RegisteredModuleResources().size(), program.size());
}

// ---- String tables -------------------------------------------------------------------------

using StringTable = ResourceFixture;

// Block 0x13 holds strings 0x120 to 0x12F.
Bytes StringBlock(std::initializer_list<std::u16string_view> texts) {
    // A string's number divided by 16, plus one, gives its block, and the remainder gives its
    // place there: 0x123 / 16 + 1 = 0x13, place 3. A list shorter than 16 makes a short block.
    Bytes out;
    for (const auto text : texts) {
        // The length counts UTF-16 units and there is no terminator, so an empty slot is a single
        // zero word and a surrogate pair counts as two.
        PutWord(out, static_cast<WORD>(text.size()));
        PutText(out, text);
    }
    return out;
}

TEST_F(StringTable, FindsEachStringInItsBlockAsUtf8) {
    Use(ResourceFileWriter()
            .Add(RT_STRING, 0x13,
                 StringBlock({u"zero", u"", u"", u"Gr\u00FC\u00DFe \u20AC \U0001F600", u"", u"",
                              u"", u"", u"", u"", u"", u"", u"", u"", u"", u"last"}))
            .Add(RT_STRING, 0x14, StringBlock({u"next block"})));

    // An empty slot and a missing string both give no value. For 0x100120 the block number would
    // be 0x10013, which cut to 16 bits is the existing block 0x13. The first literal is split
    // before \"e\" because a hex escape would otherwise take that letter as another digit.
    const struct {
        UINT id;
        std::optional<std::string> text;
    } cases[] = {
        {0x120, "zero"},
        {0x123, "Gr\xC3\xBC\xC3\x9F"
                "e \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {0x12F, "last"},
        {0x130, "next block"},
        {0x121, std::nullopt},    // an empty slot
        {0x131, std::nullopt},    // past the end of a short block
        {0x150, std::nullopt},    // no such block
        {0x100120, std::nullopt}, // beyond the 16-bit numbers, not string 0x120
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadResourceString(c.id), c.text) << c.id;
}

TEST_F(StringTable, RejectsMalformedBlocks) {
    // The first two cases have a length that promises more bytes than there are: five units with
    // two present, and one unit with a single byte. The others have correct lengths but unpaired
    // surrogates, which have no UTF-8 form.
    const struct {
        const char* what;
        Bytes block;
    } cases[] = {
        {"length running past the end", Words({5, 'a', 'b'})},
        {"odd byte count", {1, 0, 'a'}},
        {"lone high surrogate", Words({1, 0xD83D})},
        {"lone low surrogate", Words({2, 0xDE00, 'a'})},
        {"high surrogate followed by a letter", Words({2, 0xD83D, 'a'})},
    };
    for (const auto& c : cases) {
        UseOne(RT_STRING, 1, c.block);
        // String 0 is the first one in block 1, the number under which the block was registered.
        EXPECT_FALSE(LoadResourceString(0)) << c.what;
    }
}

// ---- Menus ---------------------------------------------------------------------------------

using MenuResource = ResourceFixture;

// Set on an entry that opens a submenu. Such an entry has no command word, and its own items
// follow it directly.
constexpr WORD kPopup = 0x10;
// Marks the last item of the list it stands in. Lists carry no count, so this flag is what returns
// the reader to the level above.
constexpr WORD kEnd = 0x80;

Bytes MenuItem(WORD flags, WORD id, std::u16string_view text) {
    Bytes out;
    PutWord(out, flags);
    PutWord(out, id);
    PutZeroTerminated(out, text);
    return out;
}

// Adds the popup flag itself, so callers pass only other flags such as kEnd. The text follows the
// flags at once, with no word for a number between them.
Bytes Popup(WORD flags, std::u16string_view text) {
    Bytes out;
    PutWord(out, flags | kPopup);
    PutZeroTerminated(out, text);
    return out;
}

// Joins the parts without padding, so parts that need alignment must bring their own.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST_F(MenuResource, ReadsNestedPopupsCommandsAndSeparators) {
    // The two leading zero words are the header. The end flags close the lists from inside out:
    // 201 closes Recent, 102 closes File, the Help popup is the last at the top level, and 300
    // closes Help.
    UseOne(RT_MENU, 1,
           Concat({Words({0, 0}), Popup(0, u"&File"), MenuItem(0, 100, u"&Open"),
                   MenuItem(0, 0, u""), MenuItem(0x0800, 0, u""), Popup(0, u"&Recent"),
                   MenuItem(kEnd, 201, u"One"), MenuItem(kEnd, 102, u"E&xit"),
                   Popup(kEnd, u"&Help"), MenuItem(kEnd, 300, u"&About\u2026")}));

    const auto menu = LoadMenuResource(1);
    // Fatal, since the lines below dereference the result; the size checks guard the indexed reads
    // in the same way.
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    const MenuItemTemplate& file = menu->items[0];
    EXPECT_EQ(file.text, "&File");
    EXPECT_TRUE(file.isPopup);
    // The template stores no number for a popup, so it reads as 0.
    EXPECT_EQ(file.commandId, 0u);
    ASSERT_EQ(file.items.size(), 5u);
    EXPECT_EQ(file.items[0].text, "&Open");
    EXPECT_EQ(file.items[0].commandId, 100u);
    EXPECT_FALSE(file.items[0].isSeparator);
    // Both spellings count as separators: the item with neither number nor text, and the one that
    // carries the flag 0x0800.
    EXPECT_TRUE(file.items[1].isSeparator);
    EXPECT_TRUE(file.items[2].isSeparator);
    EXPECT_TRUE(file.items[3].isPopup);
    EXPECT_EQ(file.items[3].text, "&Recent");
    ASSERT_EQ(file.items[3].items.size(), 1u);
    EXPECT_EQ(file.items[3].items[0].commandId, 201u);
    EXPECT_EQ(file.items[4].text, "E&xit");
    EXPECT_EQ(file.items[4].commandId, 102u);
    const MenuItemTemplate& help = menu->items[1];
    EXPECT_EQ(help.text, "&Help");
    ASSERT_EQ(help.items.size(), 1u);
    EXPECT_EQ(help.items[0].text, "&About\xE2\x80\xA6");
    EXPECT_EQ(help.items[0].commandId, 300u);
}

TEST_F(MenuResource, StartsTheItemsAfterTheOffsetInTheHeader) {
    // The offset 4 counts from the end of the 4-byte header, so the two filler words are skipped
    // and the item starts at byte 8. Taken from the start of the resource it would land on the
    // filler.
    UseOne(RT_MENU, 1, Concat({Words({0, 4, 0xEEEE, 0xEEEE}), MenuItem(kEnd, 7, u"Only")}));
    const auto menu = LoadMenuResource(1);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].text, "Only");
    EXPECT_EQ(menu->items[0].commandId, 7u);
}

TEST_F(MenuResource, RejectsMalformedTemplates) {
    // Forty popups, each the last and sole item of the one above, with a proper final item inside
    // the innermost. Everything is well formed apart from the depth, so the nesting limit alone
    // can refuse it.
    Bytes deep = Words({0, 0});
    for (int level = 0; level < 40; ++level)
        deep = Concat({deep, Popup(kEnd, u"P")});
    deep = Concat({deep, MenuItem(kEnd, 1, u"x")});
    Bytes unterminated = Concat({Words({0, 0}), MenuItem(kEnd, 1, u"Exit")});
    // Drops exactly the zero unit after \"Exit\", so the text runs up to the end of the data.
    unterminated.resize(unterminated.size() - 2);

    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"extended template", Concat({Words({1, 4}), MenuItem(kEnd, 1, u"x")})},
        {"items end without the last-item flag", Concat({Words({0, 0}), MenuItem(0, 1, u"x")})},
        {"popup whose items never end", Concat({Words({0, 0}), Popup(kEnd, u"&File")})},
        {"text without its terminator", unterminated},
        {"header offset past the end", Words({0, 100})},
        {"header cut short", Words({0})},
        {"popups nested too deep", deep},
    };
    for (const auto& c : cases) {
        UseOne(RT_MENU, 1, c.data);
        EXPECT_FALSE(LoadMenuResource(1)) << c.what;
    }
}

// ---- Accelerator tables --------------------------------------------------------------------

using AcceleratorTable = ResourceFixture;

TEST_F(AcceleratorTable, ReadsEntriesUpToTheOneMarkedLast) {
    // An entry is four words: flags, key, command and padding. The third has the end flag 0x80, so
    // the complete fourth entry with command 999 must be left out.
    UseOne(RT_ACCELERATOR, 3,
           Words({0x0B, 'C', 100, 0, 0x13, 0x08, 101, 0, 0x83, 0x75, 102, 0, 0x01, 'Q', 999, 0}));
    const auto table = LoadAcceleratorResource(3);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 3u);
    // The flags come back as stored, the end flag in 0x83 included.
    const BYTE flags[] = {0x0B, 0x13, 0x83};
    const WORD keys[] = {'C', 0x08, 0x75};
    const WORD commands[] = {100, 101, 102};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*table)[i].flags, flags[i]) << i;
        EXPECT_EQ((*table)[i].key, keys[i]) << i;
        EXPECT_EQ((*table)[i].command, commands[i]) << i;
    }
}

TEST_F(AcceleratorTable, RejectsATableWithoutItsLastEntry) {
    // No entries at all, one entry without the end flag, and a marked entry with 6 of its 8 bytes.
    // A mark on an incomplete entry does not end the table properly.
    const Bytes cases[] = {
        {},
        Words({0x0B, 'C', 100, 0}),
        Concat({Words({0x0B, 'C', 100, 0}), Words({0x8B, 'V', 101})}), // last entry cut short
    };
    for (const Bytes& data : cases) {
        UseOne(RT_ACCELERATOR, 3, data);
        EXPECT_FALSE(LoadAcceleratorResource(3)) << data.size() << " bytes";
    }
}

// ---- Icons ---------------------------------------------------------------------------------

using IconGroup = ResourceFixture;

// The same value serves as width and height. An entry is 14 bytes and ends in the number of the
// RT_ICON resource, where the entry of an icon file has a 4-byte offset and so takes 16.
Bytes GroupEntry(BYTE size, BYTE colours, WORD planes, WORD bits, DWORD bytes, WORD id) {
    Bytes out = {size, size, colours, 0};
    PutWord(out, planes);
    PutWord(out, bits);
    PutDword(out, bytes);
    PutWord(out, id);
    return out;
}

// Uses at(), so an offset outside the bytes throws and fails the test instead of reading past the
// end.
WORD WordAt(const Bytes& bytes, std::size_t offset) {
    return static_cast<WORD>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}

// The high word is widened before the shift. Shifted as a plain int, a word of 0x8000 or more
// would reach the sign bit.
DWORD DwordAt(const Bytes& bytes, std::size_t offset) {
    return WordAt(bytes, offset) | (static_cast<DWORD>(WordAt(bytes, offset + 2)) << 16);
}

TEST_F(IconGroup, RebuildsTheIconFileWithImageOffsets) {
    const Bytes large = {1, 2, 3, 4, 5};
    const Bytes small = {6, 7, 8};
    Use(ResourceFileWriter()
            .Add(RT_ICON, 7, large)
            .Add(RT_ICON, 9, small)
            .Add(RT_GROUP_ICON, 50,
                 Concat({Words({0, 1, 2}), GroupEntry(32, 16, 1, 4, 5, 7),
                         GroupEntry(16, 0, 1, 8, 3, 9)})));

    const auto file = LoadIconFile(50);
    ASSERT_TRUE(file);
    // The header takes 6 bytes and the two entries 16 each, so the first image starts at 6 + 2 *
    // 16 = 38 and the second at 38 + 5 = 43. Sizes and offsets are written as two words, the low
    // one first.
    const Bytes expected = Concat({
        Words({0, 1, 2}),
        {32, 32, 16, 0},
        Words({1, 4}),
        Words({5, 0}),
        Words({38, 0}),
        {16, 16, 0, 0},
        Words({1, 8}),
        Words({3, 0}),
        Words({43, 0}),
        large,
        small,
    });
    EXPECT_EQ(*file, expected);
}

TEST_F(IconGroup, RejectsMalformedGroups) {
    // A good entry for icon 7, which is registered in all the cases below. What makes a case fail
    // is therefore the group around it, or in the first case the number 8 that no icon has.
    const Bytes entry = GroupEntry(32, 16, 1, 4, 5, 7);
    const struct {
        const char* what;
        Bytes group;
    } cases[] = {
        {"missing image", Concat({Words({0, 1, 1}), GroupEntry(32, 16, 1, 4, 5, 8)})},
        {"cursor group", Concat({Words({0, 2, 1}), entry})},
        {"no images", Words({0, 1, 0})},
        {"more entries than bytes", Concat({Words({0, 1, 2}), entry})},
        {"header cut short", Words({0, 1})},
    };
    for (const auto& c : cases) {
        Use(ResourceFileWriter().Add(RT_ICON, 7, {1, 2, 3, 4, 5}).Add(RT_GROUP_ICON, 50, c.group));
        EXPECT_FALSE(LoadIconFile(50)) << c.what;
    }
}

// ---- Bitmaps -------------------------------------------------------------------------------

using BitmapResource = ResourceFixture;

// The size is both written into the first field and used as the final length. The fields written
// here take 40 bytes, so a smaller size would cut them off. A negative height keeps its bits in
// the cast and means that the rows run from the top down.
Bytes InfoHeader(DWORD size, LONG width, LONG height, WORD bits, DWORD compression,
                 DWORD coloursUsed) {
    Bytes out;
    PutDword(out, size);
    PutDword(out, static_cast<DWORD>(width));
    PutDword(out, static_cast<DWORD>(height));
    PutWord(out, 1);
    PutWord(out, bits);
    PutDword(out, compression);
    for (int i = 0; i < 3; ++i)
        PutDword(out, 0); // image size and resolution
    PutDword(out, coloursUsed);
    PutDword(out, 0);
    out.resize(size, 0); // the rest of a longer header
    return out;
}

// The older 12-byte form, with width and height as words and no compression or colour count. Its
// colour table has 3 bytes per colour where the longer headers use 4.
Bytes CoreHeader(WORD width, WORD height, WORD bits) {
    Bytes out;
    PutDword(out, 12);
    PutWord(out, width);
    PutWord(out, height);
    PutWord(out, 1);
    PutWord(out, bits);
    return out;
}

TEST_F(BitmapResource, PutsTheFileHeaderWithThePixelOffsetInFront) {
    // Rows are padded to whole DWORDs: three pixels of 24 bits take 9 bytes, stored as 12. Full
    // 8-bit tables take 256 * 4 = 1024 bytes, or 256 * 3 = 768 after a core header. Masks add 12
    // bytes behind a 40-byte header but none behind the V5 one, which contains them.
    const struct {
        const char* what;
        Bytes headers; // everything before the pixels
        std::size_t pixelBytes;
    } cases[] = {
        {"24 bits, no colour table", InfoHeader(40, 3, 2, 24, 0, 0), 12 * 2},
        {"8 bits, full colour table", Concat({InfoHeader(40, 4, 1, 8, 0, 0), Bytes(1024)}), 4},
        {"4 bits, three colours used", Concat({InfoHeader(40, 8, 1, 4, 0, 3), Bytes(12)}), 4},
        {"16 bits with masks", Concat({InfoHeader(40, 2, 2, 16, 3, 0), Bytes(12)}), 8},
        {"32 bits, masks inside a V5 header", InfoHeader(124, 1, -3, 32, 3, 0), 12},
        {"core header, 8 bits", Concat({CoreHeader(4, 1, 8), Bytes(768)}), 4},
    };
    for (const auto& c : cases) {
        Bytes dib = c.headers;
        // Counting values, so that pixels that were shifted or swapped would fail the comparison
        // at the end.
        for (std::size_t i = 0; i < c.pixelBytes; ++i)
            dib.push_back(static_cast<std::uint8_t>(i));
        UseOne(RT_BITMAP, 131, dib);

        const auto file = LoadBitmapFile(131);
        ASSERT_TRUE(file) << c.what;
        // Fatal, because the reads and the comparison below rely on the file being 14 bytes longer
        // than the bitmap.
        ASSERT_EQ(file->size(), 14 + dib.size()) << c.what;
        EXPECT_EQ((*file)[0], 'B') << c.what;
        EXPECT_EQ((*file)[1], 'M') << c.what;
        EXPECT_EQ(DwordAt(*file, 2), file->size()) << c.what;
        EXPECT_EQ(DwordAt(*file, 6), 0u) << c.what;
        // Pixels start after the file header, the bitmap header and the colours or masks: 14 + 40
        // = 54 for the first case and 14 + 40 + 1024 = 1078 for the second.
        EXPECT_EQ(DwordAt(*file, 10), 14 + c.headers.size()) << c.what;
        EXPECT_TRUE(std::equal(dib.begin(), dib.end(), file->begin() + 14)) << c.what;
    }
}

TEST_F(BitmapResource, RejectsMalformedBitmaps) {
    // The short cases miss by little: 23 bytes where two rows need 24. The huge ones exceed 32
    // bits: 0xFFFFFFFF colours of 4 bytes plus the 40-byte header would wrap to 36, and a row of
    // 0x7FFFFFFF pixels needs 0x1FFFFFFFC bytes.
    const struct {
        const char* what;
        Bytes dib;
    } cases[] = {
        {"pixels cut short", Concat({InfoHeader(40, 3, 2, 24, 0, 0), Bytes(23)})},
        {"colour table cut short", Concat({InfoHeader(40, 4, 1, 8, 0, 0), Bytes(1000)})},
        {"colour count past the end", Concat({InfoHeader(40, 1, 1, 8, 0, 0xFFFFFFFF), Bytes(8)})},
        {"unknown header size",
         [] {
             // Built at full length and patched afterwards, because InfoHeader would also shorten
             // the data to the size it is given. Here the size field alone is wrong.
             Bytes dib = Concat({InfoHeader(40, 1, 1, 24, 0, 0), Bytes(4)});
             PatchDword(dib, 0, 20);
             return dib;
         }()},
        {"bits per pixel not a DIB depth", Concat({InfoHeader(40, 1, 1, 3, 0, 0), Bytes(4)})},
        {"width too large for the data",
         Concat({InfoHeader(40, 0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 0), Bytes(16)})},
        {"header cut short",
         [] {
             // The opposite case: the size field still says 40, but only 20 bytes are there.
             Bytes dib = InfoHeader(40, 1, 1, 24, 0, 0);
             dib.resize(20);
             return dib;
         }()},
        {"core header cut short", Concat({CoreHeader(4, 1, 8), Bytes(700)})},
    };
    for (const auto& c : cases) {
        UseOne(RT_BITMAP, 131, c.dib);
        EXPECT_FALSE(LoadBitmapFile(131)) << c.what;
    }
}

// ---- Version blocks ------------------------------------------------------------------------

using VersionResource = ResourceFixture;

// One block of a version resource: length, value length, type, key, value, children, with the
// DWORD padding between them.
Bytes VersionBlock(std::u16string_view key, WORD type, WORD valueLength, const Bytes& value,
                   std::initializer_list<Bytes> children = {}) {
    // Keeps room for the three leading words. The total length is known only once the children are
    // in, so the words are filled in at the end.
    Bytes out(6, 0);
    PutZeroTerminated(out, key);
    // Padding counts from the start of this block. It stays correct at any depth because children
    // are placed at multiples of four inside their parent.
    PadToDword(out);
    out.insert(out.end(), value.begin(), value.end());
    for (const Bytes& child : children) {
        // Padding goes before a child and belongs to the parent's length, not to that of the child
        // before it. Nothing is added after the last child.
        PadToDword(out);
        out.insert(out.end(), child.begin(), child.end());
    }
    out[0] = static_cast<std::uint8_t>(out.size() & 0xFF);
    out[1] = static_cast<std::uint8_t>(out.size() >> 8);
    // Passed in by the caller, since its unit depends on the value: bytes for the fixed part and
    // the translations, characters for strings.
    out[2] = static_cast<std::uint8_t>(valueLength & 0xFF);
    out[3] = static_cast<std::uint8_t>(valueLength >> 8);
    out[4] = static_cast<std::uint8_t>(type);
    return out;
}

Bytes VersionString(std::u16string_view key, std::u16string_view value) {
    Bytes text;
    PutZeroTerminated(text, value);
    // The length counts characters with the terminator, not bytes: \"abc\" gives 4 and the empty
    // string gives 1.
    return VersionBlock(key, 1, static_cast<WORD>(value.size() + 1), text);
}

Bytes FixedFileInfo(DWORD signature) {
    Bytes out;
    // Thirteen fields make the 52 bytes that the root block states as its value length. With the
    // valid signature the values all differ, so a reader that swaps two fields is caught.
    const DWORD fields[] = {signature,  0x00010000, 0x00020003, 0x00040005, 0x00060007,
                            0x00080009, 0x3F,       0x1,        0x40004,    0x2,
                            0x3,        0x11,       0x12};
    for (const DWORD field : fields)
        PutDword(out, field);
    return out;
}

// Builds a whole resource: the fixed part, one string table with three strings, and two
// translation pairs. Signature and root key are parameters so that the rejection test can spoil
// one and keep the rest valid.
Bytes VersionResourceBytes(DWORD signature, std::u16string_view rootKey = u"VS_VERSION_INFO") {
    return VersionBlock(
        rootKey, 0, 52, FixedFileInfo(signature),
        {VersionBlock(
             u"StringFileInfo", 1, 0, {},
             {VersionBlock(u"041904E3", 1, 0, {},
                           {VersionString(u"Comments", u"\u041F\u0440\u0438"),
                            VersionString(u"Empty", u""), VersionString(u"Odd", u"abc")})}),
         VersionBlock(u"VarFileInfo", 1, 0, {},
                      {VersionBlock(u"Translation", 0, 8, Words({0x0419, 1251, 0x0409, 1200}))})});
}

TEST_F(VersionResource, ReadsTheFixedPartStringsAndTranslations) {
    UseOne(RT_VERSION, 1, VersionResourceBytes(0xFEEF04BD));
    const auto info = LoadVersionResource(1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->structVersion, 0x00010000u);
    EXPECT_EQ(info->fileVersionMS, 0x00020003u);
    EXPECT_EQ(info->fileVersionLS, 0x00040005u);
    EXPECT_EQ(info->productVersionMS, 0x00060007u);
    EXPECT_EQ(info->productVersionLS, 0x00080009u);
    EXPECT_EQ(info->fileFlagsMask, 0x3Fu);
    EXPECT_EQ(info->fileFlags, 0x1u);
    EXPECT_EQ(info->fileOS, 0x40004u);
    EXPECT_EQ(info->fileType, 0x2u);
    EXPECT_EQ(info->fileSubtype, 0x3u);
    EXPECT_EQ(info->fileDateMS, 0x11u);
    EXPECT_EQ(info->fileDateLS, 0x12u);
    // The key joins a language and a code page in hex: 0x0419 and 0x04E3, which is 1251, the same
    // pair as the first translation.
    EXPECT_EQ(info->stringTableKey, "041904E3");
    // The order of the file is kept, and an empty string is reported as an entry with an empty
    // value, unlike an empty slot in a string table.
    EXPECT_THAT(info->strings, ElementsAre(Pair("Comments", "\xD0\x9F\xD1\x80\xD0\xB8"),
                                           Pair("Empty", ""), Pair("Odd", "abc")));
    EXPECT_THAT(info->translations, ElementsAre(Pair(0x0419, 1251), Pair(0x0409, 1200)));
}

TEST_F(VersionResource, RejectsMalformedBlocks) {
    Bytes childTooLong = VersionResourceBytes(0xFEEF04BD);
    // The StringFileInfo block starts after the root's header, key and fixed part: 6 + 32 + 2
    // bytes of padding + 52.
    const std::size_t stringFileInfo = 92;
    // The key starts 6 bytes into a block. Finding its first letter there confirms the
    // hand-computed offset, so the next line cannot damage some other field unnoticed if the
    // builder's layout changes.
    ASSERT_EQ(childTooLong[stringFileInfo + 6], 'S');
    // Sets the high byte of the length, which makes it at least 0x1000, while the root's own
    // length stays correct.
    childTooLong[stringFileInfo + 1] = 0x10; // its length now runs past the root's end
    Bytes cut = VersionResourceBytes(0xFEEF04BD);
    // Takes off the last code page word. The root's stored length then claims two bytes more than
    // the resource has.
    cut.resize(cut.size() - 2);

    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"wrong signature", VersionResourceBytes(0x12345678)},
        {"wrong root key", VersionResourceBytes(0xFEEF04BD, u"VS_VERSION")},
        {"child longer than its parent", childTooLong},
        {"resource cut short", cut},
        {"fixed part cut short", VersionBlock(u"VS_VERSION_INFO", 0, 40, Bytes(40))},
    };
    for (const auto& c : cases) {
        UseOne(RT_VERSION, 1, c.data);
        EXPECT_FALSE(LoadVersionResource(1)) << c.what;
    }
}

} // namespace
