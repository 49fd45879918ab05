// The key state travels with the input: an accelerator matches the modifiers that were held
// when its key was queued, however far the window system's own state has moved on since, and
// GetKeyState answers the state of the input message taken last.
#include <gtest/gtest.h>

#include <vector>

#include "platform/class_layer/class_layer.h"
#include "platform/window_layer/win_key_state.h"
#include "resources/resource.h"
#include "tests/support/recording_backend.h"

namespace {

// A window that keeps the commands it gets.
class CommandWindow : public CWnd {
public:
    BOOL CreateTopLevel() {
        return CreateEx(0, nullptr, "Commands", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                        nullptr);
    }
    BOOL OnCmdMsg(UINT id) override {
        commands.push_back(id);
        return TRUE;
    }
    std::vector<UINT> commands;
};

// The commands of the program's accelerator table.
constexpr UINT kCopy = 57634, kCut = 57635, kPaste = 57637, kUndo = 57643;
constexpr UINT kNextPane = 57680, kPreviousPane = 57681;

struct Chord {
    UINT message;
    UINT virtualKey;
    InputKeyState keys;
};

constexpr InputKeyState kNothing{};
constexpr InputKeyState kControl{.control = true};
constexpr InputKeyState kShift{.shift = true};
constexpr InputKeyState kAlt{.alt = true};

class KeyStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.CreateTopLevel());
        accelerators =
            LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
        ASSERT_NE(accelerators, nullptr);
    }

    // Takes every queued message as a program's loop does: accelerators first.
    void RunQueue() {
        MSG msg{};
        while (PeekPostedMessage(&msg)) {
            if (!TranslateAcceleratorA(window.m_hWnd, accelerators, &msg)) DispatchMessageA(&msg);
        }
    }

    RecordingBackend backend;
    CommandWindow window;
    HACCEL accelerators = nullptr;
};

TEST_F(KeyStateTest, AQuickBurstOfChordsGivesEveryCommand) {
    // The window system has seen every key come up again before the program reads the first.
    const Chord burst[] = {
        {WM_KEYDOWN, 'C', kControl},       {WM_KEYDOWN, 'V', kControl},
        {WM_SYSKEYDOWN, VK_BACK, kAlt},    {WM_KEYDOWN, VK_DELETE, kShift},
        {WM_KEYDOWN, VK_F6, kNothing},     {WM_KEYDOWN, VK_F6, kShift},
        {WM_KEYDOWN, VK_INSERT, kControl}, {WM_KEYDOWN, VK_INSERT, kShift},
        {WM_KEYDOWN, 'X', kControl},       {WM_KEYDOWN, 'Z', kControl},
    };
    for (const Chord& chord : burst) {
        PostInputMessage(window.m_hWnd, chord.message, chord.virtualKey, 1, chord.keys);
    }
    RunQueue();
    const std::vector<UINT> expected{kCopy,         kPaste, kUndo,  kCut, kNextPane,
                                     kPreviousPane, kCopy,  kPaste, kCut, kUndo};
    EXPECT_EQ(window.commands, expected);
}

TEST_F(KeyStateTest, AKeyHeldNowDoesNotChangeAChordQueuedWithoutIt) {
    backend.SetKeyDown(VK_CONTROL, true);
    backend.SetKeyDown(VK_SHIFT, true);
    PostInputMessage(window.m_hWnd, WM_KEYDOWN, VK_F6, 1, kNothing);
    PostInputMessage(window.m_hWnd, WM_KEYDOWN, 'C', 1, kShift);
    RunQueue();
    EXPECT_EQ(window.commands, std::vector<UINT>{kNextPane});
}

TEST_F(KeyStateTest, GetKeyStateAnswersTheInputTakenLast) {
    backend.SetKeyDown(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "before any input, the window system's state";

    PostInputMessage(window.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 0,
                     InputKeyState{.control = true, .leftButton = true});
    PostInputMessage(window.m_hWnd, WM_KEYDOWN, 'A', 1, kAlt);
    MSG msg{};
    ASSERT_TRUE(PeekPostedMessage(&msg));
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);

    // A message posted by the program is no input: it leaves the key state as it was.
    PostMessageA(window.m_hWnd, WM_NULL, 0, 0);
    ASSERT_TRUE(PeekPostedMessage(&msg));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    ASSERT_TRUE(PeekPostedMessage(&msg));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
    EXPECT_LT(GetKeyState(VK_MENU), 0);
}

TEST_F(KeyStateTest, InputQueuedAfterTheLastTakenBringsBackTheWindowSystemsState) {
    PostInputMessage(window.m_hWnd, WM_KEYDOWN, 'C', 1, kControl);
    MSG msg{};
    ASSERT_TRUE(PeekPostedMessage(&msg));
    ASSERT_LT(GetKeyState(VK_CONTROL), 0);
    // The program is done with that key once the window system has queued more input: its
    // state is then the newer one.
    backend.SetKeyDown(VK_SHIFT, true);
    PostInputMessage(window.m_hWnd, WM_KEYDOWN, 'E', 1, kShift);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
}

} // namespace
