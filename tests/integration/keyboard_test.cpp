// Keys typed into the frame: those of the frame's accelerator table become commands (the
// program handles none of them, so nothing changes), the others stay key messages.
#include "tests/integration/qt_harness.h"

namespace {

struct KeyRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool accelerator;
};

// The ten keys of the table, and keys or combinations it does not hold.
const KeyRow kKeys[] = {
    {Qt::Key_C, Qt::ControlModifier, true},
    {Qt::Key_V, Qt::ControlModifier, true},
    {Qt::Key_X, Qt::ControlModifier, true},
    {Qt::Key_Z, Qt::ControlModifier, true},
    {Qt::Key_Backspace, Qt::AltModifier, true},
    {Qt::Key_Delete, Qt::ShiftModifier, true},
    {Qt::Key_F6, {}, true},
    {Qt::Key_F6, Qt::ShiftModifier, true},
    {Qt::Key_Insert, Qt::ControlModifier, true},
    {Qt::Key_Insert, Qt::ShiftModifier, true},
    {Qt::Key_C, {}, false},
    {Qt::Key_X, Qt::AltModifier, false},
    {Qt::Key_Delete, {}, false},
    {Qt::Key_Backspace, {}, false},
    {Qt::Key_F5, {}, false},
    {Qt::Key_Insert, {}, false},
    {Qt::Key_A, Qt::ControlModifier, false},
    {Qt::Key_Escape, {}, false},
};

std::string Describe(const KeyRow& row) {
    return QKeySequence(row.key | row.modifiers).toString().toStdString();
}

// The modifiers come as key messages of their own, before the key they go with.
bool IsModifierKey(WPARAM virtualKey) {
    return virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU;
}

using KeyboardTest = ProgramTest;

// The key message is handed to the application's PreTranslateMessage, as its loop does with
// every message; TRUE means the frame's accelerator table made a command of it.
TEST_F(KeyboardTest, AcceleratorKeysBecomeCommandsAndOtherKeysDoNot) {
    for (const KeyRow& row : kKeys) {
        SCOPED_TRACE(Describe(row));
        Key(row.key, row.modifiers);
        std::vector<MSG> keyDowns;
        MSG msg{};
        while (PeekPostedMessage(&msg)) {
            const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
            if (keyDown && !IsModifierKey(msg.wParam)) keyDowns.push_back(msg);
        }
        ASSERT_EQ(keyDowns.size(), 1u);
        EXPECT_EQ(keyDowns[0].hwnd, FrameWindow());
        EXPECT_EQ(theApp.PreTranslateMessage(&keyDowns[0]) != FALSE, row.accelerator);
    }
}

TEST_F(KeyboardTest, TypedKeysChangeNothingInTheProgram) {
    Click(kProgramControls[2].inside);
    std::vector<Step> typing;
    for (const KeyRow& row : kKeys)
        typing.push_back([this, row] { Key(row.key, row.modifiers); });
    Play(std::move(typing));

    EXPECT_TRUE(IsWindow(FrameWindow()));
    EXPECT_EQ(TopLevel()->windowTitle(), "Pellodex");
    EXPECT_EQ(Selection(), std::vector<CTrackedControl*>{&Frame().m_ctlEdit});
    for (const ProgramControl& control : kProgramControls)
        EXPECT_EQ(Control(control).m_rect, control.rect) << control.name;
}

} // namespace
