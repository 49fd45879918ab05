// Chords typed faster than the program reads its queue: every key of the program's accelerator
// table, its modifier pressed and let go before the program takes the first key, still becomes
// its command, through the toolkit's own key events and the program's own loop. The program
// handles none of these commands, so they are seen where they end: the window layer's default
// processing.
#include "tests/integration/qt_harness.h"
#include "tests/support/window_call_spy.h"

namespace {

// The commands of the program's accelerator table.
constexpr UINT kCopy = 57634, kCut = 57635, kPaste = 57637, kUndo = 57643;
constexpr UINT kNextPane = 57680, kPreviousPane = 57681;

// Keeps the command of every WM_COMMAND that reaches default processing, while it lives.
class CommandWatcher : public WindowCallWatcher {
public:
    CommandWatcher() { WatchWindowCalls(this); }
    ~CommandWatcher() override { WatchWindowCalls(nullptr); }
    CommandWatcher(const CommandWatcher&) = delete;
    CommandWatcher& operator=(const CommandWatcher&) = delete;

    void Called(const WindowCall& call) override {
        if (call.function == WindowCall::Function::DefWindowProc && call.message == WM_COMMAND) {
            commands.push_back(LOWORD(call.wParam));
        }
    }
    std::vector<UINT> commands;
};

using AcceleratorBurstTest = ProgramTest;

TEST_F(AcceleratorBurstTest, EveryChordOfABurstBecomesItsCommand) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT command;
    } burst[] = {
        {Qt::Key_C, Qt::ControlModifier, kCopy},
        {Qt::Key_V, Qt::ControlModifier, kPaste},
        {Qt::Key_Backspace, Qt::AltModifier, kUndo},
        {Qt::Key_Delete, Qt::ShiftModifier, kCut},
        {Qt::Key_F6, Qt::NoModifier, kNextPane},
        {Qt::Key_F6, Qt::ShiftModifier, kPreviousPane},
        {Qt::Key_Insert, Qt::ControlModifier, kCopy},
        {Qt::Key_Insert, Qt::ShiftModifier, kPaste},
        {Qt::Key_X, Qt::ControlModifier, kCut},
        {Qt::Key_Z, Qt::ControlModifier, kUndo},
    };
    CommandWatcher watcher;
    std::vector<UINT> expected;
    // Whatever the toolkit's modifiers are once the burst is over, they are those of one chord
    // at most.
    for (const auto& chord : burst) {
        Key(chord.key, chord.modifiers);
        expected.push_back(chord.command);
    }
    Play({});
    EXPECT_EQ(watcher.commands, expected);
}

} // namespace
