// The main frame on the recording backend: what its window creation asks of the window system,
// and how it passes paint, press and cursor messages on to the tracker group.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/decoders/resource_formats.h"
#include "resources/resource.h"
#include "shell/main_frame.h"
#include "tests/support/recording_harness.h"
#include "tests/support/window_layout.h"

namespace {

using Controls = std::vector<CTrackedControl*>;

// Copies the range into a plain vector, so the group's own containers can be compared with == and
// the copy stays readable after the frame that held them is gone.
template <typename Array> Controls AsControls(const Array& array) {
    return Controls(std::begin(array), std::end(array));
}

// RECT has no == of its own. EqualRect answers with a BOOL, hence the comparison with FALSE.
bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Being constexpr, it can also build kEditStart, where an index beyond the table would not
// compile.
constexpr RECT StartingRect(window_layout::ControlIndex control) {
    const window_layout::ControlPlace& place = window_layout::kStartingPlaces[control];
    return RECT{place.left, place.top, place.right, place.bottom};
}

// Each test starts with a frame already made by LoadFrame, and the requests of that creation are
// still in the record. The creation tests read them there; the paint, press and cursor tests call
// ClearRequests first, so that they see only their own.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.SetClientRect(kClientRect);
        frame = new CMainFrame;
        // A frame whose creation fails deletes itself, so nothing may touch the pointer after a
        // failure here. The assertion leaves SetUp with hFrame still null.
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                                     nullptr));
        // The handle is kept apart from the frame because TearDown has to ask about the window
        // even when the frame object is already gone.
        hFrame = frame->m_hWnd;
    }

    // The frame deletes itself with its window.
    void TearDown() override {
        // IsWindow is false for a null handle, left by a SetUp that stopped early, and for a
        // window already destroyed, so neither is destroyed here. The backend is a member and
        // still exists at this point.
        if (IsWindow(hFrame)) DestroyWindow(hFrame);
    }

    // The frame's own creation has another parent and drops out. The rest keep their recorded
    // order, so index i is the i-th control made.
    std::vector<BackendRequest> ChildCreations() const {
        std::vector<BackendRequest> children;
        for (const BackendRequest& request : backend.RequestsOf(RequestKind::Create)) {
            if (request.create.parent == hFrame) children.push_back(request);
        }
        return children;
    }

    // The order matters: this is the creation order, and the registration test compares the
    // group's list with it element by element.
    Controls AllControls() const {
        return {&frame->m_ctlStatic, &frame->m_ctlListBox, &frame->m_ctlEdit,
                &frame->m_ctlScrollBar, &frame->m_ctlButton};
    }

    // Runs the posted and scripted messages until the script is used up.
    static void RunMessages() {
        MSG msg{};
        // The loop ends when GetMessageA returns 0. A press is handled inside DispatchMessageA,
        // and a drag runs its own modal loop there, so this loop goes on only when the whole
        // gesture is over.
        while (GetMessageA(&msg, nullptr, 0, 0))
            DispatchMessageA(&msg);
    }

    static constexpr RECT kClientRect{0, 0, 517, 389};
    RecordingHarness backend;
    CMainFrame* frame = nullptr;
    HWND hFrame = nullptr;
};

// --- window creation -------------------------------------------------------------------------

using Member = CTrackedControl CMainFrame::*;

// A row's position in kChildren is also its place in the creation order: one test parameter
// indexes both the table and ChildCreations.
struct ChildRow {
    const char* name;
    // A pointer to member lets the static table name a control before any frame exists; the test
    // applies it to its own frame.
    Member member;
    const char* className;
    const char* text;
    // WS_CHILD | WS_VISIBLE is 0x50000000. Four of the rows also carry 0x08000000, WS_DISABLED,
    // and a disabled child leaves mouse input to its parent, here the frame. The picture has only
    // static-control bits, 0x20E, on top.
    DWORD style; // as the window is made: WS_CHILD | WS_VISIBLE added
    RECT rect;
};

// clang-format off
const ChildRow kChildren[] = {
    {"Picture",   &CMainFrame::m_ctlStatic,    "STATIC",    "Static Text Control", 0x5000020E,
     StartingRect(window_layout::kPicture)},
    {"ListBox",   &CMainFrame::m_ctlListBox,   "LISTBOX",   "List Box Control",    0x58000000,
     StartingRect(window_layout::kListBox)},
    {"Edit",      &CMainFrame::m_ctlEdit,      "EDIT",      "Button Control",      0x58000000,
     StartingRect(window_layout::kEdit)},
    {"ScrollBar", &CMainFrame::m_ctlScrollBar, "SCROLLBAR", "ScrollBar",           0x58000000,
     StartingRect(window_layout::kScrollBar)},
    {"Button",    &CMainFrame::m_ctlButton,    "BUTTON",    "Any Button",          0x58000000,
     StartingRect(window_layout::kButton)},
};
// clang-format on

class MainFrameChildTest : public MainFrameTest,
                           public ::testing::WithParamInterface<std::size_t> {};

TEST_P(MainFrameChildTest, IsMadeInItsTurnWithItsClassTextStyleAndRectangle) {
    const ChildRow& row = kChildren[GetParam()];
    const std::vector<BackendRequest> children = ChildCreations();
    // This must stop the test when the count is wrong, because the next line indexes the vector
    // with the parameter.
    ASSERT_EQ(children.size(), std::size(kChildren));
    const WindowCreateRequest& request = children[GetParam()].create;
    EXPECT_EQ(request.className, row.className);
    EXPECT_EQ(request.text, row.text);
    EXPECT_EQ(request.style, row.style);
    EXPECT_TRUE(SameRect(request.rect, row.rect));
    // All five children share the id 0, so an id cannot tell them apart; the tests identify them
    // by handle.
    EXPECT_EQ(request.id, 0u);

    const CTrackedControl& control = frame->*row.member;
    // Ties the member to the window made in this very turn. The rectangle exists twice, in the
    // window request and in the control's m_rect, and both have to start out equal.
    EXPECT_EQ(control.m_hWnd, request.handle);
    EXPECT_TRUE(SameRect(control.m_rect, row.rect));
    EXPECT_FALSE(control.m_bSelected);
}

INSTANTIATE_TEST_SUITE_P(Controls, MainFrameChildTest,
                         ::testing::Range<std::size_t>(0, std::size(kChildren)),
                         [](const auto& paramInfo) {
                             return std::string(kChildren[paramInfo.param].name);
                         });

// Ownership, registration order and stacking are checked together. Since every registration raises
// its control, the stacking from the top is the registration order reversed.
TEST_F(MainFrameTest, RegistersTheControlsInCreationOrderWithNothingSelected) {
    EXPECT_EQ(frame->m_group.m_pOwner, frame);
    EXPECT_EQ(AsControls(frame->m_group.m_controls), AllControls());
    EXPECT_TRUE(AsControls(frame->m_group.m_selection).empty());
    // Each registration put the newest control on top.
    const std::vector<HWND> topFirst{frame->m_ctlButton.m_hWnd, frame->m_ctlScrollBar.m_hWnd,
                                     frame->m_ctlEdit.m_hWnd, frame->m_ctlListBox.m_hWnd,
                                     frame->m_ctlStatic.m_hWnd};
    EXPECT_EQ(backend.StackingOf(hFrame), topFirst);
}

TEST_F(MainFrameTest, FillsTheListBoxWithThreeLinesInOrder) {
    // The style 0x58000000 has no LBS_SORT bit, so a list box keeps its lines in the order in
    // which they were added.
    EXPECT_EQ(backend.ListBoxLines(frame->m_ctlListBox.m_hWnd),
              (std::vector<std::string>{"1- Static", "2- ListBox", "3- Button"}));
    for (const BackendRequest& request : backend.RequestsOf(RequestKind::ControlMessage)) {
        if (request.message == LB_ADDSTRING) {
            EXPECT_EQ(request.wParam, 0u);
        }
    }
}

TEST_F(MainFrameTest, PutsBitmap131IntoThePicture) {
    std::vector<BackendRequest> images;
    for (const BackendRequest& request : backend.RequestsOf(RequestKind::ControlMessage)) {
        if (request.message == STM_SETIMAGE) images.push_back(request);
    }
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].window, frame->m_ctlStatic.m_hWnd);
    EXPECT_EQ(images[0].wParam, IMAGE_BITMAP);
    // A non-null handle has to be checked separately, because STM_SETIMAGE is sent even when the
    // bitmap could not be made, and then carries null.
    EXPECT_NE(images[0].lParam, 0);
    EXPECT_EQ(backend.ImageOf(frame->m_ctlStatic.m_hWnd),
              reinterpret_cast<HBITMAP>(images[0].lParam));

    const auto bitmaps = backend.RequestsOf(RequestKind::CreateBitmap);
    const auto picture = LoadBitmapFile(IDB_PICTURE);
    ASSERT_EQ(bitmaps.size(), 1u);
    ASSERT_TRUE(picture.has_value());
    // The x of a bitmap request is compared with the byte size of the loaded resource, which ties
    // the one bitmap created to IDB_PICTURE without looking at pixels.
    EXPECT_EQ(static_cast<std::size_t>(bitmaps[0].x), picture->size());
}

// Controls first, then the list box's lines, then registration (which restacks), then the
// picture: a control is registered only once its window exists.
TEST_F(MainFrameTest, CreationStepsRunInOrder) {
    // Gives the first and last index in the record of the requests that match. With no match it
    // records a failure and returns {0, 0}, so front and back are never called on an empty vector.
    // ASSERT_FALSE cannot be used here because it returns void and the lambda returns a pair.
    auto firstAndLast = [&](auto matches) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < backend.requests.size(); ++i) {
            if (matches(backend.requests[i])) at.push_back(i);
        }
        EXPECT_FALSE(at.empty());
        return at.empty() ? std::pair<std::size_t, std::size_t>{0, 0}
                          : std::pair{at.front(), at.back()};
    };
    auto message = [](UINT number) {
        // The number is captured by value because the returned predicate outlives this call and
        // its parameter.
        return [number](const BackendRequest& r) {
            return r.kind == RequestKind::ControlMessage && r.message == number;
        };
    };
    const auto children = firstAndLast([&](const BackendRequest& r) {
        return r.kind == RequestKind::Create && r.create.parent == hFrame;
    });
    const auto lines = firstAndLast(message(LB_ADDSTRING));
    const auto restacking =
        firstAndLast([](const BackendRequest& r) { return r.kind == RequestKind::SetWindowPos; });
    const auto picture = firstAndLast(message(STM_SETIMAGE));
    // Comparing the last request of one step with the first of the next shows that the steps do
    // not overlap, not merely that they start in order.
    EXPECT_LT(children.second, lines.first);
    EXPECT_LT(lines.second, restacking.first);
    EXPECT_LT(restacking.second, picture.first);
}

// A frame whose base creation fails, as when its client area cannot be made. What it saw is
// noted just before it deletes itself.
struct FailedFrameReport {
    // The report lives outside the frame because the frame is already deleted when LoadFrame
    // returns. The defaults describe a frame that never got as far as its destruction.
    bool deleted = false;
    bool sawDestruction = false;
    CWnd* owner = nullptr;
    Controls registered;
    int controlWindows = 0;
};

// Refusing the client area makes the base class creation fail, which destroys the window and leads
// to PostNcDestroy, where the group and the controls are copied into the report.
class FrameWithFailingClient : public CMainFrame {
public:
    // The report must outlive the frame, since the destructor still writes to it.
    explicit FrameWithFailingClient(FailedFrameReport* report) : m_report(report) {}
    ~FrameWithFailingClient() override { m_report->deleted = true; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override { return FALSE; }
    void PostNcDestroy() override {
        m_report->sawDestruction = true;
        m_report->owner = m_group.m_pOwner;
        // The pointers are copied only to be compared or counted. The controls they name are
        // members of the frame and go away with it.
        m_report->registered = AsControls(m_group.m_controls);
        for (const CTrackedControl* control :
             {&m_ctlStatic, &m_ctlListBox, &m_ctlEdit, &m_ctlScrollBar, &m_ctlButton}) {
            if (control->m_hWnd != nullptr) ++m_report->controlWindows;
        }
        // This has to come last: the base version deletes the frame, and no member may be read
        // afterwards.
        CMainFrame::PostNcDestroy();
    }

private:
    FailedFrameReport* m_report;
};

// The local frame pointer dangles once LoadFrame has failed, so every later check goes through the
// report or the backend.
TEST(MainFrameFailedCreationTest, MakesNoControlAndLeavesTheGroupAlone) {
    RecordingHarness backend;
    FailedFrameReport report;
    auto* frame = new FrameWithFailingClient(&report);
    EXPECT_FALSE(
        frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr));
    EXPECT_TRUE(report.sawDestruction);
    EXPECT_TRUE(report.deleted);
    EXPECT_EQ(report.owner, nullptr);
    EXPECT_TRUE(report.registered.empty());
    EXPECT_EQ(report.controlWindows, 0);
    EXPECT_EQ(backend.CountOf(RequestKind::Create), 1u); // the frame's own window only
    EXPECT_EQ(backend.CountOf(RequestKind::ControlMessage), 0u);
    EXPECT_EQ(backend.CountOf(RequestKind::CreateBitmap), 0u);
}

TEST_F(MainFrameTest, HasItsOwnRunTimeClass) {
    const CRuntimeClass* runtimeClass = frame->GetRuntimeClass();
    EXPECT_STREQ(runtimeClass->m_lpszClassName, "CMainFrame");
    // The schema 0xFFFF together with a null creation function is what MFC's IMPLEMENT_DYNAMIC
    // produces: the class can be identified at run time but not created through its CRuntimeClass.
    EXPECT_EQ(runtimeClass->m_wSchema, 0xFFFFu);
    EXPECT_EQ(runtimeClass->m_pfnCreateObject, nullptr);
    EXPECT_EQ(runtimeClass->m_pBaseClass, RUNTIME_CLASS(CFrameWnd));
}

// --- painting --------------------------------------------------------------------------------

// The fills a tracker makes when it draws itself, taken from the tracker itself.
std::vector<std::pair<RECT, COLORREF>> TrackerFills(RecordingHarness& backend,
                                                    const CRectTracker& tracker) {
    // Marks the end of the record, so that only what Draw adds is read and later removed.
    const std::size_t before = backend.requests.size();
    CDC dc;
    // The handle is only a token. Rectangles and colours are kept for comparison, while the paint
    // test checks the device context against the one from BeginPaint.
    dc.m_hDC = reinterpret_cast<HDC>(0x5A5A);
    tracker.Draw(&dc);
    std::vector<std::pair<RECT, COLORREF>> fills;
    for (std::size_t i = before; i < backend.requests.size(); ++i) {
        if (backend.requests[i].kind == RequestKind::FillRect) {
            fills.emplace_back(backend.requests[i].rect, backend.requests[i].color);
        }
    }
    // Takes the trial drawing out of the record again; the fills were copied before this.
    backend.requests.erase(backend.requests.begin() + static_cast<std::ptrdiff_t>(before),
                           backend.requests.end());
    return fills;
}

TEST_F(MainFrameTest, PaintFillsTheClientAreaWhiteThenDrawsTheSelectedTrackers) {
    // Selected out of registration order; drawing follows registration order.
    frame->m_group.Select(&frame->m_ctlScrollBar);
    frame->m_group.Select(&frame->m_ctlEdit);
    // The edit comes before the scroll bar here, although it was selected second, because this
    // list has to follow registration order.
    std::vector<std::pair<RECT, COLORREF>> trackers = TrackerFills(backend, frame->m_ctlEdit);
    const auto scrollBar = TrackerFills(backend, frame->m_ctlScrollBar);
    trackers.insert(trackers.end(), scrollBar.begin(), scrollBar.end());
    ASSERT_FALSE(trackers.empty());
    ShowWindow(hFrame, SW_SHOW); // only a window on the screen is painted
    // Must follow ShowWindow, so that whatever showing the window recorded is not counted as part
    // of the paint below.
    backend.ClearRequests();

    // Painted the way the window system paints it: the window layer sends WM_PAINT.
    InvalidateRect(hFrame, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT directly instead of waiting for the queue, so the paint is
    // complete when it returns.
    UpdateWindow(hFrame);

    const auto begin =
        std::find_if(backend.requests.begin(), backend.requests.end(),
                     [](const BackendRequest& r) { return r.kind == RequestKind::BeginPaint; });
    ASSERT_NE(begin, backend.requests.end());
    // The white fill covers the whole client area, so nothing fills it before: each pixel is
    // painted once.
    EXPECT_EQ(backend.CountOf(RequestKind::Erase), 0u);
    const std::vector<BackendRequest> seen(begin, backend.requests.end());
    // With n tracker fills the record holds BeginPaint at 0, the white fill at 1, the trackers
    // from 2 to n + 1 and EndPaint at n + 2. Any extra request in between breaks the count, and
    // the indexing below relies on it.
    ASSERT_EQ(seen.size(), trackers.size() + 3) << "begin, white fill, trackers, end";
    ASSERT_EQ(seen.front().kind, RequestKind::BeginPaint);
    const HDC dc = seen.front().dc;
    EXPECT_EQ(seen[1].kind, RequestKind::FillRect);
    EXPECT_EQ(seen[1].dc, dc);
    EXPECT_EQ(seen[1].color, 0x00FFFFFFu);
    EXPECT_TRUE(SameRect(seen[1].rect, kClientRect));
    for (std::size_t i = 0; i < trackers.size(); ++i) {
        const BackendRequest& fill = seen[i + 2];
        EXPECT_EQ(fill.kind, RequestKind::FillRect);
        EXPECT_EQ(fill.dc, dc);
        EXPECT_TRUE(SameRect(fill.rect, trackers[i].first)) << "fill " << i + 1;
        EXPECT_EQ(fill.color, trackers[i].second);
    }
    EXPECT_EQ(seen.back().kind, RequestKind::EndPaint);
    EXPECT_EQ(seen.back().dc, dc);
}

// --- presses ---------------------------------------------------------------------------------

struct PressCase {
    const char* name;
    // A null pointer to member converts to false, which is how the test skips the selection step.
    Member preselected; // selected before the press; null: nothing
    POINT at;
    UINT keys; // MK_CONTROL, MK_SHIFT
    // When empty, no drag is scripted at all and the press stands alone.
    std::vector<POINT> drag;
    std::vector<Member> selection; // after the gesture, in selection order
    // In the moving case the pointer goes from (200, 150) to a last point of (230, 175), an offset
    // of (30, 25). The expected {190, 135, 330, 275} therefore answers to a start of {160, 110,
    // 300, 250}; the point (210, 160) on the way adds nothing.
    RECT editAfter;
    // Counts invalidate requests over the whole gesture: one for each case that moves or selects
    // something, however many drag points it has, and none where nothing changes.
    std::size_t invalidations;
};

// GoogleTest finds this overload by argument type and prints the case's name in messages instead
// of the raw bytes of the struct.
void PrintTo(const PressCase& press, std::ostream* out) {
    *out << press.name;
}

constexpr RECT kEditStart = StartingRect(window_layout::kEdit);

// clang-format off
const PressCase kPresses[] = {
    {.name = "DragInsideTheEditMovesIt", .preselected = nullptr,
     .at = {200, 150}, .keys = 0, .drag = {{210, 160}, {230, 175}},
     .selection = {&CMainFrame::m_ctlEdit},
     .editAfter = {190, 135, 330, 275}, .invalidations = 1},
    {.name = "CtrlOnTheEditAddsIt", .preselected = &CMainFrame::m_ctlScrollBar,
     .at = {200, 150}, .keys = MK_CONTROL, .drag = {},
     .selection = {&CMainFrame::m_ctlScrollBar, &CMainFrame::m_ctlEdit},
     .editAfter = kEditStart, .invalidations = 1},
    {.name = "BandAroundTheScrollBarSelectsIt", .preselected = &CMainFrame::m_ctlEdit,
     .at = {190, 260}, .keys = 0, .drag = {{220, 300}, {260, 360}},
     .selection = {&CMainFrame::m_ctlScrollBar},
     .editAfter = kEditStart, .invalidations = 1},
    {.name = "ShiftOnEmptySpaceChangesNothing", .preselected = &CMainFrame::m_ctlEdit,
     .at = {400, 300}, .keys = MK_SHIFT, .drag = {},
     .selection = {&CMainFrame::m_ctlEdit},
     .editAfter = kEditStart, .invalidations = 0},
};
// clang-format on

class MainFramePressTest : public MainFrameTest, public ::testing::WithParamInterface<PressCase> {};

// What answering the window system's cursor query leaves in the record: the cursor shown, and
// the default processing of WM_SETCURSOR where the group declines.
bool IsCursorQuery(const BackendRequest& request) {
    return request.kind == RequestKind::SetCursor ||
           (request.kind == RequestKind::DefaultProcessing && request.message == WM_SETCURSOR);
}

// The press goes through the queue, as real input does. The group's results are checked first,
// then the place of the default processing in the record.
TEST_P(MainFramePressTest, GroupHandlesThePressThenTheDefaultSeesItOnce) {
    const PressCase& press = GetParam();
    if (press.preselected) frame->m_group.Select(&(frame->*press.preselected));
    backend.ClearRequests();
    backend.ScriptPress(hFrame, press.at, MK_LBUTTON | press.keys);
    if (!press.drag.empty()) backend.ScriptDrag(hFrame, press.drag, MK_LBUTTON | press.keys);
    // Up to here the gesture is only scripted; the press, the drag and the release are all handled
    // inside this call.
    RunMessages();

    Controls expected;
    for (Member member : press.selection)
        expected.push_back(&(frame->*member));
    EXPECT_EQ(AsControls(frame->m_group.m_selection), expected);
    EXPECT_TRUE(SameRect(frame->m_ctlEdit.m_rect, press.editAfter));
    EXPECT_EQ(backend.CountOf(RequestKind::Invalidate), press.invalidations);

    std::vector<std::size_t> defaults;
    for (std::size_t i = 0; i < backend.requests.size(); ++i) {
        const BackendRequest& request = backend.requests[i];
        if (request.kind == RequestKind::DefaultProcessing && request.message == WM_LBUTTONDOWN) {
            defaults.push_back(i);
            EXPECT_EQ(request.window, hFrame);
            EXPECT_EQ(request.wParam, MK_LBUTTON | press.keys);
            // The default processing must get the original press, not the point where the drag
            // ended. For (200, 150) the packed value is 0x009600C8, y in the high word and x in
            // the low word.
            EXPECT_EQ(request.lParam, MAKELPARAM(press.at.x, press.at.y));
        }
    }
    ASSERT_EQ(defaults.size(), 1u);
    // Only what the window system does once the loop waits again comes after: the repaint,
    // and, when a track let go of the pointer, the cursor shown where it is now.
    for (std::size_t i = defaults.front() + 1; i < backend.requests.size(); ++i) {
        // A request that belongs to the gesture, such as an invalidation, is not in the permitted
        // list. Finding one after this index would mean that the default processing ran before the
        // group had finished.
        const RequestKind kind = backend.requests[i].kind;
        EXPECT_TRUE(kind == RequestKind::Erase || kind == RequestKind::BeginPaint ||
                    kind == RequestKind::FillRect || kind == RequestKind::EndPaint ||
                    (!press.drag.empty() && IsCursorQuery(backend.requests[i])))
            << "the gesture had not ended: request " << i << " (kind " << static_cast<int>(kind)
            << ", message " << backend.requests[i].message << ") follows the default processing";
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, MainFramePressTest, ::testing::ValuesIn(kPresses),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// --- cursor ----------------------------------------------------------------------------------

struct CursorCase {
    const char* name;
    POINT pointer;
    // Travels in the low word of the message's lParam and says which part of the window the
    // pointer is over.
    UINT hitTest;
    bool trackerSetsIt;
};

void PrintTo(const CursorCase& cursor, std::ostream* out) {
    *out << cursor.name;
}

// The first and last rows use the same point and differ only in the hit-test code, so the pair
// shows that a position over a control is not enough outside the client area.
const CursorCase kCursors[] = {
    {"OverTheEditItsTrackerSetsIt", {200, 150}, HTCLIENT, true},
    {"OverEmptySpaceTheDefaultAnswers", {400, 300}, HTCLIENT, false},
    {"OutsideTheClientAreaTheDefaultAnswers", {200, 150}, HTCAPTION, false},
};

class MainFrameCursorTest : public MainFrameTest,
                            public ::testing::WithParamInterface<CursorCase> {};

TEST_P(MainFrameCursorTest, TrackersFirstThenTheFramesDefault) {
    const CursorCase& cursor = GetParam();
    // WM_SETCURSOR carries no coordinates, so the pointer's position has to be set in the backend
    // before the message is sent.
    backend.SetCursorClientPos(hFrame, cursor.pointer);
    backend.ClearRequests();
    const WPARAM wParam = reinterpret_cast<WPARAM>(hFrame);
    const LPARAM lParam = MAKELPARAM(cursor.hitTest, WM_MOUSEMOVE);

    const LRESULT answer = SendMessageA(hFrame, WM_SETCURSOR, wParam, lParam);
    const auto defaults = backend.RequestsOf(RequestKind::DefaultProcessing);
    if (cursor.trackerSetsIt) {
        // TRUE tells the window system that the cursor is set, so the default must not run and
        // replace it. Nothing is selected in this test, so the edit's tracker answers for an
        // unselected control too.
        EXPECT_EQ(answer, TRUE);
        EXPECT_TRUE(defaults.empty());
        EXPECT_EQ(backend.cursor, CursorShape::SizeAll);
        return;
    }
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].message, WM_SETCURSOR);
    EXPECT_EQ(defaults[0].wParam, wParam);
    EXPECT_EQ(defaults[0].lParam, lParam);
    // The direct call comes after the record was read, so its own default processing is not
    // counted above. It supplies the expected answer, which the frame has to pass on unchanged.
    EXPECT_EQ(answer, DefWindowProcA(hFrame, WM_SETCURSOR, wParam, lParam));
}

INSTANTIATE_TEST_SUITE_P(Cursor, MainFrameCursorTest, ::testing::ValuesIn(kCursors),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
