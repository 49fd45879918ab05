// Keys and activation on every backend: a key goes to the active frame, or to the window that
// holds the pointer, with the keys held at its moment; a frame that stops being active, or is
// hidden, first loses the pointer it held; showing the active frame again changes nothing;
// removing it leaves nothing of it behind.
#include <algorithm>
#include <optional>

#include "tests/contract/contract_seams.h"

namespace {

template <typename Seam> using KeyboardContract = SeamTest<Seam>;
TYPED_TEST_SUITE(KeyboardContract, ContractSeams, SeamNames);

constexpr UINT kKey = 'K';

// Takes every posted message and dispatches each as it is taken, so that the keys held at its
// moment are the ones its handler sees.
std::vector<MSG> DispatchPosted() {
    std::vector<MSG> taken;
    MSG msg{};
    while (PeekPostedMessage(&msg)) {
        taken.push_back(msg);
        DispatchMessageA(&msg);
    }
    return taken;
}

// The key's own messages among them (a window system may report the modifiers' keys too).
std::vector<MSG> KeyMessages(const std::vector<MSG>& messages) {
    std::vector<MSG> key;
    for (const MSG& msg : messages) {
        if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == kKey) {
            key.push_back(msg);
        }
    }
    return key;
}

bool ActivatedSince(HWND frame, std::size_t from, WORD state) {
    const std::vector<MSG>& received = ProbeWindows::State(frame).received;
    return std::any_of(received.begin() + static_cast<std::ptrdiff_t>(from), received.end(),
                       [state](const MSG& msg) {
                           return msg.message == WM_ACTIVATE && LOWORD(msg.wParam) == state;
                       });
}

struct KeySeen {
    HWND window;
    bool shift;
    bool control;
};

TYPED_TEST(KeyboardContract, AKeyGoesToTheActiveFrameOrTheWindowHoldingThePointer) {
    const HWND first = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    const HWND second = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    TakePosted();
    std::vector<KeySeen> seen;
    for (HWND window : {first, second}) {
        ProbeWindows::State(window).answer = [&seen, window](UINT message, WPARAM wParam,
                                                             LPARAM) -> std::optional<LRESULT> {
            if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && wParam == kKey) {
                seen.push_back({window, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0});
            }
            return std::nullopt;
        };
    }

    struct Step {
        const char* name;
        KeysHeld keys;
        UINT message;
    };
    KeysHeld shift;
    shift.shift = true;
    KeysHeld alt;
    alt.alt = true;
    const Step steps[] = {
        {"Alone", KeysHeld{}, WM_KEYDOWN},
        {"WithShift", shift, WM_KEYDOWN},
        {"WithAlt", alt, WM_SYSKEYDOWN},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        seen.clear();
        this->seam.Key(kKey, step.keys);
        this->seam.Settle();
        const std::vector<MSG> key = KeyMessages(DispatchPosted());
        ASSERT_EQ(key.size(), 1u);
        EXPECT_EQ(key[0].hwnd, second) << "not the active frame's";
        EXPECT_EQ(key[0].message, step.message);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].shift, step.keys.shift) << "the keys held with the key";
        EXPECT_FALSE(seen[0].control);
    }

    SetCapture(first);
    this->seam.Key(kKey, KeysHeld{});
    this->seam.Settle();
    const std::vector<MSG> held = KeyMessages(DispatchPosted());
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].hwnd, first) << "the window holding the pointer has the keyboard";
    ReleaseCapture();
}

// The window system's own key state knows the modifiers and the buttons, no other key.
TYPED_TEST(KeyboardContract, TheKeyStateOfAKeyThatIsNoModifierIsUp) {
    const HWND top = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    WindowBackend& backend = this->seam.Backend();
    std::optional<bool> downWhileHandled;
    ProbeWindows::State(top).answer = [&](UINT message, WPARAM wParam,
                                          LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN && wParam == kKey) downWhileHandled = backend.IsKeyDown(kKey);
        return std::nullopt;
    };
    this->seam.Key(kKey, KeysHeld{});
    this->seam.Settle();
    DispatchPosted();
    ASSERT_TRUE(downWhileHandled.has_value()) << "the key did not come";
    EXPECT_FALSE(*downWhileHandled);
    for (UINT key : {kKey, VK_ESCAPE, VK_RETURN, VK_F1})
        EXPECT_FALSE(backend.IsKeyDown(key)) << key;
}

// The window system takes the pointer from a frame that stops being active, or is hidden, and
// says so before it says the frame is no longer active.
TYPED_TEST(KeyboardContract, AFrameLosesThePointerItHeldBeforeItStopsBeingActive) {
    const HWND first = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    std::vector<std::pair<HWND, HWND>> captureAtDeactivation; // the frame, GetCapture()
    const auto watch = [&captureAtDeactivation](HWND frame) {
        ProbeWindows::State(frame).answer = [&captureAtDeactivation,
                                             frame](UINT message, WPARAM wParam,
                                                    LPARAM) -> std::optional<LRESULT> {
            if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
                captureAtDeactivation.emplace_back(frame, GetCapture());
            }
            return std::nullopt;
        };
    };
    watch(first);
    TakePosted();
    SetCapture(first);

    // Another frame shows, and becomes the active one.
    const HWND second = ProbeWindows::MakeTopLevel();
    watch(second);
    this->seam.Settle();
    ASSERT_EQ(captureAtDeactivation.size(), 1u) << "the first frame was not deactivated";
    EXPECT_EQ(captureAtDeactivation[0].first, first);
    EXPECT_EQ(captureAtDeactivation[0].second, nullptr) << "still held as it stopped being active";
    std::vector<MSG> lost = Only(TakePosted(), WM_CAPTURECHANGED);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].hwnd, first);
    EXPECT_FALSE(this->seam.HoldsPointer(first));

    // The active frame is hidden while it holds the pointer.
    captureAtDeactivation.clear();
    SetCapture(second);
    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(GetCapture(), second) << "taken from inside ShowWindow, not by the window system";
    this->seam.Settle();
    ASSERT_FALSE(captureAtDeactivation.empty()) << "the hidden frame is still the active one";
    EXPECT_EQ(captureAtDeactivation[0].first, second);
    EXPECT_EQ(captureAtDeactivation[0].second, nullptr) << "still held as it stopped being active";
    lost = Only(TakePosted(), WM_CAPTURECHANGED);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].hwnd, second);
}

// A frame made shown becomes the active one, and the one before stops being; showing the
// active frame again tells nobody anything.
TYPED_TEST(KeyboardContract, AFrameMadeShownBecomesActiveAndShowingItAgainChangesNothing) {
    const HWND first = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    ASSERT_TRUE(ActivatedSince(first, 0, WA_ACTIVE));
    const std::size_t fromFirst = ProbeWindows::State(first).received.size();
    const HWND second = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    EXPECT_TRUE(ActivatedSince(second, 0, WA_ACTIVE));
    EXPECT_TRUE(ActivatedSince(first, fromFirst, WA_INACTIVE));

    const std::size_t before = ProbeWindows::Received().size();
    ShowWindow(second, SW_SHOW);
    this->seam.Settle();
    const std::vector<MSG>& log = ProbeWindows::Received();
    EXPECT_TRUE(std::none_of(log.begin() + static_cast<std::ptrdiff_t>(before), log.end(),
                             [](const MSG& msg) { return msg.message == WM_ACTIVATE; }))
        << "showing the active frame again changed the activation";
}

// Removing the active frame while it holds the pointer leaves nothing of either: no capture,
// no lost capture told to anyone, nothing held by the window system.
TYPED_TEST(KeyboardContract, RemovingTheActiveFrameThatHoldsThePointerLeavesNothingOfIt) {
    const HWND first = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    const std::size_t held = this->seam.HeldObjects();
    const HWND second = ProbeWindows::MakeTopLevel();
    this->seam.Settle();
    SetCapture(second);
    TakePosted();
    DestroyWindow(second);
    EXPECT_EQ(GetCapture(), nullptr);
    this->seam.Settle();
    EXPECT_TRUE(Only(TakePosted(), WM_CAPTURECHANGED).empty());
    EXPECT_FALSE(this->seam.HoldsPointer(second));
    EXPECT_EQ(this->seam.HeldObjects(), held);
    EXPECT_TRUE(IsWindow(first));
}

} // namespace
