// A drag follows the pointer that pressed. With a second master pointer on the display (a
// second mouse with a cursor of its own), moving that pointer over the window in the middle of
// a drag neither moves the track's outline nor ends the track, and the release of the first
// pointer puts the control where that pointer is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/pellodex_window.h"

// After Qt's headers: Xlib's macros (None, Bool, Status) would otherwise rewrite them.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

// A master pointer of the test's own, made with the X Input extension before the program starts
// and removed again at the end, its devices left floating. xdotool moves only the first one.
class SecondPointer {
public:
    SecondPointer() : m_display(XOpenDisplay(nullptr)) {
        if (m_display == nullptr) return;
        XIAddMasterInfo add{};
        add.type = XIAddMaster;
        add.name = const_cast<char*>(kName);
        add.send_core = True;
        add.enable = True;
        if (XIChangeHierarchy(m_display, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&add), 1) !=
            Success) {
            return;
        }
        XSync(m_display, False);
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(m_display, XIAllMasterDevices, &count);
        const std::string pointerName = std::string(kName) + " pointer";
        for (int i = 0; i < count; ++i) {
            if (devices[i].use == XIMasterPointer && pointerName == devices[i].name)
                m_device = devices[i].deviceid;
        }
        XIFreeDeviceInfo(devices);
    }

    ~SecondPointer() {
        if (m_device != 0) {
            XIRemoveMasterInfo remove{};
            remove.type = XIRemoveMaster;
            remove.deviceid = m_device;
            remove.return_mode = XIFloating;
            XIChangeHierarchy(m_display, reinterpret_cast<XIAnyHierarchyChangeInfo*>(&remove), 1);
            XSync(m_display, False);
        }
        if (m_display != nullptr) XCloseDisplay(m_display);
    }

    SecondPointer(const SecondPointer&) = delete;
    SecondPointer& operator=(const SecondPointer&) = delete;

    bool Exists() const { return m_device != 0; }

    // Moves the pointer to a point of the window, as its mouse would: the server reports the
    // motion to the windows it crosses.
    void MoveTo(unsigned long window, QPoint point) {
        XIWarpPointer(m_display, m_device, None, window, 0, 0, 0, 0, point.x(), point.y());
        XSync(m_display, False);
    }

private:
    static constexpr const char* kName = "pellodex-e2e-second";
    Display* m_display = nullptr;
    int m_device = 0;
};

class SecondPointerDuringDrag : public PellodexWindow {
protected:
    void SetUp() override {
        m_second = std::make_unique<SecondPointer>();
        ASSERT_TRUE(m_second->Exists()) << "the X server made no second master pointer";
        PellodexWindow::SetUp();
    }

    void TearDown() override {
        PellodexWindow::TearDown();
        m_second.reset();
    }

    std::unique_ptr<SecondPointer> m_second;
};

TEST_F(SecondPointerDuringDrag, NeitherMovesTheOutlineNorEndsTheTrack) {
    Layout layout;
    const QPoint grab = layout.rects[kEdit].Center();
    const QPoint offset(20, 10);
    ASSERT_NO_FATAL_FAILURE(BeginDrag(grab, offset));
    const Layout pressed = Layout(layout).Select(kEdit);
    const Box followed = layout.rects[kEdit].Offset(offset.x(), offset.y());

    // Where the second pointer would take the outline if the track followed it: well apart
    // from the outline that follows the first, so that no edge of one lies on the other.
    const QPoint astray(-130, 130);
    const QPoint elsewhere = grab + astray;
    const Box wrong = layout.rects[kEdit].Offset(astray.x(), astray.y());
    for (int step = 1; step <= 4; ++step)
        m_second->MoveTo(m_window, m_origin + grab + (elsewhere - grab) * step / 4);
    // The program takes the second pointer's motion within milliseconds; what it would show is
    // given far longer than that to appear.
    const bool movedByTheSecond = WaitUntil(
        [&] { return TrackOutlinePixels(m_x.Capture(m_window), m_origin, pressed, wrong) > 0; },
        std::chrono::seconds(2));
    EXPECT_FALSE(movedByTheSecond) << "the outline went where the second pointer is";
    EXPECT_GT(TrackOutlinePixels(m_x.Capture(m_window), m_origin, pressed, followed), 0)
        << "the outline left the first pointer";
    EXPECT_FALSE(m_x.CanGrabPointer()) << "the track ended with the second pointer's motion";

    // The first pointer goes on and lets go: the edit control lands where it is.
    Xdotool(MoveTo(grab + QPoint(40, 20)));
    ReleaseButton();
    EXPECT_TRUE(WaitUntilPointerFree()) << "the drag did not end on the release";
    layout.rects[kEdit] = layout.rects[kEdit].Offset(40, 20);
    ExpectScreen(layout.Select(kEdit), "a drag of the edit control by (40, 20) while a second "
                                       "pointer moved over the window");
}

} // namespace
