// The key state travels with the input the window system reports: an accelerator matches the
// modifiers that were held when its key was queued, however far the window system's own state has
// moved on since, and GetKeyState answers the state of the input message taken last.
#include <gtest/gtest.h>

#include <vector>

#include "platform/class_layer/class_layer.h"
#include "platform/window_layer/window_backend_reports.h"
#include "resources/resource.h"
#include "tests/support/recording_harness.h"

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
    UINT virtualKey;
    KeysHeld keys;
};

constexpr KeysHeld kNothing{};
constexpr KeysHeld kControl{.control = true};
constexpr KeysHeld kShift{.shift = true};
constexpr KeysHeld kAlt{.alt = true};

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

    RecordingHarness backend;
    CommandWindow window;
    HACCEL accelerators = nullptr;
};

TEST_F(KeyStateTest, AQuickBurstOfChordsGivesEveryCommand) {
    // The window system has seen every key come up again before the program reads the first.
    const Chord burst[] = {
        {'C', kControl},   {'V', kControl}, {VK_BACK, kAlt},       {VK_DELETE, kShift},
        {VK_F6, kNothing}, {VK_F6, kShift}, {VK_INSERT, kControl}, {VK_INSERT, kShift},
        {'X', kControl},   {'Z', kControl},
    };
    for (const Chord& chord : burst) {
        ReportKey(window.m_hWnd, chord.virtualKey, chord.keys);
    }
    RunQueue();
    const std::vector<UINT> expected{kCopy,         kPaste, kUndo,  kCut, kNextPane,
                                     kPreviousPane, kCopy,  kPaste, kCut, kUndo};
    EXPECT_EQ(window.commands, expected);
}

TEST_F(KeyStateTest, AKeyHeldNowDoesNotChangeAChordQueuedWithoutIt) {
    backend.SetKeyDown(VK_CONTROL, true);
    backend.SetKeyDown(VK_SHIFT, true);
    ReportKey(window.m_hWnd, VK_F6, kNothing);
    ReportKey(window.m_hWnd, 'C', kShift);
    RunQueue();
    EXPECT_EQ(window.commands, std::vector<UINT>{kNextPane});
}

TEST_F(KeyStateTest, GetKeyStateAnswersTheInputTakenLast) {
    backend.SetKeyDown(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "before any input, the window system's state";

    ReportPointer(window.m_hWnd,
                  PointerReport{.action = PointerAction::Press,
                                .button = PointerButton::Left,
                                .keys = KeysHeld{.control = true, .leftButton = true}});
    ReportKey(window.m_hWnd, 'A', kAlt);
    MSG msg{};
    ASSERT_TRUE(PeekPostedMessage(&msg));
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);

    // A message posted by the program is no input: it leaves the key state as it was.
    PostMessageA(window.m_hWnd, WM_NULL, 0, 0);
    ASSERT_TRUE(PeekPostedMessage(&msg));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_SYSKEYDOWN)) << "a key with Alt held";
    EXPECT_LT(GetKeyState(VK_MENU), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    ASSERT_TRUE(PeekPostedMessage(&msg));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_NULL));
    EXPECT_LT(GetKeyState(VK_MENU), 0);
}

TEST_F(KeyStateTest, InputQueuedAfterTheLastTakenBringsBackTheWindowSystemsState) {
    ReportKey(window.m_hWnd, 'C', kControl);
    MSG msg{};
    ASSERT_TRUE(PeekPostedMessage(&msg));
    ASSERT_LT(GetKeyState(VK_CONTROL), 0);
    // The program is done with that key once the window system has queued more input: its
    // state is then the newer one.
    backend.SetKeyDown(VK_SHIFT, true);
    ReportKey(window.m_hWnd, 'E', kShift);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
}

} // namespace
