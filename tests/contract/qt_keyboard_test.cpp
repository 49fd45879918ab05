// Keys and activation on the Qt side: a key typed into a window is posted as WM_KEYDOWN, or
// WM_SYSKEYDOWN with Alt, with its virtual key; the key state answers with the modifiers that
// came with the last key; the window is told when it becomes active and inactive, and of the
// focus.
#include <QKeySequence>
#include <QTest>
#include <QWidget>

#include <functional>
#include <optional>

#include "tests/contract/qt_input_fixture.h"

namespace {

using QtKeyboard = QtInputTest;

// The last key message among those posted: the modifiers come as key messages of their own,
// before the key they go with.
std::optional<MSG> LastKeyDown(const std::vector<MSG>& posted) {
    std::optional<MSG> last;
    for (const MSG& msg : posted) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) last = msg;
    }
    return last;
}

struct KeyRow {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UINT message;
    WPARAM virtualKey;
};

const KeyRow kKeys[] = {
    {Qt::Key_A, {}, WM_KEYDOWN, 'A'},
    {Qt::Key_Z, Qt::ShiftModifier, WM_KEYDOWN, 'Z'},
    {Qt::Key_7, {}, WM_KEYDOWN, '7'},
    {Qt::Key_F1, {}, WM_KEYDOWN, VK_F1},
    {Qt::Key_F12, {}, WM_KEYDOWN, 0x7B},
    {Qt::Key_Escape, {}, WM_KEYDOWN, VK_ESCAPE},
    {Qt::Key_Return, {}, WM_KEYDOWN, VK_RETURN},
    {Qt::Key_Enter, {}, WM_KEYDOWN, VK_RETURN},
    {Qt::Key_Backspace, {}, WM_KEYDOWN, VK_BACK},
    {Qt::Key_Tab, {}, WM_KEYDOWN, VK_TAB},
    {Qt::Key_Space, {}, WM_KEYDOWN, VK_SPACE},
    {Qt::Key_Delete, {}, WM_KEYDOWN, VK_DELETE},
    {Qt::Key_Insert, {}, WM_KEYDOWN, VK_INSERT},
    {Qt::Key_Home, {}, WM_KEYDOWN, 0x24},
    {Qt::Key_PageDown, {}, WM_KEYDOWN, 0x22},
    {Qt::Key_Left, {}, WM_KEYDOWN, VK_LEFT},
    {Qt::Key_Down, {}, WM_KEYDOWN, VK_DOWN},
    {Qt::Key_D, Qt::ControlModifier, WM_KEYDOWN, 'D'},
    {Qt::Key_X, Qt::AltModifier, WM_SYSKEYDOWN, 'X'},
    {Qt::Key_F6, Qt::AltModifier | Qt::ShiftModifier, WM_SYSKEYDOWN, VK_F6},
};

TEST_F(QtKeyboard, KeysArriveAsVirtualKeyMessages) {
    const HWND top = ShowProbe();
    for (const KeyRow& row : kKeys) {
        SCOPED_TRACE(QKeySequence(row.key | row.modifiers).toString().toStdString());
        Key(top, row.key, row.modifiers);
        const std::optional<MSG> down = LastKeyDown(TakePosted());
        ASSERT_TRUE(down.has_value());
        EXPECT_EQ(down->hwnd, top);
        EXPECT_EQ(down->message, row.message);
        EXPECT_EQ(down->wParam, row.virtualKey);
        EXPECT_EQ(down->lParam, 1) << "a repeat count of one";
    }
}

enum class KeyMove { Press, Release };

struct KeyStateRow {
    const char* what;
    KeyMove move;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool control, shift, alt; // what GetKeyState answers afterwards
};

// Qt's key state is the one the window system reported with the last key event, which is the
// state before that event: a modifier stays down through its own release, until the next
// input event. A WM_KEYDOWN taken from the queue after Qt has delivered the key's release thus
// still finds the modifiers that came with its key, as the accelerator lookup needs.
const KeyStateRow kKeyStates[] = {
    {"Ctrl+D pressed", KeyMove::Press, Qt::Key_D, Qt::ControlModifier, true, false, false},
    {"Ctrl+D released", KeyMove::Release, Qt::Key_D, Qt::ControlModifier, true, false, false},
    {"Shift+E pressed", KeyMove::Press, Qt::Key_E, Qt::ShiftModifier, false, true, false},
    {"Shift+E released", KeyMove::Release, Qt::Key_E, Qt::ShiftModifier, false, true, false},
    {"Alt+X pressed", KeyMove::Press, Qt::Key_X, Qt::AltModifier, false, false, true},
    {"Alt+X released", KeyMove::Release, Qt::Key_X, Qt::AltModifier, false, false, true},
    {"F pressed alone", KeyMove::Press, Qt::Key_F, {}, false, false, false},
    {"F released", KeyMove::Release, Qt::Key_F, {}, false, false, false},
};

TEST_F(QtKeyboard, KeyStateAnswersTheModifiersThatCameWithTheLastKey) {
    const HWND top = ShowProbe();
    for (const KeyStateRow& row : kKeyStates) {
        SCOPED_TRACE(row.what);
        if (row.move == KeyMove::Press) {
            QTest::keyPress(NativeWindow(top), row.key, row.modifiers);
        } else {
            QTest::keyRelease(NativeWindow(top), row.key, row.modifiers);
        }
        EXPECT_EQ(GetKeyState(VK_CONTROL) < 0, row.control);
        EXPECT_EQ(GetKeyState(VK_SHIFT) < 0, row.shift);
        EXPECT_EQ(GetKeyState(VK_MENU) < 0, row.alt);
    }
    TakePosted();
}

using QtActivation = QtInputTest;

TEST_F(QtActivation, TheWindowIsToldOfActivationAndTheFocus) {
    const HWND top = ShowProbe();
    const auto activations = [top] {
        std::vector<UINT> states;
        for (const MSG& msg : ProbeWindows::State(top).received) {
            if (msg.message == WM_ACTIVATE) states.push_back(LOWORD(msg.wParam));
        }
        return states;
    };
    const auto focusCount = [top] {
        int count = 0;
        for (const MSG& msg : ProbeWindows::State(top).received)
            count += msg.message == WM_SETFOCUS ? 1 : 0;
        return count;
    };
    EXPECT_EQ(activations(), std::vector<UINT>{WA_ACTIVE});
    EXPECT_EQ(focusCount(), 1);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(activations(), (std::vector<UINT>{WA_ACTIVE, WA_INACTIVE}));
    QWidget* frame = TopLevelOf(top);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    EXPECT_EQ(activations(), (std::vector<UINT>{WA_ACTIVE, WA_INACTIVE, WA_ACTIVE}));
    EXPECT_EQ(focusCount(), 2) << "the focus comes with each activation";
}

} // namespace
