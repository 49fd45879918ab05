// Standard controls on both sides of the seam: list lines added and counted, a picture set
// in a bitmap static and the one before returned, messages a control does not know answered
// with 0, and bitmaps made only from bytes that hold one.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/decoders/resource_formats.h"
#include "resources/resource.h"
#include "tests/contract/contract_seams.h"

namespace {

// The first message number that a program may give a meaning of its own (WM_USER).
constexpr UINT kOwnMessage = 0x0400;

template <typename Seam> using ControlContract = SeamTest<Seam>;
TYPED_TEST_SUITE(ControlContract, ContractSeams, SeamNames);

LPARAM Text(LPCSTR text) {
    return reinterpret_cast<LPARAM>(text);
}

TYPED_TEST(ControlContract, AListBoxTakesLinesInOrderAndCountsThem) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND list = ProbeWindows::MakeChild(top, "LISTBOX", RECT{10, 10, 100, 100});
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, Text("1- Static")), 0);
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, Text("2- ListBox")), 1);
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, 0), 0) << "no text, no line";
    EXPECT_EQ(SendMessageA(list, LB_ADDSTRING, 0, Text("3- Button")), 2);
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(this->seam.ListLines(list),
              (std::vector<std::string>{"1- Static", "2- ListBox", "3- Button"}));

    const HWND button = ProbeWindows::MakeChild(top, "BUTTON", RECT{0, 0, 10, 10});
    EXPECT_EQ(SendMessageA(button, LB_ADDSTRING, 0, Text("not a list")), 0);
    EXPECT_EQ(SendMessageA(button, LB_GETCOUNT, 0, 0), 0);
}

TYPED_TEST(ControlContract, ABitmapStaticShowsThePictureSetAndAnswersTheOneBefore) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND picture =
        ProbeWindows::MakeChild(top, "STATIC", RECT{10, 10, 70, 70}, SS_BITMAP | SS_CENTERIMAGE);
    const HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_PICTURE));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(this->seam.ShowsPicture(picture));

    const auto set = [picture](HBITMAP image) {
        return SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    };
    EXPECT_EQ(set(bitmap), 0);
    EXPECT_EQ(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0),
              reinterpret_cast<LRESULT>(bitmap));
    EXPECT_TRUE(this->seam.ShowsPicture(picture));
    EXPECT_EQ(set(nullptr), reinterpret_cast<LRESULT>(bitmap));
    EXPECT_FALSE(this->seam.ShowsPicture(picture));

    // A static that shows text takes no picture.
    const HWND text = ProbeWindows::MakeChild(top, "STATIC", RECT{0, 0, 10, 10});
    EXPECT_EQ(SendMessageA(text, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageA(text, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_FALSE(this->seam.ShowsPicture(text));
}

// The program may let go of its bitmap once the static shows it.
TYPED_TEST(ControlContract, AStaticKeepsShowingItsPictureOnceTheBitmapIsFreed) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND picture = ProbeWindows::MakeChild(top, "STATIC", RECT{10, 10, 70, 70}, SS_BITMAP);
    const HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_PICTURE));
    ASSERT_NE(bitmap, nullptr);
    SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    ASSERT_TRUE(this->seam.ShowsPicture(picture));
    EXPECT_TRUE(DeleteObject(bitmap));
    this->seam.Settle();
    EXPECT_TRUE(this->seam.ShowsPicture(picture));
}

TYPED_TEST(ControlContract, AControlAnswersZeroToAMessageItDoesNotKnowAndChangesNothing) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND list = ProbeWindows::MakeChild(top, "LISTBOX", RECT{10, 10, 100, 100});
    SendMessageA(list, LB_ADDSTRING, 0, Text("first"));
    const HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_PICTURE));
    ASSERT_NE(bitmap, nullptr);
    // Messages of the program's own, and a static's picture messages, mean nothing to a list.
    for (UINT message : {kOwnMessage, kOwnMessage + 1, STM_SETIMAGE, STM_GETIMAGE}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(SendMessageA(list, message, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    }
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(this->seam.ListLines(list), std::vector<std::string>{"first"});
    EXPECT_FALSE(this->seam.ShowsPicture(list));
}

using Bytes = std::vector<std::uint8_t>;

Bytes FirstOf(const Bytes& bytes, std::size_t count) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
}

struct BitmapBytesCase {
    const char* name;
    std::function<Bytes(const Bytes& picture)> bytes; // from the picture's .bmp file
    bool makesABitmap;
};

// The picture is a 24-bit bitmap: a 14-byte file header, a 40-byte bitmap header, then pixels.
const BitmapBytesCase kBitmapBytes[] = {
    {"Empty", [](const Bytes&) { return Bytes{}; }, false},
    {"GarbageAfterTheSignature", [](const Bytes&) { return Bytes{'B', 'M', 1, 2, 3, 4, 5}; },
     false},
    {"TheFileHeaderAlone", [](const Bytes& picture) { return FirstOf(picture, 14); }, false},
    {"TheHeadersWithoutPixels", [](const Bytes& picture) { return FirstOf(picture, 54); }, false},
    {"PixelsBeyondTheEnd",
     [](const Bytes& picture) {
         Bytes bytes = picture;
         const std::size_t end = bytes.size();
         for (std::size_t i = 0; i < 4; ++i)
             bytes[10 + i] = static_cast<std::uint8_t>(end >> (8 * i));
         return bytes;
     },
     false},
    {"ABitmapHeaderOfNoKnownSize",
     [](const Bytes& picture) {
         Bytes bytes = picture;
         bytes[14] = 20;
         return bytes;
     },
     false},
    {"TheWholePicture", [](const Bytes& picture) { return picture; }, true},
};

TYPED_TEST(ControlContract, OnlyBytesThatHoldABitmapMakeOne) {
    const std::optional<Bytes> picture = LoadBitmapFile(IDB_PICTURE);
    ASSERT_TRUE(picture.has_value());
    ASSERT_GT(picture->size(), 54u);
    ASSERT_EQ((*picture)[10], 54) << "the pixels follow the two headers";
    WindowBackend& backend = this->seam.Backend();
    for (const BitmapBytesCase& c : kBitmapBytes) {
        SCOPED_TRACE(c.name);
        const HBITMAP made = backend.DecodeBitmap(c.bytes(*picture));
        EXPECT_EQ(made != nullptr, c.makesABitmap);
        if (made != nullptr) backend.FreeBitmap(made);
    }
}

// Asked of the backend itself: a bitmap it never made, or one freed, shows no picture in a
// static, while a static that showed it before it was freed keeps its own.
TYPED_TEST(ControlContract, AStaticShownABitmapFreedOrNeverMadeShowsNoPicture) {
    const std::optional<Bytes> picture = LoadBitmapFile(IDB_PICTURE);
    ASSERT_TRUE(picture.has_value());
    const HWND top = ProbeWindows::MakeTopLevel();
    std::vector<HWND> statics;
    for (int i = 0; i < 3; ++i)
        statics.push_back(ProbeWindows::MakeChild(
            top, "STATIC", RECT{10 + 70 * i, 10, 70 + 70 * i, 70}, SS_BITMAP));
    WindowBackend& backend = this->seam.Backend();
    const HBITMAP made = backend.DecodeBitmap(*picture);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(backend.ShowImage(statics[0], made));
    EXPECT_TRUE(this->seam.ShowsPicture(statics[0]));

    const auto neverMade = reinterpret_cast<HBITMAP>(static_cast<std::uintptr_t>(0x7e57));
    EXPECT_TRUE(backend.ShowImage(statics[1], neverMade));
    EXPECT_FALSE(this->seam.ShowsPicture(statics[1])) << "a bitmap never made";

    backend.FreeBitmap(made);
    EXPECT_TRUE(backend.ShowImage(statics[2], made));
    EXPECT_FALSE(this->seam.ShowsPicture(statics[2])) << "a bitmap freed";
    EXPECT_TRUE(this->seam.ShowsPicture(statics[0])) << "the static that showed it before";
}

// Asked of the backend itself: a line goes only to a list box, a picture only to a static.
TYPED_TEST(ControlContract, OnlyAListBoxTakesLinesAndOnlyAStaticAPicture) {
    const std::optional<Bytes> picture = LoadBitmapFile(IDB_PICTURE);
    ASSERT_TRUE(picture.has_value());
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND button = ProbeWindows::MakeChild(top, "BUTTON", RECT{0, 0, 40, 20});
    const HWND edit = ProbeWindows::MakeChild(top, "EDIT", RECT{0, 30, 40, 50});
    const HWND own = ProbeWindows::MakeChild(top, "contractprobe", RECT{0, 60, 40, 80});
    WindowBackend& backend = this->seam.Backend();
    const HBITMAP bitmap = backend.DecodeBitmap(*picture);
    ASSERT_NE(bitmap, nullptr);
    for (HWND window : {button, edit, own}) {
        SCOPED_TRACE(this->seam.ControlClass(window));
        EXPECT_FALSE(backend.AddListLine(window, "not a list"));
        EXPECT_TRUE(this->seam.ListLines(window).empty());
        EXPECT_FALSE(backend.ShowImage(window, bitmap));
        EXPECT_FALSE(this->seam.ShowsPicture(window));
    }
    backend.FreeBitmap(bitmap);
}

} // namespace
