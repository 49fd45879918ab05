// The pointer on the Qt side: a control that takes the mouse keeps the press from its parent;
// every move asks the window under the pointer's owner for the cursor (WM_SETCURSOR), naming
// the control when the pointer is over one, and what the program sets is what shows; a move
// over the client area itself is posted with its point and key flags.
#include <QPushButton>
#include <QWidget>

#include <optional>

#include "platform/window_layer/window_backend_reports.h"
#include "tests/contract/qt_input_fixture.h"

namespace {

constexpr RECT kChildRect{40, 50, 140, 120};
constexpr QPoint kOverChild{70, 80}; // 30, 30 into the child
constexpr QPoint kBeside{200, 200};

// A control that takes the mouse, and the cursor it shows of its own.
struct MouseControlCase {
    const char* name;
    LPCSTR className;
    DWORD style;
    Qt::CursorShape ownCursor;
};

void PrintTo(const MouseControlCase& c, std::ostream* out) {
    *out << c.name;
}

const MouseControlCase kMouseControls[] = {
    {"EnabledButton", "BUTTON", 0, Qt::ArrowCursor},
    {"NotifyingStatic", "STATIC", SS_NOTIFY, Qt::ArrowCursor},
    {"EnabledEdit", "EDIT", 0, Qt::IBeamCursor},
};

class QtMouseControl : public QtInputTest,
                       public ::testing::WithParamInterface<MouseControlCase> {};

TEST_P(QtMouseControl, KeepsThePressFromItsParent) {
    const HWND top = ShowProbe();
    const HWND control =
        ProbeWindows::MakeChild(top, GetParam().className, kChildRect, GetParam().style);
    ASSERT_NE(control, nullptr);
    Press(top, kOverChild);
    if (auto* button = qobject_cast<QPushButton*>(WidgetOf(control))) {
        EXPECT_TRUE(button->isDown());
    }
    Release(top, kOverChild);
    Press(top, kBeside);
    Release(top, kBeside);

    const std::vector<MSG> presses = TakePosted(WM_LBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u) << "only the press beside the control is the parent's";
    EXPECT_EQ(presses[0].hwnd, top);
    EXPECT_EQ(PointOf(presses[0].lParam), kBeside);
}

// The parent is asked with the control as the window under the pointer. What it sets shows
// on the control; when it leaves the cursor to the default processing, the control shows its
// own again.
TEST_P(QtMouseControl, LetsItsParentSetTheCursorOverIt) {
    const HWND top = ShowProbe();
    const HWND control =
        ProbeWindows::MakeChild(top, GetParam().className, kChildRect, GetParam().style);
    ASSERT_NE(control, nullptr);
    bool setCursor = true;
    std::vector<WPARAM> underPointer;
    ProbeWindows::State(top).answer = [&](UINT message, WPARAM wParam,
                                          LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR) return std::nullopt;
        underPointer.push_back(wParam);
        if (!setCursor) return std::nullopt;
        SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
        return TRUE;
    };

    Move(top, kOverChild);
    ASSERT_EQ(underPointer.size(), 1u);
    EXPECT_EQ(underPointer[0], reinterpret_cast<WPARAM>(control));
    EXPECT_EQ(WidgetOf(control)->cursor().shape(), Qt::SizeAllCursor);

    setCursor = false;
    Move(top, kOverChild + QPoint(5, 5));
    ASSERT_EQ(underPointer.size(), 2u);
    EXPECT_EQ(underPointer[1], reinterpret_cast<WPARAM>(control));
    EXPECT_EQ(WidgetOf(control)->cursor().shape(), GetParam().ownCursor);
    EXPECT_TRUE(TakePosted(WM_MOUSEMOVE).empty()) << "a move over the control is not the parent's";
}

INSTANTIATE_TEST_SUITE_P(QtPointer, QtMouseControl, ::testing::ValuesIn(kMouseControls),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct CursorRow {
    const char* what;
    QPoint at;
    LPCSTR set; // null: left to the default processing
    Qt::CursorShape shown;
};

// Each row moves the pointer to a new point; the disabled button lets the mouse through, so
// over it the client area is the window under the pointer.
const CursorRow kCursorRows[] = {
    {"over the disabled button, set", kOverChild, IDC_SIZEALL, Qt::SizeAllCursor},
    {"beside it, set", QPoint(20, 20), IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {"over the disabled button, declined", kOverChild + QPoint(1, 1), nullptr, Qt::ArrowCursor},
    {"far from it, set", QPoint(300, 300), IDC_SIZEWE, Qt::SizeHorCursor},
};

using QtPointer = QtInputTest;

// A tracker's cursor handler reads the pointer with GetCursorPos: it must find it where the
// move went, not where the one before left it. The move itself is reported after the cursor
// query, so it is not queued yet while the query is answered.
TEST_F(QtPointer, AMoveAsksForTheCursorWithThePointerInPlaceAndIsPostedWithItsPoint) {
    const HWND top = ShowProbe();
    ASSERT_NE(ProbeWindows::MakeChild(top, "BUTTON", kChildRect, WS_DISABLED), nullptr);
    const CursorRow* row = nullptr;
    std::vector<MSG> requests;
    POINT pointerInHandler{};
    bool moveQueuedInHandler = false;
    ProbeWindows::State(top).answer = [&](UINT message, WPARAM wParam,
                                          LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_SETCURSOR) return std::nullopt;
        requests.push_back(MSG{top, message, wParam, lParam, 0, {0, 0}});
        moveQueuedInHandler = MessagesWaiting();
        GetCursorPos(&pointerInHandler);
        ScreenToClient(top, &pointerInHandler);
        if (row->set == nullptr) return std::nullopt;
        SetCursor(LoadCursorA(nullptr, row->set));
        return TRUE;
    };
    for (const CursorRow& r : kCursorRows) {
        SCOPED_TRACE(r.what);
        row = &r;
        requests.clear();
        Move(top, r.at);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].wParam, reinterpret_cast<WPARAM>(top));
        EXPECT_EQ(LOWORD(requests[0].lParam), HTCLIENT);
        EXPECT_EQ(HIWORD(requests[0].lParam), WM_MOUSEMOVE);
        EXPECT_EQ(QPoint(pointerInHandler.x, pointerInHandler.y), r.at);
        EXPECT_FALSE(moveQueuedInHandler) << "the move was reported before the cursor query";
        EXPECT_EQ(WidgetOf(top)->cursor().shape(), r.shown);
        const std::vector<MSG> moves = TakePosted(WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].hwnd, top);
        EXPECT_EQ(PointOf(moves[0].lParam), r.at);
        EXPECT_EQ(moves[0].wParam, 0u) << "no button is held, no modifier";
    }
}

// While a window holds the pointer its cursor stays what it set: moves ask for none. Once the
// program lets go, the window under the pointer is asked once more, from the event loop.
TEST_F(QtPointer, NoCursorIsAskedForDuringACaptureAndOneOnceItIsReleased) {
    const HWND top = ShowProbe();
    int queries = 0;
    ProbeWindows::State(top).answer = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SETCURSOR) ++queries;
        return std::nullopt;
    };
    SetCapture(top);
    Move(top, QPoint(50, 50));
    Move(top, QPoint(60, 70));
    EXPECT_EQ(queries, 0) << "asked while the pointer was held";
    EXPECT_EQ(TakePosted(WM_MOUSEMOVE).size(), 2u);

    ReleaseCapture();
    EXPECT_EQ(queries, 0) << "asked from within ReleaseCapture";
    Settle();
    EXPECT_EQ(queries, 1);
}

} // namespace
