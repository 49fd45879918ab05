// Standard controls on both sides of the seam: list lines added and counted, a picture set
// in a bitmap static and the one before returned.
#include "resources/resource.h"
#include "tests/contract/seam_test.h"

namespace {

template <typename Seam> using ControlContract = SeamTest<Seam>;
TYPED_TEST_SUITE(ControlContract, Seams, SeamNames);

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

} // namespace
