// Closing on both sides of the seam: the window system's close request only asks the program,
// with WM_CLOSE; a program that keeps its window keeps all of it, and the default processing
// destroys the window with its children, each told in the native order.
#include <optional>

#include "tests/contract/contract_seams.h"

namespace {

template <typename Seam> using LifecycleContract = SeamTest<Seam>;
TYPED_TEST_SUITE(LifecycleContract, ContractSeams, SeamNames);

// The messages of a window's end, from the given point of the probes' log on.
std::vector<MSG> EndingMessages(std::size_t from) {
    std::vector<MSG> ending;
    const std::vector<MSG>& log = ProbeWindows::Received();
    for (std::size_t i = from; i < log.size(); ++i) {
        const UINT message = log[i].message;
        if (message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY) {
            ending.push_back(log[i]);
        }
    }
    return ending;
}

TYPED_TEST(LifecycleContract, AProgramThatAnswersWmCloseItselfKeepsItsWindow) {
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND control = ProbeWindows::MakeChild(top, "BUTTON", RECT{10, 10, 90, 40});
    ProbeWindows::State(top).answer = [](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CLOSE) return 0;
        return std::nullopt;
    };
    this->seam.Settle();
    const std::size_t held = this->seam.HeldObjects();
    const std::size_t from = ProbeWindows::Received().size();

    EXPECT_FALSE(this->seam.AskToClose(top)) << "the window system closed the window itself";
    EXPECT_EQ(EndingMessages(from).size(), 1u) << "the close box is handed on at once";
    this->seam.Settle();

    const std::vector<MSG> ending = EndingMessages(from);
    ASSERT_EQ(ending.size(), 1u);
    EXPECT_EQ(ending[0].hwnd, top);
    EXPECT_EQ(ending[0].message, WM_CLOSE);
    EXPECT_TRUE(IsWindow(top));
    EXPECT_TRUE(IsWindow(control));
    EXPECT_TRUE(this->seam.IsShown(top));
    EXPECT_TRUE(this->seam.IsShown(control));
    EXPECT_EQ(this->seam.HeldObjects(), held);
}

// WM_DESTROY goes to a window before its children; the children are gone, each told with
// WM_NCDESTROY, before the window's own WM_NCDESTROY.
TYPED_TEST(LifecycleContract, TheDefaultProcessingOfWmCloseDestroysTheWindowAndItsChildren) {
    this->seam.Settle();
    const std::size_t held = this->seam.HeldObjects();
    const HWND top = ProbeWindows::MakeTopLevel();
    const HWND child = ProbeWindows::MakeChild(top, "contractprobe", RECT{0, 0, 100, 100});
    const HWND grandchild = ProbeWindows::MakeChild(child, "contractprobe", RECT{5, 5, 50, 50});
    const HWND control = ProbeWindows::MakeChild(child, "EDIT", RECT{60, 5, 90, 20});
    ASSERT_NE(control, nullptr);
    this->seam.Settle();
    const std::size_t from = ProbeWindows::Received().size();

    EXPECT_FALSE(this->seam.AskToClose(top)) << "the window system closed the window itself";
    this->seam.Settle();

    const std::pair<HWND, UINT> expected[] = {
        {top, WM_CLOSE},          {top, WM_DESTROY},          {child, WM_DESTROY},
        {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY},
        {top, WM_NCDESTROY},
    };
    const std::vector<MSG> ending = EndingMessages(from);
    ASSERT_EQ(ending.size(), std::size(expected));
    for (std::size_t i = 0; i < ending.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ending[i].hwnd, expected[i].first);
        EXPECT_EQ(ending[i].message, expected[i].second);
    }
    for (HWND window : {top, child, grandchild, control})
        EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(this->seam.HeldObjects(), held) << "the window system still holds some of it";
}

} // namespace
