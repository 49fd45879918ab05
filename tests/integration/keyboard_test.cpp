// Keys typed into a frame are posted as WM_KEYDOWN (WM_SYSKEYDOWN with Alt) with the virtual
// key, and the key state answers with the modifiers that came with the key.
#include "tests/integration/qt_harness.h"

namespace {

using KeyboardTest = QtBackendTest;

const MSG* LastKeyDown(const std::vector<MSG>& posted) {
    const MSG* last = nullptr;
    for (const MSG& msg : posted) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) last = &msg;
    }
    return last;
}

TEST_F(KeyboardTest, KeysArriveAsVirtualKeyMessages) {
    TestFrame frame;
    ShowFrame(frame);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT message;
        WPARAM virtualKey;
    } cases[] = {
        {Qt::Key_A, {}, WM_KEYDOWN, 'A'},
        {Qt::Key_Z, Qt::ShiftModifier, WM_KEYDOWN, 'Z'},
        {Qt::Key_7, {}, WM_KEYDOWN, '7'},
        {Qt::Key_F1, {}, WM_KEYDOWN, VK_F1},
        {Qt::Key_F12, {}, WM_KEYDOWN, 0x7B},
        {Qt::Key_Escape, {}, WM_KEYDOWN, VK_ESCAPE},
        {Qt::Key_Return, {}, WM_KEYDOWN, VK_RETURN},
        {Qt::Key_Backspace, {}, WM_KEYDOWN, VK_BACK},
        {Qt::Key_Delete, {}, WM_KEYDOWN, VK_DELETE},
        {Qt::Key_Insert, {}, WM_KEYDOWN, VK_INSERT},
        {Qt::Key_Left, {}, WM_KEYDOWN, VK_LEFT},
        {Qt::Key_Down, {}, WM_KEYDOWN, VK_DOWN},
        {Qt::Key_D, Qt::ControlModifier, WM_KEYDOWN, 'D'},
        {Qt::Key_X, Qt::AltModifier, WM_SYSKEYDOWN, 'X'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        TakePosted();
        Key(frame.m_hWnd, c.key, c.modifiers);
        const std::vector<MSG> posted = TakePosted();
        const MSG* down = LastKeyDown(posted);
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->hwnd, frame.m_hWnd);
        EXPECT_EQ(down->message, c.message);
        EXPECT_EQ(down->wParam, c.virtualKey);
        EXPECT_EQ(down->lParam, 1);
    }
}

TEST_F(KeyboardTest, KeyStateFollowsTheModifiersOfTheKey) {
    TestFrame frame;
    ShowFrame(frame);
    QTest::keyPress(NativeWindow(frame.m_hWnd), Qt::Key_D, Qt::ControlModifier);
    const MSG* down = nullptr;
    const std::vector<MSG> posted = TakePosted();
    down = LastKeyDown(posted);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->wParam, static_cast<WPARAM>('D'));
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
    QTest::keyRelease(NativeWindow(frame.m_hWnd), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(NativeWindow(frame.m_hWnd), Qt::Key_E, Qt::ShiftModifier);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    TakePosted();
}

} // namespace
